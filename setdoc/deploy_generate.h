#pragma once
// The deployment record of the program's own Generate: one row for the files a page has just
// written into the session's folder.

#include <string>
#include <vector>

#include "setdoc/card_write.h"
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

// Appends the row for a card the program's card-by-card loop wrote (or failed to write) with
// writeCard into folder: as Generate's row, the settings of the files written as shown (the
// document with its passwords named, never their values), the SHA-256 of each file as read back,
// the card's label and serial, "ok" or why not. Empty on success, else why, naming the log.
std::string logCardWrite(const std::string& logPath, const SetDocJson& shown, const S_CARD_WRITE_RESULT& result,
                         const std::string& folder, const S_DEPLOY_CARD& card, const LocalClock& now);

}  // namespace setdoc
