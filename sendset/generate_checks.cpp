/*
 * Checks the send settings page's values and the saved record, fills the record and writes
 * CFG.BIN, then reads it back to confirm it. prepareGeneration copies the page's values into the
 * session's record step by step and returns the first check that fails; generate runs it, then
 * writes the file and reloads it under a folder lock. Its result carries an outcome, the failed
 * check and texts in both languages. kMessages and kMessageFields share GenerateMessage's
 * numbering, so a check maps to both its message and the field it concerns.
 */
#include "sendset/generate_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "fields/email_address.h"
#include "setfile/record_text.h"
#include "wireless/next_page_checks.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_state.h"

namespace {

// Returned for any message number outside kMessages, so callers always get a string set and never
// a null pointer.
constexpr S_UI_STRING_SET kNone{{"", ""}};

// In the order of GenerateMessage. The English text of M16 has a carriage return alone.
constexpr S_UI_STRING_SET kMessages[] = {
    {{"未生成配置文件！\r\n请输入至少一个邮箱地址。", "Generate failed!\r\nPlease enter at least one email address."}},
    {{"未生成配置文件！\r\n邮箱地址1错误。", "Generate failed!\r\nEmail address 1 error."}},
    {{"未生成配置文件！\r\n邮箱地址2错误。", "Generate failed!\r\nEmail address 2 error."}},
    {{"未生成配置文件！\r\n请输入正确的遥控手机号码。", "Generate failed!\r\nPlease enter the correct remote phone number."}},
    {{"未生成配置文件！\r\n请输入正确的遥控接收邮箱。",
      "Generate failed!\r\nPlease enter the correct remote control receiving email."}},
    {{"未生成配置文件！\r\n请输入彩信网址。", "Generate failed!\r\nPlease enter MMS URL."}},
    {{"未生成配置文件！\r\n请输入彩信APN。", "Generate failed!\r\nPlease enter MMS APN."}},
    {{"未生成配置文件！\r\n请输入彩信网关。", "Generate failed!\r\nPlease enter MMS Gateway."}},
    {{"未生成配置文件！\r\n请输入4G网络APN。", "Generate failed!\r\nPlease enter 4G network APN."}},
    {{"未生成配置文件！\r\n请输入发件箱服务器。", "Generate failed!\r\nPlease enter outbox server."}},
    {{"未生成配置文件！\r\n请输入发件箱端口。", "Generate failed!\r\nPlease enter outbox port."}},
    {{"未生成配置文件！\r\n发件箱地址错误!", "Generate failed!\r\nOutbox address error!"}},
    {{"未生成配置文件！\r\n请输入发件箱密码。", "Generate failed!\r\nPlease enter outbox password."}},
    {{"未生成配置文件！\r\n请输入FTP服务器。", "Generate failed!\r\nPlease enter FTP server."}},
    {{"未生成配置文件！\r\n请输入FTP端口。", "Generate failed!\r\nPlease enter FTP port."}},
    {{"未生成配置文件！\r\nFTP帐号错误!", "Generate failed!\rFTP account error!"}},
    {{"未生成配置文件！\r\n请输入FTP密码。", "Generate failed!\r\nPlease enter FTP password."}},
    {{"未生成配置文件！\r\n请输入注册的邮箱。", "Generate failed!\r\nPlease enter registered mail."}},
    {{"未生成配置文件！\r\n请输入SIM卡电话号码。", "Generate failed!\r\nPlease enter SIM card phone number."}},
};
// Messages are numbered from 1, so SimCardNumber, the last check, must equal the table's length;
// adding a GenerateMessage value without a text breaks the build here.
static_assert(std::size(kMessages) == static_cast<std::size_t>(GenerateMessage::SimCardNumber));

// The field each message is about, in the same order: the send settings page's own, or the
// wireless parameter page's (which that page shows).
namespace S = SendFieldName;
namespace W = WirelessFieldName;
// NoEmailAddress and EmailAddress1Error both point at kRecipients[2], the E-mail 1 field, so an
// empty pair of addresses sends the user to the first one.
constexpr const S_UI_STRING_SET* kMessageFields[] = {
    &S::kRecipients[2], &S::kRecipients[2], &S::kRecipients[3], &S::kRemotePhone,  &S::kRemoteEmail,
    &W::kMmsUrl,        &W::kMmsApn,        &W::kMmsGateway,    &W::kNetworkApn,   &W::kSenderServer,
    &W::kSenderPort,    &W::kSenderAddress, &W::kSenderPassword, &W::kFtpServer,   &W::kFtpPort,
    &W::kFtpUser,       &W::kFtpPassword,   &W::kCloudRegisteredMail, &W::kCloudSimCardNumber,
};
// A message whose field entry is missing would shift every later field, so both tables must grow
// together.
static_assert(std::size(kMessageFields) == std::size(kMessages));

// The camera expects this sample name in the first file entry, backslashes included.
constexpr std::string_view kSampleFileName = "DCIM\\100IMA3G\\IMAG0001.JPG";
// The daily send hour written while pictures are sent immediately.
constexpr std::uint8_t kDailySendTimeNone = 24;
// A remote phone number shorter than this cannot be a number.
constexpr std::size_t kRemotePhoneMinLength = 5;

// Expects a NUL-terminated buffer; a null pointer is not handled.
bool isEmpty(const char* field) { return field[0] == '\0'; }

template <std::size_t N>
std::size_t fieldLength(const char (&field)[N])
{
    // The size comes from setfile::fieldBytes over the whole array, so the result never depends on
    // bytes past N.
    return setfile::fieldBytes(field, N).size();
}

// Direction 0/1; degrees up to the limit (180 or 90), where minutes and seconds must be 0.
S_COORDINATE clampCoordinate(S_COORDINATE c, std::uint8_t maxDegrees)
{
    // Any direction other than 0 or 1 becomes 0.
    c.byDir = c.byDir > 1 ? 0 : c.byDir;
    c.byMin = std::min<std::uint8_t>(c.byMin, 59);
    c.bySec = std::min<std::uint8_t>(c.bySec, 59);
    if (c.byDeg >= maxDegrees) {
        // Example with maxDegrees 90: 95°0'0" becomes 90°0'0", but 90°30'0" becomes 89°30'0",
        // since no latitude can pass 90 degrees.
        c.byDeg = (c.byMin > 0 || c.bySec > 0) ? static_cast<std::uint8_t>(maxDegrees - 1) : maxDegrees;
    }
    return c;
}

// The checks run in a fixed order, and only the first failure is reported. The network APN is
// required only when the model has no Wi-Fi.
GenerateMessage mailGroup(const S_SEND_SET& s, bool wifi)
{
    const S_SMTP_SET& smtp = s.sSmtpSet;
    base::diagPage(":: g_sSendSet.sSmtpSet.szServer[0]=%d\n", smtp.szServer[0]);
    // The 4G APN is kept in the SMTP settings, and the FTP and cloud groups read it from there
    // too.
    if (!wifi && isEmpty(smtp.szWLNetApN))
        return GenerateMessage::NetworkApn;
    if (isEmpty(smtp.szServer))
        return GenerateMessage::OutboxServer;
    if (smtp.iPort == 0)
        return GenerateMessage::OutboxPort;
    if (!fields::isValidEmailAddress(smtp.szAddr))
        return GenerateMessage::OutboxAddress;
    if (isEmpty(smtp.szPassword))
        return GenerateMessage::OutboxPassword;
    return GenerateMessage::None;
}

GenerateMessage ftpGroup(const S_SEND_SET& s, bool wifi)
{
    if (!wifi && isEmpty(s.sSmtpSet.szWLNetApN))
        return GenerateMessage::NetworkApn;
    if (isEmpty(s.sFtpSet.szServer))
        return GenerateMessage::FtpServer;
    if (s.sFtpSet.iPort == 0)
        return GenerateMessage::FtpPort;
    if (isEmpty(s.sFtpSet.szUserName))
        return GenerateMessage::FtpAccount;
    if (isEmpty(s.sFtpSet.szPassword))
        return GenerateMessage::FtpPassword;
    return GenerateMessage::None;
}

// An empty szAppKey is reported as the missing registered mail.
GenerateMessage cloudGroup(const S_SEND_SET& s, bool wifi)
{
    if (!wifi && isEmpty(s.sSmtpSet.szWLNetApN))
        return GenerateMessage::NetworkApn;
    // The cloud settings only need to be non-empty here; their content is not checked.
    if (isEmpty(s.sVurAzidiSet.szAppKey))
        return GenerateMessage::RegisteredMail;
    if (isEmpty(s.sVurAzidiSet.szSimCardNum))
        return GenerateMessage::SimCardNumber;
    return GenerateMessage::None;
}

// Why the file just written did not read back (loaded: what its load said), in both languages.
void explainReadBack(const std::string& path, const SetFileLoadResult& loaded, std::uint16_t expected,
                     std::string& english, std::string& chinese)
{
    // The load's own reason first: an I/O error is not a time stamp that differs. An empty
    // reason means the file was read, and its flag or its time stamp did not match.
    std::string why = loaded.error;
    // Filled only when the first load gave no reason; every other path returns before copy is
    // read.
    S_SEND_SET copy;
    if (why.empty()) {
        // A second plain load, without the flag and time checks, tells an unreadable file apart
        // from one whose content only failed to match.
        if (const SetFileLoadResult again = setfile::loadRecord(path, &copy, sizeof copy); !again.ok)
            why = again.error;
    }
    if (!why.empty()) {
        const std::int32_t size = setfile::fileSize(path);
        // A size that is not positive falls through to the load's own reason, because it cannot
        // show a truncated or padded file.
        if (size > 0 && size != static_cast<std::int32_t>(sizeof(S_SEND_SET))) {
            english = "the file read back has " + std::to_string(size) + " bytes instead of " +
                      std::to_string(sizeof(S_SEND_SET));
            chinese = "读回的文件大小为" + std::to_string(size) + "字节，应为" + std::to_string(sizeof(S_SEND_SET)) + "字节";
        } else {
            english = "the file cannot be read back: " + why;
            chinese = "无法读回该文件：" + why;
        }
        return;
    }
    // The file was read in full, so what remains is the structure flag or, failing that, the time
    // stamp.
    if (copy.StructFlag != expected) {
        char flags[64];
        std::snprintf(flags, sizeof flags, "0x%04X / 0x%04X", copy.StructFlag, expected);
        english = std::string("the file's structure flag does not belong to the selected camera model (file / model: ") +
                  flags + ")";
        chinese = std::string("文件的结构标志与所选相机型号不符（文件 / 型号：") + flags + "）";
        return;
    }
    english = "the time stamp read back differs from the one written";
    chinese = "读回的时间戳与写入的不一致";
}

}  // namespace

