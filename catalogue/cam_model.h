#pragma once
// Built-in catalogue of camera models and the process-wide model selection.

#include <cstdint>
#include <string_view>

inline constexpr int CAM_SERIES_COUNT = 3;
inline constexpr int CAM_SERIES_CAPACITY = 523;
inline constexpr int CAM_OFFERED_SERIES = 2;

enum class SetupVariant : std::uint8_t { A, B };

// Models that share option lists, labels and record layout on the camera setup page.
enum class ModelGroup : std::uint8_t { A, M1, M2, M5, M6, W, Unknown };

struct S_CAM_MODEL {
    std::string_view name;
    int picture;
    SetupVariant variant;
    std::uint8_t wirelessFunc;
};

// Selection state, global for the whole process.
extern int g_iCamSeries;
extern int g_iCamIndex;

// Name of a slot, or an empty view for an empty slot or an index out of range.
std::string_view CamModel_GetName(int series, int position);
// Number of leading filled slots of a series (the entries its model list shows).
int CamModel_GetCount(int series);
// The slot itself, or nullptr for an empty slot.
const S_CAM_MODEL* CamModel_Get(int series, int position);

void CamModel_Select(int position);
std::uint16_t CamModelId();
std::uint8_t CamWirelessFunc();  // prints "CamWirelessFunc = %d"
int CamModel_GetPicture();
SetupVariant CamModel_GetSetupVariant();
int CamModel_GetMenuLayout();

// Layout rule for any code (not only the selected one).
int CamModel_MenuLayoutOf(std::uint16_t modelId);
ModelGroup CamModel_GroupOf(std::uint16_t modelId);
ModelGroup CamModel_GetGroup();

// Finds an offered model (series 2) by its exact name; -1 when none.
int CamModel_FindOffered(std::string_view name);

// Back to the start-of-process selection (QOR-M1).
void CamModel_ResetSelection();
