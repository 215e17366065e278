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

// One record per layout, global for the whole process.
extern S_SET_MENU_DATA44 g_sMenuData44;
extern S_SET_MENU_DATA60 g_sMenuData60;
extern S_SET_MENU_DATA1 g_sMenuData1;

// The layout the camera setup page (or the CLI) works on; read by the pages and the CLI only.
extern int g_iMenuLayout;

// Time-zone index 0..24 (12 = UTC+00); lives outside the record while the page is open.
extern std::uint8_t g_byTimeZone;

// Record size of a layout: 44, 60 or 68 (0 for an unknown layout).
int MenuFile_RecordSize(int layout);
// Layout of a record size, or -1.
int MenuFile_LayoutOfSize(std::int64_t size);
// The record of a layout as raw bytes (an unknown layout gives the 68-byte record).
std::uint8_t* MenuFile_Record(int layout);

// menu.dat in folder.
std::string MenuFile_PathIn(std::string_view folder);

// Loads the file at path into the record of layout. g_byTimeZone is first set from the PC's
// zone at now, then from the file when it carries a zone. ok when loaded, else the reason
// (record unchanged).
SetFileLoadResult MenuFile_ReadPath(const std::string& path, int layout, const LocalClock& now);
// The same with the PC's clock read now.
SetFileLoadResult MenuFile_ReadPath(const std::string& path, int layout);
// Stamps the flag word and stores the record of layout to the file at path.
SetFileStoreResult MenuFile_WritePath(const std::string& path, int layout);
// The defaults of a camera model into the record of layout.
void MenuFile_SetDefaults(int layout, std::uint16_t modelId);
// The same defaults into record (MenuFile_RecordSize(layout) bytes), leaving the process's
// records alone.
void MenuFile_DefaultsInto(int layout, std::uint16_t modelId, std::uint8_t* record);

// A UTC offset (seconds east) as a zone index: the local hour at a UTC midnight under that
// offset, folded to -11..+12 (half hours dropped), plus 12.
std::uint8_t TimeZone_IndexOf(int utcOffset);
// The zone index of the offset in force at the instant the clock was read (the clock written
// beside it); also stored in g_byTimeZone.
std::uint8_t TimeZone_FromClock(const LocalClock& now);
// The same for the instant now and for the present moment.
std::uint8_t TimeZone_FromPcAt(std::time_t now);
std::uint8_t TimeZone_FromPc();

// Layout 2: byte 13 as stored (Set Clock mode, zone, zone-present bit) unpacked: the zone,
// when present, into g_byTimeZone, and the byte reduced to the Set Clock mode.
void MenuFile_UnpackTimeZone();

// Zeroes the three records, layout 2 active, zone UTC.
void MenuFile_ResetState();
