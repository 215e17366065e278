#include <atomic>
#include <csignal>
#include <cwchar>
#include <windows.h>

#include "setfile/set_file.h"
#include "setfile/set_file_signal.h"

namespace {

// Read by the console handler: plain memory it can use safely, so it lives for the whole
// process.
wchar_t s_signalTemp[32768];
volatile std::sig_atomic_t s_signalArmed = 0;

BOOL WINAPI consoleCleanup(DWORD)
{
    if (s_signalArmed)
        DeleteFileW(s_signalTemp);
    return FALSE;  // the default handler ends the process
}

}  // namespace

void setfile::armSignalTemp(const std::filesystem::path& tmp)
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

void setfile::disarmSignalTemp()
{
    s_signalArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void setfile::installSignalCleanup() { SetConsoleCtrlHandler(consoleCleanup, TRUE); }
