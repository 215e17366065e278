#pragma once
// The card table: a spreadsheet with one row per card, saying where each card is (a `folder`
// column, or a `card` column holding the card's label) and the values that card gets apart from
// the settings document's: the other columns are named by the document's paths without the
// leading slash ("camera/Serial Number/value", "send/recipients/email1"). An empty cell keeps
// the document's value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setdoc/csv_table.h"
#include "setdoc/set_doc_reader.h"
#include "setfile/local_clock.h"

// Card tables are a few kilobytes; a file this large is not one.
inline constexpr std::uint64_t CARD_TABLE_MAX_BYTES = 4 * 1024 * 1024;

struct S_CARD_TABLE {
    CsvRow header;
    bool byLabel = false;  // the rows name cards by their label (`card`), not by folder
    int keyColumn = -1;
    // The data rows (the header is row 1), blank rows left out.
    struct Row {
        int number = 0;  // as the spreadsheet numbers it
        CsvRow cells;
    };
    std::vector<Row> rows;
    // Why the whole table cannot be used, each naming the file; empty when it can: not a table,
    // no folder or card column, a column named twice, a column the document cannot have.
    std::vector<std::string> errors;
    std::vector<std::string> paths;  // per column: its document path without the leading slash

};

// One row made into its card's document.
struct S_CARD_ROW {
    int number = 0;
    std::string where;     // the folder or the card's label, as the row gives it
    SetDocJson doc;        // the document with the row's values
    SetDocJson values;     // the row's values by column, passwords as "(set)" (for the deployment record)
    std::vector<std::string> errors;  // "row 3, column send/noRemoteCommand22: ..." without the file's name
};

namespace setdoc {

// Reads the table from text (shownAs names it in errors) for the document doc: a column whose
// path the document cannot have is an error naming what comes close to it. now: the clock the
// document is checked with.
S_CARD_TABLE readCardTable(std::string_view text, const std::string& shownAs, const SetDocJson& doc,
                           const LocalClock& now);

// The row's document: doc with the row's non-empty cells put in, each as the type the document
// takes there (a text; true or false for a switch; a whole number for a port given as digits).
S_CARD_ROW cardRow(const S_CARD_TABLE& table, const S_CARD_TABLE::Row& row, const SetDocJson& doc);

// Where an issue of the row's document is, as the row's errors name it: "row 3, column
// camera/Serial Number/value" for a value the row gives, else "row 3, /send/sender/port".
std::string cardIssuePlace(const S_CARD_ROW& row, const std::string& issuePath);

// The row's issues that the document itself does not have (those are reported once, for the
// document), in the document's order.
SetDocIssues rowOnlyIssues(const SetDocIssues& rowIssues, const SetDocIssues& docIssues);

}  // namespace setdoc
