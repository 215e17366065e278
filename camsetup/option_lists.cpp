/*
 * Builds the option lists the camera setup page shows for each setting and converts between stored
 * record bytes and list positions. The numeric, time zone and serial character lists are generated
 * at compile time into static constexpr tables, so every entry is a view into storage that lives
 * for the whole run. A list's position is the stored byte itself, so entry order must match the
 * byte values the record uses. optionPosition clamps some out-of-range bytes before checking them
 * against optionList, and the language and PIR helpers add their own encodings on top.
 */
#include "camsetup/option_lists.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "catalogue/cam_model.h"
#include "setfile/menu_file.h"

namespace {

using Entry = S_UI_STRING_SET;

// ---- Numeric texts, generated once at compile time -------------------------------------

// "0" .. "60", zero-terminated.
struct NumberTexts {
    // Three chars per entry: at most two digits plus the terminator that value-initialisation
    // leaves as zero.
    char text[61][3];
};
constexpr NumberTexts makeNumberTexts()
{
    NumberTexts n{};
    for (int i = 0; i <= 60; ++i) {
        // Single-digit entries fill only the first char; the second stays zero, which numberText
        // relies on only through its explicit length.
        if (i < 10) {
            n.text[i][0] = static_cast<char>('0' + i);
        } else {
            n.text[i][0] = static_cast<char>('0' + i / 10);
            n.text[i][1] = static_cast<char>('0' + i % 10);
        }
    }
    return n;
}
constexpr NumberTexts kNumberTexts = makeNumberTexts();

// No bounds check: i must be in 0..60, the range of the table.
constexpr std::string_view numberText(int i)
{
    return std::string_view(kNumberTexts.text[i], i < 10 ? 1 : 2);
}

// Optional language-dependent first entry, then the numbers First .. Last.
template <int First, int Last, std::size_t Lead = 0>
constexpr std::array<Entry, Lead + Last - First + 1> makeNumberList(const Entry* lead = nullptr)
{
    // The size is Lead plus the count of numbers. For example <2, 60, 1> gives 1 + 59 = 60
    // entries: the lead at position 0, "2" at 1 and "60" at 59.
    std::array<Entry, Lead + Last - First + 1> list{};
    // lead must point to at least Lead entries; with Lead 0 the loop is skipped, so the default
    // nullptr is never read.
    for (std::size_t i = 0; i < Lead; ++i)
        list[i] = lead[i];
    for (int n = First; n <= Last; ++n) {
        const std::string_view t = numberText(n);
        // Numbers read the same in both languages, so both slots share one view.
        list[Lead + static_cast<std::size_t>(n - First)] = Entry{{t, t}};
    }
    return list;
}

// "UTC-12" .. "UTC-01", "UTC+00" .. "UTC+12".
struct ZoneTexts {
    // Six visible chars plus a terminator; makeZoneList views exactly six.
    char text[TIME_ZONE_COUNT][7];
};
constexpr ZoneTexts makeZoneTexts()
{
    ZoneTexts z{};
    for (int i = 0; i < TIME_ZONE_COUNT; ++i) {
        // The entry at TIME_ZONE_UTC gets offset 0 and reads "UTC+00"; three entries below it read
        // "UTC-03". Each magnitude must stay below 100 to fit two digits.
        const int offset = i - TIME_ZONE_UTC;
        const int magnitude = offset < 0 ? -offset : offset;
        char* t = z.text[i];
        t[0] = 'U';
        t[1] = 'T';
        t[2] = 'C';
        t[3] = offset < 0 ? '-' : '+';
        t[4] = static_cast<char>('0' + magnitude / 10);
        t[5] = static_cast<char>('0' + magnitude % 10);
    }
    return z;
}
constexpr ZoneTexts kZoneTexts = makeZoneTexts();

constexpr std::array<Entry, TIME_ZONE_COUNT> makeZoneList()
{
    std::array<Entry, TIME_ZONE_COUNT> list{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view t(kZoneTexts.text[i], 6);
        list[i] = Entry{{t, t}};
    }
    return list;
}

// "0" .. "9", "A" .. "Z".
struct SerialTexts {
    char text[36][2];
};
constexpr SerialTexts makeSerialTexts()
{
    SerialTexts s{};
    for (int i = 0; i < 36; ++i)
        s.text[i][0] = static_cast<char>(i < 10 ? '0' + i : 'A' + (i - 10));
    return s;
}
constexpr SerialTexts kSerialTexts = makeSerialTexts();

constexpr std::array<Entry, 36> makeSerialList()
{
    std::array<Entry, 36> list{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view t(kSerialTexts.text[i], 1);
        list[i] = Entry{{t, t}};
    }
    return list;
}

// ---- The lists ----------------------------------------------------------------------------

constexpr Entry kOff{{"关", "Off"}};
constexpr Entry kOn{{"开", "On"}};
constexpr Entry kHigh{{"高", "High"}};
constexpr Entry kMiddle{{"中", "Middle"}};
constexpr Entry kLow{{"低", "Low"}};

// In each list below, the position is the byte stored in the record, so reordering entries changes
// what existing records mean.
constexpr Entry kCapModeStd[] = {{{"拍照", "Camera"}}, {{"录像", "Video"}}, {{"拍照+录像", "Camera+Video"}}};
constexpr Entry kCapModeM5[] = {{{"拍照", "Camera"}}, {{"录像", "Video"}}, {{"录像+抓拍", "Video+Snapshot"}}};

constexpr Entry kImgSizeM2[] = {{{"16 MP", "16 MP"}}, {{"12 MP", "12 MP"}}, {{"8 MP", "8 MP"}},
                                {{"5 MP", "5 MP"}},   {{"3 MP", "3 MP"}}};
constexpr Entry kImgSizeM5[] = {{{"4 MP", "4 MP"}},   {{"8 MP", "8 MP"}}, {{"12 MP", "12 MP"}},
                                {{"16 MP", "16 MP"}}, {{"20 MP", "20 MP"}}};
constexpr Entry kImgSizeM6[] = {{{"14 MP", "14 MP"}}, {{"8 MP", "8 MP"}}};
constexpr Entry kImgSizeStd[] = {{{"30 MP", "30 MP"}}, {{"14 MP", "14 MP"}}, {{"10 MP", "10 MP"}}, {{"3 MP", "3 MP"}}};

constexpr Entry kVideoSize4K2K[] = {{{"4K", "4K"}}, {{"2K", "2K"}}};
constexpr Entry kVideoSize4K1080[] = {{{"4K", "4K"}}, {{"1080P", "1080P"}}};
constexpr Entry kVideoSizeStd[] = {{{"1080P", "1080P"}}, {{"720P", "720P"}}, {{"VGA", "VGA"}}};

constexpr Entry kPicNum[] = {{{"01 张", "01 Photo"}}, {{"02 张", "02 Photos"}}, {{"03 张", "03 Photos"}}};
// The two on/off orders give opposite meanings to position 0; optionList chooses one of them per
// model group.
constexpr Entry kOffOn[] = {kOff, kOn};
constexpr Entry kOnOff[] = {kOn, kOff};
constexpr Entry kSenseLevel[] = {{{"高", "High"}}, {{"中", "medium"}}, {{"低", "Low"}}, {{"关闭", "Off"}}};

constexpr Entry kAuto[] = {{{"自动", "Auto"}}};
// Auto then 1..60 gives 61 entries; the standard list, Auto then 2..60, has 60. videoLenOnLoad
// depends on this difference.
constexpr auto kVideoLenM5 = makeNumberList<1, 60, 1>(kAuto);
constexpr auto kVideoLenStd = makeNumberList<2, 60, 1>(kAuto);

constexpr Entry kPirUnit[] = {{{"秒钟", "Sec"}}, {{"分钟", "Min"}}};
constexpr auto kZeroTo59 = makeNumberList<0, 59>();
constexpr auto kOneTo60 = makeNumberList<1, 60>();
constexpr auto kZeroTo23 = makeNumberList<0, 23>();

constexpr Entry kDateFormat[] = {{{"年月日", "YYMMDD"}}, {{"日月年", "DDMMYY"}}, {{"月日年", "MMDDYY"}}};

constexpr Entry kLanguageM2[] = {
    {{"英语", "English"}}, {{"简体中文", "Chinese"}}, {{"法语", "French"}},
    {{"意大利语", "Italian"}}, {{"德语", "German"}}, {{"捷克语", "Czech"}},
    {{"匈牙利语", "Hungarian"}}, {{"俄语", "Russian"}}, {{"日语", "Japanese"}},
};
constexpr Entry kLanguageStd[] = {
    {{"简体中文", "Chinese"}}, {{"英语", "English"}}, {{"德语", "German"}},
    {{"芬兰语", "Finnish"}}, {{"意大利语", "Italian"}}, {{"法语", "French"}},
    {{"匈牙利语", "Hungarian"}}, {{"斯洛文尼亚语", "Slovenian"}}, {{"捷克语", "Czech"}},
    {{"日语", "Japanese"}}, {{"丹麦语", "Danish"}}, {{"荷兰语", "Dutch"}},
    {{"俄语", "Russian"}}, {{"波兰语", "Polish"}},
};

constexpr Entry kSetClock[] = {{{"自动获取", "Auto"}}, {{"手动输入", "Input"}}, {{"关闭", "Off"}}};
constexpr auto kSerialChars = makeSerialList();

constexpr Entry kTvSystemM2[] = {{{"NTSC", "NTSC"}}, {{"PAL", "PAL"}}};
constexpr Entry kLedBrightness[] = {kHigh, kLow};
constexpr Entry kBwPhotoEv[] = {kHigh, kMiddle, kLow};
constexpr Entry kExposure[] = {kLow, kMiddle, kHigh};
constexpr auto kTimeZones = makeZoneList();

constexpr Entry kLonDir[] = {{{"东", "E"}}, {{"西", "W"}}};
constexpr Entry kLatDir[] = {{{"南", "S"}}, {{"北", "N"}}};

using List = std::span<const Entry>;

// QOR-500 and QOR-600 record 4K/2K; QOR-700 records 4K/1080P.
List videoSizeList(std::uint16_t modelId, ModelGroup g)
{
    // The per-model 4K/2K check takes precedence over the group check.
    if (catalogue::hasVideo4K2K(modelId))
        return kVideoSize4K2K;
    if (g == ModelGroup::M6 || g == ModelGroup::W)
        return kVideoSize4K1080;
    return kVideoSizeStd;
}

bool isNewGroup(ModelGroup g) { return g == ModelGroup::M5 || g == ModelGroup::M6 || g == ModelGroup::W; }

}  // namespace

