/*
 * Reads, writes and fills with defaults the camera's menu settings file, held in one of three
 * record layouts that are chosen by number and recognised by size. MenuRecords keeps a record for
 * each layout side by side with a time-zone index. menuRecord picks the bytes for a layout, and
 * reading, writing and the defaults all go through it together with menuRecordSize. Reading first
 * sets the zone from the PC's UTC offset, then loads the record and, for the 68 layout, takes any
 * zone packed into its clock-zone byte. Writing stamps the layout's flag word before storing the
 * bytes.
 */
#include "setfile/menu_file.h"

#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "setfile/local_clock.h"

// Each layout is known by the size of its record; an unknown layout gives 0.
int setfile::menuRecordSize(int layout)
{
    switch (layout) {
    case MENU_LAYOUT_44: return sizeof(S_SET_MENU_DATA44);
    case MENU_LAYOUT_60: return sizeof(S_SET_MENU_DATA60);
    case MENU_LAYOUT_68: return sizeof(S_SET_MENU_DATA1);
    default: return 0;
    }
}

// Tells a file's layout from its length: a size that matches none of the three records gives -1.
// If two sizes were equal, the first layout in the list would win.
int setfile::menuLayoutOfSize(std::int64_t size)
{
    for (int layout : {MENU_LAYOUT_44, MENU_LAYOUT_60, MENU_LAYOUT_68})
        if (size == setfile::menuRecordSize(layout))
            return layout;
    return -1;
}

// Any layout other than the 44 and 60 ones selects data68, the same record that the default cases
// of writeMenuFile and menuDefaultsInto use.
std::uint8_t* setfile::menuRecord(MenuRecords& records, int layout)
{
    switch (layout) {
    case MENU_LAYOUT_44: return reinterpret_cast<std::uint8_t*>(&records.data44);
    case MENU_LAYOUT_60: return reinterpret_cast<std::uint8_t*>(&records.data60);
    default: return reinterpret_cast<std::uint8_t*>(&records.data68);
    }
}

const std::uint8_t* setfile::menuRecord(const MenuRecords& records, int layout)
{
    // The const overload reuses the non-const one only to pick the same member; nothing is written
    // through the cast.
    return setfile::menuRecord(const_cast<MenuRecords&>(records), layout);
}

std::uint8_t setfile::timeZoneIndexOf(int utcOffset)
{
    // The local hour at a UTC midnight: the offset modulo one day, in whole hours.
    constexpr int kDay = 24 * 60 * 60;
    // Adding a day before the second modulo keeps negative offsets positive. For -18000 (UTC-5):
    // (-18000 % 86400 + 86400) % 86400 = 68400, which is hour 19, then 19 - 24 = -5, giving index
    // 7. For +19800 (UTC+5:30) the hour is 5 and the index 17, because half hours are dropped.
    int h = ((utcOffset % kDay) + kDay) % kDay / 3600;
    if (h > 12)
        h -= 24;
    // An offset of exactly +12 hours stays at 12, giving index 24; the clamps keep the index
    // within 0 to 24.
    int index = h + 12;
    if (index < 0) index = 0;
    if (index > 24) index = 24;
    return static_cast<std::uint8_t>(index);
}

std::uint8_t setfile::timeZoneFromClock(MenuRecords& records, const LocalClock& now)
{
    // The offset of the instant the clock was read, not of the start of its day: on the day
    // the clocks change, the zone and the clock written beside it agree.
    records.timeZone = setfile::timeZoneIndexOf(now.utcOffset);
    return records.timeZone;
}

std::uint8_t setfile::timeZoneFromPcAt(MenuRecords& records, std::time_t now)
{
    return setfile::timeZoneFromClock(records, setfile::localClockAt(now));
}

std::uint8_t setfile::timeZoneFromPc(MenuRecords& records) { return setfile::timeZoneFromClock(records, setfile::localClockNow()); }

