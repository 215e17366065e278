#include "setdoc/deploy_report.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "setdoc/plain_words.h"

namespace {

using setdoc::htmlEscape;

// Screen and paper alike: black on white, a card never cut across pages, the full digests on
// paper (a screen shows them on pointing at the short form).
constexpr const char* kStyle = R"(body{font-family:sans-serif;color:#000;background:#fff;margin:1.5em;line-height:1.35}
h1{font-size:1.5em;margin:0 0 .2em}
.span{margin:0 0 1.2em}
section{border:1px solid #000;padding:.6em .9em;margin:0 0 1em;break-inside:avoid;page-break-inside:avoid}
section.failed{border-width:3px}
h2{font-size:1.15em;margin:0 0 .4em}
h2 .serial{font-weight:normal}
table{border-collapse:collapse;margin:.3em 0}
th,td{text-align:left;vertical-align:top;padding:.1em .8em .1em 0}
th{font-weight:bold}
tr{break-inside:avoid;page-break-inside:avoid}
.path{color:#333;font-size:.85em}
.result-failed{font-weight:bold}
code{font-family:monospace}
.digest-full{display:none}
@media print{body{margin:0;font-size:10pt}.digest-short{display:none}.digest-full{display:inline;font-size:8pt}.digest-full br{display:none}a{color:#000}})";

bool failed(const S_DEPLOY_LOG_ROW& row) { return row.result != "ok"; }

// A card's values: the values column's JSON object by setting, or its text as it is.
std::string valuesHtml(const S_DEPLOY_LOG_ROW& row)
{
    if (row.values.empty())
        return row.document.empty() ? "<p>Values: none recorded.</p>\n"
                                    : "<p>Values: as the document, nothing of its own.</p>\n";
    const SetDocJson values = SetDocJson::parse(row.values, nullptr, false);
    if (!values.is_object())
        return "<p>Values (as recorded): " + htmlEscape(row.values) + "</p>\n";
    if (values.empty())
        return "<p>Values: as the document, nothing of its own.</p>\n";
    std::string out = "<table class=\"values\">\n<tr><th>Setting</th><th>Value</th></tr>\n";
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& path = it.key();
        out += "<tr><td>" + htmlEscape(setdoc::settingWords(path, row.model)) + " <span class=\"path\">" +
               htmlEscape(path) + "</span></td><td>" +
               htmlEscape(setdoc::valueWords(it.value(), setdoc::isPasswordPath(path))) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

std::string digestHtml(const char* file, const std::string& digest)
{
    if (digest.empty())
        return "<tr><th>" + std::string(file) + "</th><td>not written</td></tr>\n";
    const std::string shortForm = digest.size() > 16 ? digest.substr(0, 16) + "\xE2\x80\xA6" : digest;
    return "<tr><th>" + std::string(file) + "</th><td>SHA-256 <code class=\"digest-short\" title=\"" + htmlEscape(digest) +
           "\">" + htmlEscape(shortForm) + "</code><span class=\"digest-full\"><br><code>" + htmlEscape(digest) +
           "</code></span></td></tr>\n";
}

std::string cardHtml(const S_DEPLOY_LOG_ROW& row, std::size_t number)
{
    std::string out = failed(row) ? "<section class=\"card failed\">\n" : "<section class=\"card\">\n";
    out += "<h2>" + std::to_string(number) + ". " + (row.card.empty() ? std::string("(card without a label)") : htmlEscape(row.card));
    if (!row.serial.empty())
        out += " <span class=\"serial\">serial " + htmlEscape(row.serial) + "</span>";
    out += failed(row) ? " \xE2\x80\x94 FAILED</h2>\n" : "</h2>\n";
    out += "<table>\n";
    out += "<tr><th>Result</th><td" + std::string(failed(row) ? " class=\"result-failed\">Failed: " : ">") +
           (row.result == "ok" ? std::string("written") : htmlEscape(row.result.empty() ? "(no result recorded)" : row.result)) +
           "</td></tr>\n";
    out += "<tr><th>Time</th><td>" + htmlEscape(row.time) + "</td></tr>\n";
    out += "<tr><th>Folder</th><td>" + htmlEscape(row.folder) + "</td></tr>\n";
    out += "<tr><th>Model</th><td>" + htmlEscape(row.model) + "</td></tr>\n";
    out += "<tr><th>Document</th><td>" +
           (row.document.empty() ? std::string("(none: the program's Generate)") : htmlEscape(row.document)) + "</td></tr>\n";
    out += digestHtml("menu.dat", row.menuSha256);
    out += digestHtml("CFG.BIN", row.cfgSha256);
    out += "</table>\n";
    out += valuesHtml(row);
    return out + "</section>\n";
}

std::string documentHtml(const S_REPORT_DOCUMENT& d)
{
    std::string out = "<section class=\"document\">\n<h2>Document " + htmlEscape(d.name) + "</h2>\n";
    if (!d.error.empty())
        return out + "<p>Could not be read: " + htmlEscape(d.error) + "</p>\n</section>\n";
    const std::string model = d.doc.contains("model") && d.doc["model"].is_string() ? d.doc["model"].get<std::string>() : "";
    out += "<table>\n<tr><th>Setting</th><th>Value</th></tr>\n";
    for (const S_SET_DOC_LEAF& leaf : setdoc::settingLeaves(d.doc)) {
        const std::string words = leaf.path == "/model" ? std::string("Model") : setdoc::settingWords(leaf.path, model);
        out += "<tr><td>" + htmlEscape(words) + " <span class=\"path\">" + htmlEscape(leaf.path) + "</span></td><td>" +
               htmlEscape(setdoc::valueWords(*leaf.value, setdoc::isPasswordPath(leaf.path))) + "</td></tr>\n";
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
    if (const std::string tooLarge = setdoc::tooLargeText(std::filesystem::file_size(file, ec)); !tooLarge.empty())
        return tooLarge;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "cannot be read";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return "cannot be read";
    S_SET_DOC_PARSED parsed = setdoc::parseDocument(text);
    if (!parsed.issues.empty()) {
        const S_SET_DOC_ISSUE& i = parsed.issues.front();
        return (i.path.empty() ? std::string() : i.path + ": ") + i.message;
    }
    doc = std::move(parsed.doc);
    return {};
}

}  // namespace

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
        if (row.document.empty() || row.document == "-" ||
            std::any_of(out.begin(), out.end(), [&](const S_REPORT_DOCUMENT& d) { return d.name == row.document; }))
            continue;
        S_REPORT_DOCUMENT d;
        d.name = row.document;
        const std::filesystem::path named = std::filesystem::u8path(row.document);
        d.error = readDocumentAt(named, d.doc);
        if (d.error == "no such file" && named.is_relative()) {
            const std::filesystem::path beside = std::filesystem::u8path(logPath).parent_path() / named;
            if (std::string why = readDocumentAt(beside, d.doc); why != "no such file")
                d.error = why;
        }
        if (!d.error.empty())
            d.doc = SetDocJson();
        out.push_back(std::move(d));
    }
    return out;
}

std::string setdoc::deployReportHtml(const S_DEPLOY_LOG& log, const std::string& logName,
                                     const std::vector<S_REPORT_DOCUMENT>& documents)
{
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
    if (first.empty())
        out += "No time recorded";
    else if (first == last)
        out += htmlEscape(first);
    else
        out += htmlEscape(first) + " to " + htmlEscape(last);
    out += ". " + std::to_string(log.rows.size()) + (log.rows.size() == 1 ? " card: " : " cards: ") +
           std::to_string(log.rows.size() - failures) + " written, " + std::to_string(failures) + " failed.</p>\n";
    std::size_t number = 0;
    for (const S_DEPLOY_LOG_ROW& row : log.rows)
        out += cardHtml(row, ++number);
    if (!documents.empty()) {
        out += "<h1>Documents</h1>\n";
        for (const S_REPORT_DOCUMENT& d : documents)
            out += documentHtml(d);
    }
    return out + "</body>\n</html>\n";
}
