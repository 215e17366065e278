#include <csignal>
#include <windows.h>

#include "cli/stop_request.h"

namespace {

// Set by the console handler: a plain flag is all it may touch.
volatile std::sig_atomic_t s_stopRequested = 0;

BOOL WINAPI requestStop(DWORD event)
{
    if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && !s_stopRequested) {
        s_stopRequested = 1;
        return TRUE;
    }
    // A second Ctrl-C, or the console closed: the handlers before this one end the process.
    return FALSE;
}

}  // namespace

void cli::installStopRequest() { SetConsoleCtrlHandler(requestStop, TRUE); }

bool cli::stopRequested() { return s_stopRequested != 0; }
