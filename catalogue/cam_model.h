#pragma once
// Built-in catalogue of camera models and the facts each model carries.

#include <cstdint>
#include <string_view>

inline constexpr int CAM_SERIES_COUNT = 3;
inline constexpr int CAM_SERIES_CAPACITY = 523;
inline constexpr int CAM_OFFERED_SERIES = 2;

enum class SetupVariant : std::uint8_t { A, B };

// Models that share option lists, labels and record layout on the camera setup page.
enum class ModelGroup : std::uint8_t { A, M1, M2, M5, M6, W, Unknown };

// Wireless capability of a model (the value session::selectedWirelessKind reports).
inline constexpr std::uint8_t CAM_WIRELESS_NONE = 0;
inline constexpr std::uint8_t CAM_WIRELESS_WIFI = 1;
inline constexpr std::uint8_t CAM_WIRELESS_NO_PAGE = 2;  // the wireless button does nothing
inline constexpr std::uint8_t CAM_WIRELESS_MOBILE_3G = 3;
inline constexpr std::uint8_t CAM_WIRELESS_MOBILE_4G = 4;

// One catalogue row: what the program knows about a model.
struct S_CAM_MODEL {
    std::string_view name;
    int picture;
    SetupVariant variant;
    std::uint8_t wirelessFunc;  // CAM_WIRELESS_*
    std::uint8_t menuLayout;    // 0: 44-byte, 1: 60-byte, 2: 68-byte menu.dat
    ModelGroup group;
    bool hasSendFile;       // the wireless pages write CFG.BIN
    bool hidesCoordinates;  // the send settings page has no coordinate block
    bool remoteZeroHours;   // the remote-interval list offers "0 Hours"
    bool video4K2K;         // the video size list is 4K / 2K
};

namespace catalogue {

// Name of a slot, or an empty view for an empty slot or an index out of range.
std::string_view modelName(int series, int position);
// Name of a model code (series x 256 + position); empty for a code of no model.
std::string_view modelNameOf(std::uint16_t modelId);
// Number of leading filled slots of a series (the entries its model list shows).
int modelCount(int series);
// The slot itself, or nullptr for an empty slot.
const S_CAM_MODEL* model(int series, int position);

// Facts of any model code (not only the selected one). A code of no model has layout 0, group
// Unknown, no wireless capability and no CFG.BIN, shows coordinates and "0 Hours".
int menuLayoutOf(std::uint16_t modelId);
ModelGroup modelGroupOf(std::uint16_t modelId);
std::uint8_t wirelessKindOf(std::uint16_t modelId);  // CAM_WIRELESS_*, prints nothing
bool hasWireless(std::uint16_t modelId);              // the wireless button is enabled
bool isWifi(std::uint16_t modelId);
bool hasSendFile(std::uint16_t modelId);  // WiFi or mobile network: writes CFG.BIN
bool hidesCoordinates(std::uint16_t modelId);
bool hasRemoteZeroHours(std::uint16_t modelId);
bool hasVideo4K2K(std::uint16_t modelId);

// Finds an offered model (series 2) by its exact name; -1 when none.
int findOfferedModel(std::string_view name);

}  // namespace catalogue
