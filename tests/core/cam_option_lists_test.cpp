/*
 * Checks the option lists that the camera setup page offers per model: how many entries each
 * setting has on each model code, the texts that differ between models, the generated number and
 * time-zone lists, and the mapping between a stored record byte and a list position. The helpers
 * english and chinese pick one text of an entry, index 1 being English and index 0 Chinese. A
 * stored byte that falls outside its list loads as CAM_NO_SELECTION and is written as 0xFF. Video
 * length, camera language and the PIR interval each have their own conversion rules, tested
 * separately.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "camsetup/option_lists.h"
#include "catalogue/ui_string_set.h"
#include "setfile/menu_file.h"

namespace {

// Model codes that cover the model groups of the offered series. kM400 shares a group with kM1 and
// kM700 with kM600, but they get their own rows where their lists still differ. kA is a group-A
// code.
constexpr std::uint16_t kM1 = 512, kM2 = 513, kM400 = 515, kM5 = 517, kM600 = 519, kM700 = 521, kW = 522;
constexpr std::uint16_t kA = 256;

// Index 1 of an entry's text pair is its English text. The position is not checked here, so
// callers use only positions below the counts tested in EntryCountsPerModelGroup.
std::string_view english(CamSetting s, std::uint16_t model, std::size_t position)
{
    return camsetup::optionList(s, model)[position].text[1];
}
// Index 0 of the pair is the Chinese text.
std::string_view chinese(CamSetting s, std::uint16_t model, std::size_t position)
{
    return camsetup::optionList(s, model)[position].text[0];
}

// One expected list size for a setting on a model.
struct CountCase {
    CamSetting setting;
    std::uint16_t model;
    std::size_t count;
};

TEST(CamOptionLists, EntryCountsPerModelGroup)
{
    // A count of 0 means the model has no such list, and CamEnabling.ALabelLooksAsItsListDoes ties
    // the hidden TvSystem control to exactly that. VideoLen has 61 entries on QOR-500 and 60 on
    // the others, which shifts its positions by one (see GeneratedNumberListsAndTimeZones).
    const CountCase cases[] = {
        {CamSetting::ImgSize, kM2, 5},      {CamSetting::ImgSize, kM5, 5},      {CamSetting::ImgSize, kM600, 2},
        {CamSetting::ImgSize, kW, 2},       {CamSetting::ImgSize, kM1, 4},      {CamSetting::ImgSize, kA, 4},
        {CamSetting::VideoSize, kM5, 2},    {CamSetting::VideoSize, kM700, 2},  {CamSetting::VideoSize, kM2, 3},
        {CamSetting::VideoSize, kM400, 3},  {CamSetting::VideoLen, kM5, 61},    {CamSetting::VideoLen, kM1, 60},
        {CamSetting::VideoLen, kW, 60},     {CamSetting::Language, kM2, 9},     {CamSetting::Language, kM1, 14},
        {CamSetting::Language, kA, 14},     {CamSetting::TvSystem, kM2, 2},     {CamSetting::TvSystem, kM1, 2},
        {CamSetting::TvSystem, kM5, 0},     {CamSetting::TvSystem, kM600, 0},   {CamSetting::TvSystem, kW, 0},
        {CamSetting::Extra1, kM2, 2},       {CamSetting::Extra1, kM1, 25},      {CamSetting::Extra1, kW, 25},
        {CamSetting::Extra1, kA, 0},        {CamSetting::Extra2, kM2, 3},       {CamSetting::Extra2, kM1, 3},
        {CamSetting::Extra2, kM5, 2},       {CamSetting::Extra2, kM600, 2},     {CamSetting::SenseLevel, kM1, 4},
        {CamSetting::PirValueSec, kM1, 60}, {CamSetting::PirValueMin, kM1, 60}, {CamSetting::Hour, kM1, 24},
        {CamSetting::Minute, kM1, 60},      {CamSetting::Second, kM1, 60},      {CamSetting::SerialChar, kM1, 36},
        {CamSetting::TimeZone, kM1, 25},    {CamSetting::SetClock, kM2, 3},     {CamSetting::CapMode, kM5, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(camsetup::optionList(c.setting, c.model).size(), c.count)
            << "setting " << static_cast<int>(c.setting) << " model " << c.model;
}

// The same setting and position can carry a different text by model. TimeStamp and TimeLapseMode
// swap their On/Off order between QOR-M2 and the others. The TvSystem and Extra slots hold
// different settings altogether, as their labels show.
TEST(CamOptionLists, EntriesThatDifferBetweenModels)
{
    EXPECT_EQ(english(CamSetting::CapMode, kM5, 2), "Video+Snapshot");
    EXPECT_EQ(chinese(CamSetting::CapMode, kM5, 2), "录像+抓拍");
    EXPECT_EQ(english(CamSetting::CapMode, kM600, 2), "Camera+Video");
    EXPECT_EQ(english(CamSetting::VideoSize, kM600, 1), "2K");
    EXPECT_EQ(english(CamSetting::VideoSize, kM700, 1), "1080P");
    EXPECT_EQ(english(CamSetting::VideoSize, kW, 1), "1080P");
    EXPECT_EQ(english(CamSetting::ImgSize, kM2, 3), "5 MP");
    EXPECT_EQ(english(CamSetting::TimeStamp, kM2, 0), "Off");
    EXPECT_EQ(english(CamSetting::TimeStamp, kM1, 0), "On");
    EXPECT_EQ(english(CamSetting::TimeLapseMode, kM2, 1), "On");
    EXPECT_EQ(english(CamSetting::TimeLapseMode, kM5, 1), "Off");
    EXPECT_EQ(english(CamSetting::SenseLevel, kM1, 1), "medium");
    EXPECT_EQ(english(CamSetting::Extra2, kM1, 0), "Low");
    EXPECT_EQ(english(CamSetting::Extra2, kM2, 0), "High");
    EXPECT_EQ(english(CamSetting::Extra2, kM5, 0), "On");
    EXPECT_EQ(chinese(CamSetting::TvSystem, kM1, 1), "低");
    EXPECT_EQ(english(CamSetting::TvSystem, kM2, 1), "PAL");
    // tvSystemLabel, extra1Label and extra2Label give the UI string of the caption beside the
    // shared list, so one slot reads "LED Brightness" on QOR-M1 and "TV System" on QOR-M2.
    EXPECT_EQ(catalogue::uiText(camsetup::tvSystemLabel(kM1), UI_LANGUAGE_ENGLISH), "LED Brightness");
    EXPECT_EQ(catalogue::uiText(camsetup::tvSystemLabel(kM2), UI_LANGUAGE_ENGLISH), "TV System");
    EXPECT_EQ(catalogue::uiText(camsetup::extra1Label(kM2), UI_LANGUAGE_ENGLISH), "Video Sound");
    EXPECT_EQ(catalogue::uiText(camsetup::extra1Label(kW), UI_LANGUAGE_ENGLISH), "Time Zone");
    EXPECT_EQ(catalogue::uiText(camsetup::extra2Label(kM2), UI_LANGUAGE_ENGLISH), "BW Photo EV");
    EXPECT_EQ(catalogue::uiText(camsetup::extra2Label(kM1), UI_LANGUAGE_ENGLISH), "Exposure");
    EXPECT_EQ(catalogue::uiText(camsetup::extra2Label(kM600), UI_LANGUAGE_ENGLISH), "Video Sound");
}

// QOR-M2 has a 9-entry list whose Chinese texts start with English. The 14-entry lists of the
// other models start with Simplified Chinese and end with Polish at position 13.
TEST(CamOptionLists, CameraLanguagesInChineseStartDifferentlyForQorM2)
{
    EXPECT_EQ(chinese(CamSetting::Language, kM2, 0), "英语");
    EXPECT_EQ(chinese(CamSetting::Language, kM2, 8), "日语");
    for (std::uint16_t model : {kM1, kM400, kM5, kM600, kW, kA}) {
        EXPECT_EQ(chinese(CamSetting::Language, model, 0), "简体中文") << model;
        EXPECT_EQ(english(CamSetting::Language, model, 13), "Polish") << model;
    }
}

TEST(CamOptionLists, GeneratedNumberListsAndTimeZones)
{
    // Video length: "Auto", then seconds; "10" sits one position later on the M5 list.
    EXPECT_EQ(english(CamSetting::VideoLen, kM1, 0), "Auto");
    EXPECT_EQ(chinese(CamSetting::VideoLen, kM1, 0), "自动");
    // On the 60-entry lists, position p from 1 up shows p+1 seconds, so "10" is position 9. On the
    // 61-entry QOR-500 list, position p shows p, so "10" is 10 and "60" is 60.
    EXPECT_EQ(english(CamSetting::VideoLen, kM1, 1), "2");
    EXPECT_EQ(english(CamSetting::VideoLen, kM1, 9), "10");
    EXPECT_EQ(english(CamSetting::VideoLen, kM5, 10), "10");
    EXPECT_EQ(english(CamSetting::VideoLen, kM5, 60), "60");
    // PirValueMin runs 1 to 60, so position p shows p+1, while PirValueSec runs 0 to 59.
    EXPECT_EQ(english(CamSetting::PirValueMin, kM1, 0), "1");
    EXPECT_EQ(english(CamSetting::PirValueMin, kM1, 59), "60");
    EXPECT_EQ(english(CamSetting::PirValueSec, kM1, 0), "0");
    EXPECT_EQ(chinese(CamSetting::Minute, kM1, 7), "7");
    EXPECT_EQ(english(CamSetting::Hour, kM1, 23), "23");
    // SerialChar runs 0 to 9 and then A to Z, 36 positions in all.
    EXPECT_EQ(english(CamSetting::SerialChar, kM1, 9), "9");
    EXPECT_EQ(english(CamSetting::SerialChar, kM1, 10), "A");
    EXPECT_EQ(english(CamSetting::SerialChar, kM1, 35), "Z");

    // The 25 zones are whole hours, position p being UTC(p-12), and both languages hold the same
    // label.
    const auto zones = camsetup::optionList(CamSetting::TimeZone, kM1);
    EXPECT_EQ(zones[0].text[1], "UTC-12");
    EXPECT_EQ(zones[11].text[1], "UTC-01");
    EXPECT_EQ(zones[12].text[1], "UTC+00");
    EXPECT_EQ(zones[20].text[0], "UTC+08");
    EXPECT_EQ(zones[24].text[1], "UTC+12");
}

// A stored byte and the list position it loads as.
struct PositionCase {
    CamSetting setting;
    std::uint16_t model;
    std::uint8_t stored;
    int position;
};

// optionPosition corrects some bytes instead of taking them as positions. ImgSize byte 7 lands on
// position 1 on QOR-500 and on 3 on QOR-M2, and QOR-M1 moves byte 4 to position 1. A zone byte
// past 24 loads as 12, UTC+00, both on TimeZone and on QOR-M1's 25-entry Extra1 list. Any other
// byte at or past the list's size, or any byte for an empty list, gives CAM_NO_SELECTION:
// SerialChar 35 is kept and 36 is not.
TEST(CamOptionLists, StoredByteToPositionWithCorrections)
{
    const PositionCase cases[] = {
        {CamSetting::ImgSize, kM5, 7, 1},       // "8 MP"
        {CamSetting::ImgSize, kM2, 7, 3},       // "5 MP"
        {CamSetting::ImgSize, kM2, 4, 4},
        {CamSetting::ImgSize, kM600, 2, 1},
        {CamSetting::ImgSize, kM1, 4, 1},
        {CamSetting::ImgSize, kM1, 3, 3},
        {CamSetting::VideoSize, kM5, 5, 0},
        {CamSetting::VideoSize, kW, 2, 0},
        {CamSetting::VideoSize, kM1, 3, CAM_NO_SELECTION},  // no correction on the 3-entry list
        {CamSetting::TimeZone, kM1, 25, 12},
        {CamSetting::TimeZone, kM1, 24, 24},
        {CamSetting::Extra1, kM1, 31, 12},
        {CamSetting::Extra1, kM2, 2, CAM_NO_SELECTION},
        {CamSetting::DateFormat, kM1, 3, CAM_NO_SELECTION},
        {CamSetting::VideoLen, kM1, 60, CAM_NO_SELECTION},
        {CamSetting::VideoLen, kM5, 60, 60},
        {CamSetting::TvSystem, kM600, 0, CAM_NO_SELECTION},
        {CamSetting::SerialChar, kM1, 35, 35},
        {CamSetting::SerialChar, kM1, 36, CAM_NO_SELECTION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(camsetup::optionPosition(c.setting, c.model, c.stored), c.position)
            << "setting " << static_cast<int>(c.setting) << " model " << c.model << " byte " << int(c.stored);
    // optionByte writes CAM_NO_SELECTION as 0xFF and any other position as itself.
    EXPECT_EQ(camsetup::optionByte(CAM_NO_SELECTION), 0xFF);
    EXPECT_EQ(camsetup::optionByte(3), 3);
    // videoLenOnLoad replaces a byte beyond the model's list with 9. 60 is past QOR-M1's last
    // position 59, and 200 is past QOR-M2's. On the 61-entry QOR-500 list only 61 is replaced.
    EXPECT_EQ(camsetup::videoLenOnLoad(60, kM1), 9);
    EXPECT_EQ(camsetup::videoLenOnLoad(59, kM1), 59);
    EXPECT_EQ(camsetup::videoLenOnLoad(60, kW), 9);
    EXPECT_EQ(camsetup::videoLenOnLoad(200, kM2), 9);
    // "60" seconds on the QOR-500 list is a real entry and survives a reload.
    EXPECT_EQ(camsetup::videoLenOnLoad(60, kM5), 60);
    EXPECT_EQ(camsetup::videoLenOnLoad(61, kM5), 9);
}

TEST(CamOptionLists, CameraLanguageIsOneBasedExceptInThe60ByteRecord)
{
    // Layouts 0 and 2: 0 means "not set" and shows the first entry; it is written back as 1.
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_68, kM1, 0), 0);
    EXPECT_EQ(camsetup::languageByte(MENU_LAYOUT_68, 0), 1);
    // Byte 2 gives position 1. Byte 14 gives 13, the last of 14 entries, and position 13 writes 14
    // again. Byte 15 is past the list.
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_68, kM1, 2), 1);  // "English"
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_44, kA, 14), 13);
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_68, kM1, 15), CAM_NO_SELECTION);
    EXPECT_EQ(camsetup::languageByte(MENU_LAYOUT_44, 13), 14);
    // Layout 1 is read the way it is written: zero-based.
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_60, kM2, 0), 0);
    // Bytes 0 to 8 map one to one onto the 9 entries, so 9 is no selection, and no selection
    // writes 0xFF.
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_60, kM2, 3), 3);
    EXPECT_EQ(camsetup::languageByte(MENU_LAYOUT_60, 3), 3);
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_60, kM2, 8), 8);
    EXPECT_EQ(camsetup::languagePosition(MENU_LAYOUT_60, kM2, 9), CAM_NO_SELECTION);
    EXPECT_EQ(camsetup::languageByte(MENU_LAYOUT_60, CAM_NO_SELECTION), 0xFF);
}

// A stored PIR interval byte and the unit and value-list position it splits into.
struct PirCase {
    std::uint8_t stored;
    int unit;
    int value;
    const char* shown;  // text of the value list entry, nullptr for none
};

// splitPir takes bit 7 as the unit, set for seconds, and the low seven bits as the position. 0x85
// is seconds position 5, shown "5". 0x04 is minutes position 4, also shown "5" because the minutes
// list starts at 1. Positions past 59 (0x3C, or 0xFF) are no selection and join back as 0xFF.
// Every valid byte joins back to itself.
TEST(CamOptionLists, PirIntervalSplitsAndJoins)
{
    const PirCase cases[] = {
        {0x85, PIR_UNIT_SEC, 5, "5"},   {0x04, PIR_UNIT_MIN, 4, "5"},   {0x00, PIR_UNIT_MIN, 0, "1"},
        {0x3B, PIR_UNIT_MIN, 59, "60"}, {0x80, PIR_UNIT_SEC, 0, "0"},   {0xBB, PIR_UNIT_SEC, 59, "59"},
        {0x8A, PIR_UNIT_SEC, 10, "10"}, {0x3C, PIR_UNIT_MIN, CAM_NO_SELECTION, nullptr},
        {0xFF, PIR_UNIT_SEC, CAM_NO_SELECTION, nullptr},
    };
    for (const auto& c : cases) {
        const CamPirInterval pir = camsetup::splitPir(c.stored);
        EXPECT_EQ(pir.unit, c.unit) << int(c.stored);
        EXPECT_EQ(pir.value, c.value) << int(c.stored);
        if (c.shown) {
            EXPECT_EQ(english(camsetup::pirValueList(pir.unit), kM1, static_cast<std::size_t>(pir.value)), c.shown);
            EXPECT_EQ(camsetup::joinPir(pir), c.stored);
        } else {
            EXPECT_EQ(camsetup::joinPir(pir), 0xFF);
        }
    }
}

TEST(CamOptionLists, PirUnitChangeKeepsTheShownNumber)
{
    // 0x04 ("5" minutes) switched to seconds shows "5" and stores 0x85.
    const CamPirInterval minutes = camsetup::splitPir(0x04);
    // Minutes position 4 shows "5", and "5" on the seconds list is position 5.
    const int seconds = camsetup::pirValueAfterUnitChange(PIR_UNIT_MIN, PIR_UNIT_SEC, minutes.value);
    EXPECT_EQ(seconds, 5);
    EXPECT_EQ(camsetup::joinPir({PIR_UNIT_SEC, seconds}), 0x85);
    // "60" minutes has no seconds counterpart: "59".
    EXPECT_EQ(camsetup::pirValueAfterUnitChange(PIR_UNIT_MIN, PIR_UNIT_SEC, 59), 59);
    // Minutes position 58 shows "59", which is seconds position 59 as well.
    EXPECT_EQ(camsetup::pirValueAfterUnitChange(PIR_UNIT_MIN, PIR_UNIT_SEC, 58), 59);
    // Seconds to minutes: "5" -> "5", "0" -> "1".
    EXPECT_EQ(camsetup::pirValueAfterUnitChange(PIR_UNIT_SEC, PIR_UNIT_MIN, 5), 4);
    EXPECT_EQ(camsetup::pirValueAfterUnitChange(PIR_UNIT_SEC, PIR_UNIT_MIN, 0), 0);
    // The same unit again changes nothing.
    EXPECT_EQ(camsetup::pirValueAfterUnitChange(PIR_UNIT_SEC, PIR_UNIT_SEC, 17), 17);
    EXPECT_EQ(camsetup::pirValueAfterUnitChange(PIR_UNIT_MIN, PIR_UNIT_MIN, 59), 59);
}

}  // namespace