// Example: message number 1 gives kMessages[0], the missing e-mail address text. Numbers below 1
// or past the table give kNone.
const S_UI_STRING_SET& sendset::generateMessageSet(GenerateMessage message)
{
    const auto i = static_cast<int>(message);
    if (i < 1 || i > static_cast<int>(std::size(kMessages)))
        return kNone;
    return kMessages[i - 1];
}

// Only a failed check names a field. Writing and read-back failures return nullptr.
const S_UI_STRING_SET* S_GENERATE_RESULT::field() const
{
    if (outcome != GenerateOutcome::CheckFailed)
        return nullptr;
    // A text storage failure names its own field, which is not in kMessageFields.
    if (check == GenerateMessage::FieldText)
        return fieldText.field;
    const auto i = static_cast<int>(check);
    return i >= 1 && i <= static_cast<int>(std::size(kMessageFields)) ? kMessageFields[i - 1] : nullptr;
}

std::string_view S_GENERATE_RESULT::Text(std::uint8_t language) const
{
    // Index 0 holds the Chinese text and index 1 the English; every language but Chinese gets
    // English.
    return text[language == UI_LANGUAGE_CHINESE ? 0 : 1];
}

// Writes into send.record as it goes, so when a check fails the record keeps the time stamp and
// the texts stored before that check.
GenerateMessage sendset::prepareGeneration(SendSession& send, const S_SEND_PAGE_VALUES& values, const LocalClock& now,
                                           bool wifi, int noRemoteCmd22, S_FIELD_TEXT_FAILURE* fieldText)
{
    S_SEND_SET& s = send.record;
    S_FIELD_TEXT_FAILURE failure;
    // Copies the failure out only when the caller asked for it, then reports FieldText.
    const auto textFailed = [&]() {
        if (fieldText)
            *fieldText = failure;
        return GenerateMessage::FieldText;
    };

    base::diagPage("Sytem time: %d-%d-%d, %d:%d:%d\n", now.year, now.month, now.day, now.hour, now.minute, now.second);
    // bSet is cleared on every generation, whatever the record held before.
    s.bSet = 0;
    // Example: 2024 is stored as 24 and 1999 as 99.
    s.sTime.byYear = static_cast<std::uint8_t>(now.year >= 2000 ? now.year - 2000 : now.year - 1900);
    s.sTime.byMonth = static_cast<std::uint8_t>(now.month);
    s.sTime.byDay = static_cast<std::uint8_t>(now.day);
    s.sTime.byHour = static_cast<std::uint8_t>(now.hour);
    s.sTime.byMinute = static_cast<std::uint8_t>(now.minute);
    s.sTime.bySecond = static_cast<std::uint8_t>(now.second);
    static_assert(sizeof s.sTime == std::tuple_size_v<SendGenTime>);
    // The stamp kept in lastGenTime is what generate passes to loadSendFile when the file is read
    // back.
    std::memcpy(send.lastGenTime.data(), &s.sTime, send.lastGenTime.size());

    fields::storeText(s.szRemotePhoneNum, values.remotePhone, SendFieldName::kRemotePhone, failure);
    fields::storeText(s.szRemoteEmail, values.remoteEmail, SendFieldName::kRemoteEmail, failure);
    // Both remote texts are stored before the failure is checked once.
    if (failure)
        return textFailed();

    // The maximum image count is always written as 0, whatever the page holds.
    s.uwMaxSendImgNum = 0;
    base::diagPage("EDIT_MAX_SEND_IMG_NUM val=%d\n", s.uwMaxSendImgNum);

    s.bySendBy = wireless::sendByFromComboIndex(values.sendOptionPosition, wifi);
    base::diagPage("## lIndex = %d,  bySendBy=%d\n", values.sendOptionPosition, s.bySendBy);

    // All four recipients are stored and their lengths recorded before one failure check; Phone 1
    // and 2 are indexes 0 and 1, E-mail 1 and 2 are indexes 2 and 3.
    for (int i = 0; i < 4; ++i) {
        fields::storeText(s.szRecp[i], values.recipients[i], SendFieldName::kRecipients[i], failure);
        s.uwRecpLen[i] = static_cast<std::uint16_t>(fieldLength(s.szRecp[i]));
    }
    if (failure)
        return textFailed();

    // Addresses are checked only on the e-mail channel. An empty address is allowed as long as the
    // other one is filled in.
    if (s.bySendBy == SEND_BY_EMAIL) {
        const char* email1 = s.szRecp[2];
        const char* email2 = s.szRecp[3];
        if (isEmpty(email1) && isEmpty(email2))
            return GenerateMessage::NoEmailAddress;
        if (!isEmpty(email1) && !fields::isValidEmailAddress(s.szRecp[2]))
            return GenerateMessage::EmailAddress1Error;
        if (!isEmpty(email2) && !fields::isValidEmailAddress(s.szRecp[3]))
            return GenerateMessage::EmailAddress2Error;
    }

    const bool channelOff = s.bySendBy == SEND_BY_OFF;
    if (channelOff) {
        // The page shows "Remote Off" on this channel; a remote interval left over from an
        // earlier file would turn remote control on again when the file is read.
        s.byRemoteInterval = REMOTE_INTERVAL_OFF;
        s.byRemoteSwitch = 0;
    } else {
        // An interval above 24 is stored as REMOTE_INTERVAL_OFF; an interval up to 24 is kept as
        // it is.
        s.byRemoteInterval = values.remoteInterval > 24 ? REMOTE_INTERVAL_OFF : values.remoteInterval;
        if (s.byRemoteInterval > 24) {
            s.byRemoteSwitch = 0;
        } else {
            s.byRemoteSwitch = 1;
            // With remote control on, the remote phone needs at least kRemotePhoneMinLength bytes,
            // and a remote e-mail unless noRemoteCmd22 is set.
            if (fieldLength(s.szRemotePhoneNum) < kRemotePhoneMinLength)
                return GenerateMessage::RemotePhone;
            if (!noRemoteCmd22 && !fields::isValidEmailAddress(s.szRemoteEmail))
                return GenerateMessage::RemoteEmail;
        }
    }

    s.bySendFileNum = 0;
    // The first file entry is zeroed before the sample name goes in, so no bytes from an older
    // name remain after it.
    std::memset(s.szFileFullName[0], 0, sizeof s.szFileFullName[0]);
    std::memcpy(s.szFileFullName[0], kSampleFileName.data(), kSampleFileName.size());
    base::diagPage("** **\n");

    // With the channel Off the camera sends nothing: no MMS or channel settings are needed.
    if (!channelOff && s.byOperatorCountry > 42 && s.byRemoteSwitch == 1) {
        // Checked only for operator countries above 42 with remote control on.
        if (isEmpty(s.sMmsSet.szUrl))
            return GenerateMessage::MmsUrl;
        if (isEmpty(s.sMmsSet.szApn))
            return GenerateMessage::MmsApn;
        if (isEmpty(s.sMmsSet.szGateway))
            return GenerateMessage::MmsGateway;
    }

    GenerateMessage group = GenerateMessage::None;
    // At most one group of channel settings is checked. Remote control with command 22 allowed
    // needs the mail settings, even when the channel is FTP or cloud.
    if (channelOff)
        group = GenerateMessage::None;
    else if (s.bySendBy == SEND_BY_EMAIL || (s.byRemoteSwitch == 1 && !noRemoteCmd22))
        group = mailGroup(s, wifi);
    else if (s.bySendBy == SEND_BY_FTP)
        group = ftpGroup(s, wifi);
    else if (s.bySendBy == SEND_BY_CLOUD)
        group = cloudGroup(s, wifi);
    if (group != GenerateMessage::None)
        return group;
    // The cloud channel takes the page's coordinates, also when remote control on made the mail
    // group run in place of the cloud group.
    if (s.bySendBy == SEND_BY_CLOUD) {
        // Longitudes are limited to 180 degrees and latitudes to 90.
        s.sLongitude = clampCoordinate(values.longitude, 180);
        s.sLatitude = clampCoordinate(values.latitude, 90);
    }

    // The send mode and daily time are fixed here, not taken from the page: send immediately, with
    // hour 24.
    s.bySendMode = 0;
    base::diagPage(":: Get SendMode=%d\n", s.bySendMode);
    s.byDailySendTime = kDailySendTimeNone;

    // Any image size above 1 falls back to 0.
    s.bySendImgSize = values.imageSize > 1 ? 0 : values.imageSize;
    base::diagPage(":: Get SendImgSize=%d\n", s.bySendImgSize);
    return GenerateMessage::None;
}

