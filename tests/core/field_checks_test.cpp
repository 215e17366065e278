/*
 * Tests for the field helpers. filterText removes characters outside an allowed set and reports a
 * caret. checkRange parses a number and clamps it into [min, max]. clockEditLeft applies the
 * calendar to six clock texts when a field is left. coordinateChanged limits one coordinate text
 * by the other two. Rows print their input when they fail.
 */
#include <gtest/gtest.h>

#include "base/diag.h"
#include "fields/field_checks.h"

namespace {

TEST(FieldFilter, RemovesEveryForeignCharacterAndReportsTheCaret)
{
    // Caret counts the kept characters in front of the last removed one, and is -1 when nothing
    // goes. In "a1b2" the last removal is "b", which comes after one kept "1", so the caret is 1.
    // In "xyz" nothing is kept, so the caret is 0.
    struct Case {
        const char* in;
        std::string_view allowed;
        const char* out;
        int caret;
    };
    const Case cases[] = {
        {"2a0", FIELD_CHARS_DIGITS, "20", 1},
        {"a1b2", FIELD_CHARS_DIGITS, "12", 1},
        {"12", FIELD_CHARS_DIGITS, "12", -1},
        {"", FIELD_CHARS_DIGITS, "", -1},
        {"1中2", FIELD_CHARS_DIGITS, "12", 1},  // the whole UTF-8 character goes, no stray bytes
        {"+86 x13", FIELD_CHARS_PHONE, "+8613", 3},
        {"+86", FIELD_CHARS_DIGITS, "86", 0},
        {"xyz", FIELD_CHARS_DIGITS, "", 0},
    };
    for (const auto& c : cases) {
        const FieldFilterResult r = fields::filterText(c.in, c.allowed);
        EXPECT_EQ(r.text, c.out) << c.in;
        EXPECT_EQ(r.caret, c.caret) << c.in;
        EXPECT_EQ(r.changed, c.caret >= 0) << c.in;
    }
}

TEST(FieldRange, CorrectsEmptyBelowAndAbove)
{
    struct Case {
        const char* in;
        long long min, max;
        const char* out;
        bool corrected, above, printed;  // printed: "Input value error!"
    };
    // Empty text and foreign characters are corrected silently; only a value outside [min, max]
    // prints the message. "05" stays as typed because it is in range. A number too long for long
    // long still counts as above and takes max.
    const Case cases[] = {
        {"", 0, 59, "0", true, false, false},
        {"75", 0, 59, "59", true, true, true},
        {"2010", 2016, 2099, "2016", true, false, true},
        {"05", 0, 59, "05", false, false, false},
        {"1x5", 0, 59, "15", true, false, false},
        {"99999999999999999999999999", 1, 12, "12", true, true, true},
        {"0", 1, 31, "1", true, false, true},
        {"181", 0, 180, "180", true, true, true},
    };
    for (const auto& c : cases) {
        // Built inside the loop, so it holds only what this row's check printed.
        DiagCapture diag;
        const FieldRangeResult r = fields::checkRange(c.in, c.min, c.max);
        const std::string out = diag.text();
        EXPECT_EQ(r.text, c.out) << c.in;
        EXPECT_EQ(r.corrected, c.corrected) << c.in;
        EXPECT_EQ(r.aboveMax, c.above) << c.in;
        EXPECT_EQ(out.find("Input value error!") != std::string::npos, c.printed) << c.in;
    }
}

TEST(FieldClock, MonthLengthsFollowTheLeapRule)
{
    // 2100 is divisible by 100 but not by 400, so it is not a leap year; 2000 is divisible by 400,
    // so it is.
    EXPECT_EQ(fields::monthLength(2024, 2), 29);
    EXPECT_EQ(fields::monthLength(2023, 2), 28);
    EXPECT_EQ(fields::monthLength(2100, 2), 28);
    EXPECT_EQ(fields::monthLength(2000, 2), 29);
    EXPECT_EQ(fields::monthLength(2023, 4), 30);
    EXPECT_EQ(fields::monthLength(2023, 12), 31);
}

TEST(FieldClock, DayIsCutToTheShownMonth)
{
    // Texts run year, month, day, hour, minute, second. Leaving the day cuts 31 to the month the
    // texts show: 29 in 2024, and 28 once the year reads 2100, although 2100 is itself out of
    // range.
    ClockTexts clock{"2024", "02", "31", "10", "00", "00"};
    EXPECT_EQ(fields::clockEditLeft(clock, ClockEdit::Day).texts[2], "29");
    clock[0] = "2100";
    EXPECT_EQ(fields::clockEditLeft(clock, ClockEdit::Day).texts[2], "28");

    // Leaving the year: 2100 is above the range (2099), then the day follows February 2099.
    ClockCheckResult r = fields::clockEditLeft(clock, ClockEdit::Year);
    EXPECT_EQ(r.texts[0], "2099");
    EXPECT_EQ(r.texts[2], "28");
    EXPECT_TRUE(r.corrected);

    // Leaving the month: April has 30 days.
    r = fields::clockEditLeft({"2023", "4", "31", "", "", ""}, ClockEdit::Month);
    EXPECT_EQ(r.texts[1], "4");
    EXPECT_EQ(r.texts[2], "30");

    // A month that does not parse counts as January: 31 stays.
    r = fields::clockEditLeft({"2023", "", "31", "", "", ""}, ClockEdit::Year);
    EXPECT_EQ(r.texts[2], "31");
    EXPECT_FALSE(r.corrected);

    // Each result is fed into the next call, so the corrections add up. corrected describes only
    // the latest call, so leaving an in-range second reports false.
    r = fields::clockEditLeft({"2023", "01", "01", "24", "60", "7"}, ClockEdit::Hour);
    EXPECT_EQ(r.texts[3], "23");
    r = fields::clockEditLeft(r.texts, ClockEdit::Minute);
    EXPECT_EQ(r.texts[4], "59");
    r = fields::clockEditLeft(r.texts, ClockEdit::Second);
    EXPECT_EQ(r.texts[5], "7");
    EXPECT_FALSE(r.corrected);
}

TEST(FieldCoordinates, DegreeLimitDependsOnMinutesAndSeconds)
{
    struct Case {
        CoordTexts in;
        CoordEdit edit;
        bool latitude;
        const char* out;  // text of the edited field afterwards
        bool warn;
    };
    // Longitude may reach 180 degrees and latitude 90, but only with zero minutes and seconds. At
    // the limit, a minute or second edit resets to 0, and a degree edit with a non-zero remainder
    // drops by one (180/30/0 gives 179). Empty parts count as zero.
    const Case cases[] = {
        {{"180", "5", "0"}, CoordEdit::Minute, false, "0", true},
        {{"180", "30", "0"}, CoordEdit::Degree, false, "179", true},
        {{"180", "0", "0"}, CoordEdit::Degree, false, "180", false},
        {{"180", "", ""}, CoordEdit::Degree, false, "180", false},
        {{"181", "0", "0"}, CoordEdit::Degree, false, "180", true},
        {{"179", "0", "59"}, CoordEdit::Second, false, "59", false},
        {{"10", "60", "0"}, CoordEdit::Minute, false, "59", true},
        {{"90", "1", "0"}, CoordEdit::Minute, true, "0", true},
        {{"90", "0", "1"}, CoordEdit::Second, true, "0", true},
        {{"91", "0", "0"}, CoordEdit::Degree, true, "90", true},
        {{"90", "0", "30"}, CoordEdit::Degree, true, "89", true},
        {{"89", "59", "59"}, CoordEdit::Degree, true, "89", false},
        {{"", "0", "0"}, CoordEdit::Degree, true, "0", false},
    };
    for (const auto& c : cases) {
        const CoordCheckResult r = fields::coordinateChanged(c.in, c.edit, c.latitude);
        const auto i = static_cast<std::size_t>(c.edit);
        EXPECT_EQ(r.texts[i], c.out) << c.in[0] << "/" << c.in[1] << "/" << c.in[2];
        EXPECT_EQ(r.warn, c.warn) << c.in[0] << "/" << c.in[1] << "/" << c.in[2];
        // Only the edited text may change.
        for (std::size_t k = 0; k < 3; ++k)
            if (k != i) {
                EXPECT_EQ(r.texts[k], c.in[k]);
            }
    }
}

}  // namespace
