/*
 * Text-in, text-out checks for numeric edit fields. filterText strips characters outside an
 * allowed set and parseNumber reads the digits left, and checkRange combines the two to clamp a
 * field. The clock rules range-check one field and then recheck the day against the month length,
 * while the coordinate rules derive each field's maximum from the other fields first.
 */
#include "fields/field_checks.h"

#include <cstdio>
#include <limits>

#include "base/diag.h"

namespace {

// Length of the UTF-8 sequence starting at text[i], never past the end of the text.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    // A lead byte of 0xF0 or more starts four bytes, 0xE0 three, 0xC0 two; anything else, a stray
    // continuation byte included, counts as one.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    std::size_t len = 1;
    // Only bytes of the form 10xxxxxx are taken, so a cut-short sequence removes its lead and just
    // the continuation bytes present.
    while (len < n && i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

long long parseOr(std::string_view text, long long fallback)
{
    const auto v = fields::parseNumber(text);
    return v ? *v : fallback;
}

}  // namespace

FieldFilterResult fields::filterText(std::string_view text, std::string_view allowed)
{
    FieldFilterResult r{std::string(text), -1, false};
    // Each pass rescans from the start and removes one character: "1a2b" loses "a" (caret 1), then
    // "b" (caret 2), ending as "12" with caret 2.
    for (;;) {
        std::size_t i = 0;
        while (i < r.text.size() && allowed.find(r.text[i]) != std::string_view::npos)
            ++i;
        if (i == r.text.size())
            return r;
        // Every character before i is one byte long (it is in the allowed set).
        r.text.erase(i, sequenceLength(r.text, i));
        r.caret = static_cast<int>(i);
        r.changed = true;
    }
}

std::optional<long long> fields::parseNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Saturates: a value that would pass kMax becomes kMax and stays there, so
        // "99999999999999999999" reads as kMax.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

FieldRangeResult fields::checkRange(std::string_view text, long long min, long long max)
{
    FieldFilterResult filtered = fields::filterText(text);
    FieldRangeResult r{std::move(filtered.text), filtered.changed, false};
    if (r.text.empty()) {
        r.text = std::to_string(min);
        r.corrected = true;
        return r;
    }
    // The filter left only digits and the text is not empty, so this parse cannot fail.
    const long long value = *fields::parseNumber(r.text);
    if (value < min) {
        r.text = std::to_string(min);
    } else if (value > max) {
        r.text = std::to_string(max);
        r.aboveMax = true;
    } else {
        return r;
    }
    r.corrected = true;
    base::diagPage("Input value error!\n");
    return r;
}

bool fields::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int fields::monthLength(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1) month = 1;
    if (month > 12) month = 12;
    if (month == 2 && fields::isLeapYear(year))
        return 29;
    return kDays[month - 1];
}

namespace {

int shownYear(const ClockTexts& clock)
{
    const long long y = parseOr(clock[0], CLOCK_YEAR_MIN);
    // Capped because a saturated parse would not fit an int.
    return y > 9999 ? 9999 : static_cast<int>(y);
}

int shownMonth(const ClockTexts& clock)
{
    const long long m = parseOr(clock[1], 1);
    return m > 12 ? 12 : static_cast<int>(m);
}

}  // namespace

std::optional<std::string> fields::checkDayInMonth(const ClockTexts& clock)
{
    const auto day = fields::parseNumber(clock[2]);
    const int length = fields::monthLength(shownYear(clock), shownMonth(clock));
    // A day of 0, or one that does not parse, is left to the range check; February 30 of 2023
    // gives "28".
    if (!day || *day <= length)
        return std::nullopt;
    return std::to_string(length);
}

ClockCheckResult fields::clockEditLeft(const ClockTexts& clock, ClockEdit edit)
{
    ClockCheckResult r{clock, false};
    auto check = [&r](int index, long long min, long long max) {
        FieldRangeResult c = fields::checkRange(r.texts[static_cast<std::size_t>(index)], min, max);
        r.texts[static_cast<std::size_t>(index)] = std::move(c.text);
        r.corrected = r.corrected || c.corrected;
    };
    auto dayCheck = [&r] {
        if (auto day = fields::checkDayInMonth(r.texts)) {
            r.texts[2] = std::move(*day);
            r.corrected = true;
        }
    };
    switch (edit) {
    // The day check reads the year as just corrected: "2015" becomes 2016, a leap year, so
    // February 29 stays, while "2017" cuts it to 28.
    case ClockEdit::Year: check(0, CLOCK_YEAR_MIN, CLOCK_YEAR_MAX); dayCheck(); break;
    case ClockEdit::Month: check(1, 1, 12); dayCheck(); break;
    // The day's maximum comes from the year and month as they stand, without range-checking them
    // first.
    case ClockEdit::Day: check(2, 1, fields::monthLength(shownYear(r.texts), shownMonth(r.texts))); break;
    case ClockEdit::Hour: check(3, 0, 23); break;
    case ClockEdit::Minute: check(4, 0, 59); break;
    case ClockEdit::Second: check(5, 0, 59); break;
    }
    return r;
}

CoordCheckResult fields::coordinateChanged(const CoordTexts& coord, CoordEdit edit, bool latitude)
{
    const long long full = latitude ? 90 : 180;
    CoordCheckResult r{coord, false, false};
    const auto index = static_cast<std::size_t>(edit);
    long long max = 59;
    if (edit == CoordEdit::Degree) {
        // An empty minute or second counts as 0, so 180 with an empty minute is allowed, while 180
        // with minute 30 caps the degree at 179 and warns.
        const bool wholeDegrees = parseOr(coord[1], 0) == 0 && parseOr(coord[2], 0) == 0;
        max = wholeDegrees ? full : full - 1;
    } else if (parseOr(coord[0], -1) == full) {
        max = 0;
    }
    FieldRangeResult c = fields::checkRange(coord[index], 0, max);
    r.texts[index] = std::move(c.text);
    r.corrected = c.corrected;
    r.warn = c.aboveMax;
    return r;
}

CoordTexts fields::coordinateLoaded(const CoordTexts& coord, bool latitude)
{
    CoordTexts shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i] = coord[i];
        // The cast relies on CoordEdit listing Degree, Minute and Second in CoordTexts order;
        // fields not yet copied are empty and count as 0. A corrected value still prints the
        // diagnostic line.
        shown = fields::coordinateChanged(shown, static_cast<CoordEdit>(i), latitude).texts;
    }
    return shown;
}
