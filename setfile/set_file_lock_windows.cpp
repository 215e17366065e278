#include "setfile/set_file_lock.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <windows.h>

#include "setfile/set_file_fault.h"
#include "setfile/set_file_io.h"
#include "setfile/set_file_windows.h"

using setfile::errnoText;
using setfile::injected;
using setfile::toFsPath;

namespace {

struct LockEntry {
    HANDLE handle = nullptr;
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