S_GENERATE_RESULT sendset::generate(SendSession& send, const S_SEND_PAGE_VALUES& values, const LocalClock& now,
                                    const std::string& folder, std::uint16_t modelId, int noRemoteCmd22)
{
    // Both are derived from the model id: Wi-Fi models skip the APN checks, and the flag is what
    // the read-back must find.
    const bool wifi = catalogue::isWifi(modelId);
    const std::uint16_t expectedFlag = setfile::expectedStructFlag(modelId);
    S_GENERATE_RESULT result;
    const std::string prefix[2] = {std::string(UiText::kGenerateFailed.text[0]),
                                   std::string(UiText::kGenerateFailed.text[1])};

    // From here on, result.check holds the check that failed; the remaining outcomes are set
    // further down.
    result.check = sendset::prepareGeneration(send, values, now, wifi, noRemoteCmd22, &result.fieldText);
    // Only a storage failure gets the "Generate failed" prefix added here, because each kMessages
    // entry already begins with that text.
    if (result.check == GenerateMessage::FieldText) {
        result.outcome = GenerateOutcome::CheckFailed;
        result.text[0] = prefix[0] + fields::textFailureMessage(result.fieldText, UI_LANGUAGE_CHINESE);
        result.text[1] = prefix[1] + fields::textFailureMessage(result.fieldText, UI_LANGUAGE_ENGLISH);
        return result;
    }
    if (result.check != GenerateMessage::None) {
        result.outcome = GenerateOutcome::CheckFailed;
        const S_UI_STRING_SET& set = sendset::generateMessageSet(result.check);
        result.text[0] = set.text[0];
        result.text[1] = set.text[1];
        return result;
    }

    // Nothing is written unless every check passed.
    const std::string path = setfile::sendPathIn(folder);
    // Held over the write and the read-back: another program's file is never what is read back.
    const SetFileFolderLock lock(folder);
    // result.path takes the path that storeSendFile reports, and the error messages show that path
    // too.
    const SetFileStoreResult stored = setfile::storeSendFile(send.record, path);
    result.path = stored.path;
    if (!stored.ok) {
        base::diagPage("Generate fail!\n");
        result.outcome = GenerateOutcome::WriteFailed;
        result.reason = stored.error;
        result.text[0] = prefix[0] + "无法写入文件：" + setfile::storeErrorText(stored, UI_LANGUAGE_CHINESE) + "\r\n" + stored.path;
        result.text[1] = prefix[1] + "Could not write the file: " + setfile::storeErrorText(stored, UI_LANGUAGE_ENGLISH) +
                         "\r\n" + stored.path;
        return result;
    }

    // The read-back loads into send.record itself, compared against the model's flag and the stamp
    // saved in lastGenTime; on success the record holds what the file contains.
    if (const SetFileLoadResult loaded = setfile::loadSendFile(send.record, path, &send.lastGenTime, expectedFlag); !loaded.ok) {
        base::diagPage("Generate fail!\n");
        std::string english, chinese;
        // explainReadBack may load the file once more to tell a bad size or flag apart from a
        // stamp that differs.
        explainReadBack(stored.path, loaded, expectedFlag, english, chinese);
        result.outcome = GenerateOutcome::ReadBackFailed;
        result.reason = english;
        result.text[0] = prefix[0] + "文件已写入，但读回校验失败：" + chinese + "\r\n" + stored.path;
        result.text[1] = prefix[1] + "The file was written but reading it back failed: " + english + "\r\n" + stored.path;
        return result;
    }

    // Success is reported only when the file has been written and its read-back matched.
    result.outcome = GenerateOutcome::Success;
    result.text[0] = UiText::kGenerateSuccess.text[0];
    result.text[1] = UiText::kGenerateSuccess.text[1];
    return result;
}