std::span<const S_UI_STRING_SET> camsetup::optionList(CamSetting setting, std::uint16_t modelId)
{
    const ModelGroup g = catalogue::modelGroupOf(modelId);
    const bool m2 = g == ModelGroup::M2;
    // Any known group except A counts as variant B. Only these groups get the Extra1 and Extra2
    // lists; for the others those settings return an empty list.
    const bool variantB = g != ModelGroup::A && g != ModelGroup::Unknown;
    switch (setting) {
    case CamSetting::CapMode: return g == ModelGroup::M5 ? List(kCapModeM5) : List(kCapModeStd);
    case CamSetting::ImgSize:
        if (m2) return kImgSizeM2;
        if (g == ModelGroup::M5) return kImgSizeM5;
        if (g == ModelGroup::M6 || g == ModelGroup::W) return kImgSizeM6;
        return kImgSizeStd;
    case CamSetting::VideoSize: return videoSizeList(modelId, g);
    case CamSetting::PicNum: return kPicNum;
    case CamSetting::TimeStamp: return m2 ? List(kOffOn) : List(kOnOff);
    case CamSetting::SenseLevel: return kSenseLevel;
    case CamSetting::SidePir: return kOffOn;
    case CamSetting::VideoLen: return g == ModelGroup::M5 ? List(kVideoLenM5) : List(kVideoLenStd);
    case CamSetting::PirUnit: return kPirUnit;
    case CamSetting::PirValueSec: return kZeroTo59;
    case CamSetting::PirValueMin: return kOneTo60;
    case CamSetting::DateFormat: return kDateFormat;
    case CamSetting::BeepSound: return kOffOn;
    case CamSetting::SdCycle: return kOffOn;
    case CamSetting::Language: return m2 ? List(kLanguageM2) : List(kLanguageStd);
    case CamSetting::SetClock: return kSetClock;
    case CamSetting::OnOff: return kOffOn;
    case CamSetting::Hour: return kZeroTo23;
    case CamSetting::Minute: return kZeroTo59;
    case CamSetting::Second: return kZeroTo59;
    case CamSetting::SerialChar: return kSerialChars;
    case CamSetting::TimeLapseMode: return m2 ? List(kOffOn) : List(kOnOff);
    case CamSetting::TvSystem:
        if (m2) return kTvSystemM2;
        // M1 reuses the TV system slot for LED brightness, matching tvSystemLabel; the other
        // groups get no list here.
        if (g == ModelGroup::M1) return kLedBrightness;
        return {};
    case CamSetting::Extra1:
        if (!variantB) return {};
        // Outside M2, Extra1 holds a time zone, which is why optionPosition clamps it like
        // TimeZone.
        return m2 ? List(kOffOn) : List(kTimeZones);
    case CamSetting::Extra2:
        if (!variantB) return {};
        if (m2) return kBwPhotoEv;
        if (g == ModelGroup::M1) return kExposure;
        return kOnOff;
    case CamSetting::TimeZone: return kTimeZones;
    case CamSetting::LonDir: return kLonDir;
    case CamSetting::LatDir: return kLatDir;
    }
    // Reached only for a value outside the enumerators; an empty list makes optionPosition return
    // CAM_NO_SELECTION for any byte.
    return {};
}

