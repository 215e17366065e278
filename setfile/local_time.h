#pragma once
// The C library's local broken-down time, one implementation per OS.

#include <ctime>

namespace setfile {

// The local broken-down time of the instant t and the offset from UTC in force then, in
// seconds east of UTC. False when the C library cannot convert t.
bool localTimeOf(std::time_t t, std::tm& local, long& utcOffset);

}  // namespace setfile
