#pragma once
// The PC's local date and time: what the clock edits show, the camera's clock is set from and
// the wireless settings file is stamped with.

#include <ctime>

struct LocalClock {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local date and time of the instant t (seconds since the epoch).
LocalClock LocalClock_At(std::time_t t);
// The PC's local date and time now.
LocalClock LocalClock_Now();
