#include "setfile/set_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "base/diag.h"
#include "setfile/record_text.h"

#ifdef _WIN32
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::string g_szSavePath = SetFile_InitialSavePath();

std::string SetFile_InitialSavePath()
{
#ifdef _WIN32
    return "C:\\";
#else
    return "/";
#endif
}

std::uint8_t SetFile_ScrambleByte(std::uint8_t b)
{
    b ^= 0xEE;
    return static_cast<std::uint8_t>((b >> 2) | (b << 6));
}

std::uint8_t SetFile_UnscrambleByte(std::uint8_t b)
{
    b = static_cast<std::uint8_t>((b << 2) | (b >> 6));
    return b ^ 0xEE;
}

void SetFile_Scramble(std::uint8_t* buffer, int length)
{
    if (!buffer || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = SetFile_ScrambleByte(buffer[i]);
}

void SetFile_Unscramble(std::uint8_t* buffer, int length)
{
    if (!buffer || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = SetFile_UnscrambleByte(buffer[i]);
}

std::string SetFile_BuildPath(std::string_view folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back(SETFILE_PATH_SEPARATOR);
    path.append(name);
    return path;
}

namespace {

#ifdef _WIN32
// The program's UTF-8 path as Windows names it. Never throws: bytes that are not UTF-8 become
// U+FFFD, which no file name holds, so such a path is reported as not found.
std::filesystem::path toFsPath(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return std::filesystem::path(std::move(wide));
}

// The system's text for a Win32 error code, in UTF-8 like every other text of the program
// (the C++ library's system_category gives the ANSI code page's bytes, or a C library text
// for the same number), without the closing period and line break.
std::string windowsErrorText(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = n && text ? std::wstring(text, n) : std::wstring();
    if (text)
        LocalFree(text);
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
#endif

std::string errnoText(int err)
{
    return std::generic_category().message(err);
}

std::mutex& hookMutex()
{
    static std::mutex m;
    return m;
}

SetFileFaultHook& faultHook()
{
    static SetFileFaultHook hook;
    return hook;
}

// 0 to go on, else the errno the test wants the step to fail with.
int injected(SetFileStep step, const std::string& path)
{
    SetFileFaultHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = faultHook();
    }
    return hook ? hook(step, path) : 0;
}

thread_local std::string t_lastLoadError;

constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kIsFolder = "is a folder, not a settings file";
constexpr const char* kWriteProtected = "the file is write-protected (read-only); it was left as it is";
constexpr const char* kSymlink = "is a symbolic link, not a settings file; it was left as it is";

// What a store says when the bytes read back from the card differ from the ones written.
std::string cardDidNotKeep(std::int64_t at, bool chinese)
{
    const std::string n = std::to_string(at);
    if (chinese)
        return "存储卡没有保存好写入的内容（第" + n + "字节不一致）。存储卡可能已损坏：请换一张存储卡。";
    return "The card did not keep what was written (byte " + n + " differs). The card may be failing: try another card.";
}

// The first position where got (n bytes read back) and want differ, or -1 when they are equal.
std::int64_t firstDifference(const std::uint8_t* got, std::size_t n, const std::vector<std::uint8_t>& want)
{
    const std::size_t common = n < want.size() ? n : want.size();
    for (std::size_t i = 0; i < common; ++i)
        if (got[i] != want[i])
            return static_cast<std::int64_t>(i);
    return n == want.size() ? -1 : static_cast<std::int64_t>(common);
}

std::string openReason(int err)
{
    switch (err) {
    case ENOENT: return "no such file";
    case EACCES: return "permission denied";
    default: return errnoText(err);
    }
}

std::string wrongSize(std::int64_t size, int length)
{
    return "wrong size: " + std::to_string(size) + " bytes instead of " + std::to_string(length);
}

}  // namespace

std::string SetFile_StoreErrorText(const SetFileStoreResult& result, std::uint8_t language)
{
    if (!result.ok && result.differsAt >= 0)
        return cardDidNotKeep(result.differsAt, language == 0);
    return result.error;
}

SetFileFaultHook SetFile_SetFaultHook(SetFileFaultHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    SetFileFaultHook previous = std::move(faultHook());
    faultHook() = std::move(hook);
    return previous;
}

std::string SetFile_FolderOf(const std::string& path)
{
#ifdef _WIN32
    const std::size_t cut = path.find_last_of("\\/");
#else
    const std::size_t cut = path.find_last_of('/');
#endif
    if (cut == std::string::npos)
        return ".";
    if (cut == 0)
        return path.substr(0, 1);
#ifdef _WIN32
    if (cut == 2 && path[1] == ':')  // "C:\menu.dat"
        return path.substr(0, 3);
#endif
    return path.substr(0, cut);
}

namespace {

std::string baseNameOf(const std::string& path)
{
#ifdef _WIN32
    const std::size_t cut = path.find_last_of("\\/");
#else
    const std::size_t cut = path.find_last_of('/');
#endif
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// NAME.tmp when it fits nameMax bytes, else a name of the target's own length (its last
// character replaced), so the temporary path is never longer than the target's.
std::string tempNameOf(const std::string& name, long nameMax)
{
    if (nameMax <= 0)
        nameMax = 255;
    if (static_cast<long>(name.size()) + 4 <= nameMax)
        return name + ".tmp";
    std::string t = name;
    // Replace the last whole UTF-8 character by one byte, and pad to the same length.
    std::size_t last = t.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(t[last]) & 0xC0) == 0x80)
        --last;
    const char mark = t[last] == '~' ? '#' : '~';
    t.replace(last, std::string::npos, t.size() - last, mark);
    return t;
}

}  // namespace

std::string SetFile_TempPathOf(const std::string& path)
{
    const std::string name = baseNameOf(path);
    long nameMax = 255;
#ifndef _WIN32
    const long pc = ::pathconf(SetFile_FolderOf(path).c_str(), _PC_NAME_MAX);
    if (pc > 0)
        nameMax = pc;
#endif
    if (name.empty())
        return path + ".tmp";
    return path.substr(0, path.size() - name.size()) + tempNameOf(name, nameMax);
}

// ---------------------------------------------------------------------------------------
// Loading: a regular file only, never a wait.

#ifdef _WIN32
namespace {

// Opens a regular file for reading, or says why not. -1 on failure.
int openRegular(const std::string& path, std::string& why, std::int64_t& size)
{
    if (const int e = injected(SetFileStep::OpenRead, path)) {
        why = openReason(e);
        return -1;
    }
    const std::filesystem::path p = toFsPath(path);
    const DWORD attrs = GetFileAttributesW(p.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = GetLastError();
        why = (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? std::string("no such file")
              : e == ERROR_ACCESS_DENIED ? std::string("permission denied")
                                         : windowsErrorText(e);
        return -1;
    }
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
        why = kIsFolder;
        return -1;
    }
    const int fd = _wopen(p.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        why = openReason(errno);
        return -1;
    }
    struct _stat64 st {};
    int statErr = injected(SetFileStep::StatOpened, path);
    if (!statErr && _fstat64(fd, &st) != 0)
        statErr = errno;
    if (statErr || (st.st_mode & _S_IFMT) != _S_IFREG) {
        why = statErr ? errnoText(statErr) : kNotRegular;
        _close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

int readSome(int fd, std::uint8_t* buffer, std::size_t n) { return _read(fd, buffer, static_cast<unsigned>(n)); }
void closeFd(int fd) { _close(fd); }

}  // namespace
#else
namespace {

int openRegular(const std::string& path, std::string& why, std::int64_t& size)
{
    if (const int e = injected(SetFileStep::OpenRead, path)) {
        why = openReason(e);
        return -1;
    }
    // Look first, so a device is never even opened; then check the descriptor itself (the
    // path may have changed in between), opened non-blocking so a FIFO cannot stop us.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = openReason(errno);
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        why = kIsFolder;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = kNotRegular;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = openReason(errno);
        return -1;
    }
    int statErr = injected(SetFileStep::StatOpened, path);
    if (!statErr && ::fstat(fd, &st) != 0)
        statErr = errno;
    if (statErr || !S_ISREG(st.st_mode)) {
        why = statErr ? errnoText(statErr) : S_ISDIR(st.st_mode) ? kIsFolder : kNotRegular;
        ::close(fd);
        return -1;
    }
    size = static_cast<std::int64_t>(st.st_size);
    return fd;
}

int readSome(int fd, std::uint8_t* buffer, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, n);
        if (got < 0 && errno == EINTR)
            continue;
        return static_cast<int>(got);
    }
}
void closeFd(int fd) { ::close(fd); }

}  // namespace
#endif

