/*
 * Looks up each control in kRows to pick its label, character limit, message name, record field
 * and settings-document name for the model and the FTP group labelling, and moves texts between
 * the page's fields and the packed send record. fieldShown chooses the face that storeGroup then
 * stores through storeField, and shownTexts and groupFields walk kRows in its keyboard order.
 */
#include "wireless/wireless_page_fields.h"

#include <cstdint>
#include <cstring>

#include "setfile/record_text.h"
#include "wireless/wireless_page_state.h"

using namespace WirelessControlTable;

S_WIRELESS_FIELD_SHOWN wireless::fieldShown(const S_WIRELESS_CONTROL_ROW& row, bool wifi, int ftpEditUse)
{
    // Only rows with a cloud record switch faces, so FtpPassword and FtpDir keep their FTP face
    // even under the cloud labelling.
    const bool cloud = ftpEditUse == FTP_EDIT_USE_CLOUD && row.cloud.record.size != 0;
    const S_WIRELESS_FIELD_FACE& face = cloud ? row.cloud : row.face;
    S_WIRELESS_FIELD_SHOWN shown{face.label, FaceLimit(face), face.name, face.record};
    // A null WiFi override keeps the face's text; for example, NetPassword keeps its label but
    // takes the WiFi message name.
    if (wifi && !cloud) {
        if (row.wifi.label)
            shown.label = row.wifi.label;
        if (row.wifi.name)
            shown.name = row.wifi.name;
    }
    return shown;
}

std::string wireless::fieldRecordText(const S_RECORD_SLOT& slot, const S_SEND_SET& record)
{
    const char* at = reinterpret_cast<const char*>(&record) + slot.offset;
    if (!slot.port)
        return setfile::fieldToUtf8(at, slot.size);
    // The port may sit unaligned, so it is copied out. A value of 0 gives "" and 21 gives "21".
    std::int32_t port = 0;
    std::memcpy(&port, at, sizeof port);
    return port == 0 ? std::string() : std::to_string(port);
}

std::vector<std::pair<WirelessControl, std::string>> wireless::shownTexts(unsigned groups, const S_SEND_SET& record)
{
    std::vector<std::pair<WirelessControl, std::string>> texts;
    for (const S_WIRELESS_CONTROL_ROW& row : kRows) {
        if ((row.groups & groups) == 0)
            continue;
        // FtpPassword belongs to the FTP group but not the cloud group, so it shows its FTP field
        // even when both groups are asked for.
        const bool cloud = (groups & WIRELESS_GROUP_CLOUD) != 0 && (row.groups & WIRELESS_GROUP_CLOUD) != 0;
        texts.emplace_back(row.id, wireless::fieldRecordText(cloud ? row.cloud.record : row.face.record, record));
    }
    return texts;
}

std::vector<WirelessControl> wireless::groupFields(unsigned groups)
{
    std::vector<WirelessControl> fields;
    for (const S_WIRELESS_CONTROL_ROW& row : kRows)
        if ((row.groups & groups) != 0)
            fields.push_back(row.id);
    return fields;
}

bool wireless::fieldDigitsOnly(const S_WIRELESS_CONTROL_ROW& row, int ftpEditUse)
{
    switch (row.digits) {
    case WirelessDigits::Always:
        return true;
    case WirelessDigits::FtpLabelling:
        return ftpEditUse == FTP_EDIT_USE_FTP;
    case WirelessDigits::CloudLabelling:
        return ftpEditUse == FTP_EDIT_USE_CLOUD;
    default:
        return false;
    }
}

const S_WIRELESS_DOC_NAME* wireless::fieldDocName(const S_WIRELESS_CONTROL_ROW& row, bool wifi, bool cloud)
{
    // On a WiFi model, NetAccount gives /wifi ssid and NetApn gives null, since it is mobile-only
    // with no WiFi name. Under cloud the cloud name is taken even without a key, which ends as
    // null.
    const S_WIRELESS_DOC_NAME* doc = &row.face.doc;
    if (cloud)
        doc = &row.cloud.doc;
    else if (wifi && row.wifi.doc.key)
        doc = &row.wifi.doc;
    else if (wifi && row.face.doc.mobileOnly)
        return nullptr;
    return doc->key ? doc : nullptr;
}

std::string wireless::fieldDocPath(const S_WIRELESS_DOC_NAME& doc)
{
    // Needs a non-null section and key. ("/ftp", "server") gives "/send/ftp/server", and ("",
    // "channel") gives "/send/channel".
    return std::string("/send") + doc.section + "/" + doc.key;
}

bool wireless::storeField(const S_RECORD_SLOT& slot, std::string_view text, const S_UI_STRING_SET& name,
                          S_SEND_SET& record, S_FIELD_TEXT_FAILURE& failure)
{
    char* at = reinterpret_cast<char*>(&record) + slot.offset;
    if (!slot.port)
        return fields::storeTextBytes(at, slot.size, text, name, failure);
    // The record is packed: the port may sit at any offset.
    std::int32_t port = 0;
    // The current value is read first so storePort works on it, and it is written back whether or
    // not the store succeeded.
    std::memcpy(&port, at, sizeof port);
    const bool stored = fields::storePort(port, text, name, failure);
    std::memcpy(at, &port, sizeof port);
    return stored;
}

void wireless::storeGroup(S_SEND_SET& record, const S_WIRELESS_PAGE_FIELDS& fields, unsigned group, bool wifi,
                          S_FIELD_TEXT_FAILURE& failure)
{
    // Only the exact cloud group takes the cloud labelling, so a combined group mask stores the
    // FTP faces.
    const int labelling = group == WIRELESS_GROUP_CLOUD ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP;
    for (const S_WIRELESS_CONTROL_ROW& row : kRows) {
        if ((row.groups & group) == 0)
            continue;
        const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, wifi, labelling);
        // RowsAreWellFormed requires every row with groups to be a text row with a member and a
        // message name.
        wireless::storeField(shown.record, fields.*row.member, *shown.name, record, failure);
    }
}
