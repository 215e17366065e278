#pragma once
// An advisory lock of a folder shared by every process of this program: stores into one
// folder are serialised, and a caller that writes and then reads back holds it over both so
// another process's file can never be what it reads back. Reentrant in one process (on
// Windows, on one thread: another thread waits as another process does). Waits at
// most SETFILE_LOCK_WAIT_MS; a file system without locks is used unlocked.

#include <string>

inline constexpr int SETFILE_LOCK_WAIT_MS = 10000;
class SetFileFolderLock {
public:
    explicit SetFileFolderLock(const std::string& folder);
    ~SetFileFolderLock();
    SetFileFolderLock(const SetFileFolderLock&) = delete;
    SetFileFolderLock& operator=(const SetFileFolderLock&) = delete;
    // False when another process kept the folder busy past the wait (error() says so).
    bool held() const { return m_held; }
    const std::string& error() const { return m_error; }

private:
    bool m_held = false;
    std::string m_error;
    std::string m_key;
};
