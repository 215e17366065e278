/*
 * Works out the UTC offset that Generate writes into the camera clock, and builds the line of text
 * that shows it under the clock.
 */
#include "camsetup/auto_clock_line.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/cam_model.h"
#include "setfile/menu_file.h"

int camsetup::utcOffsetWritten(std::uint16_t modelId, int zonePosition, const LocalClock& now)
{
    // Only the 68-byte layout takes the zone from the list; the other layouts write the PC's local
    // offset unchanged.
    if (catalogue::menuLayoutOf(modelId) != MENU_LAYOUT_68)
        return now.utcOffset;
    // The list's entries are the zone indexes in order: UTC-12 .. UTC+12.
    const int index = zonePosition >= 0 && zonePosition < TIME_ZONE_COUNT ? zonePosition
                                                                         : setfile::timeZoneIndexOf(now.utcOffset);
    // Whole hours counted from TIME_ZONE_UTC: a position two above it gives 7200, and two below
    // gives -7200.
    return (index - TIME_ZONE_UTC) * 3600;
}

std::string camsetup::utcOffsetText(int utcOffset)
{
    // The sign is written separately, so -19800 seconds gives 330 minutes and the text UTC-05:30.
    const int minutes = std::abs(utcOffset) / 60;
    char text[32];
    if (minutes % 60 == 0)
        std::snprintf(text, sizeof text, "UTC%c%02d", utcOffset < 0 ? '-' : '+', minutes / 60);
    else
        std::snprintf(text, sizeof text, "UTC%c%02d:%02d", utcOffset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string camsetup::autoClockText(const LocalClock& now, int writtenUtcOffset, std::string_view zoneName,
                                    std::uint8_t language)
{
    using namespace CamSetupText;
    // Any language other than Chinese uses the English entry of each text.
    const std::uint8_t l = language == UI_LANGUAGE_CHINESE ? UI_LANGUAGE_CHINESE : UI_LANGUAGE_ENGLISH;
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
    std::string line = std::string(kGenerateWrites.text[l]) + time + std::string(kClockZoneSeparator.text[l]) +
                       camsetup::utcOffsetText(writtenUtcOffset);
    if (!zoneName.empty() && writtenUtcOffset == now.utcOffset)
        line += std::string(kZoneNameOpen.text[l]) + std::string(zoneName) + std::string(kZoneNameClose.text[l]);
    return line;
}
