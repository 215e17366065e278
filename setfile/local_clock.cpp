/*
 * Turns instants into LocalClock values through the per-OS localTimeOf. A typed-in local date and
 * time gets the UTC offset in force then by converting it to an instant with mktime and reading
 * that instant back.
 */
#include "setfile/local_clock.h"

#include "setfile/local_time.h"

LocalClock setfile::localClockAt(std::time_t t)
{
    std::tm tm{};
    long offset = 0;
    setfile::localTimeOf(t, tm, offset);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(offset)};
}

LocalClock setfile::localClockNow() { return setfile::localClockAt(std::time(nullptr)); }

LocalClock setfile::withLocalOffset(LocalClock clock)
{
    std::tm tm{};
    tm.tm_year = clock.year - 1900;
    tm.tm_mon = clock.month - 1;
    tm.tm_mday = clock.day;
    tm.tm_hour = clock.hour;
    tm.tm_min = clock.minute;
    tm.tm_sec = clock.second;
    tm.tm_isdst = -1;  // the C library decides whether summer time is in force
    const std::time_t t = std::mktime(&tm);
    // When mktime cannot place the date, the clock keeps the offset it came with.
    if (t != static_cast<std::time_t>(-1))
        clock.utcOffset = setfile::localClockAt(t).utcOffset;
    return clock;
}
