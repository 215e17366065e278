/*
 * Takes the offset straight from tm_gmtoff, which localtime_r fills in alongside the broken-down
 * time.
 */
#include "setfile/local_time.h"

bool setfile::localTimeOf(std::time_t t, std::tm& local, long& utcOffset)
{
    local = std::tm{};
    utcOffset = 0;
    if (!localtime_r(&t, &local))
        return false;
    utcOffset = local.tm_gmtoff;
    return true;
}