const S_UI_STRING_SET& camsetup::tvSystemLabel(std::uint16_t modelId)
{
    return catalogue::modelGroupOf(modelId) == ModelGroup::M1 ? CamSetupText::kLedBrightness : CamSetupText::kTvSystem;
}

const S_UI_STRING_SET& camsetup::extra1Label(std::uint16_t modelId)
{
    return catalogue::modelGroupOf(modelId) == ModelGroup::M2 ? CamSetupText::kVideoSound : CamSetupText::kTimeZone;
}

const S_UI_STRING_SET& camsetup::extra2Label(std::uint16_t modelId)
{
    const ModelGroup g = catalogue::modelGroupOf(modelId);
    if (g == ModelGroup::M2) return CamSetupText::kBwPhotoEv;
    // New groups label Extra2 as video sound, where optionList gives them the On/Off list.
    if (isNewGroup(g)) return CamSetupText::kVideoSound;
    return CamSetupText::kExposure;
}

int camsetup::optionPosition(CamSetting setting, std::uint16_t modelId, std::uint8_t stored)
{
    const ModelGroup g = catalogue::modelGroupOf(modelId);
    int value = stored;
    switch (setting) {
    case CamSetting::ImgSize:
        // Out-of-range image sizes fall back to a fixed position rather than to no selection. For
        // example, M2 byte 9 gives 3 ("5 MP"), M5 byte 7 gives 1 ("8 MP"), and other groups give 1
        // ("14 MP" in the standard list).
        if (g == ModelGroup::M2) { if (value > 4) value = 3; }
        else if (g == ModelGroup::M5) { if (value > 4) value = 1; }
        else if (g == ModelGroup::M6 || g == ModelGroup::W) { if (value > 1) value = 1; }
        else if (value > 3) value = 1;
        break;
    case CamSetting::VideoSize:
        // New groups have two video sizes, so a byte of 2 or more falls back to position 0.
        if (isNewGroup(g) && value > 1) value = 0;
        break;
    case CamSetting::TimeZone:
        if (value >= TIME_ZONE_COUNT) value = TIME_ZONE_UTC;
        break;
    case CamSetting::Extra1:
        if (g != ModelGroup::M2 && value >= TIME_ZONE_COUNT) value = TIME_ZONE_UTC;
        break;
    default: break;
    }
    const auto size = static_cast<int>(camsetup::optionList(setting, modelId).size());
    // Anything still past the list's end becomes CAM_NO_SELECTION.
    return value < size ? value : CAM_NO_SELECTION;
}

