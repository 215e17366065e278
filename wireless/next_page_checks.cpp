/*
 * Turns the wireless page's typed fields into the send record and decides what Next Page reports.
 * runNextPage first calls transferFields, which stores the groups the channel needs (or the
 * operator's presets) and saves the record, then calls checkNextPage on the stored record. A text
 * that cannot be stored wins over any check. The result carries the message, the field it concerns
 * and its text in both languages.
 */
#include "wireless/next_page_checks.h"

#include <cstdio>
#include <iterator>

#include "base/diag.h"
#include "fields/email_address.h"
#include "setfile/send_set.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {

constexpr S_UI_STRING_SET kNone{{"", ""}};

// In the order of NextPageMessage.
constexpr S_UI_STRING_SET kMessages[] = {
    {{"请输入WiFi名称（SSID）。", "Please enter WiFi name(SSID)."}},
    {{"请输入WiFi密码。", "Please enter WiFi password."}},
    {{"请输入网络设置APN。", "Please enter network APN."}},
    {{"请输入发件箱服务器。", "Please enter sender server."}},
    {{"请输入发件箱端口。", "Please enter sender port."}},
    {{"请输入发件箱地址。", "Please enter sender email address."}},
    {{"发件箱地址错误!", "Sender email address error!"}},
    {{"请输入发件箱密码。", "Please enter sender password."}},
};
// Messages are numbered from 1 with SenderPassword last, so message i is kMessages[i - 1] and the
// table must grow with the enum.
static_assert(std::size(kMessages) == static_cast<std::size_t>(NextPageMessage::SenderPassword));

// The field each message is about, in the same order.
namespace N = WirelessFieldName;
// Both sender address messages (missing and malformed) point at the same field.
constexpr const S_UI_STRING_SET* kMessageFields[] = {
    &N::kWifiName,     &N::kWifiPassword,  &N::kNetworkApn,    &N::kSenderServer,
    &N::kSenderPort,   &N::kSenderAddress, &N::kSenderAddress, &N::kSenderPassword,
};
static_assert(std::size(kMessageFields) == std::size(kMessages));

// Looks only at the first byte, so the field must be a NUL-terminated, non-null buffer.
bool isEmpty(const char* field) { return field[0] == '\0'; }

void transferNetwork(S_SEND_SET& record, const S_WIRELESS_PAGE_FIELDS& f, bool wifi, S_FIELD_TEXT_FAILURE& failure)
{
    // In preset mode the network fields are disabled and only show the selected operator's
    // preset, which the record already holds.
    if (record.byOperatorCountry < OPERATOR_COUNTRY_OTHERS)
        return;
    wireless::storeGroup(record, f, WIRELESS_GROUP_NETWORK, wifi, failure);
}

}  // namespace

const S_UI_STRING_SET& wireless::nextPageMessageSet(NextPageMessage message)
{
    // Example: the third message, NetworkApn, reads kMessages[2]; None and any value outside 1..8
    // get kNone.
    const auto i = static_cast<int>(message);
    if (i < 1 || i > static_cast<int>(std::size(kMessages)))
        return kNone;
    return kMessages[i - 1];
}

const S_UI_STRING_SET* S_NEXT_PAGE_RESULT::field() const
{
    // A storage failure names its own field; every other message takes the field from the table,
    // and None gets nullptr.
    if (message == NextPageMessage::FieldText)
        return fieldText.field;
    const auto i = static_cast<int>(message);
    return i >= 1 && i <= static_cast<int>(std::size(kMessageFields)) ? kMessageFields[i - 1] : nullptr;
}

std::string_view S_NEXT_PAGE_RESULT::Text(std::uint8_t language) const
{
    // Chinese picks the first text; any other language value falls back to English.
    return text[language == UI_LANGUAGE_CHINESE ? 0 : 1];
}

