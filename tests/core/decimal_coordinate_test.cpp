#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "fields/decimal_coordinate.h"

namespace {

std::string shown(const std::optional<DecimalPoint>& p)
{
    if (!p)
        return "refused";
    char text[64];
    std::snprintf(text, sizeof text, "%.6f %.6f", p->latitude, p->longitude);
    return text;
}

TEST(DecimalCoordinatePair, ReadsWhatPhonesAndMapsGive)
{
    struct Case {
        const char* text;
        const char* point;  // "lat lon" or "refused"
    };
    const Case cases[] = {
        {"51.5074, -0.1278", "51.507400 -0.127800"},
        {"51.5074,-0.1278", "51.507400 -0.127800"},
        {"  51.5074 , -0.1278 \n", "51.507400 -0.127800"},
        {"51.5074 -0.1278", "51.507400 -0.127800"},  // a space alone separates decimals
        {"-33.8568, 151.2153", "-33.856800 151.215300"},
        {"51.5074° N, 0.1278° W", "51.507400 -0.127800"},
        {"51.5074°N 0.1278°W", "51.507400 -0.127800"},
        {"33.8568 S, 151.2153 E", "-33.856800 151.215300"},
        {"N 51.5074, W 0.1278", "51.507400 -0.127800"},
        {"0.1278 W, 51.5074 N", "51.507400 -0.127800"},  // the letters say which is which
        {"51.5074 n, 0.1278 w", "51.507400 -0.127800"},
        {"51.5074\xC2\xBA N, 0.1278\xC2\xBA W", "51.507400 -0.127800"},
        {"51.5074, \xE2\x88\x92" "0.1278", "51.507400 -0.127800"},  // the typographic minus
        {"+51.5074, +0.1278", "51.507400 0.127800"},
        {"51, 5", "51.000000 5.000000"},
        {"90, 180", "90.000000 180.000000"},
        {"-90, -180", "-90.000000 -180.000000"},
        {"geo:51.5074,-0.1278", "51.507400 -0.127800"},
        {"GEO:51.5074,-0.1278", "51.507400 -0.127800"},
        {"geo:51.5074,-0.1278;u=35", "51.507400 -0.127800"},
        {"geo:51.5074,-0.1278,11.5;crs=wgs84;u=35", "51.507400 -0.127800"},
        {"geo:51.5074,-0.1278?q=51.5074,-0.1278", "51.507400 -0.127800"},
        {"geo:0,0?q=51.5074,-0.1278(Big+Ben)", "51.507400 -0.127800"},
        {"geo:0,0?z=12&q=51.5074%2C-0.1278", "51.507400 -0.127800"},
        {"geo:0,0", "0.000000 0.000000"},
        // Refused: out of range, decimal comma, degrees and minutes, words, half a pair.
        {"91.0, 0.5", "refused"},
        {"51.5, 181.0", "refused"},
        {"-90.0001, 0.5", "refused"},
        {"51,5", "refused"},
        {"51 30", "refused"},
        {"51,5074, -0,1278", "refused"},
        {"51.5074", "refused"},
        {"51.5074,", "refused"},
        {"51.5074 N, 0.1278 N", "refused"},
        {"51.5074 E, 0.1278 W", "refused"},
        {"-51.5074 N, 0.1278 W", "refused"},
        {"51.5074 North, 0.1278 West", "refused"},
        {"London", "refused"},
        {"", "refused"},
        {"51.5074, -0.1278, 3.5", "refused"},
        {"1e2, 5.0", "refused"},
        {"nan, inf", "refused"},
        {"0x1p3, 5.0", "refused"},
        {"5151.5, 0.5", "refused"},
        {"geo:0,0?q=Big+Ben", "refused"},  // a search, not a place
        {"geo:91,0", "refused"},
        {"geo:51.5074", "refused"},
        {"geo:51.5074,-0.1278x", "refused"},
        {"geo:51.5074 N,0.1278 W", "refused"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(fields::parseDecimalPair(c.text)), c.point) << c.text;
}

TEST(DecimalCoordinatePair, ThePointIsThePointWhateverTheLocale)
{
    // A locale whose decimal mark is a comma must not change what "51.5074" reads as.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const auto p = fields::parseDecimalPair("51.5074, -0.1278");
    const auto comma = fields::parseDecimalPair("51,5074");
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!german)
        GTEST_LOG_(INFO) << "no de_DE.UTF-8 locale here: read in the C locale only";
    EXPECT_EQ(shown(p), "51.507400 -0.127800");
    EXPECT_EQ(shown(comma), "refused");
}

TEST(DecimalCoordinateValue, OneValueOfOneAxis)
{
    struct Case {
        const char* text;
        bool latitude;
        double degrees;  // -1: refused
        int direction;   // -1 not given, 0 north/east, 1 south/west
        bool decimal;
    };
    const Case cases[] = {
        {"51.5", true, 51.5, -1, true},
        {"51", true, 51, -1, false},
        {"51.", true, 51, -1, true},
        {".5", false, 0.5, -1, true},
        {"-0.1278", false, 0.1278, 1, true},
        {"+51.5", true, 51.5, 0, true},
        {" 51.5074° N ", true, 51.5074, 0, true},
        {"33.8568S", true, 33.8568, 1, true},
        {"W 0.1278", false, 0.1278, 1, true},
        {"179.9999", false, 179.9999, -1, true},
        {"90", true, 90, -1, false},
        {"180.0", false, 180, -1, true},
        {"90.0001", true, -1, -1, false},
        {"91", true, -1, -1, false},
        {"181", false, -1, -1, false},
        {"0.1278 W", true, -1, -1, false},  // a longitude letter in a latitude
        {"51.5 N", false, -1, -1, false},
        {"-51.5 S", true, -1, -1, false},
        {"51,5", true, -1, -1, false},
        {"51.5.5", true, -1, -1, false},
        {"abc", true, -1, -1, false},
        {"", true, -1, -1, false},
        {"-", true, -1, -1, false},
        {".", true, -1, -1, false},
    };
    for (const Case& c : cases) {
        const auto v = fields::parseDecimalValue(c.text, c.latitude);
        if (c.degrees < 0) {
            EXPECT_FALSE(v.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(v->degrees, c.degrees) << c.text;
        EXPECT_EQ(v->southOrWest.has_value() ? int(*v->southOrWest) : -1, c.direction) << c.text;
        EXPECT_EQ(v->decimal, c.decimal) << c.text;
    }
}

TEST(DecimalCoordinateDms, RoundsToTheNearestSecondAndCarries)
{
    struct Case {
        double degrees;
        bool latitude;
        const char* texts;  // degree minute second as the fields show them
    };
    const Case cases[] = {
        {51.5074, true, "51 30 27"},     // 51° 30' 26.64"
        {0.1278, false, "0 7 40"},       // 0° 7' 40.08"
        {-0.1278, false, "0 7 40"},      // the sign is the direction's
        {51.5, true, "51 30 0"},
        {10.9999, false, "11 0 0"},      // 59.64" of minute 59 rounds up to a minute and a degree
        {10.9998, false, "10 59 59"},    // 59.28" of minute 59
        {0.0001388, true, "0 0 0"},      // 0.49968" rounds down
        {0.0001389, true, "0 0 1"},      // 0.50004" rounds up
        {89.99999, true, "90 0 0"},      // carried up to the top of the range, still in it
        {179.99999, false, "180 0 0"},
        {90, true, "90 0 0"},
        {180, false, "180 0 0"},
        {0, false, "0 0 0"},
    };
    for (const Case& c : cases) {
        const CoordTexts t = fields::decimalCoordinateTexts(c.degrees, c.latitude);
        EXPECT_EQ(t[0] + " " + t[1] + " " + t[2], c.texts) << c.degrees;
    }
}

TEST(DecimalCoordinateTyping, ADecimalBeingTypedIntoADegreeField)
{
    for (const char* typing : {"51.", "51.5", ".", ".5", "179.9999"})
        EXPECT_TRUE(fields::isTypingDecimal(typing)) << typing;
    for (const char* not_ : {"", "51", "5a.1", "51.5.", "-0.12", "+51.5", "1 .5", "51,5", "51.5 N"})
        EXPECT_FALSE(fields::isTypingDecimal(not_)) << not_;
    // What it stands for, out of range included (the field then shows its maximum).
    EXPECT_EQ(fields::typedDegrees("95.5"), 95.5);
    EXPECT_EQ(fields::typedDegrees("51."), 51.0);
    EXPECT_EQ(fields::typedDegrees(".25"), 0.25);
    EXPECT_EQ(fields::typedDegrees("."), std::nullopt);
    EXPECT_EQ(fields::typedDegrees("51"), std::nullopt);
}

TEST(CoordinateFieldCut, DropsTheEndOfWhatWentInAsALengthLimitDoes)
{
    struct Case {
        const char* text;
        int cursor;
        int max;
        const char* out;
        int outCursor;
    };
    const Case cases[] = {
        {"513", 3, 2, "51", 2},      // a third digit typed at the end is refused
        {"531", 2, 2, "51", 1},      // ... and in the middle
        {"12345", 5, 3, "123", 3},   // a long paste keeps its beginning
        {"57891", 4, 2, "51", 1},    // pasted into the middle of a full field: nothing fits
        {"12", 2, 2, "12", 2},       // fits
        {"12345", 0, 2, "12", 0},    // no characters before the caret: cut from the end
    };
    for (const Case& c : cases) {
        const FieldCut cut = fields::cutCoordinateField(c.text, c.cursor, c.max);
        EXPECT_EQ(cut.text, c.out) << c.text;
        EXPECT_EQ(cut.cursor, c.outCursor) << c.text;
        EXPECT_EQ(cut.changed, std::string(c.text) != c.out) << c.text;
    }
}

TEST(CoordinateFieldInserted, WhatWentBetweenTwoTexts)
{
    struct Case {
        const char* before;
        const char* after;
        std::size_t caret;
        const char* inserted;
    };
    const Case cases[] = {
        {"12", "1567892", 6, "56789"},
        {"", "51.5074, -0.1278", 16, "51.5074, -0.1278"},
        {"0", "051.5074, -0.1278", 17, "51.5074, -0.1278"},  // after the "0" the field shows
        {"12", "51.5, 1.512", 9, "51.5, 1.5"},                 // before the "12" it held
        // "33" selected and replaced: its last "3" is not kept, though the new text ends in one.
        {"33", "-33.8568, 151.2153", 18, "-33.8568, 151.2153"},
        {"30", "3", 1, ""},  // deleted
        {"5", "51.5074\xC2\xB0", 9, "1.5074\xC2\xB0"},
        // A character's bytes stay together where both texts share its first byte.
        {"\xC2\xB0", "\xC2\xBA", 2, "\xC2\xBA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields::insertedCoordinateText(c.before, c.after, c.caret), c.inserted) << c.before << " -> " << c.after;
}

}  // namespace
