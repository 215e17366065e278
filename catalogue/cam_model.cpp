/*
 * Holds the built-in camera models as three fixed tables of rows, checks every row against the
 * column rules at compile time, and indexes the tables through kCatalogue by series. A model code
 * packs series × 256 + position; findModel splits it, and every per-code query goes through
 * catalogue::model, which gives nullptr for a series or position out of range. Each query then
 * falls back to a fixed answer when there is no row: layout 0, group Unknown, no wireless, no
 * CFG.BIN, coordinates shown, "0 Hours" offered.
 */
#include "catalogue/cam_model.h"

#include <array>

namespace {

using enum ModelGroup;
// Short names that keep the rows on one line each.
constexpr SetupVariant VA = SetupVariant::A;
constexpr SetupVariant VB = SetupVariant::B;

// Columns: name, picture, setup variant, wireless capability, menu layout, group, writes CFG.BIN,
// hides the send page's coordinates, remote list with "0 Hours", 4K / 2K video.
constexpr std::array kSeries0 = {
    S_CAM_MODEL{"QOR-100A", 101, VA, 0, 0, ModelGroup::A, false, false, true, false},
    S_CAM_MODEL{"QOR-100WA", 101, VA, 0, 0, ModelGroup::A, false, false, true, false},
    S_CAM_MODEL{"QOR-100MG", 101, VA, 2, 0, ModelGroup::A, false, false, true, false},
};

constexpr std::array kSeries1 = {
    S_CAM_MODEL{"QOR-200-4G", 101, VA, 4, 0, ModelGroup::A, true, false, true, false},
    S_CAM_MODEL{"QOR-300-4G", 101, VA, 4, 0, ModelGroup::A, true, false, true, false},
    S_CAM_MODEL{"QOR-200-3G", 101, VA, 3, 0, ModelGroup::A, true, false, true, false},
    S_CAM_MODEL{"QOR-200-3G(BASIC)", 101, VA, 3, 0, ModelGroup::A, true, false, true, false},
    S_CAM_MODEL{"QOR-300-3G", 101, VA, 3, 0, ModelGroup::A, true, false, true, false},
    S_CAM_MODEL{"QOR-300-3G(BASIC)", 101, VA, 3, 0, ModelGroup::A, true, false, true, false},
};

// Series 2 is CAM_OFFERED_SERIES, the only series findOfferedModel searches.
constexpr std::array kSeries2 = {
    S_CAM_MODEL{"QOR-M1", 107, VB, 0, 2, M1, false, false, true, false},
    S_CAM_MODEL{"QOR-M2", 111, VB, 0, 1, M2, false, false, true, false},
    S_CAM_MODEL{"QOR-M1-WIFI", 107, VB, 1, 2, M1, true, false, true, false},
    S_CAM_MODEL{"QOR-400", 121, VB, 0, 2, M1, false, false, true, false},
    S_CAM_MODEL{"QOR-400-4G", 119, VB, 4, 2, M1, true, true, true, false},
    S_CAM_MODEL{"QOR-500-4G", 123, VB, 4, 2, M5, true, true, false, true},
    S_CAM_MODEL{"QOR-500-5G", 125, VB, 4, 2, M5, true, true, false, true},
    S_CAM_MODEL{"QOR-600-4G", 127, VB, 4, 2, M6, true, false, true, true},
    S_CAM_MODEL{"QOR-600-5G", 129, VB, 4, 2, M6, true, false, true, true},
    S_CAM_MODEL{"QOR-700-4G", 132, VB, 4, 2, M6, true, false, true, false},
    S_CAM_MODEL{"QOR-700-WIFI", 135, VB, 4, 2, W, true, false, true, false},
};

// The rules the columns must keep: CFG.BIN exactly for WiFi and mobile network models, variant A
// with the 44-byte layout and group A, variant B with a 60- or 68-byte layout.
template <std::size_t N>
constexpr bool rowsAreConsistent(const std::array<S_CAM_MODEL, N>& rows)
{
    for (const S_CAM_MODEL& m : rows) {
        // Only WiFi, 3G and 4G count as sending; QOR-100MG's kind 2 (CAM_WIRELESS_NO_PAGE) must
        // have hasSendFile false.
        const bool sends = m.wirelessFunc == CAM_WIRELESS_WIFI || m.wirelessFunc == CAM_WIRELESS_MOBILE_3G ||
                           m.wirelessFunc == CAM_WIRELESS_MOBILE_4G;
        if (m.hasSendFile != sends || m.wirelessFunc > CAM_WIRELESS_MOBILE_4G)
            return false;
        // Variant A, layout 0 and group A go together: a row with any one of them must have all
        // three.
        if ((m.variant == VA) != (m.menuLayout == 0) || (m.variant == VA) != (m.group == ModelGroup::A))
            return false;
        // Group M5 rows must offer no "0 Hours" and must use the 4K / 2K video list.
        if (m.menuLayout > 2 || (m.group == M5 && (m.remoteZeroHours || !m.video4K2K)))
            return false;
    }
    return true;
}
// A row that breaks a rule stops the build rather than reaching the setup page.
static_assert(rowsAreConsistent(kSeries0) && rowsAreConsistent(kSeries1) && rowsAreConsistent(kSeries2));

// Lets kCatalogue hold series of different lengths in one array.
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

// The row of a model code (series * 256 + position), or nullptr for a code of no model.
const S_CAM_MODEL* findModel(std::uint16_t modelId)
{
    // Example: code 513 gives series 2, position 1, the QOR-M2 row.
    return catalogue::model(modelId / 256, modelId % 256);
}

}  // namespace

