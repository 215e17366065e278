#pragma once
// Files that belong together on one card (menu.dat and CFG.BIN): either every one is replaced,
// or each holds what it held before. The camera reads both; a new menu.dat beside an old
// CFG.BIN is a card set up half for one site and half for another.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What one file's write did: error empty when the new file was written and read back.
// written: the file on the card was replaced (only a failed read-back follows).
struct SetFilePairWrite {
    bool written = false;
    std::string error;
};

struct SetFilePairFile {
    std::string path;
    bool privateFile = false;                // holds passwords: put back 0600, as it is written
    std::function<SetFilePairWrite()> write;  // stores the file and reads it back
};

// What a file of the pair holds afterwards.
enum class SetFilePairHolds {
    New,  // the new file, written and read back (or written and not taken back, see undoError)
    Old,  // what it held before: never written, or its old bytes put back
    None, // no file, as before: never written, or removed again
};

struct SetFilePairOutcome {
    std::string path;
    SetFilePairHolds holds = SetFilePairHolds::Old;
    bool failed = false;    // the file that stopped the pair (refused, not written or not read back)
    bool written = false;   // it was written before it failed (its read-back failed)
    bool existed = false;   // there was a file before
    std::string error;      // with failed: why
    std::string undoError;  // the new file could not be taken back: why
};

struct SetFilePairResult {
    bool ok = false;
    std::vector<SetFilePairOutcome> files;
    // Every file holds what it held before the pair was written.
    bool AsBefore() const;
};

namespace setfile {

// Writes the files in order under their folder's lock. Before the first write every target is
// checked as the store would check it (write-protected, a folder, not a regular file, a folder
// at its temporary name) and its old bytes are kept; nothing is written when one is refused.
// When a write fails, the files written before it (and itself, when only its read-back failed)
// get their old bytes back through the same store, or are removed when there was none.
SetFilePairResult storePair(const std::vector<SetFilePairFile>& files);

// Why a store into path would fail before anything is written, or empty: the store's own
// refusal (storeProblem) or something in the way of its temporary file.
std::string pairProblem(const std::string& path);

}  // namespace setfile

// The largest old file kept to be put back (a settings file is at most 1320 bytes).
inline constexpr std::int64_t SETFILE_PAIR_KEEP_MAX = 16 * 1024 * 1024;
