/*
 * Turns settings-document paths and values into the words the English pages show. wordsOf splits a
 * path into segments and asks cameraWords for camera paths or sendWords for send paths; both look
 * names up in the pages' own tables for the named model, or for every offered model when the name
 * is unknown. settingWords and isPasswordPath both go through wordsOf, valueWords formats a single
 * value, and settingLeaves walks a document with collect, listing each setting beside a pointer
 * into it, so the document must outlive its leaves.
 */
#include "setdoc/plain_words.h"

#include <cstdint>
#include <optional>

#include "camsetup/cam_setting_table.h"
#include "catalogue/cam_model.h"
#include "setdoc/set_doc_run.h"
#include "setdoc/set_doc_labels.h"
#include "setdoc/set_doc_send.h"
#include "wireless/wireless_page_fields.h"

namespace {

// An empty label means the caller fills it in later; password marks a secret field.
struct Words {
    std::string label;
    bool password = false;
};

// A JSON pointer's segments, "~1" and "~0" read back as "/" and "~".
std::vector<std::string> segmentsOf(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // Starts with one empty segment, so seg[0] exists even for an empty path; "/send/a~1b" gives
    // "send" and "a/b".
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/')
            out.emplace_back();
        else if (path[i] == '~' && i + 1 < path.size() && (path[i + 1] == '0' || path[i + 1] == '1'))
            out.back() += path[++i] == '1' ? '/' : '~';
        else
            out.back() += path[i];
    }
    return out;
}

// The reverse of segmentsOf's unescaping: "a/b" becomes "a~1b", so the pointer rebuilt in wordsOf
// matches the tables' paths.
std::string pointerKey(const std::string& key)
{
    std::string out;
    for (char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

// The models whose labels name a path: the one named, else every offered model.
std::vector<std::uint16_t> modelsFor(std::string_view model)
{
    std::vector<std::uint16_t> models;
    if (const int i = setdoc::findModel(model); i >= 0)
        models.push_back(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i));
    else
        for (int m = 0; m < catalogue::modelCount(CAM_OFFERED_SERIES); ++m)
            models.push_back(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + m));
    return models;
}

std::optional<Words> cameraWords(const std::vector<std::string>& seg, std::string_view model)
{
    const std::vector<std::uint16_t> models = modelsFor(model);
    for (const CamSettingRow& row : camsetup::settingRows()) {
        for (std::uint16_t id : models) {
            const std::string_view name = camsetup::settingDocName(row, id);
            if (name.empty() || name != seg[1])
                continue;
            // A two-segment path names a setting only when its row has no parts; otherwise it must
            // name one of them, and the part "value" adds nothing: "camera/Timer1/start" gives
            // "Timer1 start".
            if (seg.size() == 2)
                return row.docParts[0] ? std::nullopt : std::optional<Words>(Words{std::string(name)});
            for (const char* part : row.docParts)
                if (part && seg[2] == part)
                    return Words{std::string(name) + (seg[2] == "value" ? "" : " " + seg[2])};
            // The first row and model whose name matches decide; a matching name with an unknown
            // part ends the search.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A value of the send section: the English label the pages give it (the wireless page's as its
// messages name the field, which tells the sender's server from the FTP server).
std::optional<Words> sendWords(const std::string& pointer, std::string_view model)
{
    std::optional<Words> words;
    // The first wireless field with this path wins, and it counts as a password when its name has
    // a secret.
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows)
        for (bool wifi : {false, true})
            for (bool cloud : {false, true})
                if (const S_WIRELESS_DOC_NAME* doc = wireless::fieldDocName(row, wifi, cloud);
                    !words && doc && wireless::fieldDocPath(*doc) == pointer)
                    words = Words{{}, doc->secret != nullptr};
    for (const S_SET_DOC_SEND_NAME* name : SetDocSendName::kAll)
        if (!words && setdoc::sendPath(*name) == pointer)
            words = Words{};
    // The label comes from the first model that gives a non-empty one.
    if (words)
        for (std::uint16_t id : modelsFor(model))
            if (words->label.empty())
                words->label = setdoc::fieldLabel(pointer, id, UI_LANGUAGE_ENGLISH);
    return words;
}

std::optional<Words> wordsOf(std::string_view path, std::string_view model)
{
    const std::vector<std::string> seg = segmentsOf(path);
    if (seg[0] == "camera" && (seg.size() == 2 || seg.size() == 3))
        return cameraWords(seg, model);
    if (seg[0] == "send" && seg.size() >= 2) {
        std::string pointer;
        for (const std::string& s : seg)
            pointer += "/" + pointerKey(s);
        auto w = sendWords(pointer, model);
        // A send path the tables know but no model labels is shown as it was given.
        if (w && w->label.empty())
            w->label = std::string(path);
        return w;
    }
    return std::nullopt;
}

void collect(const SetDocJson& v, const std::string& at, std::vector<S_SET_DOC_LEAF>& out)
{
    // An object holding only "env" is one setting taken from the environment rather than a section
    // to open; a document that is not an object is one leaf at "/".
    const bool fromEnvironment = v.is_object() && v.size() == 1 && v.contains("env");
    if (!v.is_object() || fromEnvironment) {
        out.push_back({at.empty() ? "/" : at, &v});
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it)
        collect(it.value(), at + "/" + pointerKey(it.key()), out);
}

}  // namespace

std::string setdoc::settingWords(std::string_view path, std::string_view model)
{
    const auto w = wordsOf(path, model);
    return w ? w->label : std::string(path);
}

bool setdoc::isPasswordPath(std::string_view path)
{
    // With no model, a password field of any offered model counts.
    const auto w = wordsOf(path, {});
    return w && w->password;
}

std::string setdoc::valueWords(const SetDocJson& value, bool password)
{
    if (value.is_object() && value.size() == 1 && value.contains("env") && value["env"].is_string())
        return "from $" + value["env"].get<std::string>();
    if (password)
        return value.is_string() && value.get_ref<const std::string&>().empty() ? "(empty)" : "(set)";
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "yes" : "no";
    if (value.is_null())
        return "(none)";
    // Numbers and arrays come out as compact JSON; invalid UTF-8 in a text is replaced instead of
    // throwing.
    return value.dump(-1, ' ', false, SetDocJson::error_handler_t::replace);
}

std::vector<S_SET_DOC_LEAF> setdoc::settingLeaves(const SetDocJson& doc)
{
    std::vector<S_SET_DOC_LEAF> out;
    collect(doc, std::string(), out);
    return out;
}
