#pragma once
// The line under the clock while Set Clock is Auto: the time and the zone Generate writes
// ("Generate writes 14:02:43, UTC+01 (Europe/London)").

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"
#include "setfile/local_clock.h"

namespace CamSetupText {
inline constexpr S_UI_STRING_SET kGenerateWrites{{"生成时写入 ", "Generate writes "}};
inline constexpr S_UI_STRING_SET kClockZoneSeparator{{"，", ", "}};
inline constexpr S_UI_STRING_SET kZoneNameOpen{{"（", " ("}};
inline constexpr S_UI_STRING_SET kZoneNameClose{{"）", ")"}};
// The accessible name of the line.
inline constexpr S_UI_STRING_SET kAutoClockName{{"自动设置的时间", "Time set automatically"}};
}  // namespace CamSetupText

namespace camsetup {

// The offset from UTC, in seconds, of the clock Generate writes: on a model whose record holds a
// time zone, the zone of the time-zone list at zonePosition (none selected: the PC's zone as
// the record takes it, in whole hours); on the others the PC's own offset at now, as the clock
// written is the PC's local time.
int utcOffsetWritten(std::uint16_t modelId, int zonePosition, const LocalClock& now);

// "UTC+01", "UTC-03", "UTC+05:30", "UTC+00".
std::string utcOffsetText(int utcOffset);

// The line in language: the time of now, the offset written and, when the offset written is the
// PC's own at now and the system names its zone, that name ("Europe/London"); without the name
// when the zone is unknown or another zone is written.
std::string autoClockText(const LocalClock& now, int writtenUtcOffset, std::string_view zoneName,
                          std::uint8_t language);

}  // namespace camsetup
