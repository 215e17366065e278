#include <csignal>

#include "cli/stop_request.h"
#include "setfile/set_file.h"

namespace {

// Set by the signal handler: a plain flag is all it may touch.
volatile std::sig_atomic_t s_stopRequested = 0;

void requestStop(int)
{
    s_stopRequested = 1;
    // A second Ctrl-C ends the process at once, its store's temporary file removed.
    setfile::installSignalCleanup();
}

}  // namespace

void cli::installStopRequest()
{
    struct sigaction sa {};
    sa.sa_handler = requestStop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        // A signal the caller ignores stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &sa, nullptr);
    }
}

bool cli::stopRequested() { return s_stopRequested != 0; }
