// The card table: rows as a spreadsheet numbers them, cells made into the values the document
// takes, and columns the document cannot have refused before any card.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "setdoc/card_table.h"

namespace {

using Json = nlohmann::json;

// Tests reading a card table from CSV text against a settings document. readCardTable checks the
// header row and gives the column paths and the data rows, each tagged with its spreadsheet row
// number, or errors that refuse the whole file. cardRow then turns one row into its card's folder
// or label, its typed values and the document with those values set, or errors for that card
// alone. cardRow takes the whole table, so it can compare a row with the rows before it. The
// schema text is compiled in, so the type test walks the same schema the program uses.
const char* const kSchemaText =
#include "settings_document_schema.inc"
    ;

const LocalClock kNow{2026, 5, 6, 7, 8, 9, 0};

// A wireless model with the email channel filled in, so columns under send/ are accepted; the test
// that refuses a send column passes a model without CFG.BIN instead.
SetDocJson wirelessDoc()
{
    return SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"channel": "Email",
      "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
      "recipients": {"email1": "office@example.org"}}})");
}

}  // namespace

TEST(CardTableTest, RowsAreNumberedAsTheSpreadsheetShowsThem)
{
    // A quoted line break stays in its cell; a blank row is skipped but counted.
    const std::string text = "folder,send/recipients/email1\r\n"
                             "\"a\",\"x@example.org\"\r\n"
                             ",\r\n"
                             "b,\"two\nlines\"\r\n"
                             "c\r\n"
                             "d,y@example.org,extra\r\n"
                             ",z@example.org\r\n";
    const SetDocJson doc = wirelessDoc();
    // Row 1 is the header. Row 2 is "a". Row 3 holds only empty cells and is skipped but still
    // counted. Row 4's quoted line break keeps it one row. Then come row 5 "c", row 6 with an
    // extra cell and row 7 without a folder, so the five rows are numbered 2, 4, 5, 6 and 7.
    const S_CARD_TABLE table = setdoc::readCardTable(text, "cards.csv", doc, kNow);
    // The extra cell and the empty folder do not fail the table: they are row errors, found only
    // when cardRow reads that row.
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].number, 2);
    EXPECT_EQ(table.rows[1].number, 4);
    EXPECT_EQ(table.rows[2].number, 5);

    // The folder cell becomes where; the other cell is set at its path inside the document, with
    // its line break kept.
    const S_CARD_ROW two = setdoc::cardRow(table, table.rows[1], doc);
    EXPECT_EQ(two.where, "b");
    EXPECT_EQ(two.doc["send"]["recipients"]["email1"], "two\nlines");
    // A short row keeps the document's values.
    const S_CARD_ROW shortRow = setdoc::cardRow(table, table.rows[2], doc);
    EXPECT_TRUE(shortRow.errors.empty());
    EXPECT_EQ(shortRow.doc, doc);
    EXPECT_EQ(shortRow.values, SetDocJson::object());
    // Row 6 has one cell more than the header names, so its card is refused rather than the cell
    // being dropped.
    const S_CARD_ROW extra = setdoc::cardRow(table, table.rows[3], doc);
    ASSERT_EQ(extra.errors.size(), 1u);
    EXPECT_EQ(extra.errors[0], "row 6: has 3 cells; the first row names 2 columns");
    const S_CARD_ROW noFolder = setdoc::cardRow(table, table.rows[4], doc);
    ASSERT_EQ(noFolder.errors.size(), 1u);
    EXPECT_EQ(noFolder.errors[0], "row 7, column folder: empty; each row names its card's folder");
}

// A card named by two rows would be written twice, the later values winning without a word: the
// later row is an error, whichever way the table spells the card.
TEST(CardTableTest, ACardNamedTwiceFailsItsLaterRows)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> errors;  // per row, the first error or ""
    };
    // Each way of spelling a card is compared as one: labels regardless of case, and folders with
    // ./, .. and a trailing slash resolved, so /media/u/B/../A is /media/u/A. /media/u/AB only
    // begins like /media/u/A and is another card.
    const Case cases[] = {
        {"labels, case ignored as FAT ignores it", "card\r\nCAM01\r\nCAM02\r\ncam01\r\n",
         {"", "", "row 4: cam01 is named by row 2 already; a card is written once"}},
        {"folders spelt apart", "folder\r\n/media/u/A\r\n/media/u/./A/\r\n/media/u/B/../A\r\n/media/u/B\r\n",
         {"", "row 3: /media/u/./A/ is named by row 2 already; a card is written once",
          "row 4: /media/u/B/../A is named by row 2 already; a card is written once", ""}},
        {"different cards", "folder\r\n/media/u/A\r\n/media/u/AB\r\n", {"", ""}},
    };
    const SetDocJson doc = wirelessDoc();
    for (const Case& c : cases) {
        const S_CARD_TABLE table = setdoc::readCardTable(c.text, "cards.csv", doc, kNow);
        ASSERT_TRUE(table.errors.empty()) << c.name;
        ASSERT_EQ(table.rows.size(), c.errors.size()) << c.name;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            // The first row that names a card stays valid; only the later rows that name it fail.
            const S_CARD_ROW row = setdoc::cardRow(table, table.rows[i], doc);
            EXPECT_EQ(row.errors.empty() ? std::string() : row.errors.front(), c.errors[i]) << c.name << " row " << i;
        }
    }
}

