#include "catalogue/cam_model.h"

#include <array>
#include <cstdio>

#include "base/diag.h"

namespace {

constexpr std::array kSeries0 = {
    S_CAM_MODEL{"QOR-100A", 101, SetupVariant::A, 0},
    S_CAM_MODEL{"QOR-100WA", 101, SetupVariant::A, 0},
    S_CAM_MODEL{"QOR-100MG", 101, SetupVariant::A, 2},
};

constexpr std::array kSeries1 = {
    S_CAM_MODEL{"QOR-200-4G", 101, SetupVariant::A, 4},
    S_CAM_MODEL{"QOR-300-4G", 101, SetupVariant::A, 4},
    S_CAM_MODEL{"QOR-200-3G", 101, SetupVariant::A, 3},
    S_CAM_MODEL{"QOR-200-3G(BASIC)", 101, SetupVariant::A, 3},
    S_CAM_MODEL{"QOR-300-3G", 101, SetupVariant::A, 3},
    S_CAM_MODEL{"QOR-300-3G(BASIC)", 101, SetupVariant::A, 3},
};

constexpr std::array kSeries2 = {
    S_CAM_MODEL{"QOR-M1", 107, SetupVariant::B, 0},
    S_CAM_MODEL{"QOR-M2", 111, SetupVariant::B, 0},
    S_CAM_MODEL{"QOR-M1-WIFI", 107, SetupVariant::B, 1},
    S_CAM_MODEL{"QOR-400", 121, SetupVariant::B, 0},
    S_CAM_MODEL{"QOR-400-4G", 119, SetupVariant::B, 4},
    S_CAM_MODEL{"QOR-500-4G", 123, SetupVariant::B, 4},
    S_CAM_MODEL{"QOR-500-5G", 125, SetupVariant::B, 4},
    S_CAM_MODEL{"QOR-600-4G", 127, SetupVariant::B, 4},
    S_CAM_MODEL{"QOR-600-5G", 129, SetupVariant::B, 4},
    S_CAM_MODEL{"QOR-700-4G", 132, SetupVariant::B, 4},
    S_CAM_MODEL{"QOR-700-WIFI", 135, SetupVariant::B, 4},
};

struct SeriesView {
    const S_CAM_MODEL* models;
    int count;
};

constexpr std::array<SeriesView, CAM_SERIES_COUNT> kCatalogue = {{
    {kSeries0.data(), static_cast<int>(kSeries0.size())},
    {kSeries1.data(), static_cast<int>(kSeries1.size())},
    {kSeries2.data(), static_cast<int>(kSeries2.size())},
}};

static_assert(kSeries2.size() <= CAM_SERIES_CAPACITY);

const S_CAM_MODEL& selected()
{
    const S_CAM_MODEL* m = CamModel_Get(g_iCamSeries, g_iCamIndex);
    return m ? *m : kSeries2[0];
}

}  // namespace

int g_iCamSeries = CAM_OFFERED_SERIES;
int g_iCamIndex = 0;

const S_CAM_MODEL* CamModel_Get(int series, int position)
{
    if (series < 0 || series >= CAM_SERIES_COUNT || position < 0 || position >= kCatalogue[series].count)
        return nullptr;
    return &kCatalogue[series].models[position];
}

std::string_view CamModel_GetName(int series, int position)
{
    const S_CAM_MODEL* m = CamModel_Get(series, position);
    return m ? m->name : std::string_view{};
}

int CamModel_GetCount(int series)
{
    return (series < 0 || series >= CAM_SERIES_COUNT) ? 0 : kCatalogue[series].count;
}

void CamModel_Select(int position)
{
    if (CamModel_Get(g_iCamSeries, position))
        g_iCamIndex = position;
}

std::uint16_t CamModelId()
{
    return static_cast<std::uint16_t>(g_iCamSeries * 256 + g_iCamIndex);
}

std::uint8_t CamWirelessFunc()
{
    const std::uint8_t f = selected().wirelessFunc;
    Diag_Printf("CamWirelessFunc = %d\n", f);
    return f;
}

int CamModel_GetPicture() { return selected().picture; }

SetupVariant CamModel_GetSetupVariant() { return selected().variant; }

int CamModel_MenuLayoutOf(std::uint16_t modelId)
{
    if (modelId >= 515 && modelId <= 522)
        return 2;
    const S_CAM_MODEL* m = CamModel_Get(modelId / 256, modelId % 256);
    if (m && m->variant == SetupVariant::B)
        return (modelId == 512 || modelId == 514) ? 2 : 1;
    return 0;
}

int CamModel_GetMenuLayout() { return CamModel_MenuLayoutOf(CamModelId()); }

ModelGroup CamModel_GroupOf(std::uint16_t modelId)
{
    switch (modelId) {
    case 0: case 1: case 2:
    case 256: case 257: case 258: case 259: case 260: case 261:
        return ModelGroup::A;
    case 512: case 514: case 515: case 516:
        return ModelGroup::M1;
    case 513:
        return ModelGroup::M2;
    case 517: case 518:
        return ModelGroup::M5;
    case 519: case 520: case 521:
        return ModelGroup::M6;
    case 522:
        return ModelGroup::W;
    default:
        return ModelGroup::Unknown;
    }
}

ModelGroup CamModel_GetGroup() { return CamModel_GroupOf(CamModelId()); }

int CamModel_FindOffered(std::string_view name)
{
    for (int i = 0; i < CamModel_GetCount(CAM_OFFERED_SERIES); ++i)
        if (CamModel_GetName(CAM_OFFERED_SERIES, i) == name)
            return i;
    return -1;
}

void CamModel_ResetSelection()
{
    g_iCamSeries = CAM_OFFERED_SERIES;
    g_iCamIndex = 0;
}
