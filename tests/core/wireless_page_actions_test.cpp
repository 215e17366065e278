// The wireless parameter page's actions without widgets: what each user event does to the
// record and the page state, and which fields the page empties and shows again.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/cam_model.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_actions.h"
#include "wireless/wireless_page_state.h"
#include "wireless/wireless_page_typed.h"

using testsupport::CoreTest;

namespace {

constexpr int kMobileModel = 4;  // QOR-400-4G
constexpr int kWifiModel = 2;    // QOR-M1-WIFI
constexpr S_WIRELESS_PAGE_CONTEXT kMobile{false, 0};
constexpr S_WIRELESS_PAGE_CONTEXT kWifi{true, 0};

constexpr unsigned kNet = WIRELESS_GROUP_NETWORK;
constexpr unsigned kMms = WIRELESS_GROUP_MMS;
constexpr unsigned kSender = WIRELESS_GROUP_SENDER;
constexpr unsigned kFtp = WIRELESS_GROUP_FTP;
constexpr unsigned kCloud = WIRELESS_GROUP_CLOUD;
constexpr unsigned kFtpDir = WIRELESS_GROUP_FTP_DIR;

std::string netApn() { return RecordText_Get(g_sSendSet.sSmtpSet.szWLNetApN); }
std::string mmsUrl() { return RecordText_Get(g_sSendSet.sMmsSet.szUrl); }

// The page opened on the default record (no CFG.BIN): Email, China / China Unicom, remote
// control off, the cloud labelling.
class WirelessPageActionsTest : public CoreTest {
protected:
    void open(int model = kMobileModel)
    {
        CamModel_Select(model);
        WirelessPage_PrepareRecord(session.folder, CamModelId());
        WirelessPage_Opened(model == kWifiModel ? kWifi : kMobile);
    }
};

}  // namespace

TEST_F(WirelessPageActionsTest, OpeningShowsNetworkAndSenderOnEmailOrWithRemoteControl)
{
    struct Case {
        const char* name;
        std::uint8_t sendBy;
        std::uint8_t remote;
        unsigned show;
    };
    constexpr Case cases[] = {
        {"Email", SEND_BY_EMAIL, 0, kNet | kSender},
        {"Off", SEND_BY_OFF, 0, 0},
        {"Off, remote control", SEND_BY_OFF, 1, kNet | kSender},
        {"FTP", SEND_BY_FTP, 0, kNet | kFtp},
        {"FTP, remote control", SEND_BY_FTP, 1, kNet | kMms | kSender | kFtp},
        {"cloud", SEND_BY_CLOUD, 0, kNet | kCloud},
        {"cloud, remote control", SEND_BY_CLOUD, 1, kNet | kMms | kSender | kCloud},
        {"Email, remote control", SEND_BY_EMAIL, 1, kNet | kMms | kSender},
    };
    CamModel_Select(kMobileModel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendSet_SetDefaults(CamModelId());
        g_sSendSet.bySendBy = c.sendBy;
        g_sSendSet.byRemoteSwitch = c.remote;
        const S_WIRELESS_PAGE_STEP step = WirelessPage_Opened(kMobile);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.clear, 0u);
        ASSERT_TRUE(step.enabling);
    }
}

TEST_F(WirelessPageActionsTest, PickingTheShownChannelChangesNothing)
{
    open();
    g_sSendSet.bySendBy = SEND_BY_FTP;
    const S_SEND_SET before = g_sSendSet;
    const S_WIRELESS_PAGE_STEP step = WirelessPage_ChooseSendOption(kMobile, 2);
    EXPECT_FALSE(step.enabling);
    EXPECT_EQ(step.clear, 0u);
    EXPECT_EQ(step.show, 0u);
    EXPECT_EQ(std::memcmp(&before, &g_sSendSet, sizeof before), 0);
}

