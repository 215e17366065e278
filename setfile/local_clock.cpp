#include "setfile/local_clock.h"

LocalClock LocalClock_At(std::time_t t)
{
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalClock LocalClock_Now() { return LocalClock_At(std::time(nullptr)); }
