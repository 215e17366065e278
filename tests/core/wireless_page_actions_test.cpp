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
#include "wireless/wireless_typed_texts.h"

using testsupport::CoreTest;

namespace {

// These are model ids for session::selectModel; open() treats only kWifiModel as WiFi and gives
// every other model the mobile context.
constexpr int kMobileModel = 4;  // QOR-400-4G
constexpr int kWifiModel = 2;    // QOR-M1-WIFI
// The first field is the WiFi flag and the second the noRemoteCmd22 value, as currentInputs shows
// below.
constexpr S_WIRELESS_PAGE_CONTEXT kMobile{false, 0};
constexpr S_WIRELESS_PAGE_CONTEXT kWifi{true, 0};

// These are field group bits, or-ed together to compare with the show and clear masks of a page
// step.
constexpr unsigned kNet = WIRELESS_GROUP_NETWORK;
constexpr unsigned kMms = WIRELESS_GROUP_MMS;
constexpr unsigned kSender = WIRELESS_GROUP_SENDER;
constexpr unsigned kFtp = WIRELESS_GROUP_FTP;
constexpr unsigned kCloud = WIRELESS_GROUP_CLOUD;
constexpr unsigned kFtpDir = WIRELESS_GROUP_FTP_DIR;

// The page opened on the default record (no CFG.BIN): Email, China / China Unicom, remote
// control off, the cloud labelling.
class WirelessPageActionsTest : public CoreTest {
protected:
    // The order matters: prepareRecord needs the selected model's id, and pageOpened reads the
    // prepared record to set the page state, such as whether the FTP group was shown.
    void open(int model = kMobileModel)
    {
        session::selectModel(session.model, model);
        wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model));
        wireless::pageOpened(session.send.record, session.pages, model == kWifiModel ? kWifi : kMobile);
    }
    // These read through recordText so that the record's fixed-size text fields compare as
    // std::string.
    std::string netApn() const { return setfile::recordText(session.send.record.sSmtpSet.szWLNetApN); }
    std::string mmsUrl() const { return setfile::recordText(session.send.record.sMmsSet.szUrl); }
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
    // The network group shows unless the channel is Off with remote control off; the sender shows
    // for Email or with remote control; MMS shows only with remote control and a channel other
    // than Off.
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
    // The model is chosen once; each case resets the record with setSendDefaults, and pageOpened
    // sets the page state anew.
    session::selectModel(session.model, kMobileModel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
        session.send.record.bySendBy = c.sendBy;
        session.send.record.byRemoteSwitch = c.remote;
        const S_WIRELESS_PAGE_STEP step = wireless::pageOpened(session.send.record, session.pages, kMobile);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.clear, 0u);
        ASSERT_TRUE(step.enabling);
    }
}

TEST_F(WirelessPageActionsTest, PickingTheShownChannelChangesNothing)
{
    open();
    session.send.record.bySendBy = SEND_BY_FTP;
    const S_SEND_SET before = session.send.record;
    // Position 2 is FTP on the mobile list, the channel just set in the record, so the step is
    // empty and the record is unchanged byte for byte.
    const S_WIRELESS_PAGE_STEP step = wireless::chooseSendOption(session.send.record, session.pages, kMobile, 2);
    EXPECT_FALSE(step.enabling);
    EXPECT_EQ(step.clear, 0u);
    EXPECT_EQ(step.show, 0u);
    EXPECT_EQ(std::memcmp(&before, &session.send.record, sizeof before), 0);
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
    // Mobile positions 0 to 3 are Off, Email, FTP and cloud, and a position past the list yields
    // MMS. Off keeps the cloud labelling it had, and with remote control the cloud step adds MMS
    // but, unlike the opening, not the sender.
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
        // A fresh Session gives each case a fresh record and page state; the folder is set again
        // because prepareRecord reads it.
        session = Session{};
        session.folder = dir.string();
        open();
        session.send.record.byRemoteSwitch = c.remote;
        const S_WIRELESS_PAGE_STEP step = wireless::chooseSendOption(session.send.record, session.pages, kMobile, c.position);
        EXPECT_EQ(int(session.send.record.bySendBy), int(c.sendBy));
        EXPECT_EQ(step.clear, 0u);
        EXPECT_TRUE(step.keepTyped);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(session.pages.ftpEditUse, c.ftpEditUse);
        ASSERT_TRUE(step.enabling);
        EXPECT_EQ(step.enabling->ftpEditUse, c.ftpEditUse);
        EXPECT_TRUE(session.pages.wirelessFtpGroupShown);  // Email was shown at the opening
    }
    // Operator choices show their presets over anything typed.
    open();
    // Country 12 in preset mode: keepTyped false means the preset texts replace what was typed.
    EXPECT_FALSE(wireless::chooseCountry(session.send.record, session.pages, kMobile, 12).keepTyped);
}

