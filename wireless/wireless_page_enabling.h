#pragma once
// What the wireless parameter page enables, shows, masks and selects, for the channel, the
// operator mode, the remote control and the model. Everything it depends on comes in as a
// parameter; the page only applies the answer.

#include <array>
#include <cstdint>

#include "wireless/wireless_page_controls.h"

// The channels as the page groups them. MMS (never offered) counts as Email; a value this
// program does not know counts as Off.
enum class WirelessChannel { Off, Email, Ftp, Cloud };

namespace wireless {

WirelessChannel channelOf(std::uint8_t bySendBy);

}  // namespace wireless

struct S_WIRELESS_PAGE_INPUTS {
    std::uint8_t sendBy = 0;           // bySendBy
    std::uint8_t operatorCountry = 0;  // byOperatorCountry; "Others" (43) and above: manual input
    std::uint8_t operatorIndex = 0;    // byOperator
    bool remote = false;               // byRemoteSwitch is 1
    int noRemoteCmd22 = 0;             // the send page's box "Do not use remote command - 22"
    bool wifi = false;                 // the selected model is the WiFi model
    bool ftpGroupShownBefore = false;  // the page has shown its FTP group in this run
    int ftpEditUse = 0;                // the FTP group's labelling so far (FTP_EDIT_USE_*)
    int ftpDirType = 0;                // sFtpSet.iFtpDirType
};

struct S_WIRELESS_CONTROL_STATE {
    bool enabled = true;
    bool labelEnabled = true;  // its label, where it has one
    bool masked = false;       // a mask character in place of each character
};

// The country and operator selectors.
struct S_WIRELESS_OPERATOR_LISTS {
    bool refill = false;   // false: both lists keep what they hold
    bool manual = false;   // each holds the single entry "Others"
    int modePosition = 0;  // the operator parameter selector's entry (OPERATOR_MODE_*)
    int country = 0;       // selected positions
    int op = 0;
};

struct S_WIRELESS_PAGE_ENABLING {
    std::array<S_WIRELESS_CONTROL_STATE, WIRELESS_CONTROL_COUNT> controls{};
    int sendOptionPosition = 0;
    S_WIRELESS_OPERATOR_LISTS operatorLists;
    int ftpEditUse = 0;            // labelling of the FTP group (FTP_EDIT_USE_*)
    bool ftpGroupShown = false;
    bool ftpAccountShown = false;  // the FTP password and the directory group
    // Group titles drawn enabled (the controls inside keep their own state).
    bool operatorGroupTitle = true;
    bool mmsGroupTitle = false;  // drawn enabled while its fields are
    bool ftpGroupTitles = true;  // the FTP group and its directory group

    const S_WIRELESS_CONTROL_STATE& operator[](WirelessControl c) const
    {
        return controls[wireless::controlIndex(c)];
    }
};

namespace wireless {

S_WIRELESS_PAGE_ENABLING enabling(const S_WIRELESS_PAGE_INPUTS& in);

}  // namespace wireless
