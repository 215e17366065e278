/*
 * Drives the camera setup page through the session: the Default button, the
 * record-to-form-to-record round trip of each menu layout, first and later openings with
 * prepareRecord, the clock and time-zone rules, and which controls the enabling rules show or grey
 * out. Fixtures derived from CoreTest provide a session and a folder whose menu file menuPath()
 * names. Files are compared after testsupport::unscrambled and planted with writeScrambled. The
 * active layout's record is reached through setfile::menuRecord and menuRecordSize, wrapped by
 * activeBytes and setActiveBytes, so a test can plant exact bytes and compare them after
 * formFromRecord and formToRecord.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/diag.h"
#include "camsetup/cam_setup_enabling.h"
#include "camsetup/cam_setup_form.h"
#include "camsetup/cam_setup_state.h"
#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"
#include "fields/field_checks.h"
#include "setfile/menu_file.h"
#include "test_support.h"

using testsupport::CoreTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Clock texts handed to the Default button, in the order year, month, day, hour, minute, second.
const std::array<std::string, 6> kClockTexts{"2024", "02", "29", "13", "45", "07"};

// Default-button file of a 68-byte model, written from the defaults table and the rules of
// copying the page into the record. Columns differ in capture mode, image size, side PIR,
// video length, PIR interval, byte 49 (LED brightness or none) and byte 50 (exposure, or the
// video sound position for the QOR-600/700 models).
struct Layout2Column {
    // Only the bytes that vary by model column. Every other byte of the 68-byte default is the
    // same for all offered layout-2 models.
    std::uint8_t capMode, imgSize, sidePir, videoLen, pirInterval, byte49, byte50;
};
// kColM1 serves QOR-M1, QOR-M1-WIFI and both QOR-400 models. kColM5 serves the QOR-500 models,
// kColM6 the QOR-600 models and QOR-700-4G, and kColW QOR-700-WIFI.
constexpr Layout2Column kColM1{0, 2, 1, 9, 0x00, 0x00, 2};
constexpr Layout2Column kColM5{2, 1, 0, 10, 0x00, 0xFF, 2};
constexpr Layout2Column kColM6{0, 1, 0, 9, 0x00, 0xFF, 0};
constexpr Layout2Column kColW{1, 1, 0, 9, 0x8A, 0xFF, 0};

Bytes expectedLayout2Default(const Layout2Column& c, std::uint8_t timeZone)
{
    // Bytes not set below stay 0, so any leftover of the 0x5A fill in the test shows up as a
    // mismatch.
    Bytes e(68, 0);
    e[0] = c.capMode;
    e[1] = c.imgSize;
    e[5] = 1;  // "medium"
    e[6] = c.sidePir;
    e[7] = c.videoLen;
    e[8] = c.pirInterval;
    e[10] = 1;  // beep "On"
    e[12] = 2;  // "English", one-based
    // Byte 13 packs the clock: bit 7 marks a zone present, the zone index sits from bit 2 up, and
    // the low two bits hold the Set Clock mode, 0 for Auto. With zone 20 this is 0x80 | 0x50 =
    // 0xD0.
    e[13] = static_cast<std::uint8_t>(0x80 | (timeZone << 2));  // Set Clock Auto, zone present
    // 2024 is 0x07E8, stored low byte first in bytes 14 and 15, followed by month, day, hour,
    // minute and second.
    e[14] = 0xE8;  // 2024
    e[15] = 0x07;
    e[16] = 2;
    e[17] = 29;
    e[18] = 13;
    e[19] = 45;
    e[20] = 7;
    e[36] = 1;  // time lapse "Off"
    e[40] = 0x8F;
    e[42] = 0x83;
    e[43] = 0x80;
    e[46] = 1;  // byReset: written by Default
    e[47] = 0;  // video sound "On"
    e[49] = c.byte49;
    e[50] = c.byte50;
    e[55] = 1;  // latitude "N"
    return e;
}

Bytes expectedQorM2Default()
{
    // The QOR-M2 record is 60 bytes with its own positions: language at 11 stored zero-based, Set
    // Clock alone in byte 14 with no zone, and the clock from byte 16.
    Bytes e(60, 0);
    e[1] = 1;   // "12 MP"
    e[2] = 1;   // "720P"
    e[4] = 9;   // "10" seconds
    e[6] = 1;   // "medium"
    e[7] = 1;   // time stamp "On"
    e[8] = 1;   // side PIR "On"
    e[10] = 1;  // "PAL"
    e[11] = 0;  // "English", zero-based
    e[12] = 2;  // MMDDYY
    e[13] = 1;  // beep "On"
    e[14] = 0;  // Set Clock "Auto"
    e[16] = 0xE8;
    e[17] = 0x07;
    e[18] = 2;
    e[19] = 29;
    e[20] = 13;
    e[21] = 45;
    e[22] = 7;
    e[47] = 1;  // video sound "On"
    // Bytes 50 and 51 are the ones GenerateAfterDefaultClearsResetAndStampsTheGenerateFlag sees
    // change from this value to 0x81 0x80 once Generate runs.
    e[50] = 0x82;
    e[51] = 0x80;
    e[56] = 1;  // latitude "N"
    return e;
}

class CamDefaultButtonTest : public CoreTest {};

// For each offered model, a fresh session selects the model, fills the active record with 0x5A,
// applies Default and writes the file. The unscrambled file must equal the expected bytes, and
// reading it back must restore the zone on 68-byte models.
TEST_F(CamDefaultButtonTest, EveryOfferedModelWritesItsDefaultsByteForByte)
{
    struct Case {
        const char* name;
        Bytes expected;
    };
    // Zone index 20 is UTC+08 (12 + 8), the offset that setTimeZone("CST-8") gives the PC.
    const std::uint8_t zone = 20;  // UTC+08
    const Case cases[] = {
        {"QOR-M1", expectedLayout2Default(kColM1, zone)},
        {"QOR-M2", expectedQorM2Default()},
        {"QOR-M1-WIFI", expectedLayout2Default(kColM1, zone)},
        {"QOR-400", expectedLayout2Default(kColM1, zone)},
        {"QOR-400-4G", expectedLayout2Default(kColM1, zone)},
        {"QOR-500-4G", expectedLayout2Default(kColM5, zone)},
        {"QOR-500-5G", expectedLayout2Default(kColM5, zone)},
        {"QOR-600-4G", expectedLayout2Default(kColM6, zone)},
        {"QOR-600-5G", expectedLayout2Default(kColM6, zone)},
        {"QOR-700-4G", expectedLayout2Default(kColM6, zone)},
        {"QOR-700-WIFI", expectedLayout2Default(kColW, zone)},
    };
    // The case list names exactly the 11 offered models, so a catalogue that offers another one
    // fails here first.
    ASSERT_EQ(catalogue::modelCount(CAM_OFFERED_SERIES), 11);
    testsupport::setTimeZone("CST-8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Session per case holds no model loaded earlier, so each case starts without the
        // previous model's record.
        session = Session{};
        session.folder = dir.string();
        const int position = catalogue::findOfferedModel(c.name);
        ASSERT_GE(position, 0);
        session::selectModel(session.model, position);
        session.camera.layout = session::menuLayout(session.model);
        // The PC zone is checked before Default, so every expected byte 13 can assume index 20.
        ASSERT_EQ(setfile::timeZoneFromPc(session.camera), zone);
        // Leftovers of an earlier edit must not reach the file.
        std::memset(setfile::menuRecord(session.camera, session.camera.layout), 0x5A, static_cast<std::size_t>(setfile::menuRecordSize(session.camera.layout)));

        camsetup::applyDefaultButton(session.camera, session::selectedModelId(session.model), kClockTexts);
        ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        EXPECT_EQ(testsupport::unscrambled(menuPath()), c.expected);
        ASSERT_TRUE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        // Only MENU_LAYOUT_68 records hold a zone in byte 13, so only there is the session's
        // timeZone compared after the read.
        if (session.camera.layout == MENU_LAYOUT_68) {
            EXPECT_EQ(session.camera.timeZone, zone);
        }
    }
}

// Default marks the record as written by Default, through the layout-1 flag or byReset on layout
// 2, and Generate must replace that mark. On QOR-M2 the flag bytes become 0x81 0x80. On QOR-400,
// byReset at byte 46 goes back to 0 while byte 42 keeps 0x83.
TEST_F(CamDefaultButtonTest, GenerateAfterDefaultClearsResetAndStampsTheGenerateFlag)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M2"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    camsetup::applyDefaultButton(session.camera, session::selectedModelId(session.model), kClockTexts);
    EXPECT_EQ(session.camera.data60.uwFlag, MENU_FLAG_LAYOUT1_DEFAULT);
    camsetup::applyGenerate(session.camera, session::selectedModelId(session.model), camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)));
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    Bytes bytes = testsupport::unscrambled(menuPath());
    EXPECT_EQ(bytes[50], 0x81);
    EXPECT_EQ(bytes[51], 0x80);

    session::selectModel(session.model, catalogue::findOfferedModel("QOR-400"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));  // finds the 60-byte file: wrong length, defaults
    // The trailing argument is the zone position the list shows. Default takes it as timeZone and
    // packs it with Set Clock Auto: 0x80 | 15 << 2 = 0xBC.
    camsetup::applyDefaultButton(session.camera, session::selectedModelId(session.model), kClockTexts, 15);  // the time-zone list shows UTC+03
    EXPECT_EQ(session.camera.data68.byReset, 1);
    EXPECT_EQ(session.camera.timeZone, 15);
    EXPECT_EQ(session.camera.data68.byClockZone, 0x80 | (15 << 2));
    camsetup::applyGenerate(session.camera, session::selectedModelId(session.model), camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)));
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    bytes = testsupport::unscrambled(menuPath());
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(bytes[46], 0);
    EXPECT_EQ(bytes[42], 0x83);
}

// ---- Record -> form -> record ----------------------------------------------------------------

Bytes activeBytes(const CameraSession& camera)
{
    // Copies the active layout's record so it can be compared after the form has been written
    // back.
    const std::uint8_t* rec = setfile::menuRecord(camera, camera.layout);
    return Bytes(rec, rec + setfile::menuRecordSize(camera.layout));
}

void setActiveBytes(CameraSession& camera, const Bytes& bytes)
{
    // A size mismatch ends only this helper, as ASSERT in a void function returns from it; the
    // calling test goes on with the record untouched.
    ASSERT_EQ(static_cast<int>(bytes.size()), setfile::menuRecordSize(camera.layout));
    std::memcpy(setfile::menuRecord(camera, camera.layout), bytes.data(), bytes.size());
}

class CamFormRoundTripTest : public CoreTest {};

TEST_F(CamFormRoundTripTest, Layout0KeepsEveryByte)
{
    // Series 0 is set before selectModel so that position 1 is taken from that series rather than
    // the offered one.
    session.model.series = 0;
    session::selectModel(session.model, 1);  // QOR-100WA, setup variant A
    session.camera.layout = session::menuLayout(session.model);
    ASSERT_EQ(session.camera.layout, MENU_LAYOUT_44);
    // Every byte holds a value its list or field accepts, so loading into the form and writing it
    // back must reproduce all 44 bytes.
    const Bytes record = {2, 3, 2, 1, 1, 3, 1, 59, 0x8A, 2, 1, 1, 14, 1, 0xE3, 0x07, 12, 31, 23, 59, 58,
                          1, 6, 30, 18, 45, 1, 0, 0, 23, 59, 1, 0, 9, 10, 35, 0, 23, 59, 59, 0x8F, 0x77, 0x80, 0x80};
    setActiveBytes(session.camera, record);
    camsetup::formToRecord(session.camera, session::selectedModelId(session.model), camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)));
    EXPECT_EQ(activeBytes(session.camera), record);
}

TEST_F(CamFormRoundTripTest, Layout1KeepsEveryByteAndReadsTheLanguageAsWritten)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M2"));
    session.camera.layout = session::menuLayout(session.model);
    Bytes record(60, 0);
    // Byte 4 is 59, the last video length position. Byte 5, 0x05, has bit 7 clear, so it is
    // minutes at position 5, and the form must show both as stored.
    const std::uint8_t head[] = {2, 4, 2, 2, 59, 0x05, 3, 1, 0, 1, 0, 3, 1, 0, 1, 0x44};
    std::memcpy(record.data(), head, sizeof head);
    record[16] = 0xD0;  // 2000
    record[17] = 0x07;
    record[18] = 2;
    record[19] = 29;
    // The copy starts at byte 23. It puts 0x81 0x80 at 50 and 51 and 180, the longitude degree, at
    // 53, with varied values elsewhere, so any byte the form moves or drops shows in the
    // comparison.
    const std::uint8_t tail[] = {1, 2, 3, 4, 5, 0, 23, 59, 0, 0, 0xAB, 0xCD, 0xEF, 0x01, 0x02, 1, 35, 0, 17, 4,
                                 1, 23, 0, 59, 1, 2, 0x99, 0x81, 0x80, 1, 180, 0, 0, 0, 89, 59, 59};
    std::memcpy(record.data() + 23, tail, sizeof tail);
    setActiveBytes(session.camera, record);

    const CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    EXPECT_EQ(form.language, 3);  // "Italian": the byte is the position itself
    EXPECT_EQ(form.videoLen, 59);
    EXPECT_EQ(form.pirUnit, PIR_UNIT_MIN);
    EXPECT_EQ(form.pirValue, 5);
    EXPECT_EQ(form.clock[0], "2000");
    EXPECT_EQ(form.clock[1], "02");
    EXPECT_EQ(form.lon[0], "180");
    camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);
    EXPECT_EQ(activeBytes(session.camera), record);
}

// Italian at position 3 is written to byte 11 as 3. A new session reads it back as byLanguage 3
// and form position 3 and writes 3 again, so layout 1 never shifts the language by one.
TEST_F(CamFormRoundTripTest, QorM2LanguageSurvivesAWriteAndARead)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M2"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    form.language = 3;
    camsetup::applyGenerate(session.camera, session::selectedModelId(session.model), form);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    EXPECT_EQ(testsupport::unscrambled(menuPath())[11], 3);

    // A fresh Session has no model loaded, so the second prepareRecord reads the file instead of
    // keeping the record in memory.
    session = Session{};
    session.folder = dir.string();
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M2"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    ASSERT_EQ(session.camera.data60.byLanguage, 3);
    form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    EXPECT_EQ(form.language, 3);
    EXPECT_EQ(catalogue::uiText(camsetup::optionList(CamSetting::Language, session::selectedModelId(session.model))[3], UI_LANGUAGE_ENGLISH), "Italian");
    camsetup::applyGenerate(session.camera, session::selectedModelId(session.model), form);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    EXPECT_EQ(testsupport::unscrambled(menuPath())[11], 3);
}

Bytes validLayout2Record()
{
    // Every byte the page shows is in range. Byte 12 is 14, position 13. Byte 8, 0xAD, is a
    // seconds interval at position 45. Bytes 44, 45, 48 and 59 to 67 hold marker values a round
    // trip must keep.
    Bytes r(68, 0);
    const std::uint8_t head[] = {1, 3, 2, 2, 1, 2, 1, 59, 0xAD, 1, 0, 1, 14, 1 /* Input */, 0xE9, 0x07,
                                 11, 30, 0, 0, 1, 1, 23, 59, 0, 0, 0, 1, 2, 3, 4, 1, 0, 1, 34, 35,
                                 0, 1, 2, 3, 0x8F, 0x42};
    std::memcpy(r.data(), head, sizeof head);
    r[42] = 0x83;
    r[43] = 0x80;
    r[44] = 0x11;  // reserved, carried as loaded
    r[45] = 0x22;
    r[46] = 1;
    r[47] = 1;
    r[48] = 0x33;
    r[49] = 1;
    r[50] = 0;
    // From byte 51: a byte, then longitude degree, minute and second 179, 59, 58 at 52 to 54. Byte
    // 55 comes next (the latitude hemisphere in the defaults), then latitude 90, 0, 0 at 56 to 58.
    const std::uint8_t coord[] = {1, 179, 59, 58, 0, 90, 0, 0};
    std::memcpy(r.data() + 51, coord, sizeof coord);
    for (int i = 59; i < 68; ++i)
        r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
    return r;
}

