// The wireless parameter page's rules without widgets: what each channel, operator mode,
// remote control state and model enables, shows and masks.

#include <gtest/gtest.h>

#include <initializer_list>

#include "setfile/send_set.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_enabling.h"
#include "wireless/wireless_page_state.h"

namespace {

using C = WirelessControl;

constexpr std::uint8_t kChina = 0;
// Any country but OPERATOR_COUNTRY_OTHERS puts the inputs in preset mode; OTHERS means manual
// mode, as the operator list test shows.
constexpr std::uint8_t kManual = OPERATOR_COUNTRY_OTHERS;

// The control groups are checked as a whole; SenderAccount and FtpDir are left out because they
// follow rules of their own.
constexpr C kMms[] = {C::MmsUrl, C::MmsApn, C::MmsGateway, C::MmsPort, C::MmsAccount, C::MmsPassword};
constexpr C kNetwork[] = {C::NetApn, C::NetAccount, C::NetPassword};
constexpr C kSender[] = {C::SenderServer, C::SenderPort, C::SenderAddress, C::SenderPassword};
constexpr C kFtpFields[] = {C::FtpServer, C::FtpPort, C::FtpUser, C::FtpPassword, C::FtpDirType};

// The page as it stands after the user picked a channel on the default record (Email at the
// opening, preset China / China Unicom, remote control off, cloud labelling so far).
S_WIRELESS_PAGE_INPUTS afterOpening(std::uint8_t sendBy, bool wifi)
{
    // Fields not set here keep the struct's defaults, which the tests below treat as remote
    // control off.
    S_WIRELESS_PAGE_INPUTS in;
    in.sendBy = sendBy;
    // A WiFi record is kept in manual mode, so its inputs use the others country.
    in.operatorCountry = wifi ? kManual : kChina;
    in.wifi = wifi;
    in.ftpGroupShownBefore = true;
    in.ftpEditUse = FTP_EDIT_USE_CLOUD;
    return in;
}

struct ChannelCase {
    const char* name;
    bool wifi;
    std::uint8_t sendBy;
    int position;  // of the send options selector
    bool operatorMode, sender, ftpFields;
    int ftpEditUse;
};

// The selector position follows the channel group: MMS sits at the Email position, an unknown
// channel such as 9 at Off's, and the WiFi list places the cloud at 2 rather than 3.
constexpr ChannelCase kChannelCases[] = {
    {"4G Off", false, SEND_BY_OFF, 0, false, false, false, FTP_EDIT_USE_CLOUD},
    {"4G Email", false, SEND_BY_EMAIL, 1, true, true, false, FTP_EDIT_USE_CLOUD},
    {"4G FTP", false, SEND_BY_FTP, 2, true, false, true, FTP_EDIT_USE_FTP},
    {"4G cloud", false, SEND_BY_CLOUD, 3, true, false, true, FTP_EDIT_USE_CLOUD},
    {"4G MMS counts as Email", false, SEND_BY_MMS, 1, true, true, false, FTP_EDIT_USE_CLOUD},
    {"4G unknown channel counts as Off", false, 9, 0, false, false, false, FTP_EDIT_USE_CLOUD},
    {"WiFi Off", true, SEND_BY_OFF, 0, false, false, false, FTP_EDIT_USE_CLOUD},
    {"WiFi Email", true, SEND_BY_EMAIL, 1, false, true, false, FTP_EDIT_USE_CLOUD},
    {"WiFi cloud", true, SEND_BY_CLOUD, 2, false, false, true, FTP_EDIT_USE_CLOUD},
};

}  // namespace

