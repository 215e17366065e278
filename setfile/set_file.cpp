/*
 * Loads a record from a file and stores one back, and turns failures into reasons a user can act
 * on. A load opens only a regular file, requires its size to equal the record's length, and reads
 * it fully into a scratch buffer; only then does it unscramble the bytes and copy them into the
 * record. A store copies the record, lets an optional stamp callback mark the copy, scrambles it
 * and hands it to storeAtomically while the folder lock is held. The fault hook is consulted
 * before the read and the free-space query so tests can force those paths.
 */
#include "setfile/set_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/diag.h"
#include "catalogue/ui_string_set.h"
#include "setfile/record_text.h"
#include "setfile/set_file_io.h"

// Loading and storing a record, the same on every system; the system's own steps are in
// set_file_posix.cpp and set_file_windows.cpp.

std::string setfile::errnoText(int err)
{
    return std::generic_category().message(err);
}

// ENOENT and EACCES get short fixed texts; any other errno falls back to the system's own message.
std::string setfile::openReason(int err)
{
    switch (err) {
    case ENOENT: return "no such file";
    case EACCES: return "permission denied";
    default: return errnoText(err);
    }
}

std::string setfile::wrongSize(std::int64_t size, int length)
{
    return "wrong size: " + std::to_string(size) + " bytes instead of " + std::to_string(length);
}

std::string setfile::cardDidNotKeep(std::int64_t at, bool chinese)
{
    const std::string n = std::to_string(at);
    if (chinese)
        return "存储卡没有保存好写入的内容（第" + n + "字节不一致）。存储卡可能已损坏：请换一张存储卡。";
    return "The card did not keep what was written (byte " + n + " differs). The card may be failing: try another card.";
}

std::int64_t setfile::firstDifference(const std::uint8_t* got, std::size_t n, const std::vector<std::uint8_t>& want)
{
    // Only the shared prefix is compared. A length mismatch with an equal prefix reports the first
    // missing position: 3 bytes read back against 5 wanted, all equal, gives 3, while equal
    // lengths and bytes give -1.
    const std::size_t common = n < want.size() ? n : want.size();
    for (std::size_t i = 0; i < common; ++i)
        if (got[i] != want[i])
            return static_cast<std::int64_t>(i);
    return n == want.size() ? -1 : static_cast<std::int64_t>(common);
}

namespace {

constexpr S_UI_STRING_SET kReadOnlyCard{{"存储卡处于写保护状态。请将存储卡侧面的锁定开关推到上方，然后重新插入。",
                                         "The card is write-protected. Slide the lock switch on the card's side up and "
                                         "insert it again."}};
constexpr S_UI_STRING_SET kFreeCardSpace{{"请删除存储卡上的文件，或换一张存储卡。",
                                          "Delete files from the card or use another card."}};

// What a full card says: the room the file needs and the room there is. A card with room for
// the bytes but none for another file (a FAT root folder holds a fixed number of entries)
// says that instead.
std::string cardFullText(const SetFileStoreResult& r, bool chinese)
{
    const std::string needed = std::to_string(r.bytesNeeded);
    const std::string free = std::to_string(r.bytesFree);
    std::string text;
    // A negative bytesFree means the system could not tell, so only the needed count is shown.
    // When free covers needed (say 512 needed, 100000 free), the failure must be a lack of folder
    // entries, hence the third text.
    if (r.bytesFree < 0)
        text = chinese ? "存储卡已满：需要" + needed + "字节。" : "The card is full: " + needed + " bytes are needed. ";
    else if (r.bytesFree < r.bytesNeeded)
        text = chinese ? "存储卡已满：需要" + needed + "字节，可用" + free + "字节。"
                       : "The card is full: " + needed + " bytes are needed, " + free + " bytes are free. ";
    else
        text = chinese ? "存储卡的这个文件夹放不下更多文件（仍有" + free + "字节可用）。"
                       : "The card has no room for another file in this folder (" + free + " bytes are free). ";
    // The same advice to free space or change the card follows each of the three texts.
    return text + std::string(catalogue::uiText(kFreeCardSpace, chinese ? UI_LANGUAGE_CHINESE : UI_LANGUAGE_ENGLISH));
}

// The bytes free on the card that holds folder, -1 when the system cannot tell.
std::int64_t bytesFreeIn(const std::string& folder)
{
    // A hook return of n > 0 stands for n - 1 free bytes, so a return of 1 simulates an empty
    // card.
    if (const int n = setfile::injected(SetFileStep::FreeSpace, folder); n > 0)
        return n - 1;
    std::error_code ec;
    // The program's paths are UTF-8 on every system.
    const std::filesystem::space_info space = std::filesystem::space(
        std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(folder.data()), folder.size())), ec);
    // An available value of all ones is the library's "unknown" marker, and is treated like an
    // error.
    if (ec || space.available == static_cast<std::uintmax_t>(-1))
        return -1;
    // Clamped so a huge volume cannot overflow the signed result.
    return space.available > static_cast<std::uintmax_t>(INT64_MAX) ? INT64_MAX
                                                                     : static_cast<std::int64_t>(space.available);
}

}  // namespace

