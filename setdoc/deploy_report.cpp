/*
 * Turns a parsed deployment record and the documents it names into one self-contained HTML page.
 * deployReportHtml builds the page top-down: a title and summary line from one pass over the rows,
 * the card table through cardsTableHtml and cardRowHtml, then a section per document through
 * documentHtml. Each value shown goes through shownValue, which hides passwords, turns a
 * coordinate into the direction-and-degrees form its page shows, and otherwise defers to
 * valueWords. readReportDocuments supplies the documents loaded from disk, and text taken from the
 * record or a document passes through htmlEscape before it enters the page.
 */
#include "setdoc/deploy_report.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "camsetup/cam_setting_table.h"
#include "catalogue/cam_model.h"
#include "sendset/send_page_texts.h"
#include "setdoc/plain_words.h"
#include "setdoc/set_doc_run.h"
#include "setdoc/set_doc_send.h"

namespace {

using setdoc::htmlEscape;

// Screen and paper alike: one table, a row per card, black on white. On paper a row is never cut
// across pages, the header row starts every page, long values wrap inside their cell and the
// digests are printed whole (a screen shows them on pointing at the short form).
constexpr const char* kStyle = R"(body{font-family:sans-serif;color:#000;background:#fff;margin:1.5em;line-height:1.35}
h1{font-size:1.5em;margin:0 0 .2em}
.span{margin:0 0 1.2em}
table{border-collapse:collapse;margin:.3em 0 1.5em}
th,td{text-align:left;vertical-align:top;padding:.25em .5em;overflow-wrap:anywhere}
th{font-weight:bold}
table.cards{width:100%;table-layout:fixed}
.c-number{width:3%}.c-card{width:11%}.c-time{width:10%}.c-folder{width:14%}.c-model{width:10%}.c-values{width:29%}.c-files{width:12%}.c-result{width:11%}
table.cards th{overflow-wrap:break-word}
table.cards th,table.cards td{border:1px solid #000}
table.cards thead th{border-bottom-width:2px}
table.cards td.number{text-align:right;overflow-wrap:normal}
table.cards tr.failed td{border-top-width:3px;border-bottom-width:3px}
thead{display:table-header-group}
tr{break-inside:avoid;page-break-inside:avoid}
.serial,.document-name,.path{font-size:.85em}
.failed-word{font-weight:bold}
code{font-family:monospace}
.digest-full{display:none}
section.document{margin:0 0 1em}
h2{font-size:1.15em;margin:0 0 .4em;break-after:avoid;page-break-after:avoid}
@page{margin:12mm}
@media print{body{margin:0;font-size:9pt}.digest-short{display:none}.digest-full{display:inline;font-size:6.5pt}
th,td{padding:.2em .35em}.c-number{width:4%}.c-card{width:10%}.c-time{width:9%}.c-folder{width:11%}.c-model{width:10%}
.c-values{width:26%}.c-files{width:21%}.c-result{width:9%}})";

// Anything but the exact text "ok" counts as a failure, including an empty result.
bool failed(const S_DEPLOY_LOG_ROW& row) { return row.result != "ok"; }

// The offered models whose tables may name a setting: the one named, else each of them.
std::vector<std::uint16_t> modelIdsFor(std::string_view model)
{
    std::vector<std::uint16_t> ids;
    // A model id is the series times 256 plus the model's index, so with a series of 1 the model
    // at index 2 is 258; an unknown or empty model name tries every model of the series.
    if (const int i = setdoc::findModel(model); i >= 0)
        ids.push_back(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i));
    else
        for (int m = 0; m < catalogue::modelCount(CAM_OFFERED_SERIES); ++m)
            ids.push_back(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + m));
    return ids;
}

// A coordinate of the camera setup page or of the send settings page: its axis and the
// direction list of its page.
struct CoordinateSetting {
    bool latitude = false;
    std::span<const S_UI_STRING_SET> directions;
};

