// CSV as spreadsheets save it: quoting, byte-order mark, line breaks of every system, and the
// malformed files a hand edit leaves, which must be refused with the row rather than misread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setdoc/csv_table.h"

using Rows = std::vector<CsvRow>;

// Tests parseCsv and csvLine. parseCsv returns each row as a vector of fields; for malformed text
// it returns one error naming the row and no rows at all. csvLine writes one row that parseCsv
// reads back to the same fields. The cases cover LF, CRLF and lone CR line ends, a leading
// byte-order mark, quoted commas, quotes and line breaks, empty cells, and UTF-8 kept byte for
// byte.
TEST(CsvTable, ReadsWhatSpreadsheetsWrite)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // A comma at the very end gives a last empty cell, while empty text gives no row at all rather
    // than one empty row.
    const Case cases[] = {
        {"plain, LF", "folder,card\n/media/a,CAM01\n", {{"folder", "card"}, {"/media/a", "CAM01"}}},
        {"CRLF, no last line break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"lone CR (old spreadsheets)", "a\rb\r", {{"a"}, {"b"}}},
        {"byte-order mark is not part of the first name", "\xEF\xBB\xBF" "folder\r\nx\r\n", {{"folder"}, {"x"}}},
        {"quoted comma and quotes", "\"51.5, -0.12\",\"say \"\"hi\"\"\"\n", {{"51.5, -0.12", "say \"hi\""}}},
        {"quoted line break", "\"two\r\nlines\",x\n", {{"two\r\nlines", "x"}}},
        {"empty cells", ",,\n,x,\n", {{"", "", ""}, {"", "x", ""}}},
        {"comma at the very end", "a,", {{"a", ""}}},
        {"UTF-8 kept", "标签,Größe\n", {{"标签", "Größe"}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        const S_CSV_TABLE table = setdoc::parseCsv(c.text);
        EXPECT_EQ(table.error, "") << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
}

TEST(CsvTable, RefusesMalformedTextNamingTheRow)
{
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"a\n\"open,b\n", "row 2: a quoted field is never closed"},
        {"a\nb\n\"x\"y,z\n", "row 3: text after a closing quote"},
        {"ab\"c\n", "row 1: a quote inside a field that does not start with one"},
    };
    for (const Case& c : cases) {
        const S_CSV_TABLE table = setdoc::parseCsv(c.text);
        EXPECT_EQ(table.error, c.error) << c.text;
        // A malformed file yields no partial rows, so the rows read before the error cannot be
        // used by mistake.
        EXPECT_TRUE(table.rows.empty()) << c.text;
    }
}

TEST(CsvTable, WrittenLinesReadBackToTheSameFields)
{
    const CsvRow fields = {"plain", "a,b", "say \"hi\"", "two\nlines", " padded ", "", "{\"k\": \"v\"}"};
    const std::string line = setdoc::csvLine(fields);
    // Only fields holding a comma, a quote, a line break or a space at either end are quoted.
    // Quotes inside are doubled, an empty field stays bare, and the line ends in CRLF, so two
    // written lines read back as two rows.
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" padded \",,\"{\"\"k\"\": \"\"v\"\"}\"\r\n");
    const S_CSV_TABLE table = setdoc::parseCsv(line + line);
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(table.rows, (Rows{fields, fields}));
}
