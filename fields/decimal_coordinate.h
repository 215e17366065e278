#pragma once
// Coordinates as phones and maps give them, in decimal degrees, and the degrees, minutes and
// seconds the coordinate fields and the records take. Accepted: a pair, latitude first
// ("51.5074, -0.1278", "51.5074° N, 0.1278° W", "geo:51.5074,-0.1278" with a ";u=35" or
// "?q=..." tail), or one value of one axis ("51.5", "-0.1278", "0.1278° W", "N 51.5074").
// The decimal point is always "." whatever the locale; a comma only separates two values.

#include <optional>
#include <string>
#include <string_view>

#include "fields/field_checks.h"

// A place in signed decimal degrees: negative is south (latitude) or west (longitude).
struct DecimalPoint {
    double latitude = 0;
    double longitude = 0;
};

namespace fields {

// A pair of coordinates; nullopt for anything else or a value out of range (latitude beyond
// 90, longitude beyond 180). Hemisphere letters may put the longitude first
// ("0.1278 W, 51.5074 N"); without letters the latitude comes first. Two bare whole numbers
// need a comma with a space ("51, 5"): "51,5" is one number with a decimal comma, refused.
std::optional<DecimalPoint> parseDecimalPair(std::string_view text);

}  // namespace fields

// One value for one axis, as magnitude and, when the text says it, the direction.
struct DecimalValue {
    double degrees = 0;               // 0..90 (latitude) or 0..180 (longitude)
    std::optional<bool> southOrWest;  // set by a sign ("-0.1278", "+51.5") or a letter (N/S, E/W)
    bool decimal = false;             // written as a decimal: a point, sign, degree sign or letter
};

namespace fields {

// nullopt for anything else, a letter of the other axis, a sign together with a letter, or a
// value out of range.
std::optional<DecimalValue> parseDecimalValue(std::string_view text, bool latitude);

}  // namespace fields

// A magnitude of decimal degrees rounded to the nearest second, 60 seconds carried into a
// minute and 60 minutes into a degree (51.5074 -> 51 30 27, 0.99999 -> 1 0 0).
struct DmsValue {
    int degree = 0;
    int minute = 0;
    int second = 0;
};

namespace fields {

DmsValue decimalToDms(double degrees);
// The same as the texts of the degree, minute and second fields, put in range by the rules a
// value read from a file goes through (coordinateLoaded).
CoordTexts decimalCoordinateTexts(double degrees, bool latitude);

// True for what a degree field holds while a decimal number is still being typed into it:
// digits with one point ("51.", "51.5", ".5"). A sign typed is no part of it: the direction
// list says the direction.
bool isTypingDecimal(std::string_view text);
// The degrees such a text stands for, in range or not ("95.5" -> 95.5); nullopt without a digit.
std::optional<double> typedDegrees(std::string_view text);

}  // namespace fields

// A field's text after text was typed, pasted or dropped into it, cut to maxChars the way a
// field with a length limit cuts it: what does not fit is dropped from the end of what went in,
// which ends at cursor (when fewer characters stand before the cursor, the rest comes off the
// end). Texts are ASCII (the digit filter ran first).
struct FieldCut {
    std::string text;
    int cursor = 0;
    bool changed = false;
};

namespace fields {

FieldCut cutCoordinateField(std::string_view text, int cursor, int maxChars);

// What went into a field between two of its texts, with the caret (a byte offset into after)
// standing at its end, as after typing or pasting: after the caret is what the field held
// there before, and what went in starts where the two texts first differ ("12" -> "1567892"
// with the caret at 6: "56789"; "33" selected and replaced by "-33.5, 151.23": all of it).
std::string insertedCoordinateText(std::string_view before, std::string_view after, std::size_t caret);

}  // namespace fields
