#pragma once
// The PC's local date and time: what the clock edits show, the camera's clock is set from and
// the wireless settings file is stamped with, together with the offset from UTC in force at
// that instant (the camera's time zone is taken from it).

#include <ctime>

struct LocalClock {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Seconds east of UTC in force at this instant (summer time included).
    int utcOffset = 0;
};

namespace setfile {

// The local date and time of the instant t (seconds since the epoch).
LocalClock localClockAt(std::time_t t);
// The PC's local date and time now.
LocalClock localClockNow();
// A date and time given in the PC's local time, with the offset from UTC in force then (a time
// that a change of the clocks skips or repeats takes the offset the C library settles on).
LocalClock withLocalOffset(LocalClock clock);

}  // namespace setfile