TEST(WirelessPageEnabling, ChannelsEnableTheirControls)
{
    for (const ChannelCase& c : kChannelCases) {
        SCOPED_TRACE(c.name);
        const S_WIRELESS_PAGE_ENABLING e = wireless::enabling(afterOpening(c.sendBy, c.wifi));
        EXPECT_EQ(e.sendOptionPosition, c.position);
        // In these cases the operator mode control opens only on mobile models with a channel
        // other than Off.
        EXPECT_EQ(e[C::OperatorMode].enabled, c.operatorMode);
        for (C m : kMms)
            EXPECT_FALSE(e[m].enabled);  // remote control off
        for (C s : kSender)
            EXPECT_EQ(e[s].enabled, c.sender);
        EXPECT_FALSE(e[C::SenderAccount].enabled);
        for (C f : kFtpFields)
            EXPECT_EQ(e[f].enabled, c.ftpFields);
        EXPECT_EQ(e.ftpEditUse, c.ftpEditUse);
        // The FTP account shows only under the FTP labelling, and the port is masked only under
        // the cloud labelling.
        EXPECT_EQ(e.ftpAccountShown, c.ftpEditUse == FTP_EDIT_USE_FTP);
        EXPECT_TRUE(e.ftpGroupShown);  // shown at the opening
        EXPECT_EQ(e[C::FtpPort].masked, c.ftpEditUse == FTP_EDIT_USE_CLOUD);
        EXPECT_FALSE(e[C::FtpDir].enabled);  // root directory, or not FTP
        if (c.wifi) {
            // WiFi access: the name and password are always open, the APN never.
            EXPECT_FALSE(e[C::NetApn].enabled);
            EXPECT_TRUE(e[C::NetAccount].enabled);
            EXPECT_TRUE(e[C::NetPassword].enabled);
            EXPECT_FALSE(e[C::NetAccount].masked);
        } else {
            // Preset mode: the network fields show the preset closed, in plain text but for
            // its password.
            for (C n : kNetwork) {
                EXPECT_FALSE(e[n].enabled);
                // Only the network password is masked, so a preset's APN and account can be read.
                EXPECT_EQ(e[n].masked, n == C::NetPassword);
            }
        }
    }
}

TEST(WirelessPageEnabling, OffClosesTheOperatorListsWithoutRefillingThem)
{
    // Off closes the country and operator lists and leaves refill false, so their entries are not
    // rebuilt.
    const S_WIRELESS_PAGE_ENABLING off = wireless::enabling(afterOpening(SEND_BY_OFF, false));
    EXPECT_FALSE(off.operatorLists.refill);
    EXPECT_FALSE(off[C::Country].enabled);
    EXPECT_FALSE(off[C::Operator].enabled);

    S_WIRELESS_PAGE_INPUTS in = afterOpening(SEND_BY_FTP, false);
    in.operatorCountry = 12;
    in.operatorIndex = 9;
    // On FTP in preset mode the lists are refilled and placed at country 12 and operator 9.
    const S_WIRELESS_PAGE_ENABLING preset = wireless::enabling(in);
    EXPECT_TRUE(preset.operatorLists.refill);
    EXPECT_FALSE(preset.operatorLists.manual);
    EXPECT_EQ(preset.operatorLists.modePosition, OPERATOR_MODE_PRESET);
    EXPECT_EQ(preset.operatorLists.country, 12);
    EXPECT_EQ(preset.operatorLists.op, 9);
    EXPECT_TRUE(preset[C::Country].enabled);

    in.operatorCountry = kManual;
    // The same inputs switched to manual mode close both lists and point them at position 0.
    const S_WIRELESS_PAGE_ENABLING manual = wireless::enabling(in);
    EXPECT_TRUE(manual.operatorLists.manual);
    EXPECT_EQ(manual.operatorLists.modePosition, OPERATOR_MODE_MANUAL);
    EXPECT_EQ(manual.operatorLists.country, 0);  // "Others", the single entry
    EXPECT_EQ(manual.operatorLists.op, 0);
    EXPECT_FALSE(manual[C::Country].enabled);
    EXPECT_FALSE(manual[C::Operator].enabled);
}

namespace {

struct RemoteCase {
    const char* name;
    std::uint8_t sendBy;
    bool manual;
    // With noRemoteCmd22 set, the sender closes on FTP in manual mode but not on Email; MMS opens
    // only in manual mode and never with Off.
    int noRemoteCmd22;
    bool sender, mms;
};

// Remote control on.
constexpr RemoteCase kRemoteCases[] = {
    {"FTP manual", SEND_BY_FTP, true, 0, true, true},
    {"FTP manual, no command 22", SEND_BY_FTP, true, 1, false, true},
    {"cloud preset", SEND_BY_CLOUD, false, 0, true, false},
    {"Email manual", SEND_BY_EMAIL, true, 1, true, true},
    {"Email preset", SEND_BY_EMAIL, false, 0, true, false},
    {"Off manual", SEND_BY_OFF, true, 0, false, false},
};

}  // namespace