std::int32_t SetFile_GetSize(const std::string& path)
{
    std::string why;
    std::int64_t size = 0;
    const int fd = openRegular(path, why, size);
    if (fd < 0)
        return 0;
    closeFd(fd);
    return size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size);
}

std::string SetFile_LastLoadError() { return t_lastLoadError; }

SetFileLoadResult SetFile_LoadPathChecked(const std::string& path, void* record, int length)
{
    SetFileLoadResult r;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        t_lastLoadError = r.error;
        return r;
    };
    if (!record || length <= 0)
        return fail("nothing to read into");
    std::string why;
    const int fd = openRegular(path, why, r.size);
    Diag_File("iGetFileSize = %d\n", fd < 0 ? 0 : static_cast<int>(r.size > INT32_MAX ? INT32_MAX : r.size));
    if (fd < 0) {
        Diag_File("Open file - \"%s\" err!\n", RecordText_Printable(path).c_str());
        return fail(why);
    }
    if (r.size != length) {
        closeFd(fd);
        Diag_File("File szie != struct size!\n");
        return fail(wrongSize(r.size, length));
    }
    // Read into a scratch buffer first, so a short read leaves the record untouched.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), 0);
    std::size_t done = 0;
    int err = injected(SetFileStep::Read, path);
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
        Diag_File("Open file - \"%s\" err!\n", RecordText_Printable(path).c_str());
        return fail(err ? errnoText(err) : "the file became shorter while it was read");
    }
    Diag_File("Open file - \"%s\" success!\n", RecordText_Printable(path).c_str());
    SetFile_Unscramble(bytes.data(), length);
    std::memcpy(record, bytes.data(), bytes.size());
    r.ok = true;
    t_lastLoadError.clear();
    return r;
}

