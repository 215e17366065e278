#pragma once
// The deployment record: one line per card written, appended to a CSV file the user chooses,
// so that a field team knows later which camera got which settings. A spreadsheet opens it; the
// CLI's report prints it as a page.
//
// Columns, in this order (the header row names them):
//   time      when the card was written, local time with its offset: 2026-12-13T14:02:43+01:00
//   card      the card's label ("CAM03"); empty when it has none
//   serial    the card's volume serial ("1A2B-3C4D"); empty when unknown
//   folder    the folder written
//   model     the camera model ("QOR-600-4G")
//   document  the settings document applied, as it was named; empty for the program's Generate
//   values    a JSON object of the values this card got that differ from the document, by their
//             path in the document ({"camera/Serial Number/value": "CAM03"}); with no document,
//             every setting. Never a password.
//   menu.dat  SHA-256 of the menu.dat written (64 hex digits); empty when it was not written
//   CFG.BIN   SHA-256 of the CFG.BIN written; empty when it was not written or the model has none
//   result    "ok", or why the card was not written

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "setdoc/csv_table.h"
#include "setfile/local_clock.h"

struct S_DEPLOY_LOG_ROW {
    std::string time;
    std::string card;
    std::string serial;
    std::string folder;
    std::string model;
    std::string document;
    std::string values;
    std::string menuSha256;
    std::string cfgSha256;
    std::string result;
};

inline constexpr std::array<std::string_view, 10> kDeployLogColumns = {
    "time", "card", "serial", "folder", "model", "document", "values", "menu.dat", "CFG.BIN", "result"};

struct S_DEPLOY_LOG {
    std::vector<S_DEPLOY_LOG_ROW> rows;
    std::string error;  // empty when the file was read; else why, naming the file
};

namespace setdoc {

// The time column's text for a clock: "2026-12-13T14:02:43+01:00".
std::string deployLogTime(const LocalClock& clock);

// The row's fields in the column order, and back (a missing field reads as empty).
CsvRow deployLogFields(const S_DEPLOY_LOG_ROW& row);

// Appends rows to the log at path: the header row first when the file is new or empty; a line
// left unfinished by an earlier crash is ended first, so that it never swallows a new row.
// Each row is written in one piece. Empty on success, else why, naming the file.
std::string appendDeployLog(const std::string& path, const std::vector<S_DEPLOY_LOG_ROW>& rows);

// Reads a log written by appendDeployLog. Columns are found by their header names (a spreadsheet
// may have moved them; columns it added are ignored); a log without the time, folder or result
// column is refused, naming the columns that are missing. Blank rows are skipped.
S_DEPLOY_LOG readDeployLog(const std::string& path);
// The same from the file's text (shownAs names it in errors).
S_DEPLOY_LOG parseDeployLog(std::string_view text, const std::string& shownAs);

}  // namespace setdoc
