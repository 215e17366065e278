/*
 * Loads and stores settings files with Win32 calls on UTF-8 paths converted to wide strings.
 * storeAtomically checks the target and removes a stale temporary file. It then writes and flushes
 * the record into a new temporary file and reads it back from the card through an unbuffered
 * handle. Only after that does it move the file over the target. When there is no room for the
 * temporary file and the old file has the record's size, writeInPlace writes over it and puts the
 * old bytes back if the read-back differs. Each step first asks injected whether to fail, and maps
 * that failure to a Win32 code.
 */
#include "setfile/set_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "setfile/set_file_fault.h"
#include "setfile/set_file_io.h"
#include "setfile/set_file_signal.h"
#include "setfile/set_file_windows.h"

// Loading and storing on Windows: wide paths, FlushFileBuffers, MoveFileExW.

namespace setfile {

std::filesystem::path toFsPath(const std::string& utf8)
{
    // An empty path stays empty, since MultiByteToWideChar fails on a length of zero.
    if (utf8.empty())
        return {};
    // The first call only counts the wide characters; the second fills a string of that length.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return std::filesystem::path(std::move(wide));
}

std::string fromWide(const wchar_t* text)
{
    // A length of -1 includes the terminator in n, so an n of 1 is an empty text, and the final
    // resize drops the terminator.
    const int n = text ? WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
    if (n <= 1)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

std::string windowsErrorText(DWORD code)
{
    wchar_t* text = nullptr;
    // The system allocates the message buffer, and LocalFree releases it below.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = n && text ? std::wstring(text, n) : std::wstring();
    if (text)
        LocalFree(text);
    // Trailing line breaks, spaces and full stops are cut so the text can sit inside a sentence:
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' || wide.back() == L'.' ||
                             wide.back() == 0x3002))  // the ideographic full stop
        wide.pop_back();
    if (wide.empty())
        return "Windows error " + std::to_string(code);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

// The limit is fixed here; tempPathOf calls this when storeAtomically names its temporary file.
long nameMaxIn(const std::string&) { return 255; }

int openRegular(const std::string& path, std::string& why, std::int64_t& size)
{
    if (const int e = injected(SetFileStep::OpenRead, path)) {
        why = openReason(e);
        return -1;
    }
    const std::filesystem::path p = toFsPath(path);
    // Attributes are read first, so a folder is refused without being opened.
    const DWORD attrs = GetFileAttributesW(p.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = GetLastError();
        // A missing file, or a missing folder on the way, gives the short text; other errors take
        // the system message.
        why = (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? std::string("no such file")
              : e == ERROR_ACCESS_DENIED ? std::string("permission denied")
                                         : windowsErrorText(e);
        return -1;
    }
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
        why = kIsFolder;
        return -1;
    }
    // Binary mode reads the bytes without newline translation.
    const int fd = _wopen(p.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        why = openReason(errno);
        return -1;
    }
    struct _stat64 st {};
    int statErr = injected(SetFileStep::StatOpened, path);
    if (!statErr && _fstat64(fd, &st) != 0)
        statErr = errno;
    // The opened handle is checked as well, since the path may have changed after the attribute
    // check.
    if (statErr || (st.st_mode & _S_IFMT) != _S_IFREG) {
        why = statErr ? errnoText(statErr) : kNotRegular;
        _close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

// _read returns the count read, 0 at the end of the file, or -1 on error.
int readSome(int fd, std::uint8_t* buffer, std::size_t n) { return _read(fd, buffer, static_cast<unsigned>(n)); }
void closeFd(int fd) { _close(fd); }

}  // namespace setfile

namespace {

using namespace setfile;

// Reads the file back from the card through a fresh handle that bypasses the system's cache,
// and compares it with want: 0 when it could be read (differsAt then the first byte the card
// did not keep, or -1), else the Win32 error.
DWORD readBack(const std::filesystem::path& file, const std::string& path, const std::vector<std::uint8_t>& want,
               std::int64_t& differsAt)
{
    differsAt = -1;
    if (injected(SetFileStep::ReadBack, path))
        return ERROR_READ_FAULT;
    // An unbuffered read takes whole sectors into sector-aligned memory: a page-aligned 64 KiB
    // block holds any sector size and any record.
    constexpr DWORD kBlock = 64 * 1024;
    // want must be smaller than the block, so one ReadFile has room for a byte more than the
    // record, and that byte reveals a file longer than it.
    if (want.size() >= kBlock)
        return ERROR_INVALID_PARAMETER;
    void* block = VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!block)
        return GetLastError();
    DWORD err = 0;
    DWORD n = 0;
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not the file it names.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        err = GetLastError();
    else {
        // A single read is enough, because a record fits one block; n stops at the file's end.
        if (!ReadFile(h, block, kBlock, &n, nullptr))
            err = GetLastError();
        CloseHandle(h);
    }
    if (!err) {
        auto* got = static_cast<std::uint8_t*>(block);
        // An injected value k flips the lowest bit of byte k, counting from 1, when at least k
        // bytes were read.
        if (const int flip = injected(SetFileStep::ReadBackData, path); flip > 0 && static_cast<DWORD>(flip) <= n)
            got[flip - 1] ^= 1;
        differsAt = firstDifference(got, n, want);
    }
    VirtualFree(block, 0, MEM_RELEASE);
    return err;
}

// Writes bytes over the whole of an existing file and flushes them to the card.
DWORD overwrite(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, bool inject,
                const std::string& path)
{
    if (inject && injected(SetFileStep::OpenInPlace, path))
        return ERROR_ACCESS_DENIED;
    // No sharing while writing. The fresh handle starts at offset 0 and the file is not truncated,
    // so callers pass bytes of the file's own size.
    HANDLE t = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (t == INVALID_HANDLE_VALUE)
        return GetLastError();
    DWORD err = 0;
    DWORD n = 0;
    if (inject && injected(SetFileStep::WriteInPlace, path))
        err = ERROR_WRITE_FAULT;
    else if (!WriteFile(t, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr))
        err = GetLastError();
    else if (n != bytes.size())
        err = ERROR_HANDLE_DISK_FULL;
    else if (!FlushFileBuffers(t))
        err = GetLastError();
    CloseHandle(t);
    return err;
}

// The record written over the old file of the same size (no room for a temporary file). The
// old bytes are kept until the new ones read back from the card equal the record, and are
// written back when they do not.
struct InPlaceOutcome {
    std::string why;  // empty when the record is on the card
    std::int64_t differsAt = -1;
    bool damaged = false;
};
InPlaceOutcome writeInPlace(const std::filesystem::path& target, const std::string& path,
                            const std::vector<std::uint8_t>& bytes)
{
    InPlaceOutcome out;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // The attributes show whether the target is a link before anything is opened.
    if (!GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data)) {
        out.why = windowsErrorText(GetLastError());
        return out;
    }
    // Never through a link: the file it names may be anywhere, not on the card.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        out.why = kSymlink;
        return out;
    }
    // The caller takes this path only when the file's size equals the record's, so old has that
    // size too.
    std::vector<std::uint8_t> old(bytes.size());
    {
        HANDLE h = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        DWORD n = 0;
        DWORD err = 0;
        if (h == INVALID_HANDLE_VALUE)
            err = GetLastError();
        else {
            if (!ReadFile(h, old.data(), static_cast<DWORD>(old.size()), &n, nullptr))
                err = GetLastError();
            CloseHandle(h);
        }
        if (err || n != old.size()) {
            out.why = "the old file cannot be read, so it is not written over: " +
                      (err ? windowsErrorText(err) : std::string("it became shorter"));
            return out;
        }
    }
    // Only this write takes injected faults; the restore below passes false, so it always runs its
    // real calls.
    DWORD err = overwrite(target, bytes, true, path);
    if (!err)
        err = readBack(target, path, bytes, out.differsAt);
    if (!err && out.differsAt < 0)
        return out;
    out.why = err ? windowsErrorText(err) : cardDidNotKeep(out.differsAt, false);
    std::int64_t oldDiffers = -1;
    DWORD restore = overwrite(target, old, false, path);
    if (!restore)
        restore = readBack(target, path, old, oldDiffers);
    // damaged means the old bytes could not be written back, or did not read back as they were.
    out.damaged = restore != 0 || oldDiffers >= 0;
    return out;
}


}  // namespace