int SetFile_LoadPath(const std::string& path, void* record, int length)
{
    return SetFile_LoadPathChecked(path, record, length).ok ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// The folder lock.

namespace {

struct LockEntry {
#ifdef _WIN32
    HANDLE handle = nullptr;
#else
    int fd = -1;
#endif
    int count = 0;
};

std::mutex& lockMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, LockEntry>& lockTable()
{
    static std::map<std::string, LockEntry> t;
    return t;
}

}  // namespace

#ifdef _WIN32
SetFileFolderLock::SetFileFolderLock(const std::string& folder)
{
    // A named mutex per folder (its full path, case-folded): no file on the card.
    std::error_code ec;
    std::wstring full = std::filesystem::absolute(toFsPath(folder), ec).lexically_normal().wstring();
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::uint64_t h = 1469598103934665603ull;
    for (wchar_t c : full)
        h = (h ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "Local\\trailcfg-folder-%016llx", static_cast<unsigned long long>(h));
    if (const int e = injected(SetFileStep::Lock, folder)) {
        m_error = "the folder is busy: " + errnoText(e);
        return;
    }
    // A mutex belongs to the thread that took it and only that thread can release it, so the
    // count is kept per thread: another thread of this process waits like another process.
    // The lock is released by the thread that took it (it lives on that thread's stack).
    m_key = std::string(name) + ":" + std::to_string(GetCurrentThreadId());
    {
        std::lock_guard<std::mutex> guard(lockMutex());
        auto it = lockTable().find(m_key);
        if (it != lockTable().end()) {
            ++it->second.count;
            m_held = true;
            return;
        }
    }
    // Waited for outside the table's guard, so other folders and threads go on meanwhile.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    if (!mutex) {
        m_key.clear();
        m_held = true;  // no lock available: go on unlocked
        return;
    }
    const DWORD w = WaitForSingleObject(mutex, SETFILE_LOCK_WAIT_MS);
    if (w != WAIT_OBJECT_0 && w != WAIT_ABANDONED) {
        CloseHandle(mutex);
        m_key.clear();
        m_error = "the folder is busy: another program keeps writing to it";
        return;
    }
    std::lock_guard<std::mutex> guard(lockMutex());
    LockEntry& entry = lockTable()[m_key];
    entry.handle = mutex;
    entry.count = 1;
    m_held = true;
}

