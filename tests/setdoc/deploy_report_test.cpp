// The deployment record as an HTML page: every text escaped, each card and each document shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "setdoc/deploy_report.h"
#include "test_support.h"

namespace {

// Tests deployReportHtml, which turns a deployment log and the documents read for it into one
// standalone HTML page. It also tests readReportDocuments, which loads the documents the rows
// name. The page escapes every recorded text and shows each row as one table row. Values appear
// under the interface's labels, coordinates as degrees, minutes and seconds, passwords as (set),
// and digests shortened, with a section for each document. The helpers build a row with a fixed
// time, serial, digests and document, write a file, and count the places a text occurs,
// overlapping ones included.
S_DEPLOY_LOG_ROW row(const std::string& card, const std::string& values, const std::string& result)
{
    return {"2026-12-13T14:02:43+01:00", card, "1A2B-3C4D", "/media/u/" + card, "QOR-600-4G", "site.json",
            values, std::string(64, 'a'), std::string(64, 'b'), result};
}

void write(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Each search restarts one past the last match, so a match beginning inside another is still
    // counted.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class DeployReport : public testsupport::CoreTest {};

}  // namespace

TEST_F(DeployReport, HostileTextsShowAsTyped)
{
    S_DEPLOY_LOG log;
    // The card, a values key and a values value each mix <, >, quotes and &, so each place where
    // recorded text enters the page is checked.
    log.rows.push_back(row("<b>\"&", R"({"camera/Serial Number/value":"<script>alert(1)</script>","<k \"x\">":"v"})", "ok"));
    log.rows.back().folder = "/media/u/<img src=x onerror=alert(1)>";
    // Values that are not JSON are shown as recorded, escaped, rather than refused.
    log.rows.push_back(row("CAM02", "not json <i>", "cannot write: \"disk\" <full> & gone"));
    const std::string html = setdoc::deployReportHtml(log, "deploy<1>.csv", {});

    EXPECT_NE(html.find("&lt;b&gt;&quot;&amp;"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(html.find("as recorded: not json &lt;i&gt;"), std::string::npos);
    // A key with no label is shown as itself, both in the title attribute and in the line.
    EXPECT_NE(html.find("<div title=\"&lt;k &quot;x&quot;&gt;\">&lt;k &quot;x&quot;&gt;: v</div>"), std::string::npos);
    EXPECT_NE(html.find("<title>Deployment record deploy&lt;1&gt;.csv</title>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    // A page that stands alone: declared UTF-8, nothing fetched.
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The only src= allowed is inside the escaped folder text, so the first src= found must be
    // that one.
    EXPECT_EQ(html.find("src="), html.find("src=x"));
    EXPECT_EQ(html.find("href"), std::string::npos);
    EXPECT_EQ(html.find("@import"), std::string::npos);
}

TEST_F(DeployReport, CardsInPlainWordsFailuresInWords)
{
    S_DEPLOY_LOG log;
    log.rows.push_back(row("CAM01", R"({"camera/Serial Number/value":"CA01","send/sender/password":"secret1"})", "ok"));
    // The later time on the first row and the earlier one on the second must give the span
    // 14:02:43 to 15:10:00.
    log.rows.back().time = "2026-12-13T15:10:00+01:00";
    log.rows.push_back(row("", "", "menu.dat: cannot be written: read-only card"));
    log.rows.back().cfgSha256.clear();
    const std::string html = setdoc::deployReportHtml(log, "deploy.csv", {});

    // The span of the record, and one card per row.
    EXPECT_NE(html.find("2026-12-13T14:02:43+01:00 to 2026-12-13T15:10:00+01:00"), std::string::npos);
    EXPECT_NE(html.find("2 cards: 1 written, 1 failed."), std::string::npos);
    // <wbr> lets the long time break after the date and before the offset in a narrow column.
    EXPECT_NE(html.find("<td>2026-12-13T<wbr>15:10:00<wbr>+01:00</td>"), std::string::npos);
    // Its values by the page's label, a line each; a password never.
    EXPECT_NE(html.find("<div title=\"camera/Serial Number/value\">Serial Number: CA01</div>"), std::string::npos);
    // This record holds a real password; the page still shows only (set).
    EXPECT_EQ(html.find("secret1"), std::string::npos);
    EXPECT_NE(html.find("Sender Settings - Password: (set)</div>"), std::string::npos);
    // The failure in words, not by its border only; a card without a label or a CFG.BIN said so.
    EXPECT_NE(html.find("<tr class=\"failed\">"), std::string::npos);
    EXPECT_NE(html.find("Failed:</span> menu.dat: cannot be written: read-only card</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>written</td>"), std::string::npos);
    EXPECT_NE(html.find("(card without a label)"), std::string::npos);
    EXPECT_NE(html.find("<div>CFG.BIN not written</div>"), std::string::npos);
    // Digests short on screen, whole on paper and on pointing.
    EXPECT_NE(html.find("title=\"" + std::string(64, 'a') + "\">aaaaaaaaaaaaaaaa\xE2\x80\xA6<"), std::string::npos);
    EXPECT_NE(html.find("<code class=\"digest-full\">" + std::string(64, 'a') + "</code>"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
}

TEST_F(DeployReport, ThirtyCardsAreOneTableARowEachPrintedWithoutCuttingARow)
{
    S_DEPLOY_LOG log;
    for (int i = 1; i <= 30; ++i) {
        // Zero-padded, so the labels run CAM01 to CAM30; row 7 is the one that fails.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        log.rows.push_back(row("CAM" + n,
                               R"({"camera/Serial Number/value":"NG)" + n +
                                   R"(","camera/Coordinate/latitude":"51.5037","camera/Coordinate/longitude":-0.1241})",
                               i == 7 ? "menu.dat: cannot be written: read-only card" : "ok"));
    }
    const std::string html = setdoc::deployReportHtml(log, "deploy.csv", {});

    EXPECT_NE(html.find("30 cards: 29 written, 1 failed."), std::string::npos);
    EXPECT_EQ(count(html, "<table"), 1u);
    const std::size_t body = html.find("<tbody>"), end = html.find("</tbody>");
    ASSERT_NE(body, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string rows = html.substr(body, end - body);
    EXPECT_EQ(count(rows, "<tr"), 30u);
    EXPECT_EQ(count(rows, "<tr class=\"failed\">"), 1u);
    EXPECT_EQ(count(rows, "<td>written</td>"), 29u);
    // Each row in the record's order, with the card's own values as the pages show them.
    EXPECT_LT(rows.find("<strong>CAM01</strong>"), rows.find("<strong>CAM30</strong>"));
    // 51.5037 gives 0.5037·60 = 30.222, so 30 minutes and 0.222·60 = 13.32, so 13 seconds: N 51 30
    // 13. For -0.1241, 0.1241·60 = 7.446 gives 7 minutes and 0.446·60 = 26.76 rounds to 27
    // seconds, and the minus sign gives W.
    EXPECT_EQ(count(rows, "Coordinate latitude: N 51 30 13</div>"), 30u);
    EXPECT_EQ(count(rows, "Coordinate longitude: W 0 7 27</div>"), 30u);
    EXPECT_NE(rows.find("Serial Number: NG30</div>"), std::string::npos);
    // The header row once, repeated by the printer on each page; no row cut across two.
    EXPECT_EQ(count(html, "<thead>"), 1u);
    EXPECT_LT(html.find("<thead><tr><th>#</th><th>Card</th>"), body);
    // The printer repeats the thead on each page, and break-inside:avoid keeps each row whole.
    EXPECT_NE(html.find("thead{display:table-header-group}"), std::string::npos);
    EXPECT_NE(html.find("tr{break-inside:avoid"), std::string::npos);
    // Long paths and digests may wrap anywhere inside their cells rather than widen the table.
    EXPECT_NE(html.find("overflow-wrap:anywhere"), std::string::npos);
}

// The record keeps a value as the card table gave it; the page shows it as the pages do. A
// coordinate that does not read as one is shown as written.
TEST_F(DeployReport, ValuesAsTheEnglishInterfaceShowsThem)
{
    struct Case {
        const char* path;
        SetDocJson value;
        const char* shown;
    };
    // A coordinate converts whether it is a decimal string, a number or already in N/S/E/W form,
    // with a hemisphere letter at either end. A value out of range (95.5 degrees, 75 minutes),
    // text or an array is shown as written. Only coordinate paths convert, so a serial number of
    // 51.5037 stays as it is.
    const Case cases[] = {
        {"camera/Coordinate/latitude", "51.5037", "Coordinate latitude: N 51 30 13"},
        {"camera/Coordinate/latitude", 51.5037, "Coordinate latitude: N 51 30 13"},
        {"camera/Coordinate/latitude", "N 51 30 13", "Coordinate latitude: N 51 30 13"},
        {"camera/Coordinate/latitude", "-33.8568", "Coordinate latitude: S 33 51 24"},
        {"camera/Coordinate/longitude", "0.1278 W", "Coordinate longitude: W 0 7 40"},
        {"camera/Coordinate/longitude", "151.2093", "Coordinate longitude: E 151 12 33"},
        {"send/coordinate/latitude", "-33.8568", ": S 33 51 24"},
        {"send/coordinate/longitude", -0.1278, ": W 0 7 40"},
        {"camera/Coordinate/latitude", "north of the barn", "Coordinate latitude: north of the barn"},
        {"camera/Coordinate/latitude", "95.5", "Coordinate latitude: 95.5"},
        {"camera/Coordinate/latitude", "N 51 75 13", "Coordinate latitude: N 51 75 13"},
        {"camera/Coordinate/latitude", SetDocJson::array({51, 30}), "Coordinate latitude: [51,30]"},
        {"send/sender/port", 465, "Sender Settings - Port: 465"},
        {"send/sender/port", "465", "Sender Settings - Port: 465"},
        {"camera/Serial Number/value", "51.5037", "Serial Number: 51.5037"},
    };
    for (const Case& c : cases) {
        S_DEPLOY_LOG log;
        // Each case is its own one-key record, so one case's output cannot satisfy another's
        // check.
        log.rows.push_back(row("CAM01", SetDocJson{{c.path, c.value}}.dump(), "ok"));
        const std::string html = setdoc::deployReportHtml(log, "deploy.csv", {});
        // Only shown followed by </div> is sought, so for the send/coordinate cases, whose
        // expected text starts at the colon, the label is not checked.
        EXPECT_NE(html.find(std::string(c.shown) + "</div>"), std::string::npos) << c.path << " " << c.value.dump() << "\n" << html;
    }
}

TEST_F(DeployReport, DocumentsNamedAreShownOnceOrSaidUnreadable)
{
    write(dir / "site.json", R"({"model":"QOR-600-4G","camera":{"Mode":"Video","Coordinate":{"latitude":"51.5037"}},
        "send":{"channel":"Email","sender":{"server":"smtp.example.org","password":"topsecret"}}})");
    // A repeated model key: the reader refuses the file and its error names /model.
    write(dir / "broken.json", R"({"model": "QOR-600-4G", "model": "QOR-500-4G"})");
    S_DEPLOY_LOG log;
    log.rows.push_back(row("CAM01", "", "ok"));
    log.rows.push_back(row("CAM02", "", "ok"));
    log.rows.push_back(row("CAM03", "", "ok"));
    log.rows.back().document = "broken.json";
    log.rows.push_back(row("CAM04", "", "ok"));
    log.rows.back().document = (dir / "gone.json").string();
    log.rows.push_back(row("CAM05", "", "ok"));
    log.rows.back().document.clear();

    // site.json and broken.json are found beside the record.
    const auto documents = setdoc::readReportDocuments(log, (dir / "deploy.csv").string());
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0].name, "site.json");
    EXPECT_EQ(documents[0].error, "");
    EXPECT_NE(documents[1].error.find("model"), std::string::npos) << documents[1].error;
    EXPECT_EQ(documents[2].error, "no such file");

