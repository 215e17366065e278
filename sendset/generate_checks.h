#pragma once
// Generate on the send settings page: the page's values into the send record, the ordered checks
// over both wireless pages' settings, then CFG.BIN written and read back.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"
#include "fields/field_text.h"
#include "setfile/local_clock.h"
#include "setfile/send_record.h"
#include "setfile/send_set.h"
#include "session/send_session.h"

// What Generate reads from the send settings page (texts in UTF-8) and from the wireless
// parameter page. The state of "Do not use remote command - 22" is the session's noRemoteCmd22.
struct S_SEND_PAGE_VALUES {
    std::string recipients[4];  // Phone Number 1, Phone Number 2, Email Address1, Email Address2
    S_COORDINATE longitude{};   // direction list position, degrees, minutes, seconds
    S_COORDINATE latitude{};
    std::uint8_t imageSize = 0;                          // 0 Full Image, 1 Thumbnail
    std::uint8_t remoteInterval = REMOTE_INTERVAL_OFF;   // of the selected entry; 25 = Remote Off
    std::string remotePhone;
    std::string remoteEmail;
    int sendOptionPosition = 0;  // the wireless page's send options selector position
};

// The checks' messages, in the order they run.
enum class GenerateMessage {
    None = 0,
    NoEmailAddress,      // M1
    EmailAddress1Error,  // M2
    EmailAddress2Error,  // M3
    RemotePhone,         // M4
    RemoteEmail,         // M5
    MmsUrl,              // M6
    MmsApn,              // M7
    MmsGateway,          // M8
    NetworkApn,          // M9
    OutboxServer,        // M10
    OutboxPort,          // M11
    OutboxAddress,       // M12
    OutboxPassword,      // M13
    FtpServer,           // M14
    FtpPort,             // M15
    FtpAccount,          // M16
    FtpPassword,         // M17
    RegisteredMail,      // M18
    SimCardNumber,       // M19
    FieldText,           // a text of the page could not be stored (see fieldText)
};

namespace sendset {

// The text of a check's message (M1 .. M19); an empty set for None and FieldText.
const S_UI_STRING_SET& generateMessageSet(GenerateMessage message);

}  // namespace sendset

enum class GenerateOutcome { Success, CheckFailed, WriteFailed, ReadBackFailed };

struct S_GENERATE_RESULT {
    GenerateOutcome outcome = GenerateOutcome::Success;
    GenerateMessage check = GenerateMessage::None;  // with CheckFailed
    S_FIELD_TEXT_FAILURE fieldText;                 // with CheckFailed and FieldText
    std::string path;                               // with WriteFailed and ReadBackFailed
    std::string reason;                             // the same, in English (for logs and the CLI)
    std::string text[2];                            // the message to show, [Chinese, English]

    bool ok() const { return outcome == GenerateOutcome::Success; }
    std::string_view Text(std::uint8_t language) const;  // in a UI_LANGUAGE_*
    // The name of the field a failed check is about (SendFieldName or WirelessFieldName), or
    // null when it is about none.
    const S_UI_STRING_SET* field() const;
};

// Names of the send settings page's fields in failure messages.
namespace SendFieldName {
inline constexpr S_UI_STRING_SET kRecipients[4] = {{{"手机号码1", "Phone Number 1"}},
                                                   {{"手机号码2", "Phone Number 2"}},
                                                   {{"邮件地址1", "Email Address1"}},
                                                   {{"邮件地址2", "Email Address2"}}};
inline constexpr S_UI_STRING_SET kRemotePhone{{"遥控手机号码", "Remote Phone Number"}};
inline constexpr S_UI_STRING_SET kRemoteEmail{{"遥控接收邮箱", "Remote Receiver Email"}};
}  // namespace SendFieldName

namespace sendset {

// Stamps the time (and the last generation time), copies the page into the record and runs the
// checks in order, stopping at the first failure; what the steps before it wrote stays in the
// record. Returns None when the record is ready to be stored, else the failing check. wifi: the
// selected model is the WiFi model; noRemoteCmd22: the box "Do not use remote command - 22"
// (1 ticked): remote control then needs no remote e-mail and no sender.
GenerateMessage prepareGeneration(SendSession& send, const S_SEND_PAGE_VALUES& values, const LocalClock& now,
                                  bool wifi, int noRemoteCmd22, S_FIELD_TEXT_FAILURE* fieldText = nullptr);

// The whole of Generate for a model: the preparation above, then CFG.BIN stored into folder and
// read back with the time stamp check. On success the record holds what was read back.
S_GENERATE_RESULT generate(SendSession& send, const S_SEND_PAGE_VALUES& values, const LocalClock& now,
                           const std::string& folder, std::uint16_t modelId, int noRemoteCmd22);

}  // namespace sendset