// The session zone is 5, and byte 13 is 1 with no zone bit, so the form shows zone 5 in extra1 and
// Input. Writing back packs the zone into byte 13, the only byte that changes: 0x80 | 5 << 2 | 1 =
// 0x95.
TEST_F(CamFormRoundTripTest, Layout2KeepsEveryByteAndPacksTheZone)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M1"));
    session.camera.layout = session::menuLayout(session.model);
    session.camera.timeZone = 5;
    const Bytes record = validLayout2Record();
    setActiveBytes(session.camera, record);
    const CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    EXPECT_EQ(form.extra1, 5);
    EXPECT_EQ(form.setClock, SET_CLOCK_INPUT);
    EXPECT_EQ(form.language, 13);
    camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);

    Bytes expected = record;
    expected[13] = 0x80 | (5 << 2) | 1;
    EXPECT_EQ(activeBytes(session.camera), expected);
    EXPECT_EQ(session.camera.timeZone, 5);
}

TEST_F(CamFormRoundTripTest, Layout2ModelRulesForTheNewerModels)
{
    // QOR-600: no LED brightness (0xFF), byte 50 takes the video sound position, byte 47 kept.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    session.camera.layout = session::menuLayout(session.model);
    Bytes record = validLayout2Record();
    // Image and video size 1 fit the 2-entry lists of QOR-600, where the record's original 3 and 2
    // would be out of range.
    record[1] = 1;
    record[2] = 1;
    setActiveBytes(session.camera, record);
    camsetup::formToRecord(session.camera, session::selectedModelId(session.model), camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)));
    Bytes after = activeBytes(session.camera);
    EXPECT_EQ(after[49], 0xFF);
    EXPECT_EQ(after[47], 1);
    EXPECT_EQ(after[50], 1);

    // QOR-500: the video sound list writes byte 47, exposure is always 2; image size 7 -> 1.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-500-5G"));
    // QOR-500-5G has the same MENU_LAYOUT_68 as QOR-600-4G, so the layout set above still holds.
    // On this model byte 1 = 7 loads as position 1, "8 MP".
    record[1] = 7;
    record[47] = 1;
    record[50] = 0;
    setActiveBytes(session.camera, record);
    CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    // extra2 is read from byte 47, not from byte 50, which was set to 0.
    EXPECT_EQ(form.extra2, 1);
    form.extra2 = 0;
    camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);
    after = activeBytes(session.camera);
    EXPECT_EQ(after[1], 1);
    EXPECT_EQ(after[47], 0);
    EXPECT_EQ(after[50], 2);
    EXPECT_EQ(after[49], 0xFF);
}