    const std::string html = setdoc::deployReportHtml(log, "deploy.csv", documents);
    EXPECT_EQ(count(html, "<section class=\"document\">"), 3u);
    EXPECT_NE(html.find("<td>Mode <span class=\"path\">/camera/Mode</span></td><td>Video</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Sender Settings - Server <span class=\"path\">/send/sender/server</span></td><td>smtp.example.org</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>Coordinate latitude <span class=\"path\">/camera/Coordinate/latitude</span></td><td>N 51 30 13</td>"),
              std::string::npos);
    // site.json holds a password; the document section hides it, as the values column does.
    EXPECT_EQ(html.find("topsecret"), std::string::npos);
    EXPECT_NE(html.find("<h2>Document broken.json</h2>\n<p>Could not be read: /model: "), std::string::npos);
    EXPECT_NE(html.find("gone.json</h2>\n<p>Could not be read: no such file</p>"), std::string::npos);
    // A row with no document says it came from the program's Generate.
    EXPECT_NE(html.find("(none: the program's Generate)"), std::string::npos);
}

TEST_F(DeployReport, MalformedRecordNamesTheFileAndRow)
{
    const S_DEPLOY_LOG log = setdoc::parseDeployLog(
        "time,card,folder,result\r\n2026-12-13T14:02:43+01:00,CAM01,/m/1,ok\r\n2026,\"CAM02,/m/2,ok\r\n", "deploy.csv");
    EXPECT_NE(log.error.find("deploy.csv"), std::string::npos) << log.error;
    EXPECT_NE(log.error.find("3"), std::string::npos) << log.error;
}