// Texts are kept per control and per labelling only for the FTP fields the cloud reuses; the
// sender server typed under the cloud labelling is found under FTP too, and forget drops the texts
// of both labellings.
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
    ASSERT_EQ(wireless::chooseCountry(session.send.record, session.pages, kMobile, 12).show, kNet);
    // With a stale APN and an empty directory in the record, switching to FTP reloads the APN from
    // the preset of country 12, operator 0, and turns the empty directory into the root.
    setfile::setRecordText(session.send.record.sSmtpSet.szWLNetApN, "stale");
    setfile::setRecordText(session.send.record.sFtpSet.szFtpDir, "");
    wireless::chooseSendOption(session.send.record, session.pages, kMobile, 2);
    EXPECT_EQ(netApn(), std::string(kNetPresets[12][0].apn));
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szFtpDir), "/");
    // In manual mode the typed network values stay.
    wireless::chooseOperatorMode(session.send.record, session.pages, kMobile, OPERATOR_MODE_MANUAL);
    setfile::setRecordText(session.send.record.sSmtpSet.szWLNetApN, "typed");
    // After the switch to manual mode, the refresh leaves the APN as typed.
    wireless::refresh(session.send.record, session.pages, kMobile, false);
    EXPECT_EQ(netApn(), "typed");
}

TEST_F(WirelessPageActionsTest, OffFirstKeepsTheFtpGroupHidden)
{
    session::selectModel(session.model, kMobileModel);
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    session.send.record.bySendBy = SEND_BY_OFF;
    const S_WIRELESS_PAGE_STEP off = wireless::pageOpened(session.send.record, session.pages, kMobile);
    // Off as the first channel leaves the FTP group hidden; choosing Email at position 1 shows it,
    // and the flag stays set when the user goes back to Off.
    EXPECT_FALSE(off.enabling->ftpGroupShown);
    EXPECT_FALSE(session.pages.wirelessFtpGroupShown);
    wireless::chooseSendOption(session.send.record, session.pages, kMobile, 1);
    EXPECT_TRUE(session.pages.wirelessFtpGroupShown);
    EXPECT_TRUE(wireless::chooseSendOption(session.send.record, session.pages, kMobile, 0).enabling->ftpGroupShown);
}