TEST_F(CamFormRoundTripTest, OutOfRangeBytesShowTheModelsDefaultAndAreStoredSo)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M1"));
    session.camera.layout = session::menuLayout(session.model);
    Bytes record = validLayout2Record();
    record[9] = 7;    // date format beyond its list
    record[13] = 3;   // Set Clock mode beyond its list
    record[12] = 0;   // language not set
    record[50] = 9;   // exposure beyond its list
    record[0] = 0xFF; // capture mode: no selection
    setActiveBytes(session.camera, record);
    // Byte 13 has no zone bit here, and the zone shown comes from timeZone. 30 lies past the
    // 25-entry list and shows as TIME_ZONE_UTC.
    session.camera.timeZone = 30;
    const CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    // The defaults of this model: date format 0, Set Clock Auto, exposure 2, capture mode 0.
    EXPECT_EQ(form.dateFormat, 0);
    EXPECT_EQ(form.setClock, SET_CLOCK_AUTO);
    EXPECT_EQ(form.language, 0);
    EXPECT_EQ(form.extra2, 2);
    EXPECT_EQ(form.capMode, 0);
    EXPECT_EQ(form.extra1, TIME_ZONE_UTC);
    camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);
    const Bytes after = activeBytes(session.camera);
    EXPECT_EQ(after[9], 0);
    // Language 0, not set, shows position 0 and is written one-based as 1.
    EXPECT_EQ(after[12], 1);
    EXPECT_EQ(after[50], 2);
    EXPECT_EQ(after[0], 0);
    // Set Clock Auto in the mode bits beside the zone.
    EXPECT_EQ(after[13], 0x80 | (TIME_ZONE_UTC << 2) | SET_CLOCK_AUTO);
    EXPECT_EQ(session.camera.timeZone, TIME_ZONE_UTC);
    // Every byte the page shows is one its list offers.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i], 0xFF) << "byte " << i;
}