TEST(WirelessPageEnabling, RemoteControlOpensSenderAndMms)
{
    for (const RemoteCase& c : kRemoteCases) {
        SCOPED_TRACE(c.name);
        S_WIRELESS_PAGE_INPUTS in = afterOpening(c.sendBy, false);
        in.remote = true;
        in.noRemoteCmd22 = c.noRemoteCmd22;
        in.operatorCountry = c.manual ? kManual : 2;
        in.operatorIndex = 1;
        const S_WIRELESS_PAGE_ENABLING e = wireless::enabling(in);
        for (C s : kSender)
            EXPECT_EQ(e[s].enabled, c.sender);
        for (C m : kMms) {
            EXPECT_EQ(e[m].enabled, c.mms);
            // A preset's values are for reading; its password is not.
            EXPECT_EQ(e[m].masked, m == C::MmsPassword && !c.manual);
            EXPECT_EQ(e[m].labelEnabled, e[m].enabled);  // a label looks as its field does
            // The MMS group title follows whether the MMS fields are enabled.
            EXPECT_EQ(e.mmsGroupTitle, c.mms);
        }
        for (C n : kNetwork) {
            // Network fields open only in manual mode with a channel other than Off, and only the
            // preset's password is masked.
            EXPECT_EQ(e[n].enabled, c.manual && c.sendBy != SEND_BY_OFF);
            EXPECT_EQ(e[n].masked, n == C::NetPassword && !c.manual);
        }
    }
}

TEST(WirelessPageEnabling, FtpGroupAppearsOnceAChannelShowedIt)
{
    S_WIRELESS_PAGE_INPUTS in = afterOpening(SEND_BY_OFF, false);
    in.ftpGroupShownBefore = false;  // Off is the first channel shown in this run
    EXPECT_FALSE(wireless::enabling(in).ftpGroupShown);
    // Any channel other than Off shows the group, even though no channel had shown it before.
    for (std::uint8_t sendBy : {SEND_BY_EMAIL, SEND_BY_FTP, SEND_BY_CLOUD}) {
        in.sendBy = sendBy;
        EXPECT_TRUE(wireless::enabling(in).ftpGroupShown) << int(sendBy);
    }
    in.sendBy = SEND_BY_OFF;
    in.ftpGroupShownBefore = true;
    // Once shown, the group stays shown under Off, but all its fields are closed.
    const S_WIRELESS_PAGE_ENABLING e = wireless::enabling(in);
    EXPECT_TRUE(e.ftpGroupShown);
    for (C f : kFtpFields)
        EXPECT_FALSE(e[f].enabled);
}

TEST(WirelessPageEnabling, FtpLabellingFollowsTheChannelItServes)
{
    // The test runs from both starting labellings; the FTP and cloud channels always set their own
    // labelling, whatever it was before.
    for (int before : {FTP_EDIT_USE_FTP, FTP_EDIT_USE_CLOUD}) {
        S_WIRELESS_PAGE_INPUTS in = afterOpening(SEND_BY_FTP, false);
        in.ftpEditUse = before;
        EXPECT_EQ(wireless::enabling(in).ftpEditUse, FTP_EDIT_USE_FTP);
        in.sendBy = SEND_BY_CLOUD;
        EXPECT_EQ(wireless::enabling(in).ftpEditUse, FTP_EDIT_USE_CLOUD);
        // Off and Email keep the labelling the group had.
        in.sendBy = SEND_BY_OFF;
        EXPECT_EQ(wireless::enabling(in).ftpEditUse, before);
        in.sendBy = SEND_BY_EMAIL;
        const S_WIRELESS_PAGE_ENABLING e = wireless::enabling(in);
        EXPECT_EQ(e.ftpEditUse, before);
        EXPECT_EQ(e.ftpAccountShown, before == FTP_EDIT_USE_FTP);
        // The account field and the port mask follow the kept labelling, not the channel.
        EXPECT_EQ(e[C::FtpPort].masked, before == FTP_EDIT_USE_CLOUD);
    }
}

TEST(WirelessPageEnabling, DirectoryFieldOpensForSpecifyOnFtpOnly)
{
    struct Case {
        std::uint8_t sendBy;
        int dirType;
        bool enabled;
    };
    // The directory field opens only for FTP with the specify type; the same type under cloud,
    // Email or Off keeps it closed.
    constexpr Case cases[] = {
        {SEND_BY_FTP, FTP_DIR_TYPE_ROOT, false},  {SEND_BY_FTP, FTP_DIR_TYPE_SPECIFY, true},
        {SEND_BY_CLOUD, FTP_DIR_TYPE_SPECIFY, false}, {SEND_BY_EMAIL, FTP_DIR_TYPE_SPECIFY, false},
        {SEND_BY_OFF, FTP_DIR_TYPE_SPECIFY, false},
    };
    for (const Case& c : cases) {
        S_WIRELESS_PAGE_INPUTS in = afterOpening(c.sendBy, false);
        in.ftpDirType = c.dirType;
        EXPECT_EQ(wireless::enabling(in)[C::FtpDir].enabled, c.enabled)
            << "channel " << int(c.sendBy) << ", type " << c.dirType;
    }
}