SetFileFolderLock::~SetFileFolderLock()
{
    if (!m_held || m_key.empty())
        return;
    std::lock_guard<std::mutex> guard(lockMutex());
    auto it = lockTable().find(m_key);
    if (it == lockTable().end())
        return;
    if (--it->second.count == 0) {
        if (it->second.handle) {
            ReleaseMutex(it->second.handle);
            CloseHandle(it->second.handle);
        }
        lockTable().erase(it);
    }
}
#else
SetFileFolderLock::SetFileFolderLock(const std::string& folder)
{
    if (const int e = injected(SetFileStep::Lock, folder)) {
        m_error = "the folder is busy: " + errnoText(e);
        return;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // No folder to lock: the store that follows fails with the system's reason.
        m_held = true;
        return;
    }
    m_key = std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
            std::to_string(static_cast<unsigned long long>(st.st_ino));
    std::lock_guard<std::mutex> guard(lockMutex());
    LockEntry& entry = lockTable()[m_key];
    if (entry.count == 0) {
        // flock on the folder itself: nothing is created on the card.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SETFILE_LOCK_WAIT_MS);
            for (;;) {
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                    break;
                if (errno == EINTR)
                    continue;
                if (errno != EWOULDBLOCK) {
                    // A file system without locks: go on unlocked.
                    break;
                }
                if (std::chrono::steady_clock::now() >= deadline) {
                    ::close(fd);
                    lockTable().erase(m_key);
                    m_key.clear();
                    m_error = "the folder is busy: another program keeps writing to it";
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        entry.fd = fd;
    }
    ++entry.count;
    m_held = true;
}

SetFileFolderLock::~SetFileFolderLock()
{
    if (!m_held || m_key.empty())
        return;
    std::lock_guard<std::mutex> guard(lockMutex());
    auto it = lockTable().find(m_key);
    if (it == lockTable().end())
        return;
    if (--it->second.count == 0) {
        if (it->second.fd >= 0)
            ::close(it->second.fd);  // releases the flock
        lockTable().erase(it);
    }
}
#endif

// ---------------------------------------------------------------------------------------
// The temporary file of a store in progress, for the signal handlers.

namespace {

#ifdef _WIN32
wchar_t s_signalTemp[32768];
#else
char s_signalTemp[4096 + 256];
int s_signalDirFd = -1;
#endif
volatile std::sig_atomic_t s_signalArmed = 0;

#ifdef _WIN32
void armSignalTemp(const std::filesystem::path& tmp)
{
    const std::wstring& w = tmp.native();
    if (w.size() >= sizeof s_signalTemp / sizeof s_signalTemp[0])
        return;
    s_signalArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::wmemcpy(s_signalTemp, w.c_str(), w.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    s_signalArmed = 1;
}

BOOL WINAPI consoleCleanup(DWORD)
{
    if (s_signalArmed)
        DeleteFileW(s_signalTemp);
    return FALSE;  // the default handler ends the process
}
#else
void armSignalTemp(int dirFd, const std::string& name)
{
    if (name.size() >= sizeof s_signalTemp)
        return;
    s_signalArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(s_signalTemp, name.c_str(), name.size() + 1);
    s_signalDirFd = dirFd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    s_signalArmed = 1;
}

void signalCleanup(int sig)
{
    if (s_signalArmed)
        ::unlinkat(s_signalDirFd, s_signalTemp, 0);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
#endif

void disarmSignalTemp()
{
    s_signalArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace

void SetFile_InstallSignalCleanup()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(consoleCleanup, TRUE);
#else
    struct sigaction sa {};
    sa.sa_handler = signalCleanup;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal the caller ignores (nohup) stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &sa, nullptr);
    }
#endif
}

// ---------------------------------------------------------------------------------------
// Storing.

namespace {

constexpr const char* kSeparatorLine = "________________________________________________\n";

#ifdef _WIN32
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
    if (want.size() >= kBlock)
        return ERROR_INVALID_PARAMETER;
    void* block = VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!block)
        return GetLastError();
    DWORD err = 0;
    DWORD n = 0;
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        err = GetLastError();
    else {
        if (!ReadFile(h, block, kBlock, &n, nullptr))
            err = GetLastError();
        CloseHandle(h);
    }
    if (!err) {
        auto* got = static_cast<std::uint8_t*>(block);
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
    if (!GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data)) {
        out.why = windowsErrorText(GetLastError());
        return out;
    }
    // Never through a link: the file it names may be anywhere, not on the card.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        out.why = kSymlink;
        return out;
    }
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
    out.damaged = restore != 0 || oldDiffers >= 0;
    return out;
}

SetFileStoreResult storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, bool)
{
    SetFileStoreResult r;
    r.path = path;
    const std::filesystem::path target = toFsPath(path);
    const std::filesystem::path tmp = toFsPath(SetFile_TempPathOf(path));
    // Only "not found" means there is no file: any other error leaves the write-protection
    // unknown, and nothing is written.
    DWORD attrs = INVALID_FILE_ATTRIBUTES;
    DWORD statErr = injected(SetFileStep::StatTarget, path) ? ERROR_READ_FAULT : 0;
    if (!statErr) {
        attrs = GetFileAttributesW(target.c_str());
        if (attrs == INVALID_FILE_ATTRIBUTES)
            statErr = GetLastError();
    }
    if (statErr && statErr != ERROR_FILE_NOT_FOUND && statErr != ERROR_PATH_NOT_FOUND) {
        r.error = windowsErrorText(statErr);
        return r;
    }
    if (attrs != INVALID_FILE_ATTRIBUTES) {
        if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
            r.error = kIsFolder;
            return r;
        }
        if (attrs & FILE_ATTRIBUTE_READONLY) {
            r.error = kWriteProtected;
            return r;
        }
    }
    if (const int e = injected(SetFileStep::RemoveStale, path)) {
        r.error = errnoText(e);
        return r;
    }
    const DWORD tmpAttrs = GetFileAttributesW(tmp.c_str());
    if (tmpAttrs != INVALID_FILE_ATTRIBUTES) {
        if (tmpAttrs & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(tmp.c_str(), tmpAttrs & ~FILE_ATTRIBUTE_READONLY);
        if (!DeleteFileW(tmp.c_str())) {
            r.error = "a stale temporary file cannot be removed: " + windowsErrorText(GetLastError());
            return r;
        }
    }
    armSignalTemp(tmp);
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD err = 0;
    if (const int e = injected(SetFileStep::CreateTemp, path))
        err = e == ENOSPC ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED;
    else
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (!err)
            err = GetLastError();
        disarmSignalTemp();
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
        return r;
    }
    DWORD written = 0;
    if (const int e = injected(SetFileStep::Write, path))
        err = e == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
    const BOOL wrote = !err && WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (!err && !wrote)
        err = GetLastError();
    if (wrote && written != bytes.size())
        err = ERROR_HANDLE_DISK_FULL;
    if (!err && injected(SetFileStep::Sync, path))
        err = ERROR_WRITE_FAULT;
    if (!err && !FlushFileBuffers(h))
        err = GetLastError();
    CloseHandle(h);
    // What the card holds, compared before it replaces the old file.
    std::string why;
    if (!err) {
        if (const DWORD e = readBack(tmp, path, bytes, r.differsAt))
            why = "the file written cannot be read back: " + windowsErrorText(e);
        else if (r.differsAt >= 0)
            why = cardDidNotKeep(r.differsAt, false);
    }
    if (!err && why.empty() && injected(SetFileStep::Rename, path))
        err = ERROR_ACCESS_DENIED;
    if (!err && why.empty() && !MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        err = GetLastError();
    if (err || !why.empty()) {
        DeleteFileW(tmp.c_str());
        disarmSignalTemp();
        r.error = why.empty() ? windowsErrorText(err) : why;
        return r;
    }
    disarmSignalTemp();
    r.ok = true;
    return r;
}
#else
int writeAll(int fd, const std::vector<std::uint8_t>& bytes, bool atStart)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = atStart ? ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done))
                                  : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int readAll(int fd, std::uint8_t* buffer, std::size_t n, std::size_t& done)
{
    done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, buffer + done, n - done, static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// Reads name back from the card and compares it with want: 0 when it could be read (differsAt
// then the first byte the card did not keep, or -1), else the errno. The file's pages are
// clean after fsync and are dropped here, so what is read comes from the card, not the cache.
int readBack(int dirFd, const std::string& name, const std::string& path, const std::vector<std::uint8_t>& want,
             std::int64_t& differsAt)
{
    differsAt = -1;
    if (const int e = injected(SetFileStep::ReadBack, path))
        return e;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::vector<std::uint8_t> got(want.size() + 1);  // one more: a longer file differs too
    std::size_t n = 0;
    const int err = readAll(fd, got.data(), got.size(), n);
    ::close(fd);
    if (err)
        return err;
    if (const int flip = injected(SetFileStep::ReadBackData, path); flip > 0 && static_cast<std::size_t>(flip) <= n)
        got[static_cast<std::size_t>(flip) - 1] ^= 1;
    differsAt = firstDifference(got.data(), n, want);
    return 0;
}

// How a write over the old file went.
struct InPlaceOutcome {
    std::string why;  // empty when the record is on the card
    std::int64_t differsAt = -1;
    bool damaged = false;
};

// The record written over the old file of the same size (no room for a temporary file). The
// old bytes are kept until the new ones read back from the card equal the record, and are
// written back when they do not.
InPlaceOutcome writeInPlace(int dirFd, const std::string& name, const std::string& path,
                            const std::vector<std::uint8_t>& bytes, bool privateFile)
{
    InPlaceOutcome out;
    if (const int e = injected(SetFileStep::OpenInPlace, path)) {
        out.why = errnoText(e);
        return out;
    }
    // Never through a symbolic link: the file it names may be anywhere, not on the card.
    const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        out.why = errno == ELOOP ? std::string(kSymlink) : errnoText(errno);
        return out;
    }
    struct stat st {};
    int err = injected(SetFileStep::StatOpened, path);
    if (!err && ::fstat(fd, &st) != 0)
        err = errno;
    if (err)
        out.why = errnoText(err);
    else if (!S_ISREG(st.st_mode))
        out.why = kNotRegular;
    else if (st.st_size != static_cast<off_t>(bytes.size()))
        out.why = wrongSize(static_cast<std::int64_t>(st.st_size), static_cast<int>(bytes.size()));
    std::vector<std::uint8_t> old(bytes.size());
    if (out.why.empty()) {
        std::size_t n = 0;
        err = readAll(fd, old.data(), old.size(), n);
        if (err || n != old.size())
            out.why = "the old file cannot be read, so it is not written over: " +
                      (err ? errnoText(err) : std::string("it became shorter"));
    }
    if (!out.why.empty()) {
        ::close(fd);
        return out;
    }
    // A file with passwords is private, as a fresh one is created (FAT keeps no such modes).
    if (privateFile && (st.st_mode & 07777) != 0600)
        (void)::fchmod(fd, 0600);

    err = injected(SetFileStep::WriteInPlace, path);
    if (!err)
        err = writeAll(fd, bytes, true);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (!err)
        err = readBack(dirFd, name, path, bytes, out.differsAt);
    if (!err && out.differsAt < 0) {
        (void)::close(fd);  // written, synced and read back: nothing left to lose
        return out;
    }
    out.why = err ? errnoText(err) : cardDidNotKeep(out.differsAt, false);
    // Put the old file back, and make sure the card holds it.
    int restore = writeAll(fd, old, true);
    if (!restore && ::fsync(fd) != 0)
        restore = errno;
    std::int64_t oldDiffers = -1;
    if (!restore)
        restore = readBack(dirFd, name, path, old, oldDiffers);
    out.damaged = restore != 0 || oldDiffers >= 0;
    ::close(fd);
    return out;
}