std::string setfile::storeErrorText(const SetFileStoreResult& result, std::uint8_t language)
{
    const bool chinese = language == UI_LANGUAGE_CHINESE;
    // A successful result's error is empty, so ok yields an empty text.
    if (result.ok)
        return result.error;
    // A read-back mismatch takes precedence over any card fault.
    if (result.differsAt >= 0)
        return setfile::cardDidNotKeep(result.differsAt, chinese);
    switch (result.fault) {
    case SetFileStoreFault::ReadOnlyCard: return std::string(catalogue::uiText(kReadOnlyCard, language));
    case SetFileStoreFault::CardFull: return cardFullText(result, chinese);
    case SetFileStoreFault::None: break;
    }
    return result.error;
}

// ---------------------------------------------------------------------------------------
// Loading: a regular file only, never a wait.

std::int32_t setfile::fileSize(const std::string& path)
{
    std::string why;
    std::int64_t size = 0;
    const int fd = setfile::openRegular(path, why, size);
    if (fd < 0)
        return 0;
    setfile::closeFd(fd);
    // Sizes above INT32_MAX are reported as INT32_MAX; a file that cannot be opened reports 0.
    return size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size);
}

SetFileLoadResult setfile::loadRecord(const std::string& path, void* record, int length)
{
    using namespace setfile;
    SetFileLoadResult r;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    // A null record or a non-positive length is refused before the file is touched.
    if (!record || length <= 0)
        return fail("nothing to read into");
    std::string why;
    const int fd = openRegular(path, why, r.size);
    base::diagFile("iGetFileSize = %d\n", fd < 0 ? 0 : static_cast<int>(r.size > INT32_MAX ? INT32_MAX : r.size));
    if (fd < 0) {
        base::diagFile("Open file - \"%s\" err!\n", setfile::printable(path).c_str());
        return fail(why);
    }
    // Any size other than exactly length fails, and the descriptor is closed first.
    if (r.size != length) {
        closeFd(fd);
        base::diagFile("File szie != struct size!\n");
        return fail(wrongSize(r.size, length));
    }
    // Read into a scratch buffer first, so a short read leaves the record untouched.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), 0);
    std::size_t done = 0;
    // An injected read error skips the loop entirely and fails the load with that errno.
    int err = injected(SetFileStep::Read, path);
    // Reads repeat until the buffer is full. A read of 0 means the file shrank meanwhile and
    // leaves done short.
    while (!err && done < bytes.size()) {
        const int got = readSome(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0)
            err = errno;
        else if (got == 0)
            break;
        else
            done += static_cast<std::size_t>(got);
    }
    closeFd(fd);
    if (err || done != bytes.size()) {
        base::diagFile("Open file - \"%s\" err!\n", setfile::printable(path).c_str());
        return fail(err ? errnoText(err) : "the file became shorter while it was read");
    }
    base::diagFile("Open file - \"%s\" success!\n", setfile::printable(path).c_str());
    // The caller's record is written only here, after a complete read, so every failure above
    // leaves it untouched.
    setfile::unscramble(bytes.data(), length);
    std::memcpy(record, bytes.data(), bytes.size());
    r.ok = true;
    return r;
}

// ---------------------------------------------------------------------------------------
// Storing.

namespace {

constexpr const char* kSeparatorLine = "________________________________________________\n";

}  // namespace

SetFileStoreResult setfile::storePathWith(const std::string& path, const void* record, int length,
                                          const SetFileStoreOptions& options)
{
    SetFileStoreResult r;
    r.path = path;
    if (!record || length <= 0) {
        r.error = "nothing to write";
        return r;
    }
    // The stamp and the scrambling work on this copy, never on the caller's record.
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(record),
                                    static_cast<const std::uint8_t*>(record) + length);
    if (options.stamp)
        options.stamp(bytes.data());
    setfile::scramble(bytes.data(), length);
    {
        // The lock lives only in this block, so the free-space query and the error text below run
        // after it is released.
        SetFileFolderLock lock(setfile::folderOf(path));
        // A lock failure leaves fault at None, so the lock's own reason is what the caller sees.
        if (!lock.held())
            r.error = lock.error();
        else
            r = setfile::storeAtomically(path, bytes, options.privateFile);
    }
    // Only results with a card fault get their error rewritten; other failures keep
    // storeAtomically's text.
    if (r.fault != SetFileStoreFault::None) {
        // What the user can do about it, in place of the system's terse reason.
        base::diagFile("Store failed: %s\n", r.error.c_str());
        if (r.fault == SetFileStoreFault::CardFull) {
            // The needed count is the record's length, since the scrambled file has the same size.
            r.bytesNeeded = length;
            r.bytesFree = bytesFreeIn(setfile::folderOf(path));
        }
        // r.error is always English; a caller wanting Chinese calls storeErrorText again with its
        // language.
        r.error = setfile::storeErrorText(r, UI_LANGUAGE_ENGLISH);
    }
    const std::string shown = setfile::printable(path);
    if (r.ok)
        base::diagFile("Open file - \"%s\" success!\n", shown.c_str());
    else
        base::diagFile("Open file - \"%s\" err!\n", shown.c_str());
    // The separator ends the log lines of each store, whether it succeeded or failed.
    base::diagFile("%s", kSeparatorLine);
    return r;
}

SetFileStoreResult setfile::storePath(const std::string& path, const void* record, int length,
                                      const std::function<void(std::uint8_t*)>& stamp)
{
    // Only the stamp is set, so privateFile stays false and a new file gets the ordinary mode.
    SetFileStoreOptions options;
    options.stamp = stamp;
    return setfile::storePathWith(path, record, length, options);
}

