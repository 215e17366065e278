#pragma once
// What happens when the user acts on the wireless parameter page, without widgets: each
// action changes the page state (the send record, the FTP group's labelling, the FTP group
// shown flag) and returns what the page then does with its controls.

#include <cstdint>
#include <optional>

#include "session/page_memory.h"
#include "setfile/send_record.h"
#include "wireless/wireless_page_enabling.h"

// What the page does after an action, in this order.
struct S_WIRELESS_PAGE_STEP {
    unsigned clear = 0;  // empty these fields (the record keeps the values until Next Page)
    std::optional<S_WIRELESS_PAGE_ENABLING> enabling;  // apply it, when the action refreshed
    std::optional<bool> ftpDirEnabled;                 // the directory type alone changed
    unsigned show = 0;                                 // these fields then show the record
    bool keepTyped = false;  // shown fields the user typed into show the typed text instead
};

// What the actions read besides the page state.
struct S_WIRELESS_PAGE_CONTEXT {
    bool wifi = false;       // the selected model is the WiFi model
    int noRemoteCmd22 = 0;   // the send page's box "Do not use remote command - 22"
};

namespace wireless {

// The enabling inputs of the record and the page state.
S_WIRELESS_PAGE_INPUTS currentInputs(const S_SEND_SET& record, const PageMemory& pages,
                                     const S_WIRELESS_PAGE_CONTEXT& ctx);

// The page brought into the state the channel, the mode and the model call for: the FTP group
// labelling follows an FTP or cloud channel, the FTP group counts as shown once a channel is on,
// a preset's network values are taken on FTP and cloud, a root directory is "/", and a WiFi
// model stays in manual mode. showFtpRecord: the FTP group's fields show the record (at the
// opening and when a channel is picked); otherwise they keep what the user typed.
S_WIRELESS_PAGE_STEP refresh(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, bool showFtpRecord);

// Opening, after prepareRecord and the page's texts: the refresh, and on Email or
// with remote control on the network and sender fields from the record.
S_WIRELESS_PAGE_STEP pageOpened(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx);

// The user picked a send options entry. Nothing typed is thrown away: the fields keep what the
// user typed (Next Page stores what the channel chosen then needs); the channel already chosen
// changes nothing.
S_WIRELESS_PAGE_STEP chooseSendOption(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, int position);
// The user picked an operator parameter entry (OPERATOR_MODE_*). Manual input starts empty;
// leaving it lands on the first operator of the first country. The mode already chosen
// changes nothing.
S_WIRELESS_PAGE_STEP chooseOperatorMode(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, int position);
// The user picked a country (its catalogue index, as the record stores it, whatever the order the
// list shows): its first operator's presets. The country already chosen changes nothing.
S_WIRELESS_PAGE_STEP chooseCountry(S_SEND_SET& record, PageMemory& pages, const S_WIRELESS_PAGE_CONTEXT& ctx, int country);
// The user picked an operator of the country: its presets.
S_WIRELESS_PAGE_STEP chooseOperator(S_SEND_SET& record, int position);
// The user picked a directory type: Root uploads to "/" and closes the directory field.
S_WIRELESS_PAGE_STEP chooseDirType(S_SEND_SET& record, int position);

}  // namespace wireless