std::uint8_t camsetup::optionByte(int position)
{
    // Any position outside 0..255, including a negative no-selection position, is written as
    // CAM_NO_SELECTION_BYTE.
    return position < 0 || position > 0xFF ? CAM_NO_SELECTION_BYTE : static_cast<std::uint8_t>(position);
}

int camsetup::languagePosition(int layout, std::uint16_t modelId, std::uint8_t stored)
{
    int position = stored;
    // The 60-byte record is written zero-based by the page and the defaults, so it is read the
    // same way; the other layouts count from one and treat 0 as "not set".
    if (layout != MENU_LAYOUT_60)
        position = stored == 0 ? 0 : stored - 1;
    const auto size = static_cast<int>(camsetup::optionList(CamSetting::Language, modelId).size());
    return position < size ? position : CAM_NO_SELECTION;
}

std::uint8_t camsetup::languageByte(int layout, int position)
{
    // The 60-byte layout stores the position itself; the other layouts store position + 1, so
    // position 2 becomes 3.
    if (layout == MENU_LAYOUT_60)
        return camsetup::optionByte(position);
    // Position plus one; no selection gives 0, which the camera reads as the first language.
    return position < 0 ? 0 : camsetup::optionByte(position + 1);
}

CamPirInterval camsetup::splitPir(std::uint8_t stored)
{
    // Bit 7 selects seconds and the low seven bits hold the list position. For example, 0x85 is
    // seconds at position 5 ("5"), and 0x05 is minutes at position 5 ("6", because the minutes
    // list starts at 1).
    const int unit = (stored & 0x80) ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    const int value = stored & 0x7F;
    // The PIR value lists do not depend on the model, so model id 0 is enough for the size.
    // Positions 60..127 give no selection.
    const auto size = static_cast<int>(camsetup::optionList(camsetup::pirValueList(unit), 0).size());
    return {unit, value < size ? value : CAM_NO_SELECTION};
}