S_FIELD_TEXT_FAILURE wireless::transferFields(SendSession& send, const S_WIRELESS_PAGE_FIELDS& f, bool wifi)
{
    S_FIELD_TEXT_FAILURE failure;
    S_SEND_SET& s = send.record;
    // Country values from OPERATOR_COUNTRY_OTHERS upward mean manual input; lower values are
    // presets.
    const bool manual = s.byOperatorCountry >= OPERATOR_COUNTRY_OTHERS;
    const bool remote = s.byRemoteSwitch == 1;

    if (manual) {
        wireless::storeGroup(s, f, WIRELESS_GROUP_MMS, wifi, failure);
    } else {
        // In preset mode the MMS and network settings come from the selected country and operator,
        // not from the fields.
        wireless::applyMmsPreset(s, s.byOperatorCountry, s.byOperator);
        wireless::applyNetPreset(s, s.byOperatorCountry, s.byOperator);
    }
    base::diagPage("g_sSendSet.byRemoteSwitch=%d\n", s.byRemoteSwitch);

    // Each group the channel needs, in this order: the first text that cannot be stored is the
    // one reported.
    if (s.bySendBy == SEND_BY_EMAIL || remote) {
        // Email and remote control both need the network access and the outgoing mail server.
        transferNetwork(s, f, wifi, failure);
        wireless::storeGroup(s, f, WIRELESS_GROUP_SENDER, wifi, failure);
        base::diagPage("** szServer:%s\n", setfile::recordText(s.sSmtpSet.szServer).c_str());
    }

    if (s.bySendBy == SEND_BY_FTP) {
        // Any directory type other than FTP_DIR_TYPE_SPECIFY is stored as root.
        s.sFtpSet.iFtpDirType = f.ftpDirType == FTP_DIR_TYPE_SPECIFY ? FTP_DIR_TYPE_SPECIFY : FTP_DIR_TYPE_ROOT;
        wireless::storeGroup(s, f, WIRELESS_GROUP_FTP, wifi, failure);
        transferNetwork(s, f, wifi, failure);
    } else if (s.bySendBy == SEND_BY_CLOUD) {
        wireless::storeGroup(s, f, WIRELESS_GROUP_CLOUD, wifi, failure);
        transferNetwork(s, f, wifi, failure);
    }

    // The record is saved even when a text failed to store, so the groups stored before the
    // failure are kept.
    wireless::saveRecord(send);
    base::diagPage(":: NEXT_PAGE, OperatorCountry=%d, uwMaxSendImgNum=%d\n", s.byOperatorCountry, s.uwMaxSendImgNum);
    base::diagPage(":: NEXT_PAGE, FTP Server=%s, FTP Port=%d\n", setfile::recordText(s.sFtpSet.szServer).c_str(),
                s.sFtpSet.iPort);
    return failure;
}

NextPageMessage wireless::checkNextPage(const S_SEND_SET& s, bool wifi, int noRemoteCmd22)
{
    if (s.bySendBy != SEND_BY_OFF) {
        if (wifi) {
            // In WiFi mode the network name and password are kept in the record's network account
            // and password fields.
            if (isEmpty(s.sSmtpSet.szWLNetAccount))
                return NextPageMessage::WifiName;
            if (isEmpty(s.sSmtpSet.szWLNetPassword))
                return NextPageMessage::WifiPassword;
        } else if (isEmpty(s.sSmtpSet.szWLNetApN)) {
            return NextPageMessage::NetworkApn;
        }
    }

    // With the channel Off the camera sends nothing, so its sender settings are not needed.
    bool checkSender = false;
    // Email always needs the sender; remote control on another channel needs it unless
    // noRemoteCmd22 is 1.
    if (s.bySendBy == SEND_BY_EMAIL)
        checkSender = true;
    else if (s.bySendBy != SEND_BY_OFF && s.byRemoteSwitch == 1)
        checkSender = noRemoteCmd22 != 1;
    if (!checkSender)
        return NextPageMessage::None;

    // Checks run in this order and the first gap is reported: server, port (0 counts as missing),
    // address, address format, password.
    if (isEmpty(s.sSmtpSet.szServer))
        return NextPageMessage::SenderServer;
    if (s.sSmtpSet.iPort == 0)
        return NextPageMessage::SenderPort;
    if (isEmpty(s.sSmtpSet.szAddr))
        return NextPageMessage::SenderAddressMissing;
    if (!fields::isValidEmailAddress(s.sSmtpSet.szAddr))
        return NextPageMessage::SenderAddressError;
    if (isEmpty(s.sSmtpSet.szPassword))
        return NextPageMessage::SenderPassword;
    return NextPageMessage::None;
}

S_NEXT_PAGE_RESULT wireless::runNextPage(SendSession& send, const S_WIRELESS_PAGE_FIELDS& fields, bool wifi,
                                         int noRemoteCmd22)
{
    S_NEXT_PAGE_RESULT result;
    // Checks read only what was stored, so a storage failure stops here with both language texts
    // of that failure.
    result.fieldText = wireless::transferFields(send, fields, wifi);
    if (result.fieldText) {
        result.message = NextPageMessage::FieldText;
        result.text[0] = fields::textFailureMessage(result.fieldText, UI_LANGUAGE_CHINESE);
        result.text[1] = fields::textFailureMessage(result.fieldText, UI_LANGUAGE_ENGLISH);
        return result;
    }
    // When every check passes the message is None and both texts are taken from kNone.
    result.message = wireless::checkNextPage(send.record, wifi, noRemoteCmd22);
    const S_UI_STRING_SET& set = wireless::nextPageMessageSet(result.message);
    result.text[0] = set.text[0];
    result.text[1] = set.text[1];
    return result;
}
