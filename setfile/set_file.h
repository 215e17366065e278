#pragma once
// Byte scrambling, paths and the load/store procedures shared by menu.dat and CFG.BIN; the
// folder lock (set_file_lock.h) and the fault seam for tests (set_file_fault.h) come with it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "setfile/set_file_fault.h"
#include "setfile/set_file_lock.h"

namespace setfile {

// The folder a fresh session starts with, before the main window sets the current directory.
std::string initialSavePath();

}  // namespace setfile

inline constexpr char SETFILE_PATH_SEPARATOR =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

inline constexpr std::string_view MENU_FILE_NAME = "menu.dat";
inline constexpr std::string_view SEND_FILE_NAME = "CFG.BIN";

namespace setfile {

void scramble(std::uint8_t* buffer, int length);
void unscramble(std::uint8_t* buffer, int length);
std::uint8_t scrambleByte(std::uint8_t b);
std::uint8_t unscrambleByte(std::uint8_t b);

// folder + one separator + name.
std::string buildPath(std::string_view folder, std::string_view name);

// Size in bytes, 0 when the file cannot be opened (missing and empty are alike).
std::int32_t fileSize(const std::string& path);

}  // namespace setfile

// Outcome of a load: ok, or why not in error: "no such file", "permission denied", "not a
// regular file", "is a folder, not a settings file", "wrong size: N bytes instead of L", or the
// system's text. size is the file's size when known, else -1. A loader that reads the file and
// then refuses what it holds (its flag word, its time stamp) fails with an empty error.
struct SetFileLoadResult {
    bool ok = false;
    std::string error;
    std::int64_t size = -1;
};

namespace setfile {

// Fills record from the file at path when it holds exactly length bytes, with the record
// untouched on any failure. The bytes are unscrambled; record checks are the caller's.
// Only a regular file is read: the path is checked first and the descriptor, opened
// non-blocking, again, so a FIFO, device or socket is refused at once ("not a regular file").
SetFileLoadResult loadRecord(const std::string& path, void* record, int length);

}  // namespace setfile

// A store failure the user can mend at the card: its lock switch is on, or it has no room.
enum class SetFileStoreFault { None, ReadOnlyCard, CardFull };

// Outcome of a store: whether the file was written, and if not, why and where.
struct SetFileStoreResult {
    bool ok = false;
    std::string path;
    std::string error;     // the system's error text, empty when ok
    bool inPlace = false;  // written over the old file in place (no room for a temporary file)
    // The first byte the card did not keep when the bytes read back from it differ from the
    // ones written (error then says so), else -1.
    std::int64_t differsAt = -1;
    // A failed store normally leaves the target as it was: the old file byte for byte, or no
    // file when there was none. damaged says that this could not be done (an in-place write
    // whose old bytes could not be put back either): the target's content is then unknown.
    bool damaged = false;
    // A read-only or full card (error then says what to do, in English). With CardFull: the
    // bytes the file needs and the bytes free on the card (-1 when the system cannot tell).
    SetFileStoreFault fault = SetFileStoreFault::None;
    std::int64_t bytesNeeded = -1;
    std::int64_t bytesFree = -1;
};

namespace setfile {

// The failure text of a store in a language (0 Chinese, otherwise English): the card's
// mismatch ("The card did not keep what was written (byte N differs). ..."), a write-protected
// card ("... Slide the lock switch ...") and a full one ("The card is full: N bytes are needed,
// M bytes are free. ...") in that language, any other reason as error holds it.
std::string storeErrorText(const SetFileStoreResult& result, std::uint8_t language);

// Writes the scrambled record through a temporary file in the same folder, synced and then
// renamed over the old file; on any failure the old file stays byte for byte. stamp runs on
// a copy of the plain record before scrambling (flag words, marker bits).
SetFileStoreResult storePath(const std::string& path, const void* record, int length,
                             const std::function<void(std::uint8_t*)>& stamp = {});

}  // namespace setfile

// Store with options. privateFile: the file holds passwords and is created 0600 on POSIX
// (otherwise a new file gets the umask's mode and a replaced file keeps its mode).
struct SetFileStoreOptions {
    std::function<void(std::uint8_t*)> stamp;
    bool privateFile = false;
};

namespace setfile {

SetFileStoreResult storePathWith(const std::string& path, const void* record, int length,
                                 const SetFileStoreOptions& options);

// How a store works (both platforms):
// - the target is looked at first; a status error other than "no such file" fails the store
//   with the system's reason (nothing is written);
// - the target is refused when it is write-protected (no owner write bit on POSIX, the
//   read-only attribute on Windows), a folder, or not a regular file; the old file stays;
// - the record goes to one fixed temporary name per target in the same folder (NAME.tmp, or a
//   name of the target's own length when NAME.tmp would be too long); a stale one is removed
//   first, and it is removed again on any failure;
// - once written and synced, the record is read back from the card itself (its cached pages
//   dropped first on POSIX, a fresh unbuffered handle on Windows) and compared byte for byte
//   before the temporary file replaces the target: a card that does not keep what it was
//   given fails the store (differsAt) and the old file stays;
// - when the temporary file cannot be created for lack of room (a FAT12/16 root directory
//   has a fixed number of entries) and the target exists with the record's size, the record
//   is written over it in place (inPlace): never through a
//   symbolic link, CFG.BIN made private as a fresh one is, the old bytes kept until the new
//   ones read back from the card equal the record, and written back when they do not;
// - the whole store holds the folder's lock (SetFileFolderLock, set_file_lock.h).

// The folder part of a file path ("." when it has none).
std::string folderOf(const std::string& path);

// Why a store into path would be refused before anything is written (the target is a folder,
// not a regular file, or write-protected), or empty. For callers that write several files as
// a pair and want to refuse before the first one.
std::string storeProblem(const std::string& path);

// The fixed temporary name of a store into path (full path), as described above.
std::string tempPathOf(const std::string& path);

// For programs that may be interrupted (the CLI): on SIGINT, SIGTERM or SIGHUP (Ctrl-C and
// Ctrl-Break on Windows) the temporary file of a store in progress is removed, then the
// process ends as the signal would end it.
void installSignalCleanup();

}  // namespace setfile
