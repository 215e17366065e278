#pragma once
// What the fields of the wireless parameter page show for the record as it stands (the FTP or
// the cloud fields, as the page's FTP group shows them), as a user finds them before typing.

#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace testsupport {

inline S_WIRELESS_PAGE_FIELDS shownWirelessFields()
{
    S_WIRELESS_PAGE_FIELDS fields;
    for (const auto& [control, text] : WirelessPage_ShownTexts(
             WIRELESS_GROUP_MMS | WIRELESS_GROUP_NETWORK | WIRELESS_GROUP_SENDER |
                 (s_eFtpEditUse == FTP_EDIT_USE_CLOUD ? WIRELESS_GROUP_CLOUD : WIRELESS_GROUP_FTP),
             g_sSendSet))
        fields.*WirelessControl_Row(control).member = text;
    fields.ftpDirType = g_sSendSet.sFtpSet.iFtpDirType;
    return fields;
}

}  // namespace testsupport
