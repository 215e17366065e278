#pragma once
// One card written with a settings document: the card still in the reader, its folder locked,
// the pages' Generate for the document, each file read back, and what the card holds afterwards
// (the files' SHA-256 for the deployment record). The CLI's apply calls it card after card.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setdoc/set_doc_run.h"
#include "setfile/card_volume.h"
#include "setfile/local_clock.h"
#include "setfile/set_file_pair.h"

struct S_CARD_WRITE_RESULT {
    std::string error;       // empty: every file written and read back; else why not (one line)
    bool pairTried = false;  // the files were tried and not written whole: pair says what each holds
    SetFilePairResult pair;
    SetDocIssues warnings;   // the values left out on this card (controls the pages keep disabled)
    std::vector<std::string> written;  // the files that hold the new settings now: "menu.dat", "CFG.BIN"
    std::string menuSha256;  // of menu.dat as read back from the card; empty when it was not written
    std::string cfgSha256;   // of CFG.BIN likewise
    std::optional<S_VOLUME_ID> volume;  // the volume holding the folder
    std::string label;       // the card's label; empty when it has none or the folder is no card
};

namespace setdoc {

// Writes doc (checked by the caller) into folder, starting from start. cardAtStart: the volume
// mounted on folder when the run began (nothing when the folder was no card): a card pulled out
// since is not written. The caller has checked that folder is a folder.
// language: of the reason (the command line's is English; the program's window the user's).
S_CARD_WRITE_RESULT writeCard(const SetDocJson& doc, const LocalClock& now, const std::string& folder,
                              SetDocStart start, const std::optional<S_VOLUME_ID>& cardAtStart,
                              std::uint8_t language = UI_LANGUAGE_ENGLISH);

// The label of the mounted card whose root is root, or empty.
std::string cardLabelAt(const std::string& root);

}  // namespace setdoc