TEST_F(CamFormRoundTripTest, LoadedCoordinatesOutOfRangeAreClampedFieldByFieldAndWrittenSo)
{
    // Degree first (minute and second not yet shown), then the minute with the degree in
    // place, then the second: what the send page shows for the same numbers. A latitude degree
    // of 100 is clamped before the two-character field could cut it to "10".
    struct Case {
        const char* model;
        // Degree, minute and second as planted in the record, and the three texts the page must
        // show for each.
        std::array<std::uint8_t, 3> lon, lat;
        CoordTexts lonShown, latShown;
    };
    // A degree past its maximum (180 longitude, 90 latitude) clamps to the maximum, and a degree
    // at the maximum forces minute and second to 0. Below it, a minute or second past 59 clamps to
    // 59. QOR-M2's all-0xFF bytes take the same path, and in-range values pass through unchanged.
    const Case cases[] = {
        {"QOR-M1-WIFI", {200, 75, 99}, {100, 60, 61}, {"180", "0", "0"}, {"90", "0", "0"}},
        {"QOR-M1-WIFI", {179, 75, 99}, {89, 60, 61}, {"179", "59", "59"}, {"89", "59", "59"}},
        {"QOR-700-WIFI", {180, 30, 0}, {90, 0, 30}, {"180", "0", "0"}, {"90", "0", "0"}},
        {"QOR-M2", {255, 255, 255}, {255, 255, 255}, {"180", "0", "0"}, {"90", "0", "0"}},
        {"QOR-M2", {12, 34, 56}, {78, 9, 10}, {"12", "34", "56"}, {"78", "9", "10"}},
    };
    for (const Case& c : cases) {
        session::selectModel(session.model, catalogue::findOfferedModel(c.model));
        session.camera.layout = session::menuLayout(session.model);
        // The longitude degree is at 52 in the 68-byte record and at 53 in the 60-byte one. The
        // latitude degree follows four bytes later in both.
        const std::size_t at = session.camera.layout == MENU_LAYOUT_68 ? 52 : 53;  // longitude degree
        Bytes record = activeBytes(session.camera);
        std::copy(c.lon.begin(), c.lon.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
        std::copy(c.lat.begin(), c.lat.end(), record.begin() + static_cast<std::ptrdiff_t>(at + 4));
        setActiveBytes(session.camera, record);
        const CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
        EXPECT_EQ(form.lon, c.lonShown) << c.model << " " << int(c.lon[0]);
        EXPECT_EQ(form.lat, c.latShown) << c.model << " " << int(c.lat[0]);
        // applyGenerate must write exactly the clamped numbers the page showed, so each written
        // byte printed in decimal equals the shown text.
        camsetup::applyGenerate(session.camera, session::selectedModelId(session.model), form);
        const Bytes written = activeBytes(session.camera);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(std::to_string(written[at + i]), c.lonShown[i]) << c.model << " byte " << at + i;
            EXPECT_EQ(std::to_string(written[at + 4 + i]), c.latShown[i]) << c.model << " byte " << at + 4 + i;
        }
    }
}

