#pragma once
// Every setting of the camera setup page, one row each: its list, its label, the page's
// object names, where the record of each layout keeps it, the member name the show command
// prints and the key the settings document uses. The page, the record copy, the settings
// document and the show command all read these rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "camsetup/cam_setup_enabling.h"
#include "camsetup/cam_setup_form.h"
#include "camsetup/cam_setup_texts.h"
#include "camsetup/option_lists.h"
#include "catalogue/ui_string_set.h"
#include "setfile/menu_file.h"
#include "setfile/menu_records.h"

// What a row stands for on the page and in the settings document.
enum class CamSettingKind : std::uint8_t {
    List,          // one list of the settings column, a text in the document
    Interval,      // the PIR value list beside its unit list: "30 Sec"
    ClockMode,     // the Set Clock list
    Clock,         // the six clock edits: "YYYY-MM-DD HH:MM:SS"
    Timer,         // mode list, then start and end as hour and minute lists
    SerialNumber,  // mode list, then four character lists
    TimeLapse,     // mode list, then hour, minute and second lists
    Coordinates,   // direction, degree, minute and second for longitude, then latitude
};

// Offset of a row's first byte in a layout that does not keep it, or keeps it in a place that
// depends on the model (the form code copies those by hand).
inline constexpr int CAM_NO_BYTE = -1;
inline constexpr int CAM_BYTE_OF_MODEL = -2;

// The record member behind a row: its name (the show command's JSON key) and its offset in the
// 44-, 60- and 68-byte records (indexed by MENU_LAYOUT_44 .. MENU_LAYOUT_68).
struct CamRecordByte {
    const char* key = nullptr;
    std::array<int, 3> at{CAM_NO_BYTE, CAM_NO_BYTE, CAM_NO_BYTE};
};

// A member that every layout has, by name.
#define TRAILCFG_CAM_BYTE(member)                                                                        \
    CamRecordByte                                                                                        \
    {                                                                                                    \
        #member, {static_cast<int>(offsetof(S_SET_MENU_DATA44, member)),                                 \
                  static_cast<int>(offsetof(S_SET_MENU_DATA60, member)),                                 \
                  static_cast<int>(offsetof(S_SET_MENU_DATA1, member))}                                  \
    }

struct CamSettingRow {
    CamSettingKind kind = CamSettingKind::List;
    CamSetting setting = CamSetting::OnOff;  // its list (the mode list of a timer, serial number or time lapse)
    const S_UI_STRING_SET* label = nullptr;  // or the model's own label:
    const S_UI_STRING_SET& (*modelLabel)(std::uint16_t modelId) = nullptr;
    const char* docName = nullptr;            // the settings document's key; nullptr: the English label
    std::array<const char*, 3> docParts{};    // the keys inside the setting's object in the document
    const char* object = nullptr;             // the page's list (the first edit, or the frame)
    const char* labelObject = nullptr;        // the label's own object name, if it has one
    CamRecordByte record;
    int CamSetupForm::*value = nullptr;       // the position the form holds (nullptr: the clock texts)
    CamControlState CamSetupEnabling::*labelState = nullptr;  // nullptr: always shown and enabled
    CamControlState CamSetupEnabling::*listState = nullptr;
    bool variantBOnly = false;
    const S_UI_STRING_SET* unitText = nullptr;  // the text right of the list
};

