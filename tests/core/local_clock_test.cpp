// The PC clock as the pages and files use it: every field of the local date and time, in the
// PC's time zone.

#include "setfile/local_clock.h"
#include "test_support.h"

namespace {

class LocalClockTest : public testsupport::CoreTest {};

TEST_F(LocalClockTest, FieldsOfAnInstantInTheLocalTimeZone)
{
    struct Case {
        const char* tz;
        std::time_t t;
        LocalClock expected;
    };
    const Case cases[] = {
        {"UTC0", 951782400, {2000, 2, 29, 0, 0, 0}},
        {"CST-8", 951782400, {2000, 2, 29, 8, 0, 0}},
        {"UTC0", 1735689599, {2024, 12, 31, 23, 59, 59}},
        {"CST-8", 1735689599, {2025, 1, 1, 7, 59, 59}},
        {"EST5", 0, {1969, 12, 31, 19, 0, 0}},
    };
    for (const Case& c : cases) {
        testsupport::setTimeZone(c.tz);
        const LocalClock got = setfile::localClockAt(c.t);
        EXPECT_EQ(got.year, c.expected.year) << c.tz << " " << c.t;
        EXPECT_EQ(got.month, c.expected.month) << c.tz << " " << c.t;
        EXPECT_EQ(got.day, c.expected.day) << c.tz << " " << c.t;
        EXPECT_EQ(got.hour, c.expected.hour) << c.tz << " " << c.t;
        EXPECT_EQ(got.minute, c.expected.minute) << c.tz << " " << c.t;
        EXPECT_EQ(got.second, c.expected.second) << c.tz << " " << c.t;
    }
    testsupport::setTimeZone("UTC0");
}

}  // namespace
