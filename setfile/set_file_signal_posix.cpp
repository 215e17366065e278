/*
 * Lets the signal handlers remove the temporary file of a store in progress. armSignalTemp copies
 * the file's name and folder descriptor into static memory, and the handler unlinks it, relative
 * to that folder, only while the armed flag is set.
 */
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "setfile/set_file.h"
#include "setfile/set_file_signal.h"

namespace {

// Read by the handler: plain memory it can use safely, so it lives for the whole process.
char s_signalTemp[4096 + 256];
int s_signalDirFd = -1;
volatile std::sig_atomic_t s_signalArmed = 0;

void signalCleanup(int sig)
{
    if (s_signalArmed)
        ::unlinkat(s_signalDirFd, s_signalTemp, 0);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void setfile::armSignalTemp(int dirFd, const std::string& name)
{
    if (name.size() >= sizeof s_signalTemp)
        return;
    // Disarmed while the name and descriptor change, with fences on both sides, so a signal
    // arriving midway never unlinks a half-copied name.
    s_signalArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(s_signalTemp, name.c_str(), name.size() + 1);
    s_signalDirFd = dirFd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    s_signalArmed = 1;
}

void setfile::disarmSignalTemp()
{
    s_signalArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void setfile::installSignalCleanup()
{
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
}
