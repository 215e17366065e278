#include "setfile/local_time.h"

bool setfile::localTimeOf(std::time_t t, std::tm& local, long& utcOffset)
{
    local = std::tm{};
    utcOffset = 0;
    if (localtime_s(&local, &t) != 0)
        return false;
    // The local fields read as UTC: the instant they would name there, minus the real one.
    std::tm asUtc = local;
    const std::time_t shifted = _mkgmtime(&asUtc);
    if (shifted == static_cast<std::time_t>(-1))
        return false;
    utcOffset = static_cast<long>(shifted - t);
    return true;
}