TEST_F(WirelessPageActionsTest, WifiModelPicksTheCloudAtPositionTwoAndStaysManual)
{
    open(kWifiModel);
    // On the WiFi list position 2 is the cloud, one place earlier than on the mobile list; the
    // record is also forced to manual operator mode and to remote interval off.
    const S_WIRELESS_PAGE_STEP step = wireless::chooseSendOption(session.send.record, session.pages, kWifi, 2);
    EXPECT_EQ(int(session.send.record.bySendBy), int(SEND_BY_CLOUD));
    EXPECT_EQ(step.enabling->sendOptionPosition, 2);
    EXPECT_EQ(int(session.send.record.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
    EXPECT_EQ(int(session.send.record.byRemoteInterval), int(REMOTE_INTERVAL_OFF));
    // Even a record that left manual mode is brought back to it.
    session.send.record.byOperatorCountry = 3;
    // refresh forces manual mode again on WiFi, whatever country the record holds.
    wireless::refresh(session.send.record, session.pages, kWifi, false);
    EXPECT_EQ(int(session.send.record.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
}

TEST_F(WirelessPageActionsTest, PresetThenManualThenPresetLandsOnChinaUnicom)
{
    open();
    wireless::chooseCountry(session.send.record, session.pages, kMobile, 12);  // Russia
    EXPECT_EQ(int(session.send.record.byOperator), 0);
    // chooseOperator takes only the record: it writes the preset of country 12, operator 9 into
    // the network and MMS texts, and leaves the lists to the page.
    const S_WIRELESS_PAGE_STEP op = wireless::chooseOperator(session.send.record, 9);
    EXPECT_EQ(op.show, kNet);
    EXPECT_FALSE(op.enabling);  // the lists stay as the user left them
    EXPECT_EQ(netApn(), std::string(kNetPresets[12][9].apn));
    EXPECT_EQ(mmsUrl(), std::string(kMmsPresets[12][9].url));

    // Manual mode stores the others country and empties every network and MMS text checked below,
    // even the preset ones just loaded.
    const S_WIRELESS_PAGE_STEP manual = wireless::chooseOperatorMode(session.send.record, session.pages, kMobile, OPERATOR_MODE_MANUAL);
    EXPECT_EQ(int(session.send.record.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
    EXPECT_EQ(manual.show & (kMms | kNet), kMms | kNet);  // shown empty
    EXPECT_TRUE(manual.enabling->operatorLists.manual);
    for (const std::string& text :
         {netApn(), mmsUrl(), setfile::recordText(session.send.record.sSmtpSet.szWLNetAccount),
          setfile::recordText(session.send.record.sSmtpSet.szWLNetPassword), setfile::recordText(session.send.record.sMmsSet.szApn),
          setfile::recordText(session.send.record.sMmsSet.szGateway), setfile::recordText(session.send.record.sMmsSet.szPort),
          setfile::recordText(session.send.record.sMmsSet.szAccount), setfile::recordText(session.send.record.sMmsSet.szPassword)})
        EXPECT_EQ(text, "");
    // Choosing the mode that is already set returns no enabling.
    EXPECT_FALSE(wireless::chooseOperatorMode(session.send.record, session.pages, kMobile, OPERATOR_MODE_MANUAL).enabling);  // the same mode

    setfile::setRecordText(session.send.record.sSmtpSet.szWLNetApN, "my.apn");
    // Back in preset mode the typed APN is replaced: country and operator go to 0 and the presets
    // [0][0] are loaded.
    const S_WIRELESS_PAGE_STEP preset = wireless::chooseOperatorMode(session.send.record, session.pages, kMobile, OPERATOR_MODE_PRESET);
    EXPECT_EQ(int(session.send.record.byOperatorCountry), 0);
    EXPECT_EQ(int(session.send.record.byOperator), 0);
    EXPECT_EQ(netApn(), std::string(kNetPresets[0][0].apn));
    EXPECT_EQ(mmsUrl(), std::string(kMmsPresets[0][0].url));
    EXPECT_EQ(preset.show & (kMms | kNet), kMms | kNet);
    EXPECT_EQ(preset.enabling->operatorLists.country, 0);
    EXPECT_EQ(preset.enabling->operatorLists.op, 0);
    EXPECT_FALSE(wireless::chooseOperatorMode(session.send.record, session.pages, kMobile, OPERATOR_MODE_PRESET).enabling);
}

TEST_F(WirelessPageActionsTest, CountryAndOperatorOutsideTheirListsOrAlreadyChosenChangeNothing)
{
    open();
    wireless::chooseCountry(session.send.record, session.pages, kMobile, 12);
    const S_SEND_SET before = session.send.record;
    // 12 is the country already chosen, and -1 and OPERATOR_COUNTRY_COUNT lie outside the list;
    // for operators, 0 is the current one. None of these may change the record.
    for (int position : {-1, 12, OPERATOR_COUNTRY_COUNT})
        EXPECT_FALSE(wireless::chooseCountry(session.send.record, session.pages, kMobile, position).enabling) << position;
    for (int position : {-1, 0, OPERATORS_PER_COUNTRY})
        EXPECT_EQ(wireless::chooseOperator(session.send.record, position).show, 0u) << position;
    EXPECT_EQ(std::memcmp(&before, &session.send.record, sizeof before), 0);
    // Manual mode has no country or operator to pick.
    wireless::chooseOperatorMode(session.send.record, session.pages, kMobile, OPERATOR_MODE_MANUAL);
    // In manual mode even a position inside the list is refused, and the others country stays.
    EXPECT_EQ(wireless::chooseCountry(session.send.record, session.pages, kMobile, 3).show, 0u);
    EXPECT_EQ(wireless::chooseOperator(session.send.record, 3).show, 0u);
    EXPECT_EQ(int(session.send.record.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
}

TEST_F(WirelessPageActionsTest, CountryWithRemoteControlShowsItsMmsPresetToo)
{
    open();
    // With remote control on, a country also loads and shows its MMS preset, and an operator
    // change shows both groups.
    session.send.record.byRemoteSwitch = 1;
    const S_WIRELESS_PAGE_STEP step = wireless::chooseCountry(session.send.record, session.pages, kMobile, 5);
    EXPECT_EQ(step.show & (kMms | kNet), kMms | kNet);
    EXPECT_EQ(mmsUrl(), std::string(kMmsPresets[5][0].url));
    EXPECT_EQ(wireless::chooseOperator(session.send.record, 1).show, kMms | kNet);
}

TEST_F(WirelessPageActionsTest, DirectoryTypeRootAndSpecify)
{
    open();
    // Position 2 picks FTP, the only channel whose directory field the type opens.
    wireless::chooseSendOption(session.send.record, session.pages, kMobile, 2);
    setfile::setRecordText(session.send.record.sFtpSet.szFtpDir, "/photos");
    // Specify opens the directory field and shows the FtpDir group with the text already in the
    // record.
    S_WIRELESS_PAGE_STEP step = wireless::chooseDirType(session.send.record, FTP_DIR_TYPE_SPECIFY);
    EXPECT_EQ(session.send.record.sFtpSet.iFtpDirType, FTP_DIR_TYPE_SPECIFY);
    EXPECT_EQ(step.ftpDirEnabled, std::optional<bool>(true));
    EXPECT_EQ(step.show, kFtpDir);
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szFtpDir), "/photos");
    // Root closes the field and writes the root directory, dropping /photos.
    step = wireless::chooseDirType(session.send.record, FTP_DIR_TYPE_ROOT);
    EXPECT_EQ(step.ftpDirEnabled, std::optional<bool>(false));
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szFtpDir), "/");
    // -1 means no selection, so the step carries no directory state.
    EXPECT_FALSE(wireless::chooseDirType(session.send.record, -1).ftpDirEnabled);  // no selection
}

TEST_F(WirelessPageActionsTest, RefreshKeepingTypedFtpFieldsShowsOnlyARootDirectory)
{
    open();
    wireless::chooseSendOption(session.send.record, session.pages, kMobile, 2);
    // With a root directory on FTP the refresh shows FtpDir as well as the network; with specify
    // it leaves the directory as typed, and the cloud at position 3 shows only the network.
    EXPECT_EQ(wireless::refresh(session.send.record, session.pages, kMobile, false).show, kNet | kFtpDir);
    session.send.record.sFtpSet.iFtpDirType = FTP_DIR_TYPE_SPECIFY;
    EXPECT_EQ(wireless::refresh(session.send.record, session.pages, kMobile, false).show, kNet);
    wireless::chooseSendOption(session.send.record, session.pages, kMobile, 3);
    EXPECT_EQ(wireless::refresh(session.send.record, session.pages, kMobile, false).show, kNet);
}

TEST_F(WirelessPageActionsTest, InputsComeFromTheRecordAndThePageState)
{
    open();
    session.send.record.bySendBy = SEND_BY_FTP;
    session.send.record.byOperatorCountry = 7;
    session.send.record.byOperator = 2;
    session.send.record.byRemoteSwitch = 1;
    session.send.record.sFtpSet.iFtpDirType = FTP_DIR_TYPE_SPECIFY;
    // The WiFi flag and noRemoteCmd22 come from the context, and the FTP group flag and labelling
    // from the page state, which open() set on Email; so FTP written straight into the record
    // still reads as the cloud labelling.
    const S_WIRELESS_PAGE_INPUTS in = wireless::currentInputs(session.send.record, session.pages, {true, 1});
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