SetFileStoreResult setfile::storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, bool)
{
    SetFileStoreResult r;
    r.path = path;
    const std::filesystem::path target = toFsPath(path);
    // The temporary file sits beside the target in the same folder, so MoveFileExW replaces the
    // target within one volume.
    const std::filesystem::path tmp = toFsPath(setfile::tempPathOf(path));
    // Only "not found" means there is no file: any other error leaves the write-protection
    // unknown, and nothing is written.
    DWORD attrs = INVALID_FILE_ATTRIBUTES;
    DWORD statErr = injected(SetFileStep::StatTarget, path) ? ERROR_READ_FAULT : 0;
    if (!statErr) {
        attrs = GetFileAttributesW(target.c_str());
        if (attrs == INVALID_FILE_ATTRIBUTES)
            statErr = GetLastError();
    }
    // Only not-found errors mean there is no file; access denied, for example, stops the store
    // here.
    if (statErr && statErr != ERROR_FILE_NOT_FOUND && statErr != ERROR_PATH_NOT_FOUND) {
        r.error = windowsErrorText(statErr);
        return r;
    }
    if (attrs != INVALID_FILE_ATTRIBUTES) {
        if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
            r.error = kIsFolder;
            return r;
        }
        // The read-only attribute counts as write protection.
        if (attrs & FILE_ATTRIBUTE_READONLY) {
            r.error = kWriteProtected;
            return r;
        }
    }
    if (const int e = injected(SetFileStep::RemoveStale, path)) {
        r.error = errnoText(e);
        markCardFault(r, e == EROFS, false);
        return r;
    }
    const DWORD tmpAttrs = GetFileAttributesW(tmp.c_str());
    if (tmpAttrs != INVALID_FILE_ATTRIBUTES) {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        if (tmpAttrs & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(tmp.c_str(), tmpAttrs & ~FILE_ATTRIBUTE_READONLY);
        if (!DeleteFileW(tmp.c_str())) {
            const DWORD e = GetLastError();
            r.error = "a stale temporary file cannot be removed: " + windowsErrorText(e);
            markCardFault(r, e == ERROR_WRITE_PROTECT, false);
            return r;
        }
    }
    // Armed before creation, so an interrupt between creating the file and moving it still removes
    // it.
    armSignalTemp(tmp);
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD err = 0;
    if (const int e = injected(SetFileStep::CreateTemp, path))
        err = e == ENOSPC ? ERROR_DISK_FULL : e == EROFS ? ERROR_WRITE_PROTECT : ERROR_ACCESS_DENIED;
    else
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (!err)
            err = GetLastError();
        disarmSignalTemp();
        // These codes mean there is no room for a new file. The old file can still be written over
        // when it has exactly the record's size: a high part of 0 and a low part equal to it.
        const bool noRoom = err == ERROR_DISK_FULL || err == ERROR_CANNOT_MAKE || err == ERROR_HANDLE_DISK_FULL;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (noRoom && GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
            data.nFileSizeLow == bytes.size()) {
            const InPlaceOutcome inPlace = writeInPlace(target, path, bytes);
            if (inPlace.why.empty()) {
                r.ok = true;
                r.inPlace = true;
                return r;
            }
            r.differsAt = inPlace.differsAt;
            r.damaged = inPlace.damaged;
            r.error = inPlace.differsAt >= 0 ? inPlace.why
                                             : windowsErrorText(err) + "; writing in place failed too: " + inPlace.why;
            if (inPlace.damaged)
                r.error += " The old file could not be put back either: the card holds neither file for sure.";
            return r;
        }
        r.error = windowsErrorText(err);
        // Write protection and lack of room are reported as card faults.
        markCardFault(r, err == ERROR_WRITE_PROTECT, noRoom);
        return r;
    }
    DWORD written = 0;
    if (const int e = injected(SetFileStep::Write, path))
        err = e == ENOSPC ? ERROR_DISK_FULL : e == EROFS ? ERROR_WRITE_PROTECT : ERROR_WRITE_FAULT;
    const BOOL wrote = !err && WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (!err && !wrote)
        err = GetLastError();
    // A write that stored fewer bytes than asked counts as disk full.
    if (wrote && written != bytes.size())
        err = ERROR_HANDLE_DISK_FULL;
    if (!err && injected(SetFileStep::Sync, path))
        err = ERROR_WRITE_FAULT;
    if (!err && !FlushFileBuffers(h))
        err = GetLastError();
    // Closed before the read-back, which opens its own handle: this handle shares nothing, so it
    // would block that open.
    CloseHandle(h);
    // What the card holds, compared before it replaces the old file.
    std::string why;
    if (!err) {
        // The temporary file is compared before it replaces the target, so a bad copy never takes
        // the place of the old file.
        if (const DWORD e = readBack(tmp, path, bytes, r.differsAt))
            why = "the file written cannot be read back: " + windowsErrorText(e);
        else if (r.differsAt >= 0)
            why = cardDidNotKeep(r.differsAt, false);
    }
    if (!err && why.empty() && injected(SetFileStep::Rename, path))
        err = ERROR_ACCESS_DENIED;
    // MOVEFILE_WRITE_THROUGH returns only after the move is flushed to the card.
    if (!err && why.empty() && !MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        err = GetLastError();
    if (err || !why.empty()) {
        // Any failure after creation removes the temporary file.
        DeleteFileW(tmp.c_str());
        disarmSignalTemp();
        r.error = why.empty() ? windowsErrorText(err) : why;
        // Card faults are marked only for system errors, not for a read-back mismatch.
        if (why.empty())
            markCardFault(r, err == ERROR_WRITE_PROTECT, err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL);
        return r;
    }
    // Disarmed after the move, since the temporary name no longer exists.
    disarmSignalTemp();
    r.ok = true;
    return r;
}

// Runs the checks of storeAtomically without writing. A missing file is no problem, because the
// store creates it.
std::string setfile::storeProblem(const std::string& path)
{
    using namespace setfile;
    if (injected(SetFileStep::StatTarget, path))
        return windowsErrorText(ERROR_READ_FAULT);
    const DWORD attrs = GetFileAttributesW(toFsPath(path).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? std::string() : windowsErrorText(e);
    }
    if (attrs & FILE_ATTRIBUTE_DIRECTORY)
        return kIsFolder;
    if (attrs & FILE_ATTRIBUTE_READONLY)
        return kWriteProtected;
    return {};
}