// Matches only three-segment paths: "camera/<the coordinates setting's name for this model>/<one
// of its two parts>", the second part being latitude, or "send/<the coordinate key>/latitude" or
// ".../longitude".
std::optional<CoordinateSetting> coordinateAt(std::string_view path, std::uint16_t modelId)
{
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    std::vector<std::string_view> seg;
    // Splits on every slash and keeps empty segments, so "camera//x" gives three segments with an
    // empty middle one and still passes the count check below.
    for (std::size_t from = 0;;) {
        const std::size_t slash = path.find('/', from);
        seg.push_back(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos)
            break;
        from = slash + 1;
    }
    if (seg.size() != 3)
        return std::nullopt;
    if (seg[0] == "camera") {
        const CamSettingRow& row = camsetup::settingRowOf(CamSettingKind::Coordinates);
        if (seg[1] != camsetup::settingDocName(row, modelId) || (seg[2] != row.docParts[0] && seg[2] != row.docParts[1]))
            return std::nullopt;
        const bool latitude = seg[2] == row.docParts[1];
        // The camera's directions come from this model's option list for the chosen axis; the send
        // page's come from its fixed latitude or longitude lists.
        return CoordinateSetting{latitude, camsetup::optionList(latitude ? CamSetting::LatDir : CamSetting::LonDir, modelId)};
    }
    if (seg[0] == "send" && seg[1] == SetDocSendName::kCoordinate.key && (seg[2] == "latitude" || seg[2] == "longitude")) {
        const bool latitude = seg[2] == "latitude";
        return CoordinateSetting{latitude, latitude ? std::span<const S_UI_STRING_SET>(SendPageText::kLatitudeDirections)
                                                    : std::span<const S_UI_STRING_SET>(SendPageText::kLongitudeDirections)};
    }
    return std::nullopt;
}

// A coordinate as its page shows it ("N 51 30 13"), read the way a document's coordinate is
// read: decimal degrees ("51.5037", -0.1241) or already direction, degrees, minutes and seconds.
// nullopt for a setting that is no coordinate, or a value that does not read as one.
std::optional<std::string> coordinateWords(std::string_view path, const SetDocJson& value, std::string_view model)
{
    if (!value.is_string() && !value.is_number())
        return std::nullopt;
    // The first model whose tables know the path decides the result; a model whose direction list
    // is empty is passed over.
    for (std::uint16_t id : modelIdsFor(model)) {
        const std::optional<CoordinateSetting> at = coordinateAt(path, id);
        if (!at || at->directions.empty())
            continue;
        // The value is wrapped as {"value": value} so readCoordinate can read it as a named field,
        // the way it reads one from a document; the issues it raises are kept locally and not
        // shown.
        const SetDocJson holder = {{"value", value}};
        SetDocIssues issues;
        SetDocObject o(&holder, std::string(), issues);
        int dir = -1;
        CoordTexts texts;
        // A direction index outside the list is treated as unreadable rather than used to index
        // it.
        if (!setdoc::readCoordinate(o, "value", at->latitude, at->directions, dir, texts) || dir < 0 ||
            static_cast<std::size_t>(dir) >= at->directions.size())
            return std::nullopt;
        // The direction's English text, trimmed, then the three texts readCoordinate filled in,
        // joined by single spaces: "N 51 30 13".
        return std::string(setdoc::trimmedText(at->directions[static_cast<std::size_t>(dir)].text[UI_LANGUAGE_ENGLISH])) +
               " " + texts[0] + " " + texts[1] + " " + texts[2];
    }
    return std::nullopt;
}

// A setting's value as the English interface shows it; a password never.
std::string shownValue(std::string_view path, const SetDocJson& value, std::string_view model)
{
    // A password never reaches coordinateWords, so valueWords is the one that hides it.
    const bool password = setdoc::isPasswordPath(path);
    if (!password)
        if (std::optional<std::string> coordinate = coordinateWords(path, value, model))
            return *coordinate;
    return setdoc::valueWords(value, password);
}

// A card's values, one "Label: value" a line: the values column's JSON object by setting, or
// its text as it is.
std::string valuesHtml(const S_DEPLOY_LOG_ROW& row)
{
    // An empty values column reads "none recorded" when no document was named, and otherwise that
    // the card got the document's values unchanged.
    if (row.values.empty())
        return row.document.empty() ? "none recorded" : "as the document";
    // Parsed without exceptions: text that is not JSON yields a discarded value, which is not an
    // object, so it falls to the "as recorded" line below.
    const SetDocJson values = SetDocJson::parse(row.values, nullptr, false);
    if (!values.is_object())
        return "as recorded: " + htmlEscape(row.values);
    if (values.empty())
        return "as the document";
    std::string out;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& path = it.key();
        // The raw path goes in the title attribute so that pointing at a label shows which setting
        // it is.
        out += "<div title=\"" + htmlEscape(path) + "\">" + htmlEscape(setdoc::settingWords(path, row.model)) + ": " +
               htmlEscape(shownValue(path, it.value(), row.model)) + "</div>";
    }
    return out;
}

