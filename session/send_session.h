#pragma once
// The send settings of a session: the CFG.BIN record being edited, the copy the pages last
// kept, and the time stamp of the last generation.

#include "setfile/send_record.h"
#include "setfile/send_set.h"

struct SendSession {
    // The record both wireless pages edit, and that is loaded and stored.
    S_SEND_SET record{};
    // The copy that carries the record from one wireless page to the other: the wireless page
    // writes it on Next Page and when it closes, the send page on Previous Page, and each page
    // starts from it on every opening but its first.
    S_SEND_SET saved{};
    // Time stamp (year .. second, encoded as sTime) of the last generation in this session.
    SendGenTime lastGenTime{};
};
