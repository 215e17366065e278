#pragma once
// Drop-down lists of the camera setup page for every camera model, and the mapping between
// a stored byte of menu.dat and the position shown in a list.

#include <cstdint>
#include <span>

#include "camsetup/cam_setup_texts.h"
#include "catalogue/ui_string_set.h"

enum class CamSetting : std::uint8_t {
    CapMode,
    ImgSize,
    VideoSize,
    PicNum,
    TimeStamp,
    SenseLevel,
    SidePir,
    VideoLen,
    PirUnit,
    PirValueSec,  // "0" .. "59"
    PirValueMin,  // "1" .. "60"
    DateFormat,
    BeepSound,
    SdCycle,
    Language,
    SetClock,
    OnOff,  // Timer 1, Timer 2 and Serial Number modes
    Hour,   // "0" .. "23"
    Minute,  // "0" .. "59"
    Second,  // "0" .. "59"
    SerialChar,  // "0" .. "9", "A" .. "Z"
    TimeLapseMode,
    TvSystem,  // TV system or LED brightness; no entries for QOR-500 .. QOR-700
    Extra1,    // video sound (QOR-M2) or the time-zone list
    Extra2,    // BW photo EV, exposure or video sound
    TimeZone,
    LonDir,
    LatDir,
};

// The position of a list without a selection, and the byte it is stored as.
inline constexpr int CAM_NO_SELECTION = -1;
inline constexpr std::uint8_t CAM_NO_SELECTION_BYTE = 0xFF;

inline constexpr int PIR_UNIT_SEC = 0;
inline constexpr int PIR_UNIT_MIN = 1;

inline constexpr int SET_CLOCK_AUTO = 0;
inline constexpr int SET_CLOCK_INPUT = 1;
inline constexpr int SET_CLOCK_OFF = 2;

namespace camsetup {

// Entries of a setting's list for a camera model (empty when the model has none).
std::span<const S_UI_STRING_SET> optionList(CamSetting setting, std::uint16_t modelId);

// Label of the TV system list and of the two extra lists for a camera model (setup variant B).
const S_UI_STRING_SET& tvSystemLabel(std::uint16_t modelId);
const S_UI_STRING_SET& extra1Label(std::uint16_t modelId);
const S_UI_STRING_SET& extra2Label(std::uint16_t modelId);

// Stored byte -> list position. Applies the corrections of the image size, video size and
// time-zone lists; any other byte beyond its list gives CAM_NO_SELECTION. Not for the camera
// language or the PIR interval, which have their own mappings below.
int optionPosition(CamSetting setting, std::uint16_t modelId, std::uint8_t stored);
// List position -> stored byte; CAM_NO_SELECTION (or any other negative position) gives 0xFF.
std::uint8_t optionByte(int position);

// Camera language. Layouts 0 and 2 store the position plus one (0 = not set, shown as the
// first entry); layout 1 stores the position itself, both when written and when shown.
int languagePosition(int layout, std::uint16_t modelId, std::uint8_t stored);
std::uint8_t languageByte(int layout, int position);

}  // namespace camsetup

// PIR interval: unit list position (PIR_UNIT_SEC, PIR_UNIT_MIN) and value list position.
struct CamPirInterval {
    int unit;
    int value;  // CAM_NO_SELECTION when beyond the value list
};

namespace camsetup {

CamPirInterval splitPir(std::uint8_t stored);
std::uint8_t joinPir(const CamPirInterval& pir);
// The value list of a unit (PirValueSec or PirValueMin).
CamSetting pirValueList(int unit);
// Value position after the user picks another unit, keeping the shown number where it
// exists. The same unit keeps the position; a missing selection becomes the first entry.
int pirValueAfterUnitChange(int oldUnit, int newUnit, int valuePosition);

// Video length of a file just read for a camera model: a value beyond the model's list (above
// 59, or above 60 on the QOR-500 list, whose last entry is "60" seconds at position 60)
// becomes 9.
std::uint8_t videoLenOnLoad(std::uint8_t stored, std::uint16_t modelId);

// Position of the time-lapse list entry that means On: 1 for QOR-M2, 0 for every other model.
int timeLapseOnPosition(std::uint16_t modelId);

}  // namespace camsetup
