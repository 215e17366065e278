#include "setfile/set_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/diag.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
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

std::filesystem::path toFsPath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::FILE* openFile(const std::string& path, const char* mode)
{
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(toFsPath(path).c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::string errnoText(int err)
{
    return std::generic_category().message(err);
}

}  // namespace

std::int32_t SetFile_GetSize(const std::string& path)
{
    std::FILE* f = openFile(path, "rb");
    if (!f)
        return 0;
    std::int32_t size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long pos = std::ftell(f);
        size = (pos < 0 || pos > INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(pos);
    }
    std::fclose(f);
    return size;
}

int SetFile_LoadPath(const std::string& path, void* record, int length)
{
    if (!record || length <= 0)
        return 0;
    const std::int32_t size = SetFile_GetSize(path);
    Diag_Printf("iGetFileSize = %d\n", size);
    if (size != length) {
        Diag_Printf("File szie != struct size!\n");
        return 0;
    }
    std::FILE* f = openFile(path, "rb");
    if (!f) {
        Diag_Printf("Open file - \"%s\" err!\n", path.c_str());
        return 0;
    }
    // Read into a scratch buffer first, so a short read leaves the record untouched.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) {
        Diag_Printf("Open file - \"%s\" err!\n", path.c_str());
        return 0;
    }
    Diag_Printf("Open file - \"%s\" success!\n", path.c_str());
    SetFile_Unscramble(bytes.data(), length);
    std::memcpy(record, bytes.data(), bytes.size());
    return 1;
}

namespace {

constexpr const char* kSeparatorLine = "________________________________________________\n";

#ifdef _WIN32
std::string windowsErrorText(DWORD code)
{
    return std::system_category().message(static_cast<int>(code));
}

SetFileStoreResult storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    SetFileStoreResult r;
    r.path = path;
    const std::filesystem::path target = toFsPath(path);
    std::filesystem::path tmp = target;
    tmp += L".tmp";
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        r.error = windowsErrorText(GetLastError());
        return r;
    }
    DWORD written = 0;
    const BOOL wrote = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    DWORD err = wrote ? 0 : GetLastError();
    if (wrote && written != bytes.size())
        err = ERROR_HANDLE_DISK_FULL;
    if (!err && !FlushFileBuffers(h))
        err = GetLastError();
    CloseHandle(h);
    if (!err && !MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        err = GetLastError();
    if (err) {
        DeleteFileW(tmp.c_str());
        r.error = windowsErrorText(err);
        return r;
    }
    r.ok = true;
    return r;
}
#else
SetFileStoreResult storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    SetFileStoreResult r;
    r.path = path;
    std::string tmpl = path + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        r.error = errnoText(errno);
        return r;
    }
    int err = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0) {
            err = ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp creates 0600; give the file the usual permissions of a newly created file.
    if (!err) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && std::rename(tmpl.c_str(), path.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(tmpl.c_str());
        r.error = errnoText(err);
        return r;
    }
    // Make the rename itself durable: sync the folder that holds the file.
    const std::string folder = toFsPath(path).parent_path().string();
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    r.ok = true;
    return r;
}
#endif

}  // namespace

SetFileStoreResult SetFile_StorePath(const std::string& path, const void* record, int length,
                                     const std::function<void(std::uint8_t*)>& stamp)
{
    SetFileStoreResult r;
    r.path = path;
    if (!record || length <= 0) {
        r.error = "nothing to write";
        return r;
    }
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(record),
                                    static_cast<const std::uint8_t*>(record) + length);
    if (stamp)
        stamp(bytes.data());
    SetFile_Scramble(bytes.data(), length);
    r = storeAtomically(path, bytes);
    if (r.ok)
        Diag_Printf("Open file - \"%s\" success!\n", path.c_str());
    else
        Diag_Printf("Open file - \"%s\" err!\n", path.c_str());
    Diag_Printf("%s", kSeparatorLine);
    return r;
}
