/*
 * Checks the menu record of a camera session: the defaults each model and layout gets, how
 * writeMenuFile and readMenuFile store and load it through a scrambled file, and how the time-zone
 * index is taken from the PC's clock. Most tests set session.camera.layout first, since
 * menuRecord, menuRecordSize and both file calls act on the record of that layout. Expected bytes
 * are built as whole records with activeBytes and expectBytes, so any stray byte fails. On load,
 * byte 13 of the 68-byte layout is split: its zone bits go to camera.timeZone and only the mode
 * bits stay in the record. Tests that change the time zone set it back to UTC0 before returning.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "catalogue/cam_model.h"
#include "setfile/menu_file.h"
#include "test_support.h"

using testsupport::CoreTest;

namespace {

// Selects an offered model by name and makes its layout the active one.
void selectModel(Session& session, const char* name)
{
    // findOfferedModel gives a negative position for a name not on offer; the ASSERT then returns
    // from this helper only, so the caller checks the resulting layout itself.
    const int pos = catalogue::findOfferedModel(name);
    ASSERT_GE(pos, 0) << name;
    session::selectModel(session.model, pos);
    // The layout follows from the selected model, so it is set here once rather than by each test.
    session.camera.layout = session::menuLayout(session.model);
}

// Copies the active layout's record out of the session so it can be compared whole with EXPECT_EQ;
// the length comes from menuRecordSize, so records of different layouts give vectors of different
// sizes.
std::vector<std::uint8_t> activeBytes(const CameraSession& camera)
{
    const std::uint8_t* p = setfile::menuRecord(camera, camera.layout);
    return {p, p + setfile::menuRecordSize(camera.layout)};
}

// A zero record of the given size with the listed bytes set.
std::vector<std::uint8_t> expectBytes(int size, const std::map<int, std::uint8_t>& set)
{
    // Every offset in the map must be below size; unlisted bytes stay 0, so a map entry with value
    // 0 adds nothing beyond the fill.
    std::vector<std::uint8_t> v(static_cast<std::size_t>(size), 0);
    for (auto [off, val] : set)
        v[static_cast<std::size_t>(off)] = val;
    return v;
}

}  // namespace

class MenuDefaultsTest : public CoreTest {};

// Expected bytes written straight from the defaults tables of each layout and model column.
TEST_F(MenuDefaultsTest, EveryLayoutAndModelColumnByteForByte)
{
    struct Case {
        const char* model;
        int layout;
        std::map<int, std::uint8_t> bytes;
    };
    // Bytes shared by every layout-2 row below; each row adds or overrides its own offsets through
    // with.
    const std::map<int, std::uint8_t> common68 = {{5, 1}, {10, 1}, {12, 2}, {36, 1}, {40, 0x8F}, {42, 0x80}, {43, 0x80}, {50, 2}, {55, 1}};
    // Takes a copy of common68 and lays the row's bytes over it, so a row's value for an offset
    // wins over the shared one.
    auto with = [&](std::map<int, std::uint8_t> extra) {
        auto m = common68;
        for (auto [k, v] : extra) m[k] = v;
        return m;
    };
    // Zero entries such as {8, 0x00} for QOR-M1 match the zero fill and only record that the table
    // gives 0 there; QOR-M2 is the one layout-1 row and lists all its bytes without common68.
    const Case cases[] = {
        {"QOR-M1", 2, with({{0, 0}, {1, 2}, {6, 1}, {7, 9}, {8, 0x00}})},
        {"QOR-M1-WIFI", 2, with({{0, 0}, {1, 2}, {6, 1}, {7, 9}})},
        {"QOR-400", 2, with({{1, 2}, {6, 1}, {7, 9}})},
        {"QOR-400-4G", 2, with({{1, 2}, {6, 1}, {7, 9}})},
        {"QOR-500-4G", 2, with({{0, 2}, {1, 1}, {6, 0}, {7, 10}})},
        {"QOR-500-5G", 2, with({{0, 2}, {1, 1}, {6, 0}, {7, 10}})},
        {"QOR-600-4G", 2, with({{0, 0}, {1, 1}, {7, 9}})},
        {"QOR-600-5G", 2, with({{1, 1}, {7, 9}})},
        {"QOR-700-4G", 2, with({{1, 1}, {7, 9}})},
        {"QOR-700-WIFI", 2, with({{0, 1}, {1, 1}, {7, 9}, {8, 0x8A}})},
        {"QOR-M2", 1,
         {{1, 1}, {2, 1}, {4, 9}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {12, 2}, {13, 1}, {47, 1}, {50, 0x82}, {51, 0x80}, {56, 1}}},
    };
    for (const Case& c : cases) {
        selectModel(session, c.model);
        ASSERT_EQ(session.camera.layout, c.layout) << c.model;
        // Filling the record with 0x77 first makes any byte the defaults leave unwritten show up
        // as 0x77 instead of passing as 0.
        std::memset(setfile::menuRecord(session.camera, session.camera.layout), 0x77, static_cast<std::size_t>(setfile::menuRecordSize(c.layout)));
        // A zone value set before the call, which must survive it.
        session.camera.timeZone = 5;
        setfile::setMenuDefaults(session.camera, session.camera.layout, session::selectedModelId(session.model));
        EXPECT_EQ(activeBytes(session.camera), expectBytes(setfile::menuRecordSize(c.layout), c.bytes)) << c.model;
        EXPECT_EQ(session.camera.timeZone, 5) << "the defaults do not touch the time zone";
    }
}

TEST_F(MenuDefaultsTest, Layout0ForTheSeriesThatAreNotOffered)
{
    // The layout is set directly instead of through selectModel; the model id passed is the one
    // the session already has selected.
    session.camera.layout = MENU_LAYOUT_44;
    setfile::setMenuDefaults(session.camera, session.camera.layout, session::selectedModelId(session.model));
    EXPECT_EQ(activeBytes(session.camera), expectBytes(44, {{1, 2}, {5, 1}, {6, 1}, {7, 9}, {10, 1}, {12, 2}, {36, 1}, {40, 0x8F}, {42, 0x80}, {43, 0x80}}));
}

class MenuFileTest : public CoreTest {};

TEST_F(MenuFileTest, StoreStampsTheFlagWordOfEachLayout)
{
    // flagAt is the offset of a two-byte word; the file's word is read low byte first.
    struct Case { int layout; std::uint16_t before; std::uint16_t after; int flagAt; };
    const Case cases[] = {
        {MENU_LAYOUT_44, 0x1234, 0x8080, 42},
        {MENU_LAYOUT_60, 0x8081, 0x8081, 50},  // written as the record holds it
        {MENU_LAYOUT_60, 0x8082, 0x8082, 50},
        {MENU_LAYOUT_68, 0x1234, 0x8083, 42},
    };
    // For layouts 44 and 68 the store writes a fixed word whatever the record held (0x1234 becomes
    // 0x8080 and 0x8083); for layout 60 the word goes out as held, as the 0x8081 and 0x8082 rows
    // show.
    for (const Case& c : cases) {
        session.camera.layout = c.layout;
        std::uint8_t* rec = setfile::menuRecord(session.camera, session.camera.layout);
        // The rest of the record is zeroed so that only the flag word is set before the store.
        std::memset(rec, 0, static_cast<std::size_t>(setfile::menuRecordSize(c.layout)));
        std::memcpy(rec + c.flagAt, &c.before, 2);
        ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        // The file is read back unscrambled to see the exact bytes written; its size must equal
        // the record size of the layout.
        const auto plain = testsupport::unscrambled(menuPath());
        ASSERT_EQ(plain.size(), static_cast<std::size_t>(setfile::menuRecordSize(c.layout)));
        EXPECT_EQ(plain[c.flagAt] | (plain[c.flagAt + 1] << 8), c.after) << "layout " << c.layout;
    }
}

TEST_F(MenuFileTest, AFileOfAnotherLayoutIsRejectedAndTheRecordKept)
{
    // A 60-byte file of 3s: any field of the 60-byte record loaded from it reads 3, which is why
    // byCapMode can be checked without knowing its offset.
    testsupport::writeScrambled(menuPath(), std::vector<std::uint8_t>(60, 3));
    session.camera.layout = MENU_LAYOUT_68;
    // Filling with 0x44 shows that the rejected load left the record as it was rather than partly
    // overwritten.
    std::memset(&session.camera.data68, 0x44, sizeof session.camera.data68);
    EXPECT_FALSE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    EXPECT_EQ(session.camera.data68.byCapMode, 0x44);

    // The same file loads once the layout's record size matches it.
    session.camera.layout = MENU_LAYOUT_60;
    EXPECT_TRUE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    EXPECT_EQ(session.camera.data60.byCapMode, 3);
}

// Byte 13 of the 68-byte layout carries the time zone beside the Set Clock mode.
TEST_F(MenuFileTest, ClockZoneByteOnLoad)
{
    testsupport::setTimeZone("CST-8");  // the PC is at UTC+08: index 20
    // stored is byte 13 as it sits in the file; zone comes from bits 2..6 and mode from bits 0..1,
    // e.g. 0xB2 is 1011 0010, so (0xB2 >> 2) & 0x1F = 12 and 0xB2 & 3 = 2.
    struct Case { std::uint8_t stored; std::uint8_t zone; std::uint8_t mode; };
    const Case cases[] = {
        {0xD1, 20, 1},  // bit 7, zone 20, mode 1
        {0x01, 20, 1},  // no zone: the PC's zone stays
        {0x80, 0, 0},   // zone 0 (UTC-12) is taken
        {0xB2, 12, 2},
        {0x7F, 31, 3},  // bits 2..6 set without bit 7 still count; out-of-range zone left to the page
    };
    session.camera.layout = MENU_LAYOUT_68;
    for (const Case& c : cases) {
        auto plain = std::vector<std::uint8_t>(68, 0);
        plain[13] = c.stored;
        testsupport::writeScrambled(menuPath(), plain);
        // A zone no case expects, so a load that kept the old zone would show; the 0x01 row ends
        // at 20, the PC's zone, so the load takes the PC's zone when byte 13 carries none.
        session.camera.timeZone = 3;
        ASSERT_TRUE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        EXPECT_EQ(session.camera.timeZone, c.zone) << int(c.stored);
        // Only the mode bits remain in the record after the load.
        EXPECT_EQ(session.camera.data68.byClockZone, c.mode) << int(c.stored);
    }
}

TEST_F(MenuFileTest, ZoneOfUtcMinus12SurvivesStoreAndLoad)
{
    session.camera.layout = MENU_LAYOUT_68;
    session.camera.data68 = {};
    // Bit 7 marks the zone as present, so zone 0 is told apart from a byte with no zone, which
    // would give the PC's zone as in the 0x01 case above; the byte here is 0x81.
    session.camera.data68.byClockZone = 0x80 | (0 << 2) | 1;
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    // A zone the load must replace with 0.
    session.camera.timeZone = 12;
    ASSERT_TRUE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    EXPECT_EQ(session.camera.timeZone, 0);
    EXPECT_EQ(session.camera.data68.byClockZone, 1);
}

TEST_F(MenuFileTest, ReadTakesTheZoneFromThePcEvenWithoutAFile)
{
    // EST5 is UTC-05, so the expected index is 12 - 5 = 7.
    testsupport::setTimeZone("EST5");
    session.camera.timeZone = 0;
    session.camera.layout = MENU_LAYOUT_68;
    // The load fails here, yet the zone has still been taken from the PC.
    EXPECT_FALSE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
    EXPECT_EQ(session.camera.timeZone, 7);
}

TEST(TimeZoneFromPc, LocalHourAtAUtcMidnightUnderTheOffsetOfTheInstantFolded)
{
    MenuRecords records;
    // 2026-01-15 and 2026-07-15, 09:30 UTC.
    constexpr std::time_t kJanuary = 1768469400;
    [[maybe_unused]] constexpr std::time_t kJuly = 1784107800;  // zone-name rows only
    struct Case { const char* tz; std::time_t now; int index; };
    // The index is the local hour h at the UTC midnight under the instant's offset, h + 12 for
    // hours 0..12 and h - 12 for 13..23: CST-8 gives hour 8 and index 20, EST5 hour 19 and index
    // 7, IST-5:30 hour 5 and index 17. POSIX TZ strings count west as positive, so XXX12 is
    // UTC-12.
    const Case cases[] = {
        {"UTC0", kJanuary, 12}, {"CST-8", kJanuary, 20}, {"EST5", kJanuary, 7}, {"IST-5:30", kJanuary, 17},
        {"XXX12", kJanuary, 24},  // UTC-12: local hour 12 at midnight UTC, folded like UTC+12
        {"XXX-12", kJanuary, 24}, {"XXX-13", kJanuary, 1},  // +13 wraps to 13 - 24 = -11
        {"XXX11", kJanuary, 1},
#ifndef _WIN32
        // Zone names (the C library of Windows knows none: there the zone is the PC's setting): today's rules, not the zone's 1970 offset (London was UTC+01 all year
        // then, Kyiv UTC+03, Singapore UTC+07:30).
        {"Europe/London", kJanuary, 12}, {"Europe/London", kJuly, 13},
        {"Europe/Kyiv", kJanuary, 14}, {"Europe/Kyiv", kJuly, 15},
        {"Asia/Singapore", kJanuary, 20}, {"Asia/Kolkata", kJuly, 17},
        {"America/New_York", kJanuary, 7}, {"America/New_York", kJuly, 8},
        {"Australia/Sydney", kJanuary, 23}, {"Australia/Sydney", kJuly, 22},
#endif
    };
    for (const Case& c : cases) {
        testsupport::setTimeZone(c.tz);
        EXPECT_EQ(setfile::timeZoneFromPcAt(records, c.now), c.index) << c.tz << " at " << c.now;
        // The call also stores the index in records.timeZone.
        EXPECT_EQ(records.timeZone, c.index) << c.tz;
    }
    testsupport::setTimeZone("UTC0");
}

#ifndef _WIN32
TEST(TimeZoneFromPc, OnTheDaysTheClocksChangeTheZoneIsTheOneOfTheInstant)
{
    MenuRecords records;
    // The last second before each change and the first after it, and London in the afternoon
    // of the day summer time starts (its clock reads 16:00: the zone must be UTC+01). St John's
    // keeps its half hour out of the index (-03:30 gives UTC-04, -02:30 UTC-03); Auckland's
    // summer offset +13 folds to 13 - 24 like every offset beyond +12.
    struct Case { const char* tz; std::time_t now; int index; };
    // Pairs one second apart straddle each change, so the index must switch exactly at the change,
    // and both calls below must agree on every instant.
    const Case cases[] = {
        {"Europe/London", 1774745999, 12},       {"Europe/London", 1774746000, 13},
        {"Europe/London", 1774796400, 13},       {"Europe/London", 1792889999, 13},
        {"Europe/London", 1792890000, 12},       {"Europe/Kyiv", 1774745999, 14},
        {"Europe/Kyiv", 1774746000, 15},         {"Europe/Kyiv", 1792889999, 15},
        {"Europe/Kyiv", 1792890000, 14},         {"America/Los_Angeles", 1772963999, 4},
        {"America/Los_Angeles", 1772964000, 5},  {"America/Los_Angeles", 1793523599, 5},
        {"America/Los_Angeles", 1793523600, 4},  {"America/St_Johns", 1772947799, 8},
        {"America/St_Johns", 1772947800, 9},     {"America/St_Johns", 1793507399, 9},
        {"America/St_Johns", 1793507400, 8},     {"Australia/Sydney", 1775318399, 23},
        {"Australia/Sydney", 1775318400, 22},    {"Australia/Sydney", 1791043199, 22},
        {"Australia/Sydney", 1791043200, 23},    {"Pacific/Auckland", 1775311199, 1},
        {"Pacific/Auckland", 1775311200, 24},    {"Pacific/Auckland", 1790431199, 24},
        {"Pacific/Auckland", 1790431200, 1},
    };
    for (const Case& c : cases) {
        testsupport::setTimeZone(c.tz);
        // timeZoneFromClock works from the clock fields localClockAt fills in and must give the
        // same index as timeZoneFromPcAt on the instant.
        const LocalClock clock = setfile::localClockAt(c.now);
        EXPECT_EQ(setfile::timeZoneFromClock(records, clock), c.index) << c.tz << " at " << c.now;
        EXPECT_EQ(setfile::timeZoneFromPcAt(records, c.now), c.index) << c.tz << " at " << c.now;
    }
    testsupport::setTimeZone("UTC0");
}

TEST(TimeZoneFromPc, AClockGivenInLocalTimeTakesTheOffsetInForceThen)
{
    MenuRecords records;
    // A clock typed for the CLI: London before and after summer time starts, Sydney before and
    // after it ends (02:30 is read twice there; the C library settles on one of the two).
    struct Case { const char* tz; LocalClock clock; int index; };
    const Case cases[] = {
        {"Europe/London", {2026, 3, 29, 0, 59, 59}, 12},
        {"Europe/London", {2026, 3, 29, 16, 0, 0}, 13},
        {"Australia/Sydney", {2026, 4, 5, 1, 0, 0}, 23},
        {"Australia/Sydney", {2026, 4, 5, 4, 0, 0}, 22},
        {"America/St_Johns", {2026, 3, 8, 12, 0, 0}, 9},
    };
    for (const Case& c : cases) {
        testsupport::setTimeZone(c.tz);
        // withLocalOffset settles the offset in force at the typed local time without changing the
        // clock fields, which the hour check confirms.
        const LocalClock resolved = setfile::withLocalOffset(c.clock);
        EXPECT_EQ(resolved.hour, c.clock.hour) << c.tz << " the clock itself is kept";
        EXPECT_EQ(setfile::timeZoneFromClock(records, resolved), c.index) << c.tz << " " << c.clock.hour;
    }
    testsupport::setTimeZone("UTC0");
}
#endif

TEST(TimeZoneFromPc, OffsetsFoldToTheIndexOfTheirWholeHours)
{
    struct Case { int offset; int index; };
    // Offsets are seconds east of UTC; half hours go to the lower whole hour (+05:30 gives 17,
    // -03:30 gives 8, -09:30 gives 2), and offsets past +12 wrap by 24, so +13 and +14 give 1 and
    // 2, the same as -11 and -10.
    const Case cases[] = {
        {0, 12},          {3600, 13},       {-3600, 11},      {5 * 3600 + 1800, 17}, {-(3 * 3600 + 1800), 8},
        {12 * 3600, 24},  {-12 * 3600, 24}, {13 * 3600, 1},   {14 * 3600, 2},        {-11 * 3600, 1},
        {-(9 * 3600 + 1800), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setfile::timeZoneIndexOf(c.offset), c.index) << c.offset;
}

TEST_F(MenuFileTest, StoreThenLoadRoundTripsEveryLayout)
{
    for (int layout : {MENU_LAYOUT_44, MENU_LAYOUT_60, MENU_LAYOUT_68}) {
        session.camera.layout = layout;
        std::uint8_t* rec = setfile::menuRecord(session.camera, session.camera.layout);
        const int n = setfile::menuRecordSize(layout);
        // i * 7 + 1 gives a distinct nonzero-free pattern for every offset below 256, so a load
        // that shifted or skipped bytes would not match.
        for (int i = 0; i < n; ++i)
            rec[i] = static_cast<std::uint8_t>(i * 7 + 1);
        if (layout == MENU_LAYOUT_68)
            session.camera.data68.byClockZone = 0x80 | (9 << 2) | 2;
        ASSERT_TRUE(setfile::writeMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        // Copied after the store, so the comparison is against the record as it stood once
        // written.
        const std::vector<std::uint8_t> written(rec, rec + n);
        // Zeroed so that every byte compared must have come from the load.
        std::memset(rec, 0, static_cast<std::size_t>(n));
        ASSERT_TRUE(setfile::readMenuFile(session.camera, menuPath().string(), session.camera.layout).ok);
        std::vector<std::uint8_t> back(rec, rec + n);
        if (layout == MENU_LAYOUT_68) {
            EXPECT_EQ(back[13], 2);
            EXPECT_EQ(session.camera.timeZone, 9);
            // Byte 13 is split on load, so after its parts are checked it is put back to compare
            // the rest.
            back[13] = written[13];
        }
        EXPECT_EQ(back, written) << "layout " << layout;
    }
}
