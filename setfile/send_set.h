#pragma once
// CFG.BIN: the send settings record, its default, load (with checks) and store.

#include <array>
#include <cstdint>

#include "setfile/send_record.h"
#include "setfile/set_file.h"

inline constexpr std::uint8_t SEND_BY_OFF = 0;
inline constexpr std::uint8_t SEND_BY_MMS = 1;
inline constexpr std::uint8_t SEND_BY_EMAIL = 2;
inline constexpr std::uint8_t SEND_BY_FTP = 3;
inline constexpr std::uint8_t SEND_BY_CLOUD = 4;
// Marker bit of byte 0 in every file this program writes; always clear in memory.
inline constexpr std::uint8_t IF_SEND_BY_APP_SET_FLG = 0x80;

inline constexpr std::uint16_t STRUCT_FLAG_WIFI = 0x2000;
inline constexpr std::uint16_t STRUCT_FLAG_MOBILE = 0x0016;
inline constexpr std::uint8_t REMOTE_INTERVAL_OFF = 25;
inline constexpr std::uint8_t OPERATOR_COUNTRY_OTHERS = 43;

// A time stamp of CFG.BIN: year .. second, encoded as sTime.
using SendGenTime = std::array<std::uint8_t, 6>;

namespace setfile {

// The flag word a model's CFG.BIN carries: WiFi models 0x2000, every other model 0x0016.
std::uint16_t expectedStructFlag(std::uint16_t modelId);

// CFG.BIN in folder.
std::string sendPathIn(std::string_view folder);

// Loads the file at path into record with the flag check (expectedFlag) and the corrections.
// ok when loaded (and with verify, when the file's time stamp equals *verify, the stamp of the
// last generation); else the load's reason, empty when the file was read but its flag or time
// stamp differs.
SetFileLoadResult loadSendFile(S_SEND_SET& record, const std::string& path, const SendGenTime* verify,
                               std::uint16_t expectedFlag);
// Stores record to the file at path with the marker bit set in the file.
SetFileStoreResult storeSendFile(const S_SEND_SET& record, const std::string& path);

// The default record of a model, into record.
void setSendDefaults(S_SEND_SET& record, std::uint16_t modelId);

}  // namespace setfile