// A channel switch empties no field: what the user typed stays, and shows again over the
// record's texts when the channel's fields are shown.
TEST_F(WirelessPageActionsTest, PickingAChannelKeepsTypedTextsAndShowsItsFields)
{
    struct Case {
        const char* name;
        int position;
        std::uint8_t remote;
        std::uint8_t sendBy;
        unsigned show;
        int ftpEditUse;
    };
    constexpr Case cases[] = {
        {"FTP", 2, 0, SEND_BY_FTP, kNet | kFtp, FTP_EDIT_USE_FTP},
        {"cloud", 3, 0, SEND_BY_CLOUD, kNet | kCloud, FTP_EDIT_USE_CLOUD},
        {"cloud, remote control", 3, 1, SEND_BY_CLOUD, kNet | kMms | kCloud, FTP_EDIT_USE_CLOUD},
        {"Off", 0, 0, SEND_BY_OFF, 0, FTP_EDIT_USE_CLOUD},
        {"Off, remote control", 0, 1, SEND_BY_OFF, 0, FTP_EDIT_USE_CLOUD},
        {"MMS from a position the list never has", 5, 0, SEND_BY_MMS, kNet, FTP_EDIT_USE_CLOUD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState_Reset();
        session.folder = dir.string();
        open();
        g_sSendSet.byRemoteSwitch = c.remote;
        const S_WIRELESS_PAGE_STEP step = WirelessPage_ChooseSendOption(kMobile, c.position);
        EXPECT_EQ(int(g_sSendSet.bySendBy), int(c.sendBy));
        EXPECT_EQ(step.clear, 0u);
        EXPECT_TRUE(step.keepTyped);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(s_eFtpEditUse, c.ftpEditUse);
        ASSERT_TRUE(step.enabling);
        EXPECT_EQ(step.enabling->ftpEditUse, c.ftpEditUse);
        EXPECT_TRUE(g_bWirelessPageFtpGroupShown);  // Email was shown at the opening
    }
    // Operator choices show their presets over anything typed.
    open();
    EXPECT_FALSE(WirelessPage_ChooseCountry(kMobile, 12).keepTyped);
}

TEST(WirelessTypedTexts, TheCloudKeepsItsOwnTextsInTheFieldsItReuses)
{
    WirelessTypedTexts t;
    t.typed(WirelessControl::FtpServer, FTP_EDIT_USE_FTP, "ftp.example.org");
    t.typed(WirelessControl::FtpServer, FTP_EDIT_USE_CLOUD, "owner@example.org");
    t.typed(WirelessControl::SenderServer, FTP_EDIT_USE_CLOUD, "smtp.example.org");
    ASSERT_TRUE(t.find(WirelessControl::FtpServer, FTP_EDIT_USE_FTP));
    EXPECT_EQ(*t.find(WirelessControl::FtpServer, FTP_EDIT_USE_FTP), "ftp.example.org");
    EXPECT_EQ(*t.find(WirelessControl::FtpServer, FTP_EDIT_USE_CLOUD), "owner@example.org");
    // Fields the cloud does not re-use keep one text whatever the labelling.
    ASSERT_TRUE(t.find(WirelessControl::SenderServer, FTP_EDIT_USE_FTP));
    EXPECT_EQ(*t.find(WirelessControl::SenderServer, FTP_EDIT_USE_FTP), "smtp.example.org");
    EXPECT_FALSE(t.find(WirelessControl::FtpPassword, FTP_EDIT_USE_FTP));
    t.forget(WirelessControl::FtpServer);
    EXPECT_FALSE(t.find(WirelessControl::FtpServer, FTP_EDIT_USE_FTP));
    EXPECT_FALSE(t.find(WirelessControl::FtpServer, FTP_EDIT_USE_CLOUD));
}

TEST_F(WirelessPageActionsTest, FtpChannelTakesThePresetNetworkAndARootDirectory)
{
    open();
    ASSERT_EQ(WirelessPage_ChooseCountry(kMobile, 12).show, kNet);
    RecordText_Set(g_sSendSet.sSmtpSet.szWLNetApN, "stale");
    RecordText_Set(g_sSendSet.sFtpSet.szFtpDir, "");
    WirelessPage_ChooseSendOption(kMobile, 2);
    EXPECT_EQ(netApn(), std::string(g_asNetPreset[12][0].apn));
    EXPECT_EQ(RecordText_Get(g_sSendSet.sFtpSet.szFtpDir), "/");
    // In manual mode the typed network values stay.
    WirelessPage_ChooseOperatorMode(kMobile, OPERATOR_MODE_MANUAL);
    RecordText_Set(g_sSendSet.sSmtpSet.szWLNetApN, "typed");
    WirelessPage_Refresh(kMobile, false);
    EXPECT_EQ(netApn(), "typed");
}

TEST_F(WirelessPageActionsTest, OffFirstKeepsTheFtpGroupHidden)
{
    CamModel_Select(kMobileModel);
    SendSet_SetDefaults(CamModelId());
    g_sSendSet.bySendBy = SEND_BY_OFF;
    const S_WIRELESS_PAGE_STEP off = WirelessPage_Opened(kMobile);
    EXPECT_FALSE(off.enabling->ftpGroupShown);
    EXPECT_FALSE(g_bWirelessPageFtpGroupShown);
    WirelessPage_ChooseSendOption(kMobile, 1);
    EXPECT_TRUE(g_bWirelessPageFtpGroupShown);
    EXPECT_TRUE(WirelessPage_ChooseSendOption(kMobile, 0).enabling->ftpGroupShown);
}

TEST_F(WirelessPageActionsTest, WifiModelPicksTheCloudAtPositionTwoAndStaysManual)
{
    open(kWifiModel);
    const S_WIRELESS_PAGE_STEP step = WirelessPage_ChooseSendOption(kWifi, 2);
    EXPECT_EQ(int(g_sSendSet.bySendBy), int(SEND_BY_CLOUD));
    EXPECT_EQ(step.enabling->sendOptionPosition, 2);
    EXPECT_EQ(int(g_sSendSet.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
    EXPECT_EQ(int(g_sSendSet.byRemoteInterval), int(REMOTE_INTERVAL_OFF));
    // Even a record that left manual mode is brought back to it.
    g_sSendSet.byOperatorCountry = 3;
    WirelessPage_Refresh(kWifi, false);
    EXPECT_EQ(int(g_sSendSet.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
}

TEST_F(WirelessPageActionsTest, PresetThenManualThenPresetLandsOnChinaUnicom)
{
    open();
    WirelessPage_ChooseCountry(kMobile, 12);  // Russia
    EXPECT_EQ(int(g_sSendSet.byOperator), 0);
    const S_WIRELESS_PAGE_STEP op = WirelessPage_ChooseOperator(9);
    EXPECT_EQ(op.show, kNet);
    EXPECT_FALSE(op.enabling);  // the lists stay as the user left them
    EXPECT_EQ(netApn(), std::string(g_asNetPreset[12][9].apn));
    EXPECT_EQ(mmsUrl(), std::string(g_asMmsPreset[12][9].url));

    const S_WIRELESS_PAGE_STEP manual = WirelessPage_ChooseOperatorMode(kMobile, OPERATOR_MODE_MANUAL);
    EXPECT_EQ(int(g_sSendSet.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
    EXPECT_EQ(manual.show & (kMms | kNet), kMms | kNet);  // shown empty
    EXPECT_TRUE(manual.enabling->operatorLists.manual);
    for (const std::string& text :
         {netApn(), mmsUrl(), RecordText_Get(g_sSendSet.sSmtpSet.szWLNetAccount),
          RecordText_Get(g_sSendSet.sSmtpSet.szWLNetPassword), RecordText_Get(g_sSendSet.sMmsSet.szApn),
          RecordText_Get(g_sSendSet.sMmsSet.szGateway), RecordText_Get(g_sSendSet.sMmsSet.szPort),
          RecordText_Get(g_sSendSet.sMmsSet.szAccount), RecordText_Get(g_sSendSet.sMmsSet.szPassword)})
        EXPECT_EQ(text, "");
    EXPECT_FALSE(WirelessPage_ChooseOperatorMode(kMobile, OPERATOR_MODE_MANUAL).enabling);  // the same mode

    RecordText_Set(g_sSendSet.sSmtpSet.szWLNetApN, "my.apn");
    const S_WIRELESS_PAGE_STEP preset = WirelessPage_ChooseOperatorMode(kMobile, OPERATOR_MODE_PRESET);
    EXPECT_EQ(int(g_sSendSet.byOperatorCountry), 0);
    EXPECT_EQ(int(g_sSendSet.byOperator), 0);
    EXPECT_EQ(netApn(), std::string(g_asNetPreset[0][0].apn));
    EXPECT_EQ(mmsUrl(), std::string(g_asMmsPreset[0][0].url));
    EXPECT_EQ(preset.show & (kMms | kNet), kMms | kNet);
    EXPECT_EQ(preset.enabling->operatorLists.country, 0);
    EXPECT_EQ(preset.enabling->operatorLists.op, 0);
    EXPECT_FALSE(WirelessPage_ChooseOperatorMode(kMobile, OPERATOR_MODE_PRESET).enabling);
}

TEST_F(WirelessPageActionsTest, CountryAndOperatorOutsideTheirListsOrAlreadyChosenChangeNothing)
{
    open();
    WirelessPage_ChooseCountry(kMobile, 12);
    const S_SEND_SET before = g_sSendSet;
    for (int position : {-1, 12, OPERATOR_COUNTRY_COUNT})
        EXPECT_FALSE(WirelessPage_ChooseCountry(kMobile, position).enabling) << position;
    for (int position : {-1, 0, OPERATORS_PER_COUNTRY})
        EXPECT_EQ(WirelessPage_ChooseOperator(position).show, 0u) << position;
    EXPECT_EQ(std::memcmp(&before, &g_sSendSet, sizeof before), 0);
    // Manual mode has no country or operator to pick.
    WirelessPage_ChooseOperatorMode(kMobile, OPERATOR_MODE_MANUAL);
    EXPECT_EQ(WirelessPage_ChooseCountry(kMobile, 3).show, 0u);
    EXPECT_EQ(WirelessPage_ChooseOperator(3).show, 0u);
    EXPECT_EQ(int(g_sSendSet.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
}

TEST_F(WirelessPageActionsTest, CountryWithRemoteControlShowsItsMmsPresetToo)
{
    open();
    g_sSendSet.byRemoteSwitch = 1;
    const S_WIRELESS_PAGE_STEP step = WirelessPage_ChooseCountry(kMobile, 5);
    EXPECT_EQ(step.show & (kMms | kNet), kMms | kNet);
    EXPECT_EQ(mmsUrl(), std::string(g_asMmsPreset[5][0].url));
    EXPECT_EQ(WirelessPage_ChooseOperator(1).show, kMms | kNet);
}

TEST_F(WirelessPageActionsTest, DirectoryTypeRootAndSpecify)
{
    open();
    WirelessPage_ChooseSendOption(kMobile, 2);
    RecordText_Set(g_sSendSet.sFtpSet.szFtpDir, "/photos");
    S_WIRELESS_PAGE_STEP step = WirelessPage_ChooseDirType(FTP_DIR_TYPE_SPECIFY);
    EXPECT_EQ(g_sSendSet.sFtpSet.iFtpDirType, FTP_DIR_TYPE_SPECIFY);
    EXPECT_EQ(step.ftpDirEnabled, std::optional<bool>(true));
    EXPECT_EQ(step.show, kFtpDir);
    EXPECT_EQ(RecordText_Get(g_sSendSet.sFtpSet.szFtpDir), "/photos");
    step = WirelessPage_ChooseDirType(FTP_DIR_TYPE_ROOT);
    EXPECT_EQ(step.ftpDirEnabled, std::optional<bool>(false));
    EXPECT_EQ(RecordText_Get(g_sSendSet.sFtpSet.szFtpDir), "/");
    EXPECT_FALSE(WirelessPage_ChooseDirType(-1).ftpDirEnabled);  // no selection
}

TEST_F(WirelessPageActionsTest, RefreshKeepingTypedFtpFieldsShowsOnlyARootDirectory)
{
    open();
    WirelessPage_ChooseSendOption(kMobile, 2);
    EXPECT_EQ(WirelessPage_Refresh(kMobile, false).show, kNet | kFtpDir);
    g_sSendSet.sFtpSet.iFtpDirType = FTP_DIR_TYPE_SPECIFY;
    EXPECT_EQ(WirelessPage_Refresh(kMobile, false).show, kNet);
    WirelessPage_ChooseSendOption(kMobile, 3);
    EXPECT_EQ(WirelessPage_Refresh(kMobile, false).show, kNet);
}

TEST_F(WirelessPageActionsTest, InputsComeFromTheRecordAndThePageState)
{
    open();
    g_sSendSet.bySendBy = SEND_BY_FTP;
    g_sSendSet.byOperatorCountry = 7;
    g_sSendSet.byOperator = 2;
    g_sSendSet.byRemoteSwitch = 1;
    g_sSendSet.sFtpSet.iFtpDirType = FTP_DIR_TYPE_SPECIFY;
    const S_WIRELESS_PAGE_INPUTS in = WirelessPage_CurrentInputs({true, 1});
    EXPECT_EQ(in.sendBy, SEND_BY_FTP);
    EXPECT_EQ(in.operatorCountry, 7);
    EXPECT_EQ(in.operatorIndex, 2);
    EXPECT_TRUE(in.remote);
    EXPECT_EQ(in.noRemoteCmd22, 1);
    EXPECT_TRUE(in.wifi);
    EXPECT_TRUE(in.ftpGroupShownBefore);
    EXPECT_EQ(in.ftpEditUse, FTP_EDIT_USE_CLOUD);
    EXPECT_EQ(in.ftpDirType, FTP_DIR_TYPE_SPECIFY);
}