void setfile::unpackTimeZone(MenuRecords& records)
{
    // In the 68 layout this byte packs the zone index in bits 2 to 6 above a two-bit value in bits
    // 0 and 1: 0x1D gives zone 7 and leaves 1.
    const std::uint8_t c = records.data68.byClockZone;
    // When no bit above the low two is set, the zone already in records.timeZone is kept; readInto
    // sets it from the PC's clock before loading.
    if (c & 0xFC)
        records.timeZone = static_cast<std::uint8_t>((c >> 2) & 0x1F);
    // Only the low two bits stay in byClockZone, so after unpacking the record holds that value
    // alone.
    records.data68.byClockZone = static_cast<std::uint8_t>(c & 3);
}

namespace {

void printLoaded(const MenuRecords& records, int layout)
{
    switch (layout) {
    case MENU_LAYOUT_44: {
        const auto& r = records.data44;
        base::diagFile("CapMode = %d\n", r.byCapMode);
        base::diagFile("ImgSize = %d\n", r.byImgSize);
        base::diagFile("Flag = 0x%04X\n", r.uwFlag);
        break;
    }
    case MENU_LAYOUT_60: {
        const auto& r = records.data60;
        base::diagFile("CapMode = %d\n", r.byCapMode);
        base::diagFile("ImgSize = %d\n", r.byImgSize);
        base::diagFile("PirInterval = %d\n", r.byPirInterval);
        base::diagFile("Flag = 0x%04X\n", r.uwFlag);
        base::diagFile("[读menu.dat保存的时间]Y:%d,M:%d,D:%d, h:%d, m:%d, s:%d\n", r.uwYear, r.byMonth, r.byDay,
                    r.byHour, r.byMinute, r.bySecond);
        base::diagFile("byPirInterval = 0x%04X\n", r.byPirInterval);
        break;
    }
    default: {
        const auto& r = records.data68;
        base::diagFile("* CapMode = %d\n", r.byCapMode);
        base::diagFile("* ImgSize = %d\n", r.byImgSize);
        base::diagFile("* Flag1 = 0x%04X\n", r.uwFlag1);
        base::diagFile("* VideoSound = %d\n", r.byVideoSound);
        base::diagFile("* Reset = %d\n", r.byReset);
        break;
    }
    }
}

SetFileLoadResult readInto(MenuRecords& records, const std::string& path, int layout, const LocalClock& now)
{
    const int length = setfile::menuRecordSize(layout);
    // The zone is set before the file is read, so it stands when loading fails or when a 68-layout
    // file holds no zone of its own.
    setfile::timeZoneFromClock(records, now);
    base::diagFile("___sizeof menu data:%d___\n", length);
    base::diagFile("___sizeof S_SET_MENU_DATA1:%d___\n", static_cast<int>(sizeof(S_SET_MENU_DATA1)));
    const SetFileLoadResult loaded = setfile::loadRecord(path, setfile::menuRecord(records, layout), length);
    if (!loaded.ok)
        return loaded;
    // Only the 68 layout carries a packed zone; the other records are left as loaded.
    if (layout == MENU_LAYOUT_68)
        setfile::unpackTimeZone(records);
    printLoaded(records, layout);
    return loaded;
}

}  // namespace

std::string setfile::menuPathIn(std::string_view folder) { return setfile::buildPath(folder, MENU_FILE_NAME); }

SetFileLoadResult setfile::readMenuFile(MenuRecords& records, const std::string& path, int layout, const LocalClock& now)
{
    return readInto(records, path, layout, now);
}

SetFileLoadResult setfile::readMenuFile(MenuRecords& records, const std::string& path, int layout)
{
    return readInto(records, path, layout, setfile::localClockNow());
}

SetFileStoreResult setfile::writeMenuFile(MenuRecords& records, const std::string& path, int layout)
{
    // Writing stamps the flag word: the 44 layout gets MENU_FLAG_LAYOUT0 and the 68 layout
    // MENU_FLAG_LAYOUT2, while the 60 record keeps whatever flag it already holds.
    switch (layout) {
    case MENU_LAYOUT_44:
        records.data44.uwFlag = MENU_FLAG_LAYOUT0;
        base::diagFile("[W]Flag = 0x%04X\n", records.data44.uwFlag);
        break;
    case MENU_LAYOUT_60:
        base::diagFile("[W]Flag = 0x%04X\n", records.data60.uwFlag);
        break;
    default:
        records.data68.uwFlag1 = MENU_FLAG_LAYOUT2;
        base::diagFile("[W]Flag1 = 0x%04X\n", records.data68.uwFlag1);
        break;
    }
    // The length comes from menuRecordSize, the same length readMenuFile loads for that layout.
    return setfile::storePath(path, setfile::menuRecord(records, layout), setfile::menuRecordSize(layout));
}

