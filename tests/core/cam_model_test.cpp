// The facts each catalogue row carries, for every model code, against the rules the pages,
// the files and the CLI were written for.

#include <gtest/gtest.h>

#include "catalogue/cam_model.h"
#include "session/model_choice.h"

namespace {

struct ModelFacts {
    std::uint16_t code;
    int layout;
    ModelGroup group;
    std::uint8_t kind;
    bool sendFile, hidesCoordinates, zeroHours, video4K2K;
};

using enum ModelGroup;

constexpr ModelFacts kFacts[] = {
    {0, 0, A, 0, false, false, true, false},       // QOR-100A
    {2, 0, A, 2, false, false, true, false},       // QOR-100MG: a wireless button without a page
    {256, 0, A, 4, true, false, true, false},      // QOR-200-4G
    {258, 0, A, 3, true, false, true, false},      // QOR-200-3G
    {512, 2, M1, 0, false, false, true, false},    // QOR-M1
    {513, 1, M2, 0, false, false, true, false},    // QOR-M2
    {514, 2, M1, 1, true, false, true, false},     // QOR-M1-WIFI
    {515, 2, M1, 0, false, false, true, false},    // QOR-400
    {516, 2, M1, 4, true, true, true, false},      // QOR-400-4G
    {517, 2, M5, 4, true, true, false, true},      // QOR-500-4G
    {518, 2, M5, 4, true, true, false, true},      // QOR-500-5G
    {519, 2, M6, 4, true, false, true, true},      // QOR-600-4G
    {520, 2, M6, 4, true, false, true, true},      // QOR-600-5G
    {521, 2, M6, 4, true, false, true, false},     // QOR-700-4G
    {522, 2, W, 4, true, false, true, false},      // QOR-700-WIFI (a mobile-network record)
    {523, 0, Unknown, 0, false, false, true, false},  // past the offered series
    {3, 0, Unknown, 0, false, false, true, false},
};

TEST(CamModelFacts, EachCodeAnswersItsRow)
{
    for (const ModelFacts& f : kFacts) {
        EXPECT_EQ(catalogue::menuLayoutOf(f.code), f.layout) << f.code;
        EXPECT_EQ(catalogue::modelGroupOf(f.code), f.group) << f.code;
        EXPECT_EQ(catalogue::wirelessKindOf(f.code), f.kind) << f.code;
        EXPECT_EQ(catalogue::hasWireless(f.code), f.kind != CAM_WIRELESS_NONE) << f.code;
        EXPECT_EQ(catalogue::isWifi(f.code), f.kind == CAM_WIRELESS_WIFI) << f.code;
        EXPECT_EQ(catalogue::hasSendFile(f.code), f.sendFile) << f.code;
        EXPECT_EQ(catalogue::hidesCoordinates(f.code), f.hidesCoordinates) << f.code;
        EXPECT_EQ(catalogue::hasRemoteZeroHours(f.code), f.zeroHours) << f.code;
        EXPECT_EQ(catalogue::hasVideo4K2K(f.code), f.video4K2K) << f.code;
    }
}

TEST(CamModelFacts, SelectedModelAgreesWithItsCode)
{
    ModelChoice model;
    for (int pos = 0; pos < catalogue::modelCount(CAM_OFFERED_SERIES); ++pos) {
        session::selectModel(model, pos);
        EXPECT_EQ(session::selectedWirelessKind(model), catalogue::wirelessKindOf(session::selectedModelId(model))) << pos;
        EXPECT_EQ(session::menuLayout(model), catalogue::menuLayoutOf(session::selectedModelId(model))) << pos;
    }
}

}  // namespace
