#include <gtest/gtest.h>

#include "camsetup/auto_clock_line.h"
#include "catalogue/cam_model.h"
#include "setfile/menu_file.h"

namespace {

constexpr std::uint16_t kQorM1 = 512;  // its record holds a time zone
constexpr std::uint16_t kQorM2 = 513;  // its record holds none

TEST(AutoClockLine, TimeOffsetAndZoneInBothLanguages)
{
    struct Case {
        LocalClock now;
        int written;
        const char* zone;
        std::uint8_t language;
        const char* line;
    };
    const Case cases[] = {
        {{2026, 6, 1, 14, 2, 43, 3600}, 3600, "Europe/London", UI_LANGUAGE_ENGLISH,
         "Generate writes 14:02:43, UTC+01 (Europe/London)"},
        {{2026, 6, 1, 14, 2, 43, 3600}, 3600, "Europe/London", UI_LANGUAGE_CHINESE,
         "生成时写入 14:02:43，UTC+01（Europe/London）"},
        {{2026, 1, 1, 0, 0, 5, 0}, 0, "", UI_LANGUAGE_ENGLISH, "Generate writes 00:00:05, UTC+00"},  // zone unknown
        {{2026, 1, 1, 9, 5, 0, -10800}, -10800, "America/Sao_Paulo", UI_LANGUAGE_ENGLISH,
         "Generate writes 09:05:00, UTC-03 (America/Sao_Paulo)"},
        {{2026, 1, 1, 23, 59, 59, 19800}, 19800, "Asia/Kolkata", UI_LANGUAGE_ENGLISH,
         "Generate writes 23:59:59, UTC+05:30 (Asia/Kolkata)"},
        {{2026, 1, 1, 8, 0, 0, -12600}, -12600, "", UI_LANGUAGE_ENGLISH, "Generate writes 08:00:00, UTC-03:30"},
        // The list writes another zone than the PC's: the PC's zone name would be wrong beside it.
        {{2026, 6, 1, 14, 2, 43, 3600}, 7200, "Europe/London", UI_LANGUAGE_ENGLISH, "Generate writes 14:02:43, UTC+02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camsetup::autoClockText(c.now, c.written, c.zone, c.language), c.line) << c.line;
}

TEST(AutoClockLine, TheOffsetIsTheOneGenerateWrites)
{
    const LocalClock india{2026, 1, 1, 12, 0, 0, 19800};
    // A record with a time zone writes the list's whole-hour zone, whatever the PC's offset.
    EXPECT_EQ(camsetup::utcOffsetWritten(kQorM1, TIME_ZONE_UTC + 1, india), 3600);
    EXPECT_EQ(camsetup::utcOffsetWritten(kQorM1, 0, india), -12 * 3600);
    EXPECT_EQ(camsetup::utcOffsetWritten(kQorM1, 24, india), 12 * 3600);
    // No zone selected: the PC's zone as the record takes it.
    EXPECT_EQ(camsetup::utcOffsetWritten(kQorM1, -1, india), 5 * 3600);
    // A record without a zone gets the PC's local time: the PC's own offset.
    EXPECT_EQ(camsetup::utcOffsetWritten(kQorM2, -1, india), 19800);
    EXPECT_EQ(camsetup::utcOffsetWritten(kQorM2, TIME_ZONE_UTC, india), 19800);
}

}  // namespace
