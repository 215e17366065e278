/*
 * Reads and writes comma-separated tables. parseCsv scans the text once, building each field
 * character by character and closing it at a comma or line break. It stops at the first syntax
 * error. csvLine does the reverse for one row, and csvColumn looks a name up in the header row.
 */
#include "setdoc/csv_table.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The returned table has no rows, only the error text.
S_CSV_TABLE failure(std::size_t row, const std::string& why)
{
    return {{}, "row " + std::to_string(row) + ": " + why};
}

}  // namespace

S_CSV_TABLE setdoc::parseCsv(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    S_CSV_TABLE table;
    CsvRow row;
    std::string field;
    std::size_t i = 0;
    // Pushes the current field as the row's last, then the row itself. Both are cleared after the
    // move so the next ones start empty.
    const auto endRow = [&] {
        row.push_back(std::move(field));
        field.clear();
        table.rows.push_back(std::move(row));
        row.clear();
    };
    // The loop ends as soon as i reaches the end, so text ending in a line break adds no empty row
    // after it.
    while (i < text.size()) {
        // Taken when the field starts, so an error in a quoted field spanning line breaks names
        // the row where that field began.
        const std::size_t rowNumber = table.rows.size() + 1;
        if (text[i] == '"') {
            // A quoted field runs to the quote that is not doubled.
            ++i;
            for (;;) {
                if (i >= text.size())
                    return failure(rowNumber, "a quoted field is never closed");
                if (text[i] == '"') {
                    // Two quotes in a row inside a quoted field are one literal quote, so "a
                    // ""b""" reads as a "b".
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                return failure(rowNumber, "text after a closing quote");
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"')
                    return failure(rowNumber, "a quote inside a field that does not start with one");
                field += text[i++];
            }
        }
        // The end of the text closes the row that has no line break after it.
        if (i >= text.size()) {
            endRow();
            break;
        }
        if (text[i] == ',') {
            ++i;
            row.push_back(std::move(field));
            field.clear();
            // A comma at the very end still ends the row with an empty field.
            if (i >= text.size())
                endRow();
            continue;
        }
        // A line break: CRLF, LF or CR.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        // Steps past the LF, or past a lone CR or LF. An empty line in the middle of the text
        // therefore becomes a row holding one empty field.
        ++i;
        endRow();
    }
    return table;
}

std::string setdoc::csvLine(const CsvRow& fields)
{
    std::string line;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string& value = fields[f];
        if (f > 0)
            line += ',';
        // For example, a, "b" is written as "a, ""b""", and " x" is quoted too. An empty field is
        // written bare.
        const bool quote = value.find_first_of(",\"\r\n") != std::string::npos ||
                           (!value.empty() && (value.front() == ' ' || value.back() == ' '));
        if (!quote) {
            line += value;
            continue;
        }
        line += '"';
        for (char c : value) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

int setdoc::csvColumn(const CsvRow& header, std::string_view name)
{
    // When a name is given twice, the first such column is returned.
    for (std::size_t c = 0; c < header.size(); ++c)
        if (header[c] == name)
            return static_cast<int>(c);
    return -1;
}
