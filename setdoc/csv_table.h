#pragma once
// Tables as spreadsheets save them (comma-separated values): a card list with one row per card,
// and the deployment record. Fields may be quoted, holding commas, quotes and line breaks; a
// UTF-8 byte-order mark at the start (as spreadsheets write it) is not part of the first field.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using CsvRow = std::vector<std::string>;

struct S_CSV_TABLE {
    std::vector<CsvRow> rows;  // the header row first, as in the file
    std::string error;         // empty when the text is a table; else what is wrong and where
};

namespace setdoc {

// Parses text. Rows end at CRLF, LF or a lone CR; a last row without a line break is a row, a
// blank last line is not. A quoted field ("a, ""b""") may hold commas, doubled quotes and line
// breaks. A quote inside an unquoted field, text after a closing quote or a quote never closed
// is an error naming the row (as a spreadsheet numbers it, the first row being 1); rows is empty
// then.
S_CSV_TABLE parseCsv(std::string_view text);

// One row as a line of the file, ending in CRLF; a field holding a comma, a quote, a line break
// or surrounding blanks is quoted.
std::string csvLine(const CsvRow& fields);

// The index of the column named name in the header row, -1 when there is none.
int csvColumn(const CsvRow& header, std::string_view name);

}  // namespace setdoc
