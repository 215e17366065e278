#pragma once
// The Qt-free part of the send settings page: the record made ready at opening, what the page
// enables and hides for a channel and model, and Previous Page into the saved copy.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalogue/ui_string_set.h"
#include "fields/field_checks.h"
#include "fields/field_text.h"
#include "sendset/generate_checks.h"
#include "session/page_memory.h"
#include "session/send_session.h"
#include "setfile/send_record.h"

namespace sendset {

// Opening: on the first opening of the session the record stays as the wireless page left it,
// on later ones it is restored from the saved copy; then a daily send hour above 23 becomes 0,
// the daily send mode becomes "Send Immediately", and the remote switch follows the interval
// (off above 24, and always off with the channel Off).
void prepareRecord(SendSession& send, PageMemory& pages);

}  // namespace sendset

struct S_SEND_CONTROL_STATE {
    bool shown = true;
    bool enabled = true;
};

// What the page enables and hides at opening. The phone fields, the maximum number, the send
// mode and the daily send time are the same on every channel and model (the page fixes them).
struct S_SEND_PAGE_ENABLING {
    bool emails = false;                   // Email Address1 and 2
    bool imageSize = false;                // the image size list
    S_SEND_CONTROL_STATE coordinateInputs; // the two direction lists and six number fields
    bool coordinateBlock = true;           // group box and labels (hidden: the page closes the gap)
    bool remoteList = false;               // the remote-interval list
    bool remoteLabels = true;              // "Remote Interval", "Remote Phone Number", "Remote Receiver Email"
    bool remoteOn = false;                 // the value of the remote-field rule at opening
    int remoteListPosition = 0;            // the entry the remote-interval list selects
};

namespace sendset {

// For the record as prepareRecord left it. ftpEditUse: the wireless page's FTP group
// labelling (FTP_EDIT_USE_*); wifi: the selected model is the WiFi model.
S_SEND_PAGE_ENABLING enabling(const S_SEND_SET& record, std::uint16_t modelId, bool wifi, int ftpEditUse);

}  // namespace sendset

// The remote-field rule: the remote phone and the check box follow on; the remote e-mail also
// needs the check box clear.
struct S_REMOTE_FIELDS {
    bool phone = false;
    bool noCmd22 = false;
    bool email = false;
};

namespace sendset {

S_REMOTE_FIELDS remoteFields(bool on, int noRemoteCmd22);

// The entries of the model's remote-interval list, in list order.
std::vector<const S_UI_STRING_SET*> remoteIntervalEntries(std::uint16_t modelId);

// A coordinate from the page: direction list position and the degree, minute and second
// texts (digits; a longitude degree is read with at most 3 digits, the others with 2).
S_COORDINATE coordinateFromTexts(int directionPosition, const CoordTexts& texts, bool latitude);
// The texts a coordinate shows: its three numbers in decimal.
CoordTexts coordinateTexts(const S_COORDINATE& c);

// Previous Page: the page's values into the saved copy (never into the record, except the
// remote switch, which both records take). A text that cannot be stored is returned (its
// field in the copy keeps its earlier content); every other value is stored all the same.
S_FIELD_TEXT_FAILURE saveToCopy(SendSession& send, const S_SEND_PAGE_VALUES& values);

// Whether two readings of the page would put the same values into the record.
bool sameValues(const S_SEND_PAGE_VALUES& a, const S_SEND_PAGE_VALUES& b);

// The remote receiver e-mail field lost the focus: its text into the record's szRemoteEmail.
// A text that cannot be stored leaves the record as it was (Generate names the field).
void remoteEmailLeft(S_SEND_SET& record, const std::string& text);

}  // namespace sendset