TEST(WirelessPageEnabling, WifiModelDimsTheOperatorControls)
{
    for (std::uint8_t sendBy : {SEND_BY_OFF, SEND_BY_EMAIL, SEND_BY_CLOUD}) {
        SCOPED_TRACE(int(sendBy));
        const S_WIRELESS_PAGE_ENABLING wifi = wireless::enabling(afterOpening(sendBy, true));
        EXPECT_FALSE(wifi[C::OperatorMode].enabled);
        // On WiFi the labels of the send options, operator controls and APN are dimmed, while the
        // send options list itself stays enabled and the network account and password labels stay
        // lit.
        for (C c : {C::SendOptions, C::OperatorMode, C::Country, C::Operator, C::NetApn})
            EXPECT_FALSE(wifi[c].labelEnabled);
        EXPECT_TRUE(wifi[C::SendOptions].enabled);
        EXPECT_TRUE(wifi[C::NetAccount].labelEnabled);
        EXPECT_TRUE(wifi[C::NetPassword].labelEnabled);
        // WiFi also drops the operator, FTP and MMS group titles.
        EXPECT_FALSE(wifi.operatorGroupTitle);
        EXPECT_FALSE(wifi.ftpGroupTitles);
        EXPECT_FALSE(wifi.mmsGroupTitle);

        const S_WIRELESS_PAGE_ENABLING mobile = wireless::enabling(afterOpening(sendBy, false));
        for (C c : {C::SendOptions, C::OperatorMode, C::Country, C::Operator, C::NetApn})
            EXPECT_TRUE(mobile[c].labelEnabled);
        EXPECT_TRUE(mobile.operatorGroupTitle);
        EXPECT_TRUE(mobile.ftpGroupTitles);
        // On mobile the MMS title stays off because afterOpening leaves remote control off.
        EXPECT_FALSE(mobile.mmsGroupTitle);
    }
}

TEST(WirelessPageEnabling, FixedStates)
{
    // Whatever the state: the MMS bearer and the sender account stay closed, the passwords of
    // the sender and the FTP account are masked, the send options list stays open.
    for (std::uint8_t sendBy : {SEND_BY_OFF, SEND_BY_EMAIL, SEND_BY_FTP, SEND_BY_CLOUD})
        for (bool remote : {false, true})
            for (std::uint8_t country : {kChina, kManual}) {
                // The check covers all 16 combinations of four channels, remote control off and
                // on, and preset or manual mode, on the mobile model.
                S_WIRELESS_PAGE_INPUTS in = afterOpening(sendBy, false);
                in.remote = remote;
                in.operatorCountry = country;
                const S_WIRELESS_PAGE_ENABLING e = wireless::enabling(in);
                EXPECT_FALSE(e[C::MmsBearer].enabled);
                EXPECT_FALSE(e[C::SenderAccount].enabled);
                EXPECT_FALSE(e[C::SenderAccount].labelEnabled);
                EXPECT_TRUE(e[C::SenderPassword].masked);
                EXPECT_TRUE(e[C::FtpPassword].masked);
                EXPECT_FALSE(e[C::FtpServer].masked);
                EXPECT_FALSE(e[C::FtpUser].masked);
                EXPECT_TRUE(e[C::SendOptions].enabled);
            }
}

TEST(WirelessPageEnabling, ChannelGroups)
{
    // MMS falls in the Email group, and values outside the known channels, such as 5 and 255, fall
    // in Off.
    EXPECT_EQ(wireless::channelOf(SEND_BY_OFF), WirelessChannel::Off);
    EXPECT_EQ(wireless::channelOf(SEND_BY_MMS), WirelessChannel::Email);
    EXPECT_EQ(wireless::channelOf(SEND_BY_EMAIL), WirelessChannel::Email);
    EXPECT_EQ(wireless::channelOf(SEND_BY_FTP), WirelessChannel::Ftp);
    EXPECT_EQ(wireless::channelOf(SEND_BY_CLOUD), WirelessChannel::Cloud);
    EXPECT_EQ(wireless::channelOf(5), WirelessChannel::Off);
    EXPECT_EQ(wireless::channelOf(255), WirelessChannel::Off);
}