TEST_F(CamFormRoundTripTest, TextsThatAreNotNumbersLeaveTheirFieldsAlone)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M1"));
    session.camera.layout = session::menuLayout(session.model);
    const Bytes record = validLayout2Record();
    setActiveBytes(session.camera, record);
    CamSetupForm form = camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
    // Empty texts, "x", "abc", and 300 and 999, which exceed a byte, leave their bytes as loaded.
    // "05" and "45" are written.
    form.clock = {"", "x", "300", "05", "", ""};
    form.lon = {"", "abc", "999"};
    form.lat = {"45", "", ""};
    std::string out;
    {
        // DiagCapture gathers what is printed while it lives, and the block ends it before the
        // record is checked.
        DiagCapture diag;
        camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);
        out = diag.text();
    }
    const Bytes after = activeBytes(session.camera);
    EXPECT_EQ(after[14], record[14]);
    EXPECT_EQ(after[15], record[15]);
    EXPECT_EQ(after[16], record[16]);
    EXPECT_EQ(after[17], record[17]);  // 300 does not fit a byte
    EXPECT_EQ(after[18], 5);
    EXPECT_EQ(after[52], record[52]);
    EXPECT_EQ(after[53], record[53]);
    EXPECT_EQ(after[54], record[54]);
    EXPECT_EQ(after[56], 45);
    // The diagnostic line shows the resulting clock, mostly from the record: 2025 from bytes 14
    // and 15 (0xE9 0x07), month 11, day 30, the typed hour 5, minute 0 and second 1.
    EXPECT_NE(out.find("Y:2025,M:11,D:30, h:5, m:0, s:1\n"), std::string::npos) << out;
}

// ---- Opening ----------------------------------------------------------------------------------

class CamPrepareTest : public CoreTest {};

