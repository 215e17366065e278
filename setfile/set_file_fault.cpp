#include "setfile/set_file_fault.h"

#include <mutex>

namespace {

// The seam is process-wide: a test installs its hook and every thread's store sees it.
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

}  // namespace

int setfile::injected(SetFileStep step, const std::string& path)
{
    SetFileFaultHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = faultHook();
    }
    return hook ? hook(step, path) : 0;
}

SetFileFaultHook setfile::setFaultHook(SetFileFaultHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    SetFileFaultHook previous = std::move(faultHook());
    faultHook() = std::move(hook);
    return previous;
}