std::string digestHtml(const char* file, const std::string& digest)
{
    if (digest.empty())
        return "<div>" + std::string(file) + " not written</div>";
    // A digest longer than 16 characters is cut to its first 16 and a suffix for the screen; the
    // full digest stays in the title and in the print-only element.
    const std::string shortForm = digest.size() > 16 ? digest.substr(0, 16) + "\xE2\x80\xA6" : digest;
    return "<div>" + std::string(file) + " <code class=\"digest-short\" title=\"" + htmlEscape(digest) + "\">" +
           htmlEscape(shortForm) + "</code><code class=\"digest-full\">" + htmlEscape(digest) + "</code></div>";
}

// The record's time with places to break after the date and before the offset:
// "2026-12-13T<wbr>14:02:43<wbr>+01:00".
std::string timeHtml(const std::string& time)
{
    const std::string escaped = htmlEscape(time);
    const std::size_t t = escaped.find('T');
    if (t == std::string::npos)
        return escaped;
    // The offset is searched for only after the T, so the date's hyphens are not taken for a
    // negative offset; with no offset only the break after the date is added.
    const std::size_t offset = escaped.find_first_of("+-Z", t + 1);
    if (offset == std::string::npos)
        return escaped.substr(0, t + 1) + "<wbr>" + escaped.substr(t + 1);
    return escaped.substr(0, t + 1) + "<wbr>" + escaped.substr(t + 1, offset - t - 1) + "<wbr>" + escaped.substr(offset);
}

std::string cardRowHtml(const S_DEPLOY_LOG_ROW& row, std::size_t number)
{
    // A failed row carries the class that thickens its top and bottom borders in kStyle.
    std::string out = failed(row) ? "<tr class=\"failed\">" : "<tr>";
    out += "<td class=\"number\">" + std::to_string(number) + "</td>";
    out += "<td><strong>" + (row.card.empty() ? std::string("(card without a label)") : htmlEscape(row.card)) + "</strong>";
    if (!row.serial.empty())
        out += "<div class=\"serial\">serial " + htmlEscape(row.serial) + "</div>";
    out += "</td>";
    out += "<td>" + timeHtml(row.time) + "</td>";
    out += "<td>" + htmlEscape(row.folder) + "</td>";
    out += "<td>" + htmlEscape(row.model) + "<div class=\"document-name\">" +
           (row.document.empty() ? std::string("(none: the program's Generate)") : htmlEscape(row.document)) + "</div></td>";
    out += "<td>" + valuesHtml(row) + "</td>";
    out += "<td>" + digestHtml("menu.dat", row.menuSha256) + digestHtml("CFG.BIN", row.cfgSha256) + "</td>";
    if (failed(row))
        out += "<td><span class=\"failed-word\">Failed:</span> " +
               htmlEscape(row.result.empty() ? "(no result recorded)" : row.result) + "</td>";
    else
        out += "<td>written</td>";
    return out + "</tr>\n";
}

std::string cardsTableHtml(const S_DEPLOY_LOG& log)
{
    // Fixed widths: a long folder or value wraps inside its cell instead of widening the page.
    std::string out = "<table class=\"cards\">\n<colgroup><col class=\"c-number\"><col class=\"c-card\">"
                      "<col class=\"c-time\"><col class=\"c-folder\"><col class=\"c-model\"><col class=\"c-values\">"
                      "<col class=\"c-files\"><col class=\"c-result\"></colgroup>\n"
                      "<thead><tr><th>#</th><th>Card</th><th>Time</th><th>Folder</th>"
                      "<th>Model and document</th><th>Its own values</th><th>Files (SHA-256)</th><th>Result</th>"
                      "</tr></thead>\n<tbody>\n";
    // Cards are numbered from 1 in record order.
    std::size_t number = 0;
    for (const S_DEPLOY_LOG_ROW& row : log.rows)
        out += cardRowHtml(row, ++number);
    return out + "</tbody>\n</table>\n";
}

std::string documentHtml(const S_REPORT_DOCUMENT& d)
{
    std::string out = "<section class=\"document\">\n<h2>Document " + htmlEscape(d.name) + "</h2>\n";
    if (!d.error.empty())
        return out + "<p>Could not be read: " + htmlEscape(d.error) + "</p>\n</section>\n";
    // Labels use the document's "model" string; without one, they are looked up across every
    // offered model.
    const std::string model = d.doc.contains("model") && d.doc["model"].is_string() ? d.doc["model"].get<std::string>() : "";
    out += "<table>\n<thead><tr><th>Setting</th><th>Value</th></tr></thead>\n";
    for (const S_SET_DOC_LEAF& leaf : setdoc::settingLeaves(d.doc)) {
        // The /model leaf is named "Model" directly rather than looked up.
        const std::string words = leaf.path == "/model" ? std::string("Model") : setdoc::settingWords(leaf.path, model);
        out += "<tr><td>" + htmlEscape(words) + " <span class=\"path\">" + htmlEscape(leaf.path) + "</span></td><td>" +
               htmlEscape(shownValue(leaf.path, *leaf.value, model)) + "</td></tr>\n";
    }
    return out + "</table>\n</section>\n";
}

