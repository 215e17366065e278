// What each file of a pair holds after the pair could not be written whole: one line each on
// standard error, the same for defaults and apply.

#include <cstdio>

#include "cli/commands.h"

namespace {

std::string holdsText(const SetFilePairOutcome& f)
{
    switch (f.holds) {
    case SetFilePairHolds::Old: return "left as it was";
    case SetFilePairHolds::None: return "not on the card, as before";
    case SetFilePairHolds::New: break;
    }
    if (f.undoError.empty())
        return "replaced (the new file was written and read back)";
    return (f.existed ? "replaced, and the old file could not be put back: " : "written, and could not be removed again: ") +
           cli::reason(f.undoError);
}

std::string lineOf(const SetFilePairOutcome& f)
{
    if (!f.failed)
        return holdsText(f);
    const std::string why = f.error.empty() ? std::string("the record read back does not match") : cli::reason(f.error);
    if (!f.written)
        return "not written: " + why;
    // Written, then found wrong: put back like the others.
    std::string now = holdsText(f);
    if (f.holds == SetFilePairHolds::Old)
        now = "the old file was put back";
    else if (f.holds == SetFilePairHolds::None)
        now = "removed again";
    return "written, but reading it back failed: " + why + "; " + now;
}

}  // namespace

void cli::reportPair(const SetFilePairResult& result)
{
    for (const SetFilePairOutcome& f : result.files)
        cli::printProblem(f.path, lineOf(f));
}

std::string cli::pairSummary(const SetFilePairResult& result)
{
    return result.AsBefore() ? "failed (the card is as it was)"
                             : "failed (the card is left half-written; see standard error)";
}