SetFileStoreResult storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, bool privateFile)
{
    SetFileStoreResult r;
    r.path = path;
    const std::string folder = SetFile_FolderOf(path);
    const std::string name = baseNameOf(path);
    if (name.empty() || name == "." || name == "..") {
        r.error = "no file name";
        return r;
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        r.error = errnoText(errno);
        return r;
    }
    auto finish = [&](int err, const std::string& why = {}) {
        ::close(dirFd);
        if (err || !why.empty())
            r.error = why.empty() ? errnoText(err) : why;
        else
            r.ok = true;
        return r;
    };

    // Only "no such file" means there is no file: any other error leaves the write-protection
    // unknown, and nothing is written.
    struct stat target {};
    int statErr = injected(SetFileStep::StatTarget, path);
    if (!statErr && ::fstatat(dirFd, name.c_str(), &target, 0) != 0)
        statErr = errno;
    if (statErr && statErr != ENOENT)
        return finish(statErr);
    const bool exists = statErr == 0;
    if (exists) {
        if (S_ISDIR(target.st_mode))
            return finish(EISDIR);
        if (!S_ISREG(target.st_mode))
            return finish(0, kNotRegular);
        // Root may write anything; the mode bits are what the user set.
        if (!(target.st_mode & S_IWUSR))
            return finish(0, kWriteProtected);
    }

    long nameMax = ::fpathconf(dirFd, _PC_NAME_MAX);
    const std::string tmpName = tempNameOf(name, nameMax);
    // Only a temporary file that is there is removed (a read-only card refuses even the
    // attempt, and must be reported as read-only, not as a stale file).
    struct stat stale {};
    const bool staleThere = ::fstatat(dirFd, tmpName.c_str(), &stale, AT_SYMLINK_NOFOLLOW) == 0;
    if (int e = injected(SetFileStep::RemoveStale, path);
        e || (staleThere && ::unlinkat(dirFd, tmpName.c_str(), 0) != 0 && errno != ENOENT)) {
        if (!e)
            e = errno;
        return finish(0, "a stale temporary file \"" + tmpName + "\" cannot be removed: " + errnoText(e));
    }

    armSignalTemp(dirFd, tmpName);
    int fd = -1;
    int err = injected(SetFileStep::CreateTemp, path);
    if (!err) {
        // The kernel applies the umask to 0666; a file with passwords is 0600 from its creation.
        fd = ::openat(dirFd, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      privateFile ? 0600 : 0666);
        if (fd < 0)
            err = errno;
    }
    if (fd < 0) {
        ::unlinkat(dirFd, tmpName.c_str(), 0);
        disarmSignalTemp();
        if ((err == ENOSPC || err == EDQUOT) && exists && target.st_size == static_cast<off_t>(bytes.size())) {
            const InPlaceOutcome inPlace = writeInPlace(dirFd, name, path, bytes, privateFile);
            if (inPlace.why.empty()) {
                r.inPlace = true;
                return finish(0);
            }
            r.differsAt = inPlace.differsAt;
            r.damaged = inPlace.damaged;
            std::string why = inPlace.differsAt >= 0 ? inPlace.why
                                                     : errnoText(err) + "; writing in place failed too: " + inPlace.why;
            if (inPlace.damaged)
                why += " The old file could not be put back either: the card holds neither file for sure.";
            return finish(0, why);
        }
        return finish(err);
    }
    // A replaced menu.dat keeps the mode the user gave it.
    if (exists && !privateFile && (target.st_mode & 07777) != 0)
        ::fchmod(fd, target.st_mode & 07777);
    err = injected(SetFileStep::Write, path);
    if (!err)
        err = writeAll(fd, bytes, false);
    if (!err)
        err = injected(SetFileStep::Sync, path);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    // What the card holds, compared before it replaces the old file.
    std::string why;
    if (!err) {
        err = readBack(dirFd, tmpName, path, bytes, r.differsAt);
        if (err)
            why = "the file written cannot be read back: " + errnoText(err);
        else if (r.differsAt >= 0)
            why = cardDidNotKeep(r.differsAt, false);
    }
    if (!err && why.empty())
        err = injected(SetFileStep::Rename, path);
    if (!err && why.empty() && ::renameat(dirFd, tmpName.c_str(), dirFd, name.c_str()) != 0)
        err = errno;
    if (err || !why.empty()) {
        ::unlinkat(dirFd, tmpName.c_str(), 0);
        disarmSignalTemp();
        return finish(err, why);
    }
    disarmSignalTemp();
    // Make the rename itself durable: sync the folder that holds the file.
    ::fsync(dirFd);
    return finish(0);
}
#endif

}  // namespace