std::string readDocumentAt(const std::filesystem::path& file, SetDocJson& doc)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return "no such file";
    if (!std::filesystem::is_regular_file(file, ec))
        return "not a file";
    // tooLargeText decides which sizes are refused; an empty text lets the file be read.
    if (const std::string tooLarge = setdoc::tooLargeText(std::filesystem::file_size(file, ec)); !tooLarge.empty())
        return tooLarge;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "cannot be read";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return "cannot be read";
    S_SET_DOC_PARSED parsed = setdoc::parseDocument(text);
    // Only the first issue is reported, prefixed with its path when it has one.
    if (!parsed.issues.empty()) {
        const S_SET_DOC_ISSUE& i = parsed.issues.front();
        return (i.path.empty() ? std::string() : i.path + ": ") + i.message;
    }
    doc = std::move(parsed.doc);
    return {};
}

}  // namespace

// Replaces the five characters that can end a text or an attribute value; every other byte is
// copied unchanged, so UTF-8 text passes through as it is.
std::string setdoc::htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::vector<S_REPORT_DOCUMENT> setdoc::readReportDocuments(const S_DEPLOY_LOG& log, const std::string& logPath)
{
    std::vector<S_REPORT_DOCUMENT> out;
    for (const S_DEPLOY_LOG_ROW& row : log.rows) {
        // Rows naming no document or "-", and names already taken, are skipped, so each name
        // appears once in the order first met.
        if (row.document.empty() || row.document == "-" ||
            std::any_of(out.begin(), out.end(), [&](const S_REPORT_DOCUMENT& d) { return d.name == row.document; }))
            continue;
        S_REPORT_DOCUMENT d;
        d.name = row.document;
        const std::filesystem::path named = std::filesystem::u8path(row.document);
        d.error = readDocumentAt(named, d.doc);
        // Only a name not found at all is tried beside the record; a file found but unreadable
        // keeps its own error.
        if (d.error == "no such file" && named.is_relative()) {
            const std::filesystem::path beside = std::filesystem::u8path(logPath).parent_path() / named;
            // The second lookup's result replaces the error unless it too is "no such file": a
            // document found beside the log clears the error, one absent from both places keeps
            // it.
            if (std::string why = readDocumentAt(beside, d.doc); why != "no such file")
                d.error = why;
        }
        // doc is left empty whenever error is set.
        if (!d.error.empty())
            d.doc = SetDocJson();
        out.push_back(std::move(d));
    }
    return out;
}

std::string setdoc::deployReportHtml(const S_DEPLOY_LOG& log, const std::string& logName,
                                     const std::vector<S_REPORT_DOCUMENT>& documents)
{
    // first and last are the smallest and largest non-empty times, compared as text; rows without
    // a time take no part.
    std::string first, last;
    std::size_t failures = 0;
    for (const S_DEPLOY_LOG_ROW& row : log.rows) {
        if (!row.time.empty() && (first.empty() || row.time < first))
            first = row.time;
        if (!row.time.empty() && row.time > last)
            last = row.time;
        failures += failed(row) ? 1 : 0;
    }
    const std::string title = "Deployment record " + htmlEscape(logName);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + title + "</title>\n<style>\n" + kStyle + "\n</style>\n</head>\n<body>\n";
    out += "<h1>" + title + "</h1>\n<p class=\"span\">";
    // A single distinct time is shown alone, and a record with no time at all says so.
    if (first.empty())
        out += "No time recorded";
    else if (first == last)
        out += htmlEscape(first);
    else
        out += htmlEscape(first) + " to " + htmlEscape(last);
    // The card count includes failures: 3 rows with 1 failure read "3 cards: 2 written, 1
    // failed.".
    out += ". " + std::to_string(log.rows.size()) + (log.rows.size() == 1 ? " card: " : " cards: ") +
           std::to_string(log.rows.size() - failures) + " written, " + std::to_string(failures) + " failed.</p>\n";
    // An empty record still gets its title and summary line, but no table.
    if (!log.rows.empty())
        out += cardsTableHtml(log);
    if (!documents.empty()) {
        out += "<h1>Documents</h1>\n";
        for (const S_REPORT_DOCUMENT& d : documents)
            out += documentHtml(d);
    }
    return out + "</body>\n</html>\n";
}