// The first opening reads the file and corrects it: video length 75 becomes 9, and byte 0xD1 gives
// timeZone 20 with byClockZone reduced to SET_CLOCK_AUTO. A second opening keeps the in-memory
// edit even with the file removed. A model not yet loaded gets its own defaults, and both stay
// marked loaded.
TEST_F(CamPrepareTest, FirstOpeningReadsTheFileLaterOpeningsKeepTheEdits)
{
    Bytes file = validLayout2Record();
    file[7] = 75;     // video length beyond 59
    file[13] = 0xD1;  // zone 20, Input
    // The bytes are stored as a card file holds them, so prepareRecord reads them through its
    // usual path.
    testsupport::writeScrambled(menuPath(), file);

    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M1"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    EXPECT_EQ(session.camera.layout, MENU_LAYOUT_68);
    EXPECT_EQ(session.camera.data68.byVideoLen, 9);
    EXPECT_EQ(session.camera.data68.byClockZone, SET_CLOCK_AUTO);
    EXPECT_EQ(session.camera.timeZone, 20);
    EXPECT_EQ(session.camera.data68.byCapMode, 1);

    session.camera.data68.byCapMode = 2;  // an edit kept in memory
    std::filesystem::remove(menuPath());
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    EXPECT_EQ(session.camera.data68.byCapMode, 2);

    // Another model of the same layout opened for the first time: no file, its own defaults.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-700-WIFI"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    EXPECT_EQ(session.camera.data68.byCapMode, 1);
    EXPECT_EQ(session.camera.data68.byPirInterval, 0x8A);
    // Loaded state is kept per model code: 512 is QOR-M1 and 522 is QOR-700-WIFI.
    EXPECT_TRUE(camsetup::isModelLoaded(session.camera, 512));
    EXPECT_TRUE(camsetup::isModelLoaded(session.camera, 522));
}

TEST_F(CamPrepareTest, EachModelKeepsItsOwnTimeZoneForTheRun)
{
    // QOR-M1-WIFI set to UTC-07 and closed; other models opened and closed in between (one of
    // its layout, one of another layout, whose opening reads the PC's zone); QOR-M1-WIFI shows
    // and writes UTC-07 again, and each other model its own zone.
    const std::vector<std::vector<const char*>> between = {
        {"QOR-700-WIFI"}, {"QOR-M2"}, {"QOR-700-WIFI", "QOR-M2"}, {"QOR-M1", "QOR-700-WIFI"}};
    for (const auto& others : between) {
        session = Session{};
        std::filesystem::remove(menuPath());
        const LocalClock now{2026, 7, 1, 12, 0, 0, 2 * 3600};  // the PC at UTC+02: index 14
        // Selects a model, prepares its record at the fixed clock and returns the form. A model's
        // first opening in the run takes the PC zone from now.
        auto open = [&](const char* name) {
            session::selectModel(session.model, catalogue::findOfferedModel(name));
            session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model), now);
            return camsetup::formFromRecord(session.camera, session::selectedModelId(session.model));
        };
        CamSetupForm form = open("QOR-M1-WIFI");
        ASSERT_EQ(form.extra1, 14);
        form.extra1 = 5;  // UTC-07
        form.capMode = 2;
        camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);  // close
        for (const char* other : others) {
            CamSetupForm o = open(other);
            // Only the 68-byte models show a zone in extra1, and a model first opened in this run
            // starts at the PC's index 14.
            if (session.camera.layout == MENU_LAYOUT_68) {
                EXPECT_EQ(o.extra1, 14) << other;
            }
            camsetup::formToRecord(session.camera, session::selectedModelId(session.model), o);
        }
        form = open("QOR-M1-WIFI");
        EXPECT_EQ(form.extra1, 5) << others.size();
        EXPECT_EQ(form.capMode, 2) << "the other edits survive too";
        camsetup::applyGenerate(session.camera, session::selectedModelId(session.model), form);
        ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        // The file holds the zone the form kept: 0x80 | 5 << 2 | Auto = 0x94.
        EXPECT_EQ(testsupport::unscrambled(menuPath())[13], 0x80 | (5 << 2) | SET_CLOCK_AUTO) << others.size();
        camsetup::formToRecord(session.camera, session::selectedModelId(session.model), form);
        std::filesystem::remove(menuPath());
        // The other model of the layout still has its own.
        if (std::string(others.front()) == "QOR-700-WIFI") {
            EXPECT_EQ(open("QOR-700-WIFI").extra1, 14);
        }
    }
}

// With no zone from the card, the zone is the PC's offset at the clock reading: UTC+01 is index
// 13. A file whose byte 13 is 0x01 has no zone bit. After forgetLoadedModels makes prepareRecord
// read it, the offset -02:30 gives index 9, taking the lower whole hour.
TEST_F(CamPrepareTest, WithoutAZoneOnTheCardTheZoneIsThePcsAtTheClockReading)
{
    // The afternoon of the day summer time starts in London: the page's clock reads 16:00 at
    // UTC+01, and so does its zone (the day began at UTC+00).
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M1"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model), {2026, 3, 29, 16, 0, 0, 3600});
    EXPECT_EQ(camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)).extra1, 13);

    // A card whose file carries no zone (bit 7 clear): the same.
    camsetup::forgetLoadedModels(session.camera);
    Bytes file = validLayout2Record();
    file[13] = 0x01;
    testsupport::writeScrambled(menuPath(), file);
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model), {2026, 10, 25, 1, 30, 0, -(2 * 3600 + 1800)});
    EXPECT_EQ(camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)).extra1, 9);  // -02:30: UTC-03
}