namespace {

S_SET_MENU_DATA44 defaults44()
{
    S_SET_MENU_DATA44 r{};
    r.byImgSize = 2;
    r.bySenseLevel = 1;
    r.bySidePir = 1;
    r.byVideoLen = 9;
    r.byBeepSound = 1;
    r.byLanguage = 2;
    r.byTimeLapseMode = 1;
    r.byFixed40 = 0x8F;
    r.uwFlag = MENU_FLAG_LAYOUT0;
    return r;
}

S_SET_MENU_DATA60 defaults60()
{
    S_SET_MENU_DATA60 r{};
    r.byImgSize = 1;
    r.byVideoSize = 1;
    r.byVideoLen = 9;
    r.bySenseLevel = 1;
    r.byTimeStamp = 1;
    r.bySidePir = 1;
    r.byTvSystem = 1;
    r.byDateFormat = 2;
    r.byBeepSound = 1;
    r.byVideoSound = 1;
    r.uwFlag = MENU_FLAG_LAYOUT1_DEFAULT;
    r.byLatDir = 1;
    return r;
}

// Only the 68 layout's defaults depend on the model; the 44 and 60 defaults are fixed.
S_SET_MENU_DATA1 defaults68(std::uint16_t modelId)
{
    S_SET_MENU_DATA1 r{};
    const ModelGroup g = catalogue::modelGroupOf(modelId);
    // Columns M1 / M5 / M6 / W of the defaults table.
    struct Column { std::uint8_t capMode, imgSize, sidePir, videoLen, pirInterval; };
    // M1, and any group not named below, uses the first column; only the W column sets a non-zero
    // PIR interval.
    Column c{0, 2, 1, 9, 0x00};
    if (g == ModelGroup::M5) c = {2, 1, 0, 10, 0x00};
    else if (g == ModelGroup::M6) c = {0, 1, 0, 9, 0x00};
    else if (g == ModelGroup::W) c = {1, 1, 0, 9, 0x8A};
    r.byCapMode = c.capMode;
    r.byImgSize = c.imgSize;
    r.bySenseLevel = 1;
    r.bySidePir = c.sidePir;
    r.byVideoLen = c.videoLen;
    r.byPirInterval = c.pirInterval;
    r.byBeepSound = 1;
    r.byLanguage = 2;
    r.byTimeLapseMode = 1;
    r.byFixed40 = 0x8F;
    r.uwFlag1 = MENU_FLAG_LAYOUT0;
    r.byExposure = 2;
    r.byLatDir = 1;
    return r;
}

}  // namespace

void setfile::setMenuDefaults(MenuRecords& records, int layout, std::uint16_t modelId)
{
    setfile::menuDefaultsInto(layout, modelId, setfile::menuRecord(records, layout));
}

// Copies a whole default record over the caller's bytes, which must hold at least that layout's
// record size. Any layout value other than 44 or 60 writes a full data68 record.
void setfile::menuDefaultsInto(int layout, std::uint16_t modelId, std::uint8_t* record)
{
    switch (layout) {
    case MENU_LAYOUT_44: {
        const S_SET_MENU_DATA44 r = defaults44();
        std::memcpy(record, &r, sizeof r);
        break;
    }
    case MENU_LAYOUT_60: {
        const S_SET_MENU_DATA60 r = defaults60();
        std::memcpy(record, &r, sizeof r);
        break;
    }
    default: {
        const S_SET_MENU_DATA1 r = defaults68(modelId);
        std::memcpy(record, &r, sizeof r);
        break;
    }
    }
}
