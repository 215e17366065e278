#pragma once
// The deployment record of the program's own Generate: one row for the files a page has just
// written into the session's folder.

#include <string>
#include <vector>

#include "setdoc/set_doc_reader.h"
#include "setfile/local_clock.h"

struct Session;

// The card the folder is on, as the system names it.
struct S_DEPLOY_CARD {
    std::string label;   // "CAM03"; empty when it has none or the folder is on no card
    std::string serial;  // the volume's serial; empty when unknown
};

namespace setdoc {

// Every value of a document by its path without the leading "/" ("camera/Serial Number/value"),
// as one compact JSON object in the document's order; a password, given or named by
// {"env": NAME}, reads "(set)".
std::string documentValues(const SetDocJson& doc);

// Appends the row for Generate having written the files at written (menu.dat, CFG.BIN) into
// the session's folder: the settings of the sections written (the camera's for menu.dat, the
// send settings' for CFG.BIN) as the session holds them now, each file's SHA-256 as read back
// from the folder. Empty on success, else why, naming the log.
std::string logGenerate(const std::string& logPath, const Session& session, const std::vector<std::string>& written,
                        const S_DEPLOY_CARD& card, const LocalClock& now);

}  // namespace setdoc