TEST_F(CamPrepareTest, VideoLengthCorrectionFollowsTheModelsList)
{
    // "60" seconds is position 60 on the QOR-500 list: a file that holds it opens unchanged.
    Bytes file = validLayout2Record();
    file[7] = 60;
    testsupport::writeScrambled(menuPath(), file);
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-500-4G"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    EXPECT_EQ(session.camera.data68.byVideoLen, 60);
    EXPECT_EQ(camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)).videoLen, 60);

    // The same byte is beyond the list of QOR-600-4G: "10" seconds.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    // QOR-600-4G is not loaded yet, so this opening reads the file again and corrects byte 7 by
    // its own list.
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    EXPECT_EQ(session.camera.data68.byVideoLen, 9);
}

TEST_F(CamPrepareTest, ClockModeOfTheRecordDrivesTheClockRefresh)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-M1"));
    session.camera.layout = camsetup::prepareRecord(session.camera, dir.string(), session::selectedModelId(session.model));
    // recordClockMode and setRecordClockMode work on the low two bits of byClockZone only, so 0xD0
    // becomes 0xD2 for Off and keeps its zone bits.
    session.camera.data68.byClockZone = 0xD0;  // packed after a failed write: zone 20, Auto
    EXPECT_EQ(camsetup::recordClockMode(session.camera, session::selectedModelId(session.model)), SET_CLOCK_AUTO);
    camsetup::setRecordClockMode(session.camera, session::selectedModelId(session.model), SET_CLOCK_OFF);
    EXPECT_EQ(session.camera.data68.byClockZone, 0xD2);
    EXPECT_EQ(camsetup::recordClockMode(session.camera, session::selectedModelId(session.model)), SET_CLOCK_OFF);
    EXPECT_EQ(camsetup::formFromRecord(session.camera, session::selectedModelId(session.model)).setClock, SET_CLOCK_OFF);

    // Off leaves all six clock texts empty. Input fills them from the given clock, with month to
    // second padded to two digits.
    EXPECT_EQ(camsetup::openingClockTexts(SET_CLOCK_OFF, {2024, 1, 2, 3, 4, 5}), (std::array<std::string, 6>{}));
    EXPECT_EQ(camsetup::openingClockTexts(SET_CLOCK_INPUT, {2024, 1, 2, 3, 4, 5}),
              (std::array<std::string, 6>{"2024", "01", "02", "03", "04", "05"}));
}

