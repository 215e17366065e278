// A card that does not keep what it is given, for tests: write() and pwrite() are interposed,
// and while armed one byte of a write to a regular file reaches the file with its lowest bit
// flipped. Linked into a test program it is armed with WriteFlip_Arm; preloaded into any
// program (LD_PRELOAD) it is armed from the environment:
//   WRITEFLIP_BYTE=N   the byte of each write to flip (required)
//   WRITEFLIP_COUNT=K  how many writes to spoil (default: every one)
//   WRITEFLIP_MATCH=S  only files whose path contains S

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<long> g_left{0};
std::atomic<long> g_byte{0};
std::atomic<int> g_flipped{0};
const char* g_match = nullptr;

__attribute__((constructor)) void armFromEnvironment()
{
    const char* byte = std::getenv("WRITEFLIP_BYTE");
    if (!byte)
        return;
    g_byte = std::strtol(byte, nullptr, 10);
    const char* count = std::getenv("WRITEFLIP_COUNT");
    g_left = count ? std::strtol(count, nullptr, 10) : 1L << 30;
    g_match = std::getenv("WRITEFLIP_MATCH");
}

bool spoils(int fd, std::size_t n)
{
    if (g_left.load() <= 0 || g_byte.load() < 0 || static_cast<std::size_t>(g_byte.load()) >= n)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (g_match) {
        char link[64];
        char target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t len = ::readlink(link, target, sizeof target - 1);
        if (len < 0)
            return false;
        target[len] = 0;
        if (!std::strstr(target, g_match))
            return false;
    }
    return g_left.fetch_sub(1) > 0;
}

template <typename F>
ssize_t flipped(const void* buffer, std::size_t n, F write)
{
    static thread_local unsigned char copy[1 << 16];
    if (n > sizeof copy)
        return write(buffer);
    std::memcpy(copy, buffer, n);
    copy[g_byte.load()] ^= 1;
    ++g_flipped;
    return write(copy);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void WriteFlip_Arm(long writes, long byte)
{
    g_byte = byte;
    g_left = writes;
    g_flipped = 0;
}

__attribute__((visibility("default"))) int WriteFlip_Flipped() { return g_flipped.load(); }

__attribute__((visibility("default"))) ssize_t write(int fd, const void* buffer, std::size_t n)
{
    using Fn = ssize_t (*)(int, const void*, std::size_t);
    static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "write"));
    if (!spoils(fd, n))
        return real(fd, buffer, n);
    return flipped(buffer, n, [&](const void* b) { return real(fd, b, n); });
}

__attribute__((visibility("default"))) ssize_t pwrite(int fd, const void* buffer, std::size_t n, off_t at)
{
    using Fn = ssize_t (*)(int, const void*, std::size_t, off_t);
    static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "pwrite"));
    if (!spoils(fd, n))
        return real(fd, buffer, n, at);
    return flipped(buffer, n, [&](const void* b) { return real(fd, b, n, at); });
}

__attribute__((visibility("default"))) ssize_t pwrite64(int fd, const void* buffer, std::size_t n, off64_t at)
{
    using Fn = ssize_t (*)(int, const void*, std::size_t, off64_t);
    static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "pwrite64"));
    if (!spoils(fd, n))
        return real(fd, buffer, n, at);
    return flipped(buffer, n, [&](const void* b) { return real(fd, b, n, at); });
}

}  // extern "C"
