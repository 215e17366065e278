#pragma once
// Byte scrambling and the load/store procedures shared by menu.dat and CFG.BIN.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The output folder, used unchanged (no separator added or removed). Any length.
extern std::string g_szSavePath;

// The folder a fresh process starts with, before the main window sets the current directory.
std::string SetFile_InitialSavePath();

inline constexpr char SETFILE_PATH_SEPARATOR =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

inline constexpr std::string_view MENU_FILE_NAME = "menu.dat";
inline constexpr std::string_view SEND_FILE_NAME = "CFG.BIN";

void SetFile_Scramble(std::uint8_t* buffer, int length);
void SetFile_Unscramble(std::uint8_t* buffer, int length);
std::uint8_t SetFile_ScrambleByte(std::uint8_t b);
std::uint8_t SetFile_UnscrambleByte(std::uint8_t b);

// folder + one separator + name.
std::string SetFile_BuildPath(std::string_view folder, std::string_view name);

// Size in bytes, 0 when the file cannot be opened (missing and empty are alike).
std::int32_t SetFile_GetSize(const std::string& path);

// Fills record from the file at path when it holds exactly length bytes; 1 on success, 0
// otherwise with the record untouched. The bytes are unscrambled; record checks are the caller's.
int SetFile_LoadPath(const std::string& path, void* record, int length);

// Outcome of a store: whether the file was written, and if not, why and where.
struct SetFileStoreResult {
    bool ok = false;
    std::string path;
    std::string error;  // the system's error text, empty when ok
};

// Writes the scrambled record through a temporary file in the same folder, synced and then
// renamed over the old file; on any failure the old file stays byte for byte. stamp runs on
// a copy of the plain record before scrambling (flag words, marker bits).
SetFileStoreResult SetFile_StorePath(const std::string& path, const void* record, int length,
                                     const std::function<void(std::uint8_t*)>& stamp = {});
