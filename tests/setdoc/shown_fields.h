#pragma once
// What the fields of the wireless parameter page show for the record as it stands (the FTP or
// the cloud fields, as the page's FTP group shows them), as a user finds them before typing.

#include "session/session.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace testsupport {

inline S_WIRELESS_PAGE_FIELDS shownWirelessFields(const Session& session)
{
    S_WIRELESS_PAGE_FIELDS fields;
    for (const auto& [control, text] : wireless::shownTexts(
             WIRELESS_GROUP_MMS | WIRELESS_GROUP_NETWORK | WIRELESS_GROUP_SENDER |
                 (session.pages.ftpEditUse == FTP_EDIT_USE_CLOUD ? WIRELESS_GROUP_CLOUD : WIRELESS_GROUP_FTP),
             session.send.record))
        fields.*wireless::controlRow(control).member = text;
    fields.ftpDirType = session.send.record.sFtpSet.iFtpDirType;
    return fields;
}

}  // namespace testsupport
