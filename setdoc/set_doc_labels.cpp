/*
 * Turns a settings document path into the label a page shows for it, and builds issue messages
 * around that label. For paths under /camera, fieldLabel searches the camera setting rows.
 * Otherwise it searches the wireless control rows under both their FTP and cloud document names,
 * then the send names. It returns the first match's text in the requested language.
 */
#include "setdoc/set_doc_labels.h"

#include "camsetup/cam_setting_table.h"
#include "catalogue/cam_model.h"
#include "session/page_memory.h"
#include "setdoc/set_doc_send.h"
#include "wireless/wireless_page_fields.h"

namespace {

// path is key itself or a value inside it.
bool within(std::string_view path, std::string_view key)
{
    // "/camera/Mode" is within "/camera" but "/cameras" is not: the key must end at a slash or at
    // the end of the path.
    return path.substr(0, key.size()) == key && (path.size() == key.size() || path[key.size()] == '/');
}

// A label as a message quotes it: no "&" marks, no colon or spaces after it.
std::string plain(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone "&" is dropped. In "&&" the first is kept and the second is then dropped, so "&&"
        // reads "&".
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        out += text[i];
    }
    // Trailing colons, the other separator and spaces are stripped, each one repeatedly: "Port:"
    // becomes "Port".
    for (std::string_view tail : {":", "\xEF\xBC\x9A", " "})
        while (out.size() >= tail.size() && std::string_view(out).substr(out.size() - tail.size()) == tail)
            out.erase(out.size() - tail.size());
    return out;
}

}  // namespace

std::string setdoc::fieldLabel(std::string_view path, std::uint16_t model, std::uint8_t language)
{
    const auto text = [&](const S_UI_STRING_SET* label) {
        return label ? plain(catalogue::uiText(*label, language)) : std::string();
    };
    if (within(path, "/camera")) {
        for (const CamSettingRow& row : camsetup::settingRows())
            if (within(path, "/camera/" + std::string(camsetup::settingDocName(row, model))))
                return text(camsetup::settingLabel(row, model));
        // A camera path that no row names has no label; the other tables are not searched.
        return {};
    }
    const bool wifi = catalogue::isWifi(model);
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        // Both document names of a row are tried, and the field's shown state is taken for the one
        // that matched.
        for (const bool cloud : {false, true}) {
            const S_WIRELESS_DOC_NAME* name = wireless::fieldDocName(row, wifi, cloud);
            if (name && within(path, wireless::fieldDocPath(*name))) {
                const S_WIRELESS_FIELD_SHOWN shown =
                    wireless::fieldShown(row, wifi, cloud ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP);
                // The name the page's own messages give it ("Sender Settings - Password"): the
                // wireless page repeats its labels from group to group.
                return text(shown.name ? shown.name : shown.label ? shown.label : row.accessibleName);
            }
        }
    }
    for (const S_SET_DOC_SEND_NAME* name : SetDocSendName::kAll)
        if (within(path, setdoc::sendPath(*name)))
            return text(name->label);
    return {};
}

std::string setdoc::issueLine(std::string_view path, std::string_view message, std::uint16_t model,
                              std::uint8_t language)
{
    std::string where = setdoc::fieldLabel(path, model, language);
    // Without a label the path itself is the place, minus its leading slash: "/camera/X" gives
    // "camera/X".
    if (where.empty() && !path.empty())
        where = std::string(path.substr(path[0] == '/' ? 1 : 0));
    // An empty place gives the message alone, and an empty message gives the place alone.
    if (where.empty() || message.empty())
        return where.empty() ? std::string(message) : where;
    // Chinese joins with its own separator; every other language uses ": ".
    return where + (language == UI_LANGUAGE_CHINESE ? "\xEF\xBC\x9A" : ": ") + std::string(message);
}
