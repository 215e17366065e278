#pragma once
// Checks of numeric edit fields: the character filter on every change, the range check, and
// the clock and coordinate rules of the camera setup page. Texts in and out, no widgets.

#include <array>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view FIELD_CHARS_DIGITS = "0123456789";
inline constexpr std::string_view FIELD_CHARS_PHONE = "0123456789+";

// Character filter: removes the first character outside `allowed` and repeats until the text
// is clean. caret is where the last removed character stood (the edit puts its caret there),
// or -1 when nothing was removed. A character is a whole UTF-8 sequence.
struct FieldFilterResult {
    std::string text;
    int caret = -1;
    bool changed = false;
};

namespace fields {

FieldFilterResult filterText(std::string_view text, std::string_view allowed = FIELD_CHARS_DIGITS);

// A text of decimal digits only, read as a number (saturating at the long long limits);
// nullopt for an empty text or any other character.
std::optional<long long> parseNumber(std::string_view text);

}  // namespace fields

// Range check of an edit: filter, then empty -> min, below min -> min, above max -> max.
// Prints "Input value error!" after a correction below min or above max.
struct FieldRangeResult {
    std::string text;
    bool corrected = false;  // the text differs from what went in (the filter included)
    bool aboveMax = false;   // the value was above max (pages that warn do it on this)
};

namespace fields {

FieldRangeResult checkRange(std::string_view text, long long min, long long max);

// Month lengths with the leap rule (divisible by 4 and not by 100, or by 400). A month
// outside 1..12 is taken as the nearest valid month.
bool isLeapYear(int year);
int monthLength(int year, int month);

}  // namespace fields

// ---- The clock edits of the camera setup page ----------------------------------------------

enum class ClockEdit { Year, Month, Day, Hour, Minute, Second };
using ClockTexts = std::array<std::string, 6>;  // year, month, day, hour, minute, second

inline constexpr int CLOCK_YEAR_MIN = 2016;
inline constexpr int CLOCK_YEAR_MAX = 2099;

namespace fields {

// Day check: when the day is beyond the length of the shown month of the shown year, it is
// set to that length. A year or month that does not parse counts as 2016 or 1.
// Returns the new day text, or nullopt when nothing changes.
std::optional<std::string> checkDayInMonth(const ClockTexts& clock);

}  // namespace fields

// The checks run when the user leaves a clock edit: year 2016..2099 then the day check,
// month 1..12 then the day check, day 1..length of the month, hour 0..23, minute and
// second 0..59.
struct ClockCheckResult {
    ClockTexts texts;
    bool corrected = false;
};

namespace fields {

ClockCheckResult clockEditLeft(const ClockTexts& clock, ClockEdit edit);

}  // namespace fields

// ---- The coordinate edits of the camera setup page -----------------------------------------

enum class CoordEdit { Degree, Minute, Second };
using CoordTexts = std::array<std::string, 3>;  // degree, minute, second

// Checks run on every change of a coordinate edit. Longitude degree 0..180 while minute and
// second are both 0, else 0..179; minute and second 0..59, or 0..0 at 180 degrees. Latitude
// the same with 90. warn: the value was above the maximum, the page shows kOutOfRange.
struct CoordCheckResult {
    CoordTexts texts;
    bool corrected = false;
    bool warn = false;
};

namespace fields {

CoordCheckResult coordinateChanged(const CoordTexts& coord, CoordEdit edit, bool latitude);
// A coordinate read from a file, as both pages show it: each field put in its range in turn as
// if typed into empty fields, the degree first, then the minute with the degree in place, then
// the second (longitude 200 75' 99" shows 180 0' 0", latitude 100 60' 61" 90 0' 0", 180 30' 0"
// 180 0' 0"). No warning: nothing was typed.
CoordTexts coordinateLoaded(const CoordTexts& coord, bool latitude);

}  // namespace fields
