#pragma once
// menu.dat: the camera settings record of the active layout, its defaults, load and store.

#include <cstdint>
#include <ctime>

#include "setfile/local_clock.h"
#include "setfile/menu_records.h"
#include "setfile/set_file.h"

inline constexpr int MENU_LAYOUT_44 = 0;
inline constexpr int MENU_LAYOUT_60 = 1;
inline constexpr int MENU_LAYOUT_68 = 2;

inline constexpr std::uint16_t MENU_FLAG_LAYOUT0 = 0x8080;
inline constexpr std::uint16_t MENU_FLAG_LAYOUT1_GENERATE = 0x8081;
inline constexpr std::uint16_t MENU_FLAG_LAYOUT1_DEFAULT = 0x8082;
inline constexpr std::uint16_t MENU_FLAG_LAYOUT2 = 0x8083;

inline constexpr std::uint8_t TIME_ZONE_UTC = 12;
inline constexpr std::uint8_t TIME_ZONE_COUNT = 25;

// The menu.dat records one run of the pages (or one command) works on: one working record per
// layout, the layout being edited, and the time-zone index 0..24 (12 = UTC+00), which lives
// outside the record while the page is open. The session's camera part is one.
struct MenuRecords {
    S_SET_MENU_DATA44 data44{};
    S_SET_MENU_DATA60 data60{};
    S_SET_MENU_DATA1 data68{};
    int layout = MENU_LAYOUT_68;
    std::uint8_t timeZone = TIME_ZONE_UTC;
};

namespace setfile {

// Record size of a layout: 44, 60 or 68 (0 for an unknown layout).
int menuRecordSize(int layout);
// Layout of a record size, or -1.
int menuLayoutOfSize(std::int64_t size);
// The record of a layout as raw bytes (an unknown layout gives the 68-byte record).
std::uint8_t* menuRecord(MenuRecords& records, int layout);
const std::uint8_t* menuRecord(const MenuRecords& records, int layout);

// menu.dat in folder.
std::string menuPathIn(std::string_view folder);

// Loads the file at path into the record of layout. The time zone is first set from the PC's
// zone at now, then from the file when it carries a zone. ok when loaded, else the reason
// (record unchanged).
SetFileLoadResult readMenuFile(MenuRecords& records, const std::string& path, int layout, const LocalClock& now);
// The same with the PC's clock read now.
SetFileLoadResult readMenuFile(MenuRecords& records, const std::string& path, int layout);
// Stamps the flag word and stores the record of layout to the file at path.
SetFileStoreResult writeMenuFile(MenuRecords& records, const std::string& path, int layout);
// The defaults of a camera model into the record of layout.
void setMenuDefaults(MenuRecords& records, int layout, std::uint16_t modelId);
// The same defaults into record (menuRecordSize(layout) bytes), leaving the session's
// records alone.
void menuDefaultsInto(int layout, std::uint16_t modelId, std::uint8_t* record);

// A UTC offset (seconds east) as a zone index: the local hour at a UTC midnight under that
// offset, folded to -11..+12 (half hours dropped), plus 12.
std::uint8_t timeZoneIndexOf(int utcOffset);
// The zone index of the offset in force at the instant the clock was read (the clock written
// beside it); also stored as the records' time zone.
std::uint8_t timeZoneFromClock(MenuRecords& records, const LocalClock& now);
// The same for the instant now and for the present moment.
std::uint8_t timeZoneFromPcAt(MenuRecords& records, std::time_t now);
std::uint8_t timeZoneFromPc(MenuRecords& records);

// Layout 2: byte 13 as stored (Set Clock mode, zone, zone-present bit) unpacked: the zone,
// when present, into the records' time zone, and the byte reduced to the Set Clock mode.
void unpackTimeZone(MenuRecords& records);

}  // namespace setfile