const S_CAM_MODEL* catalogue::model(int series, int position)
{
    // Both indices are bounds-checked here, so every query built on this accepts any code.
    if (series < 0 || series >= CAM_SERIES_COUNT || position < 0 || position >= kCatalogue[series].count)
        return nullptr;
    return &kCatalogue[series].models[position];
}

std::string_view catalogue::modelName(int series, int position)
{
    const S_CAM_MODEL* m = catalogue::model(series, position);
    return m ? m->name : std::string_view{};
}

// Same splitting as findModel, giving an empty view for a code of no model.
std::string_view catalogue::modelNameOf(std::uint16_t modelId) { return catalogue::modelName(modelId / 256, modelId % 256); }

int catalogue::modelCount(int series)
{
    return (series < 0 || series >= CAM_SERIES_COUNT) ? 0 : kCatalogue[series].count;
}

int catalogue::menuLayoutOf(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    return m ? m->menuLayout : 0;
}

ModelGroup catalogue::modelGroupOf(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    return m ? m->group : ModelGroup::Unknown;
}

std::uint8_t catalogue::wirelessKindOf(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    return m ? m->wirelessFunc : CAM_WIRELESS_NONE;
}

bool catalogue::hasWireless(std::uint16_t modelId) { return catalogue::wirelessKindOf(modelId) != CAM_WIRELESS_NONE; }

bool catalogue::isWifi(std::uint16_t modelId) { return catalogue::wirelessKindOf(modelId) == CAM_WIRELESS_WIFI; }

bool catalogue::hasSendFile(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    return m && m->hasSendFile;
}

bool catalogue::hidesCoordinates(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    return m && m->hidesCoordinates;
}

bool catalogue::hasRemoteZeroHours(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    // The fallback is true here, unlike the other flags: an unknown code offers "0 Hours".
    return !m || m->remoteZeroHours;
}

bool catalogue::hasVideo4K2K(std::uint16_t modelId)
{
    const S_CAM_MODEL* m = findModel(modelId);
    return m && m->video4K2K;
}

int catalogue::findOfferedModel(std::string_view name)
{
    // Linear scan with a case-sensitive, exact comparison; the first matching position wins.
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i)
        if (catalogue::modelName(CAM_OFFERED_SERIES, i) == name)
            return i;
    return -1;
}