namespace CamSettingTable {

using E = CamSetupEnabling;
using F = CamSetupForm;
using K = CamSettingKind;
using S = CamSetting;
namespace T = CamSetupText;

constexpr int at(std::size_t offset) { return static_cast<int>(offset); }

// The settings column top to bottom, then the clock and timer column, then the coordinates.
// The settings document reads and writes the lists in this order.
inline constexpr CamSettingRow kRows[] = {
    {.setting = S::CapMode, .label = &T::kCapMode, .object = "capMode", .record = TRAILCFG_CAM_BYTE(byCapMode),
     .value = &F::capMode},
    {.setting = S::ImgSize, .label = &T::kImgSize, .object = "imgSize", .record = TRAILCFG_CAM_BYTE(byImgSize),
     .value = &F::imgSize},
    {.setting = S::VideoSize, .label = &T::kVideoSize, .object = "videoSize",
     .record = TRAILCFG_CAM_BYTE(byVideoSize), .value = &F::videoSize},
    {.setting = S::PicNum, .label = &T::kPicNum, .object = "picNum", .record = TRAILCFG_CAM_BYTE(byPicNum),
     .value = &F::picNum},
    {.setting = S::TimeStamp, .label = &T::kTimeStamp, .object = "timeStamp",
     .record = TRAILCFG_CAM_BYTE(byTimeStamp), .value = &F::timeStamp},
    {.setting = S::SenseLevel, .label = &T::kSenseLevel, .object = "senseLevel",
     .record = TRAILCFG_CAM_BYTE(bySenseLevel), .value = &F::senseLevel},
    {.setting = S::SidePir, .label = &T::kSidePir, .object = "sidePir", .labelObject = "sidePirLabel",
     .record = TRAILCFG_CAM_BYTE(bySidePir), .value = &F::sidePir, .labelState = &E::sidePirLabel,
     .listState = &E::sidePir},
    {.setting = S::VideoLen, .label = &T::kVideoLen, .object = "videoLen", .record = TRAILCFG_CAM_BYTE(byVideoLen),
     .value = &F::videoLen, .unitText = &T::kVideoLenUnit},
    {.kind = K::Interval, .setting = S::PirUnit, .label = &T::kPirInterval, .object = "pirValue",
     .record = TRAILCFG_CAM_BYTE(byPirInterval), .value = &F::pirValue},
    {.setting = S::DateFormat, .label = &T::kDateFormat, .object = "dateFormat", .labelObject = "dateFormatLabel",
     .record = TRAILCFG_CAM_BYTE(byDateFormat), .value = &F::dateFormat, .labelState = &E::dateFormatLabel,
     .listState = &E::dateFormat},
    {.setting = S::BeepSound, .label = &T::kBeepSound, .object = "beepSound", .labelObject = "beepSoundLabel",
     .record = TRAILCFG_CAM_BYTE(byBeepSound), .value = &F::beepSound, .labelState = &E::beepSoundLabel,
     .listState = &E::beepSound},
    {.setting = S::SdCycle, .label = &T::kSdCycle, .object = "sdCycle", .record = TRAILCFG_CAM_BYTE(bySdCycle),
     .value = &F::sdCycle},
    {.setting = S::Language, .label = &T::kLanguage, .object = "language", .labelObject = "languageLabel",
     .record = TRAILCFG_CAM_BYTE(byLanguage), .value = &F::language, .labelState = &E::languageLabel,
     .listState = &E::language},
    {.kind = K::ClockMode, .setting = S::SetClock, .label = &T::kSetClock, .object = "setClock",
     .record = {"bySetClock",
                {at(offsetof(S_SET_MENU_DATA44, bySetClock)), at(offsetof(S_SET_MENU_DATA60, bySetClock)),
                 at(offsetof(S_SET_MENU_DATA1, byClockZone))}},
     .value = &F::setClock},
    {.setting = S::TvSystem, .modelLabel = &camsetup::tvSystemLabel, .object = "tvSystem",
     .labelObject = "tvSystemLabel",
     .record = {"byTvSystem",
                {CAM_NO_BYTE, at(offsetof(S_SET_MENU_DATA60, byTvSystem)), at(offsetof(S_SET_MENU_DATA1, byTvSystem))}},
     .value = &F::tvSystem, .labelState = &E::tvSystemLabel, .listState = &E::tvSystem, .variantBOnly = true},
    // The 68-byte layout keeps no byte for the first extra list: it is the time zone.
    {.setting = S::Extra1, .modelLabel = &camsetup::extra1Label, .object = "extra1", .labelObject = "extra1Label",
     .record = {"byVideoSound", {CAM_NO_BYTE, at(offsetof(S_SET_MENU_DATA60, byVideoSound)), CAM_BYTE_OF_MODEL}},
     .value = &F::extra1, .labelState = &E::extra1Label, .listState = &E::extra1, .variantBOnly = true},
    // The 68-byte layout keeps the second extra list as exposure or video sound, by model.
    {.setting = S::Extra2, .modelLabel = &camsetup::extra2Label, .object = "extra2", .labelObject = "extra2Label",
     .record = {"byBwPhotoEv", {CAM_NO_BYTE, at(offsetof(S_SET_MENU_DATA60, byBwPhotoEv)), CAM_BYTE_OF_MODEL}},
     .value = &F::extra2, .labelState = &E::extra2Label, .listState = &E::extra2, .variantBOnly = true},
    {.kind = K::Clock, .label = &T::kSetClock, .docName = "Clock", .object = "clockYear",
     .record = TRAILCFG_CAM_BYTE(uwYear)},
    {.kind = K::Timer, .label = &T::kTimer1, .docParts = {"mode", "start", "end"}, .object = "timer1Mode",
     .record = TRAILCFG_CAM_BYTE(byTimer1Mode), .value = &F::timer1Mode},
    {.kind = K::Timer, .label = &T::kTimer2, .docParts = {"mode", "start", "end"}, .object = "timer2Mode",
     .record = TRAILCFG_CAM_BYTE(byTimer2Mode), .value = &F::timer2Mode},
    {.kind = K::SerialNumber, .label = &T::kSerialNumber, .docParts = {"mode", "value"}, .object = "serialMode",
     .record = TRAILCFG_CAM_BYTE(bySerialMode), .value = &F::serialMode},
    {.kind = K::TimeLapse, .setting = S::TimeLapseMode, .label = &T::kTimeLapse, .docParts = {"mode", "time"},
     .object = "lapseMode", .record = TRAILCFG_CAM_BYTE(byTimeLapseMode), .value = &F::lapseMode},
    {.kind = K::Coordinates, .setting = S::LonDir, .docName = "Coordinate", .docParts = {"longitude", "latitude"},
     .object = "coordinates",
     .record = {"byLonDir", {CAM_NO_BYTE, at(offsetof(S_SET_MENU_DATA60, byLonDir)), at(offsetof(S_SET_MENU_DATA1, byLonDir))}},
     .value = &F::lonDir, .listState = &E::coordinates, .variantBOnly = true},
};

constexpr bool sameText(const char* a, const char* b)
{
    return a && b && std::string_view(a) == std::string_view(b);
}

constexpr bool RowsAreWellFormed()
{
    constexpr std::array<int, 3> kSizes{at(sizeof(S_SET_MENU_DATA44)), at(sizeof(S_SET_MENU_DATA60)),
                                        at(sizeof(S_SET_MENU_DATA1))};
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const CamSettingRow& r = kRows[i];
        // A label to show and a name in the document, a list object and a record member.
        if ((r.label && r.modelLabel) || (!r.label && !r.modelLabel && !r.docName))
            return false;
        if (r.object == nullptr || r.record.key == nullptr)
            return false;
        if ((r.value == nullptr) != (r.kind == CamSettingKind::Clock))
            return false;
        // The state of the label and the list are named together, except the coordinates' frame.
        if ((r.labelState == nullptr) != (r.labelObject == nullptr))
            return false;
        bool somewhere = false;
        for (std::size_t layout = 0; layout < 3; ++layout) {
            const int at = r.record.at[layout];
            if (at >= kSizes[layout] || at < CAM_BYTE_OF_MODEL)
                return false;
            somewhere = somewhere || at != CAM_NO_BYTE;
        }
        if (!somewhere || (!r.variantBOnly && r.record.at[MENU_LAYOUT_44] < 0))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (sameText(kRows[j].object, r.object) || (r.value && kRows[j].value == r.value))
                return false;
    }
    return true;
}
#ifndef TRAILCFG_SANITIZE_BUILD
static_assert(RowsAreWellFormed(), "camera setting table: a row lacks a label, object, record byte or form value");
#endif

}  // namespace CamSettingTable

#undef TRAILCFG_CAM_BYTE

namespace camsetup {

// Every row of the camera setting table, in its order.
inline std::span<const CamSettingRow> settingRows() { return CamSettingTable::kRows; }

// The row whose form value is value (each value has one row); nullptr for none.
const CamSettingRow* settingRowOf(int CamSetupForm::*value);
// The row of a kind that has a single row (Interval, ClockMode, Clock, SerialNumber, ...).
const CamSettingRow& settingRowOf(CamSettingKind kind);

// Offset of a setting's first byte in the record of layout (CAM_NO_BYTE, CAM_BYTE_OF_MODEL).
inline int settingByteAt(const CamSettingRow& row, int layout) { return row.record.at[static_cast<std::size_t>(layout)]; }

// The label a model's page shows for the row (nullptr: the coordinates, titled by their frame),
// and the settings document's key for it.
const S_UI_STRING_SET* settingLabel(const CamSettingRow& row, std::uint16_t modelId);
std::string_view settingDocName(const CamSettingRow& row, std::uint16_t modelId);

}  // namespace camsetup
