#include "setfile/set_file_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "setfile/set_file_fault.h"
#include "setfile/set_file_io.h"

using setfile::errnoText;
using setfile::injected;

namespace {

struct LockEntry {
    int fd = -1;
    int count = 0;
};

std::mutex& lockMutex()
{
    static std::mutex m;
    return m;
}

// The folders this process holds, with how often each is held: the lock is reentrant.
std::map<std::string, LockEntry>& lockTable()
{
    static std::map<std::string, LockEntry> t;
    return t;
}

}  // namespace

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