TEST(CamClock, TheZoneFollowsTheClocksChangingWhileThePageIsOpen)
{
    // The zone list position (the zone index on these models) across two readings of the clock.
    const std::uint16_t m1 = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + catalogue::findOfferedModel("QOR-M1"));
    const LocalClock gmt{2026, 3, 29, 0, 59, 59, 0}, bst{2026, 3, 29, 2, 0, 0, 3600};
    const LocalClock nzdt{2026, 4, 5, 2, 59, 59, 13 * 3600}, nzst{2026, 4, 5, 2, 0, 0, 12 * 3600};
    // zoneAfterReading moves the list only when it showed the PC's zone at the earlier reading and
    // the PC's offset has changed since; a zone chosen otherwise stays. The index is 12 plus the
    // offset hours, so UTC+01 is 13. Auckland's +13 is past the list and folds to 1 (25 - 24), and
    // +12 is 24.
    const struct {
        const char* what;
        LocalClock before, now;
        int shown, expected;
    } cases[] = {
        {"summer time starts, the list showed the PC's zone", gmt, bst, 12, 13},
        {"summer time ends", bst, gmt, 13, 12},
        {"a zone the card or the user chose stays", gmt, bst, 20, 20},
        {"no change of the clocks: the list stays", gmt, gmt, 20, 20},
        {"no change, the PC's zone", gmt, {2026, 3, 29, 0, 59, 59, 0}, 12, 12},
        {"Auckland, +13 folded as ever, then +12", nzdt, nzst, 1, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(camsetup::zoneAfterReading(m1, c.shown, c.before, c.now), c.expected) << c.what;
}

TEST(CamClock, DefaultKeepsATypedClockAndOtherwiseTakesThePcTime)
{
    const std::array<std::string, 6> typed{"2030", "12", "31", "23", "59", "58"};
    const std::array<std::string, 6> pc{"2024", "01", "02", "03", "04", "05"};
    const LocalClock now{2024, 1, 2, 3, 4, 5};
    // The typed texts are kept only for Input. Auto and Off format the PC time, so Off with empty
    // texts still yields a full clock.
    EXPECT_EQ(camsetup::defaultClockTexts(SET_CLOCK_INPUT, typed, now), typed);
    EXPECT_EQ(camsetup::defaultClockTexts(SET_CLOCK_AUTO, pc, now), pc);
    EXPECT_EQ(camsetup::defaultClockTexts(SET_CLOCK_OFF, {}, now), pc);
}

// ---- Enabling rules ---------------------------------------------------------------------------

TEST(CamEnabling, RulesPerModelGroup)
{
    CamSetupForm form;
    // Set Clock Input, timer 1 and serial on, and timer 2 and lapse at position 0. The results
    // show which controls follow form values and which follow the model alone.
    form.setClock = SET_CLOCK_INPUT;
    form.timer1Mode = 1;
    form.timer2Mode = 0;
    form.serialMode = 1;
    form.lapseMode = 0;

    const CamSetupEnabling m1 = camsetup::enabling(512, form);
    EXPECT_TRUE(m1.clockEdits.enabled);
    EXPECT_TRUE(m1.timer1Lists.enabled);
    EXPECT_FALSE(m1.timer2Lists.enabled);
    EXPECT_TRUE(m1.serialLists.enabled);
    EXPECT_TRUE(m1.lapseLists.enabled);  // position 0 is "On" here
    EXPECT_TRUE(m1.tvSystem.enabled);
    EXPECT_TRUE(m1.beepSound.enabled);
    EXPECT_FALSE(m1.sidePir.enabled);

    const CamSetupEnabling m2 = camsetup::enabling(513, form);
    EXPECT_FALSE(m2.lapseLists.enabled);  // position 0 is "Off" on QOR-M2
    EXPECT_FALSE(m2.dateFormat.enabled);
    EXPECT_TRUE(m2.dateFormat.shown);
    EXPECT_FALSE(m2.beepSound.enabled);
    EXPECT_FALSE(m2.tvSystem.enabled);
    EXPECT_TRUE(m2.extra2.enabled);

    const CamSetupEnabling m5 = camsetup::enabling(517, form);
    EXPECT_TRUE(m5.extra2.shown);
    EXPECT_TRUE(m5.extra2.enabled);
    EXPECT_FALSE(m5.tvSystem.enabled);
    EXPECT_TRUE(m5.language.shown);

    // QOR-600-4G and QOR-700-WIFI.
    for (std::uint16_t model : {519, 522}) {
        const CamSetupEnabling e = camsetup::enabling(model, form);
        // No beep, language or TV system setting: list and label hidden together.
        EXPECT_FALSE(e.beepSound.shown) << model;
        EXPECT_FALSE(e.beepSoundLabel.shown) << model;
        EXPECT_FALSE(e.language.shown) << model;
        EXPECT_FALSE(e.languageLabel.shown) << model;
        EXPECT_FALSE(e.tvSystemLabel.shown) << model;
        EXPECT_FALSE(e.extra2.enabled) << model;
        EXPECT_FALSE(e.tvSystem.enabled) << model;
        EXPECT_TRUE(e.dateFormat.enabled) << model;
    }

    // A group-A model with Auto clock: the clock edits grey out, and coordinates and the TV system
    // are hidden.
    form.setClock = SET_CLOCK_AUTO;
    const CamSetupEnabling a = camsetup::enabling(256, form);
    EXPECT_FALSE(a.clockEdits.enabled);
    EXPECT_FALSE(a.coordinates.shown);
    EXPECT_FALSE(a.tvSystem.shown);
    EXPECT_TRUE(a.dateFormat.enabled);
    EXPECT_TRUE(a.beepSound.enabled);
    EXPECT_FALSE(a.sidePir.enabled);
}

// No label without its list, no greyed label beside an enabled list, nor the reverse; a list
// with no entries for the model is hidden with its label.
TEST(CamEnabling, ALabelLooksAsItsListDoes)
{
    // A default form is used, as the label rule must hold for every model whatever the form
    // values.
    CamSetupForm form;
    for (std::uint16_t model : {256, 512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522}) {
        const CamSetupEnabling e = camsetup::enabling(model, form);
        // Pointers to members pair each label with its list, so one loop compares shown and
        // enabled for all seven pairs.
        const std::pair<CamControlState CamSetupEnabling::*, CamControlState CamSetupEnabling::*> pairs[] = {
            {&CamSetupEnabling::sidePirLabel, &CamSetupEnabling::sidePir},
            {&CamSetupEnabling::dateFormatLabel, &CamSetupEnabling::dateFormat},
            {&CamSetupEnabling::beepSoundLabel, &CamSetupEnabling::beepSound},
            {&CamSetupEnabling::languageLabel, &CamSetupEnabling::language},
            {&CamSetupEnabling::tvSystemLabel, &CamSetupEnabling::tvSystem},
            {&CamSetupEnabling::extra1Label, &CamSetupEnabling::extra1},
            {&CamSetupEnabling::extra2Label, &CamSetupEnabling::extra2},
        };
        for (const auto& [label, list] : pairs) {
            EXPECT_EQ((e.*label).shown, (e.*list).shown) << model;
            EXPECT_EQ((e.*label).enabled, (e.*list).enabled) << model;
        }
        // The TV system list is shown exactly when the model's TvSystem option list has entries.
        EXPECT_EQ(e.tvSystem.shown, !camsetup::optionList(CamSetting::TvSystem, model).empty()) << model;
    }
}

}  // namespace