std::string SetFile_StoreProblem(const std::string& path)
{
#ifdef _WIN32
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
#else
    struct stat st {};
    int err = injected(SetFileStep::StatTarget, path);
    if (!err && ::stat(path.c_str(), &st) != 0)
        err = errno;
    if (err == ENOENT)
        return {};
    if (err)
        return errnoText(err);
    if (S_ISDIR(st.st_mode))
        return errnoText(EISDIR);
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    if (!(st.st_mode & S_IWUSR))
        return kWriteProtected;
    return {};
#endif
}

SetFileStoreResult SetFile_StorePathWith(const std::string& path, const void* record, int length,
                                         const SetFileStoreOptions& options)
{
    SetFileStoreResult r;
    r.path = path;
    if (!record || length <= 0) {
        r.error = "nothing to write";
        return r;
    }
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(record),
                                    static_cast<const std::uint8_t*>(record) + length);
    if (options.stamp)
        options.stamp(bytes.data());
    SetFile_Scramble(bytes.data(), length);
    {
        SetFileFolderLock lock(SetFile_FolderOf(path));
        if (!lock.held())
            r.error = lock.error();
        else
            r = storeAtomically(path, bytes, options.privateFile);
    }
    const std::string shown = RecordText_Printable(path);
    if (r.ok)
        Diag_File("Open file - \"%s\" success!\n", shown.c_str());
    else
        Diag_File("Open file - \"%s\" err!\n", shown.c_str());
    Diag_File("%s", kSeparatorLine);
    return r;
}

SetFileStoreResult SetFile_StorePath(const std::string& path, const void* record, int length,
                                     const std::function<void(std::uint8_t*)>& stamp)
{
    SetFileStoreOptions options;
    options.stamp = stamp;
    return SetFile_StorePathWith(path, record, length, options);
}