TEST(CardTableTest, TablesThatCannotBeUsed)
{
    const SetDocJson doc = wirelessDoc();
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "cards.csv: the file is empty"},
        {"folder,card\r\na,b\r\n", "cards.csv: has both a folder and a card column"},
        {"camera/Mode\r\nVideo\r\n", "cards.csv: needs a folder column"},
        {"folder,camera/Mode,camera/Mode\r\n", "cards.csv: column \"camera/Mode\" is named twice"},
        {"folder,,x\r\na,b\r\n", "cards.csv: column 2 has values but no name"},
        {"folder,camera/Mode/x\r\n", "cards.csv: unknown column \"camera/Mode/x\": /camera/Mode holds one value"},
        {"folder,send/channel/x\r\n", "cards.csv: unknown column \"send/channel/x\": the document holds one value on"},
        {"folder,send/wfi/ssid\r\n", "cards.csv: unknown column \"send/wfi/ssid\": the document has no \"wfi\" in /send; "
                                     "the closest is \"send/wifi/ssid\""},
        {"folder,\"a\"b\r\n", "cards.csv: "},
    };
    for (const auto& c : cases) {
        const S_CARD_TABLE table = setdoc::readCardTable(c.text, "cards.csv", doc, kNow);
        ASSERT_FALSE(table.errors.empty()) << c.text;
        // rfind(prefix, 0) == 0 tests that the message starts with the text. Several expected
        // texts are only the start of their message, and the last case checks only that a CSV
        // error comes under the file's name.
        EXPECT_EQ(table.errors[0].rfind(c.error, 0), 0u) << c.text << "\n" << table.errors[0];
    }
    // A model without CFG.BIN has no send settings to give a card.
    const S_CARD_TABLE noSend = setdoc::readCardTable("folder,send/recipients/email1\r\n", "cards.csv",
                                                      SetDocJson::parse(R"({"model": "QOR-M1"})"), kNow);
    ASSERT_EQ(noSend.errors.size(), 1u);
    EXPECT_NE(noSend.errors[0].find("sends nothing"), std::string::npos) << noSend.errors[0];
}

// Every switch of the published schema becomes true or false, every port a number; everything
// else stays the text the cell holds ("0042" is a serial number, not 42).
TEST(CardTableTest, CellsTakeTheTypeTheSchemaGivesTheirPath)
{
    const Json schema = Json::parse(kSchemaText);
    std::vector<std::pair<std::string, std::string>> leaves;  // path, "boolean" / "port" / "text"
    // Collects each schema leaf with its slash-joined path. A $ref is followed into $defs by its
    // last segment, unless it names port, text, onOff or coordinate; those end the path, port as a
    // port and the rest as text. properties extend the path, and a plain boolean type is a switch.
    // Any other node adds nothing.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& node, const std::string& path) {
        if (node.contains("$ref")) {
            const std::string ref = node["$ref"];
            const std::string name = ref.substr(ref.find_last_of('/') + 1);
            if (name == "port" || name == "text" || name == "onOff" || name == "coordinate")
                leaves.emplace_back(path, name == "port" ? "port" : "text");
            else
                walk(schema["$defs"][name], path);
        } else if (node.contains("properties")) {
            for (auto it = node["properties"].begin(); it != node["properties"].end(); ++it)
                walk(it.value(), path.empty() ? it.key() : path + "/" + it.key());
        } else if (node.value("type", "") == "boolean") {
            leaves.emplace_back(path, "boolean");
        }
    };
    walk(schema, "");
    int booleans = 0, ports = 0;
    for (const auto& [path, kind] : leaves) {
        if (path.rfind("send/operator", 0) == 0)
            continue;  // one of two shapes: not reached by the walk above
        // The table is built by hand rather than parsed, so no header check runs and cardRow alone
        // sets each cell's type; row number 2 is the first data row.
        S_CARD_TABLE table;
        table.paths = {"folder", path};
        table.keyColumn = 0;
        // TRUE is how a spreadsheet writes a switch; 0042 shows whether a cell became the number
        // 42 or stayed as typed.
        const std::string cell = kind == "boolean" ? "TRUE" : "0042";
        const S_CARD_ROW row = setdoc::cardRow(table, {2, {"a", cell}}, wirelessDoc());
        ASSERT_TRUE(row.errors.empty()) << path;
        const SetDocJson& value = row.values[path];
        if (kind == "boolean") {
            EXPECT_EQ(value, true) << path;
            ++booleans;
        } else if (kind == "port") {
            EXPECT_EQ(value, 42) << path;
            ++ports;
        } else if (path.find("assword") != std::string::npos) {
            EXPECT_EQ(value, "(set)") << path;
        } else {
            EXPECT_EQ(value, "0042") << path;
        }
    }
    // These counts tie the test to the schema: a switch or port added there changes them, and this
    // check fails until the counts are updated.
    EXPECT_EQ(booleans, 1);
    EXPECT_EQ(ports, 2);
}