std::uint8_t camsetup::joinPir(const CamPirInterval& pir)
{
    // The inverse of splitPir: a no-selection or out-of-range value becomes CAM_NO_SELECTION_BYTE,
    // and any unit other than seconds leaves bit 7 clear.
    if (pir.value < 0 || pir.value > 0x7F)
        return CAM_NO_SELECTION_BYTE;
    return static_cast<std::uint8_t>(pir.value | (pir.unit == PIR_UNIT_SEC ? 0x80 : 0x00));
}

CamSetting camsetup::pirValueList(int unit)
{
    return unit == PIR_UNIT_SEC ? CamSetting::PirValueSec : CamSetting::PirValueMin;
}

// Keeps the displayed number where both lists have it. Seconds position p shows p, while minutes
// position p shows p + 1, so a unit change shifts the position by one.
int camsetup::pirValueAfterUnitChange(int oldUnit, int newUnit, int valuePosition)
{
    if (oldUnit == newUnit)
        return valuePosition;
    // With no value selected, the new list starts at its first entry.
    if (valuePosition < 0)
        return 0;
    if (newUnit == PIR_UNIT_MIN)  // "n" seconds -> "n" minutes, 0 seconds -> 1 minute
        return valuePosition > 0 ? valuePosition - 1 : 0;
    const int last = static_cast<int>(kZeroTo59.size()) - 1;  // "n" minutes -> "n" seconds, 60 -> 59
    // For example, "60" minutes at position 59 would map to 60, which is capped to 59 ("59"
    // seconds).
    return valuePosition + 1 < last ? valuePosition + 1 : last;
}

std::uint8_t camsetup::videoLenOnLoad(std::uint8_t stored, std::uint16_t modelId)
{
    // The QOR-500 list runs from "1" second, so "60" seconds sits at position 60 and is kept.
    const auto last = static_cast<int>(camsetup::optionList(CamSetting::VideoLen, modelId).size()) - 1;
    // The limit is the larger of 59 and the list's last position: 60 for the M5 list and 59 for
    // the standard one. Above it, the byte is replaced by 9. For example, the M5 list keeps 60 and
    // replaces 61, while the standard list replaces 60.
    return stored > (last > 59 ? last : 59) ? 9 : stored;
}

int camsetup::timeLapseOnPosition(std::uint16_t modelId)
{
    // The position of "On" in the time-lapse list: M2 uses the Off/On order and the other groups
    // the On/Off order, as chosen in optionList.
    return catalogue::modelGroupOf(modelId) == ModelGroup::M2 ? 1 : 0;
}
