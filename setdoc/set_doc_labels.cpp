#include "setdoc/set_doc_labels.h"

#include "camsetup/cam_setting_table.h"
#include "catalogue/cam_model.h"
#include "sendset/send_page_texts.h"
#include "session/page_memory.h"
#include "setdoc/set_doc_send.h"
#include "wireless/wireless_page_fields.h"

namespace {

namespace K = SetDocSendName;

// The send settings page's values and the labels it shows them under.
struct S_SEND_LABEL {
    const S_SET_DOC_SEND_NAME* name;
    const S_UI_STRING_SET* label;
};
constexpr S_SEND_LABEL kSendLabels[] = {
    {&K::kRecipients[0], &SendPageText::kPhone1},        {&K::kRecipients[1], &SendPageText::kPhone2},
    {&K::kRecipients[2], &SendPageText::kEmail1},        {&K::kRecipients[3], &SendPageText::kEmail2},
    {&K::kImageSize, &SendPageText::kImageSize},         {&K::kRemoteInterval, &SendPageText::kRemoteInterval},
    {&K::kRemotePhone, &SendPageText::kRemotePhone},     {&K::kRemoteEmail, &SendPageText::kRemoteEmail},
    {&K::kNoRemoteCmd22, &SendPageText::kNoRemoteCmd22},
};

// path is key itself or a value inside it.
bool within(std::string_view path, std::string_view key)
{
    return path.substr(0, key.size()) == key && (path.size() == key.size() || path[key.size()] == '/');
}

// A label as a message quotes it: no "&" marks, no colon or spaces after it.
std::string plain(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        out += text[i];
    }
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
        return {};
    }
    const bool wifi = catalogue::isWifi(model);
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        if (!row.text)
            continue;
        for (const bool cloud : {false, true}) {
            const S_WIRELESS_DOC_NAME* name = wireless::fieldDocName(row, wifi, cloud);
            if (name && within(path, wireless::fieldDocPath(*name))) {
                const S_WIRELESS_FIELD_SHOWN shown =
                    wireless::fieldShown(row, wifi, cloud ? FTP_EDIT_USE_CLOUD : FTP_EDIT_USE_FTP);
                // The name the page's own messages give it ("Sender Settings - Password"): the
                // wireless page repeats its labels from group to group.
                return text(shown.name ? shown.name : shown.label);
            }
        }
    }
    for (const S_SEND_LABEL& s : kSendLabels)
        if (within(path, setdoc::sendPath(*s.name)))
            return text(s.label);
    return {};
}

std::string setdoc::issueLine(std::string_view path, std::string_view message, std::uint16_t model,
                              std::uint8_t language)
{
    std::string where = setdoc::fieldLabel(path, model, language);
    if (where.empty() && !path.empty())
        where = std::string(path.substr(path[0] == '/' ? 1 : 0));
    if (where.empty() || message.empty())
        return where.empty() ? std::string(message) : where;
    return where + (language == UI_LANGUAGE_CHINESE ? "\xEF\xBC\x9A" : ": ") + std::string(message);
}
