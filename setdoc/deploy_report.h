#pragma once
// The deployment record as one printable HTML page for the field team's folder: one table with a
// row per card, the values each card got in plain words and as the English interface shows them
// (a coordinate as "N 51 30 13"), and the settings of each document the record names. The page
// stands alone: no scripts, nothing fetched from elsewhere.

#include <string>
#include <vector>

#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_reader.h"

// A settings document the record names, as the report found it.
struct S_REPORT_DOCUMENT {
    std::string name;   // as the record's document column gives it
    SetDocJson doc;     // the document, when it could be read
    std::string error;  // else why not
};

namespace setdoc {

// The documents the record's rows name, each once in the order first named. A relative name is
// looked for where it was given (the folder apply ran in: the current one) and then beside the
// record itself (logPath's folder).
std::vector<S_REPORT_DOCUMENT> readReportDocuments(const S_DEPLOY_LOG& log, const std::string& logPath);

// The page: title with the record's file name (logName), its time span and counts, the cards'
// table, a section per document. Every text from the record or a document is escaped.
std::string deployReportHtml(const S_DEPLOY_LOG& log, const std::string& logName,
                             const std::vector<S_REPORT_DOCUMENT>& documents);

// text with &, <, >, " and ' as HTML entities.
std::string htmlEscape(std::string_view text);

}  // namespace setdoc
