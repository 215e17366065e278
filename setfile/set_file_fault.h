#pragma once
// Fault injection for tests: the hook runs before each step of a load or store with the path
// the step works on; a non-zero return is taken as the errno of that step failing. An empty
// hook (the default) injects nothing.

#include <functional>
#include <string>

enum class SetFileStep {
    OpenRead,      // a loader opens the file
    Read,          // a loader reads it
    Lock,          // the folder lock
    RemoveStale,   // a stale temporary file is removed
    CreateTemp,    // the temporary file is created
    Write,         // the record is written to it
    Sync,          // it is synced
    Rename,        // it is renamed over the target
    OpenInPlace,   // the in-place fallback opens the target
    WriteInPlace,  // ... writes it
    ReadBack,      // a store reads what it wrote back from the card (both ways of storing)
    StatTarget,    // a store (or setfile::storeProblem) looks at the target's status
    StatOpened,    // a loader or the in-place fallback checks the file it opened (fstat)
    // Not an error: a return n > 0 flips the lowest bit of byte n-1 of what the read-back
    // gets, as a card that does not keep what it is given would.
    ReadBackData,
    // Not an error: a return n > 0 makes a store that found the card full see n - 1 bytes free.
    FreeSpace,
};
using SetFileFaultHook = std::function<int(SetFileStep step, const std::string& path)>;

namespace setfile {

// Installs hook for the whole process; returns the hook it replaces.
SetFileFaultHook setFaultHook(SetFileFaultHook hook);

}  // namespace setfile

namespace setfile {
// For the load and store code: 0 to go on, else the errno the test wants the step to fail with.
int injected(SetFileStep step, const std::string& path);
}  // namespace setfile
