#pragma once
// The send section of the settings document: the wireless parameter page's channel, operator
// and fields and the send settings page's recipients, remote control and coordinates, read
// into what a user would pick and type, and the section written back from a record.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sendset/generate_checks.h"
#include "sendset/send_page_form.h"
#include "sendset/send_page_texts.h"
#include "session/page_memory.h"
#include "setdoc/set_doc_reader.h"
#include "wireless/next_page_checks.h"
#include "wireless/wireless_page_controls.h"
#include "wireless/wireless_page_enabling.h"

// How the document gives a value.
enum class SetDocKind { Text, Port, Coordinates, Flag };

// A value of the send settings page in the send section: the key of an object below "/send"
// ("" the section itself), and the page's label for it (null: none of its own). The wireless
// page's values are named in its control table.
struct S_SET_DOC_SEND_NAME {
    const char* section;
    const char* key;
    SetDocKind kind = SetDocKind::Text;
    const S_UI_STRING_SET* label = nullptr;
};

namespace SetDocSendName {
namespace T = SendPageText;
inline constexpr S_SET_DOC_SEND_NAME kRecipients[4] = {{"/recipients", "phone1", SetDocKind::Text, &T::kPhone1},
                                                       {"/recipients", "phone2", SetDocKind::Text, &T::kPhone2},
                                                       {"/recipients", "email1", SetDocKind::Text, &T::kEmail1},
                                                       {"/recipients", "email2", SetDocKind::Text, &T::kEmail2}};
inline constexpr S_SET_DOC_SEND_NAME kImageSize{"", "imageSize", SetDocKind::Text, &T::kImageSize};
inline constexpr S_SET_DOC_SEND_NAME kRemoteInterval{"/remote", "interval", SetDocKind::Text, &T::kRemoteInterval};
inline constexpr S_SET_DOC_SEND_NAME kRemotePhone{"/remote", "phone", SetDocKind::Text, &T::kRemotePhone};
inline constexpr S_SET_DOC_SEND_NAME kRemoteEmail{"/remote", "email", SetDocKind::Text, &T::kRemoteEmail};
inline constexpr S_SET_DOC_SEND_NAME kCoordinate{"", "coordinate", SetDocKind::Coordinates};
inline constexpr S_SET_DOC_SEND_NAME kNoRemoteCmd22{"", "noRemoteCommand22", SetDocKind::Flag, &T::kNoRemoteCmd22};
inline constexpr const S_SET_DOC_SEND_NAME* kAll[] = {&kRecipients[0], &kRecipients[1], &kRecipients[2],
                                                      &kRecipients[3], &kImageSize,     &kRemoteInterval,
                                                      &kRemotePhone,   &kRemoteEmail,   &kCoordinate,
                                                      &kNoRemoteCmd22};
}  // namespace SetDocSendName

namespace setdoc {

// Its JSON pointer: "/send" + section + "/" + key.
std::string sendPath(const S_SET_DOC_SEND_NAME& name);

}  // namespace setdoc

// What the send section asks the pages for. Every member left empty keeps what the pages
// show for the model's defaults.
struct S_SET_DOC_SEND {
    std::optional<int> channel;  // send options position
    enum class Operator { Keep, Preset, Manual } operatorKind = Operator::Keep;
    int country = 0, op = 0;  // with Preset
    std::optional<int> ftpDirType;
    struct Field {
        WirelessControl control;
        std::string text;
        std::string path;
    };
    std::vector<Field> fields;  // the wireless page's text fields, in the page's order
    std::array<std::optional<std::string>, 4> recipients;
    std::optional<std::uint8_t> imageSize;
    std::optional<int> remoteIntervalPosition;  // position in the model's remote-interval list
    std::optional<std::string> remotePhone, remoteEmail;
    std::optional<std::pair<int, CoordTexts>> longitude, latitude;
    std::optional<bool> noRemoteCmd22;
};

namespace setdoc {

// Reads the send section for a model (the lists and fields its pages offer). Issues for keys,
// values and texts the pages would not take; warnings for sections the channel keeps disabled.
// recordSendBy: the channel the wireless page opened with (what an omitted channel keeps).
S_SET_DOC_SEND readSend(SetDocObject send, std::uint16_t modelId, std::uint8_t recordSendBy);

// "channel FTP, remote control off": the state of the record that warnings about disabled
// fields name.
std::string pageState(const S_SEND_SET& record, bool wifi, int noRemoteCmd22);

// The texts the wireless page's fields would hold once the user typed the document's values:
// the record's texts (what the page shows) with the document's on top. A value for a field the
// page keeps disabled (enabling) that differs from what it shows is left out with a warning;
// the sender account is what the page copies from the sender address. ftpEditUse: the FTP
// group's labelling for the channel.
S_WIRELESS_PAGE_FIELDS sendFields(const S_SEND_SET& record, const S_SET_DOC_SEND& doc, bool wifi,
                                  int ftpEditUse, const S_WIRELESS_PAGE_ENABLING& enabling,
                                  const std::string& state, SetDocIssues& issues);
// The send settings page's values for the record as its opening left it (phone numbers as its
// filter shows them), the document's on top; values for controls the page keeps disabled are
// left out with a warning, as above. pages: the FTP group's labelling and the box "Do not use
// remote command - 22".
S_SEND_PAGE_VALUES sendValues(const S_SEND_SET& record, const PageMemory& pages, const S_SET_DOC_SEND& doc,
                              std::uint16_t modelId, const std::string& state, SetDocIssues& issues);
// A phone number as the send settings page shows it: the characters of "0123456789+" only.
std::string shownPhone(const char* field, std::size_t size);

// The path a check's message belongs to.
std::string nextPagePath(const S_NEXT_PAGE_RESULT& result, bool wifi, int ftpEditUse);
std::string generatePath(GenerateMessage message, const S_FIELD_TEXT_FAILURE& fieldText, bool wifi,
                         int ftpEditUse);

// The send section for record as the send settings page shows it after its opening (ftpEditUse:
// the wireless page's FTP group labelling). Passwords as {"env": NAME} placeholders unless
// reveal.
SetDocJson exportSend(const S_SEND_SET& record, int ftpEditUse, std::uint16_t modelId, bool reveal);

}  // namespace setdoc
