/*
 * Keys typed texts by field and labelling, folding the labelling to FTP for fields the cloud does
 * not re-use.
 */
#include "wireless/wireless_typed_texts.h"

#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {
bool reusedByTheCloud(WirelessControl field) { return wireless::controlRow(field).cloud.record.size != 0; }
}  // namespace

std::pair<WirelessControl, int> WirelessTypedTexts::key(WirelessControl field, int labelling)
{
    // FtpServer under cloud keys as (FtpServer, cloud), while FtpPassword always keys as
    // (FtpPassword, FTP).
    return {field, reusedByTheCloud(field) ? labelling : FTP_EDIT_USE_FTP};
}

void WirelessTypedTexts::typed(WirelessControl field, int labelling, std::string text)
{
    m_texts[key(field, labelling)] = std::move(text);
}

const std::string* WirelessTypedTexts::find(WirelessControl field, int labelling) const
{
    const auto it = m_texts.find(key(field, labelling));
    return it == m_texts.end() ? nullptr : &it->second;
}

void WirelessTypedTexts::forget(WirelessControl field)
{
    // Erases the text under both labellings, whichever one the field uses.
    m_texts.erase({field, FTP_EDIT_USE_FTP});
    m_texts.erase({field, FTP_EDIT_USE_CLOUD});
}
