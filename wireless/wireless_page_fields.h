#pragma once
// One row per input control of the wireless parameter page: its object name, label texts,
// the characters it accepts (tied to the size of the record field it shows), where Next Page
// reads it, which field groups it belongs to, whether it takes digits only and its name in the
// settings document. The page builds, labels, names, fills, reads, stores and orders its
// controls from this table, and the settings document reads and writes the send section by it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/ui_string_set.h"
#include "fields/field_text.h"
#include "setfile/send_record.h"
#include "wireless/next_page_checks.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_controls.h"
#include "wireless/wireless_page_text.h"

// Where a control's value sits in the send settings record.
struct S_RECORD_SLOT {
    std::size_t offset = 0;
    std::size_t size = 0;  // bytes of the record field; 0: none
    bool port = false;     // a 32-bit port, shown as decimal text (0 shows as empty)
};

#define WIRELESS_RECORD_TEXT(m) \
    S_RECORD_SLOT { offsetof(S_SEND_SET, m), sizeof(std::declval<S_SEND_SET&>().m), false }
#define WIRELESS_RECORD_PORT(m) \
    S_RECORD_SLOT { offsetof(S_SEND_SET, m), sizeof(std::declval<S_SEND_SET&>().m), true }

// Where a control's value sits in the settings document: the key of an object below "/send".
struct S_WIRELESS_DOC_NAME {
    const char* section = nullptr;  // JSON pointer of the object below /send ("" the section itself); null: none
    const char* key = nullptr;
    const char* secret = nullptr;   // a password: the environment variable an export names instead
    bool mobileOnly = false;        // only on models with a mobile network (a WiFi model has its own or none)
};

// A text field as one labelling shows it.
struct S_WIRELESS_FIELD_FACE {
    const S_UI_STRING_SET* label = nullptr;  // null: no label of its own
    int limit = 0;                           // characters it accepts; 0: all its record field holds
    const S_UI_STRING_SET* name = nullptr;   // names it in messages
    S_RECORD_SLOT record;                    // what it shows of the record
    S_WIRELESS_DOC_NAME doc;                 // its name in the settings document
};

// A WiFi model's other label, message name and document name (null: as on other models).
struct S_WIRELESS_WIFI_FACE {
    const S_UI_STRING_SET* label = nullptr;
    const S_UI_STRING_SET* name = nullptr;
    S_WIRELESS_DOC_NAME doc;
};

enum class WirelessDigits { Never, Always, FtpLabelling, CloudLabelling };

struct S_WIRELESS_CONTROL_ROW {
    WirelessControl id;
    const char* objectName;  // its label, where it has one: objectName + "Label"
    bool text = true;        // a text field; otherwise a selector
    S_WIRELESS_FIELD_FACE face;   // the selector's label, or the field as the FTP labelling shows it
    S_WIRELESS_WIFI_FACE wifi;
    S_WIRELESS_FIELD_FACE cloud;  // the FTP group's cloud labelling; no record: not re-used
    const S_UI_STRING_SET* accessibleName = nullptr;  // without a label of its own
    std::string S_WIRELESS_PAGE_FIELDS::* member = nullptr;  // where Next Page reads its text
    int S_WIRELESS_PAGE_FIELDS::* position = nullptr;        // where Next Page reads its entry
    unsigned groups = 0;                                      // WIRELESS_GROUP_* it belongs to
    WirelessDigits digits = WirelessDigits::Never;

    constexpr S_WIRELESS_CONTROL_ROW Wifi(S_WIRELESS_WIFI_FACE f) const { auto r = *this; r.wifi = f; return r; }
    constexpr S_WIRELESS_CONTROL_ROW Cloud(S_WIRELESS_FIELD_FACE f) const { auto r = *this; r.cloud = f; return r; }
    constexpr S_WIRELESS_CONTROL_ROW Named(const S_UI_STRING_SET* n) const { auto r = *this; r.accessibleName = n; return r; }
    constexpr S_WIRELESS_CONTROL_ROW Digits(WirelessDigits d) const { auto r = *this; r.digits = d; return r; }
    constexpr S_WIRELESS_CONTROL_ROW Position(int S_WIRELESS_PAGE_FIELDS::* p) const { auto r = *this; r.position = p; return r; }
    constexpr S_WIRELESS_CONTROL_ROW Document(S_WIRELESS_DOC_NAME d) const { auto r = *this; r.face.doc = d; return r; }
};

namespace WirelessControlTable {
using C = WirelessControl;
using F = S_WIRELESS_PAGE_FIELDS;
namespace T = WirelessPageText;
namespace N = WirelessFieldName;

inline constexpr int kPortDigits = static_cast<int>(FIELD_PORT_MAX_DIGITS);
inline constexpr unsigned kMms = WIRELESS_GROUP_MMS;
inline constexpr unsigned kNet = WIRELESS_GROUP_NETWORK;
inline constexpr unsigned kSender = WIRELESS_GROUP_SENDER;
inline constexpr unsigned kFtp = WIRELESS_GROUP_FTP;
inline constexpr unsigned kCloud = WIRELESS_GROUP_CLOUD;

constexpr S_WIRELESS_CONTROL_ROW Selector(C id, const char* objectName, const S_UI_STRING_SET* label)
{
    S_WIRELESS_CONTROL_ROW r{};
    r.id = id;
    r.objectName = objectName;
    r.text = false;
    r.face.label = label;
    return r;
}

constexpr S_WIRELESS_CONTROL_ROW Field(C id, const char* objectName, S_WIRELESS_FIELD_FACE face,
                                       std::string F::* member, unsigned groups)
{
    S_WIRELESS_CONTROL_ROW r{};
    r.id = id;
    r.objectName = objectName;
    r.face = face;
    r.member = member;
    r.groups = groups;
    return r;
}

constexpr S_WIRELESS_DOC_NAME Doc(const char* section, const char* key, const char* secret = nullptr)
{
    return {section, key, secret, false};
}
constexpr S_WIRELESS_DOC_NAME MobileDoc(const char* section, const char* key, const char* secret = nullptr)
{
    return {section, key, secret, true};
}

#define TEXT WIRELESS_RECORD_TEXT
#define PORT WIRELESS_RECORD_PORT

// In keyboard order: top to bottom, the MMS column before the FTP column.
inline constexpr S_WIRELESS_CONTROL_ROW kRows[] = {
    Selector(C::SendOptions, "sendOptions", &T::kSendStatus).Document(Doc("", "channel")),
    Selector(C::OperatorMode, "operatorMode", &T::kOperatorOptions),
    Selector(C::Country, "country", &T::kCountry).Document(MobileDoc("/operator", "country")),
    Selector(C::Operator, "operator", &T::kOperator).Document(MobileDoc("/operator", "operator")),

    Field(C::MmsUrl, "mmsUrl",
          {&T::kMmsUrl, 0, &N::kMmsUrl, TEXT(sMmsSet.szUrl), MobileDoc("/operator/manual/mms", "url")}, &F::mmsUrl,
          kMms),
    // The bearer stands where the MMS APN field's label would be and shows "APN".
    Selector(C::MmsBearer, "mmsBearer", nullptr).Named(&kMmsBearerEntries[0]),
    Field(C::MmsApn, "mmsApn",
          {nullptr, 0, &N::kMmsApn, TEXT(sMmsSet.szApn), MobileDoc("/operator/manual/mms", "apn")}, &F::mmsApn, kMms)
        .Named(&kMmsBearerEntries[0]),
    Field(C::MmsGateway, "mmsGateway",
          {&T::kMmsGateway, 0, &N::kMmsGateway, TEXT(sMmsSet.szGateway), MobileDoc("/operator/manual/mms", "gateway")},
          &F::mmsGateway, kMms),
    Field(C::MmsPort, "mmsPort",
          {&T::kMmsPort, 4, &N::kMmsPort, TEXT(sMmsSet.szPort), MobileDoc("/operator/manual/mms", "port")}, &F::mmsPort,
          kMms)
        .Digits(WirelessDigits::Always),
    Field(C::MmsAccount, "mmsAccount",
          {&T::kMmsAccount, 0, &N::kMmsAccount, TEXT(sMmsSet.szAccount), MobileDoc("/operator/manual/mms", "account")},
          &F::mmsAccount, kMms),
    Field(C::MmsPassword, "mmsPassword",
          {&T::kMmsPassword, 0, &N::kMmsPassword, TEXT(sMmsSet.szPassword),
           MobileDoc("/operator/manual/mms", "password", "TRAILCFG_MMS_PASSWORD")},
          &F::mmsPassword, kMms),

    Field(C::FtpServer, "ftpServer",
          {&T::kFtpServer, 0, &N::kFtpServer, TEXT(sFtpSet.szServer), Doc("/ftp", "server")}, &F::ftpServer,
          kFtp | kCloud)
        .Cloud({&T::kCloudRegisteredMail, 0, &N::kCloudRegisteredMail, TEXT(sVurAzidiSet.szAppKey),
                Doc("/cloud", "registeredMail")}),
    Field(C::FtpPort, "ftpPort",
          {&T::kFtpPort, kPortDigits, &N::kFtpPort, PORT(sFtpSet.iPort), Doc("/ftp", "port")}, &F::ftpPort,
          kFtp | kCloud)
        .Cloud({&T::kCloudLoginPassword, 0, &N::kCloudLoginPassword, TEXT(sVurAzidiSet.szAppSecret),
                Doc("/cloud", "loginPassword", "TRAILCFG_CLOUD_PASSWORD")})
        .Digits(WirelessDigits::FtpLabelling),
    Field(C::FtpUser, "ftpUser",
          {&T::kFtpUser, 0, &N::kFtpUser, TEXT(sFtpSet.szUserName), Doc("/ftp", "user")}, &F::ftpUser,
          kFtp | kCloud)
        .Cloud({&T::kCloudSimCardNumber, 16, &N::kCloudSimCardNumber, TEXT(sVurAzidiSet.szSimCardNum),
                Doc("/cloud", "simCardNumber")})
        .Digits(WirelessDigits::CloudLabelling),
    Field(C::FtpPassword, "ftpPassword",
          {&T::kFtpPassword, 0, &N::kFtpPassword, TEXT(sFtpSet.szPassword),
           Doc("/ftp", "password", "TRAILCFG_FTP_PASSWORD")},
          &F::ftpPassword, kFtp),
    // The directory type and the directory stand under the directory group's title.
    Selector(C::FtpDirType, "ftpDirType", nullptr)
        .Named(&T::kFtpDirGroup)
        .Position(&F::ftpDirType)
        .Document(Doc("/ftp", "directoryType")),
    Field(C::FtpDir, "ftpDir", {nullptr, 0, &N::kFtpDir, TEXT(sFtpSet.szFtpDir), Doc("/ftp", "directory")}, &F::ftpDir,
          kFtp | WIRELESS_GROUP_FTP_DIR)
        .Named(&T::kFtpDirGroup),

    // A WiFi model takes no APN; its account and password are the WiFi name and password.
    Field(C::NetApn, "netApn",
          {&T::kNetworkApn, 0, &N::kNetworkApn, TEXT(sSmtpSet.szWLNetApN), MobileDoc("/operator/manual", "apn")},
          &F::netApn, kNet)
        .Wifi({&T::kNetworkApnWifi, nullptr, {}}),
    Field(C::NetAccount, "netAccount",
          {&T::kNetworkAccount, 0, &N::kNetworkAccount, TEXT(sSmtpSet.szWLNetAccount),
           MobileDoc("/operator/manual", "account")},
          &F::netAccount, kNet)
        .Wifi({&T::kNetworkAccountWifi, &N::kWifiName, Doc("/wifi", "ssid")}),
    Field(C::NetPassword, "netPassword",
          {&T::kNetworkPassword, 0, &N::kNetworkPassword, TEXT(sSmtpSet.szWLNetPassword),
           MobileDoc("/operator/manual", "password", "TRAILCFG_NETWORK_PASSWORD")},
          &F::netPassword, kNet)
        .Wifi({nullptr, &N::kWifiPassword, Doc("/wifi", "password", "TRAILCFG_WIFI_PASSWORD")}),

    Field(C::SenderServer, "senderServer",
          {&T::kSenderServer, 0, &N::kSenderServer, TEXT(sSmtpSet.szServer), Doc("/sender", "server")},
          &F::senderServer, kSender),
    Field(C::SenderPort, "senderPort",
          {&T::kSenderPort, kPortDigits, &N::kSenderPort, PORT(sSmtpSet.iPort), Doc("/sender", "port")},
          &F::senderPort, kSender)
        .Digits(WirelessDigits::Always),
    Field(C::SenderAddress, "senderAddress",
          {&T::kSenderAddress, 0, &N::kSenderAddress, TEXT(sSmtpSet.szAddr), Doc("/sender", "address")},
          &F::senderAddress, kSender),
    Field(C::SenderAccount, "senderAccount",
          {&T::kSenderAccount, 0, &N::kSenderAccount, TEXT(sSmtpSet.szUserName), Doc("/sender", "user")},
          &F::senderAccount, kSender),
    Field(C::SenderPassword, "senderPassword",
          {&T::kSenderPassword, 0, &N::kSenderPassword, TEXT(sSmtpSet.szPassword),
           Doc("/sender", "password", "TRAILCFG_SENDER_PASSWORD")},
          &F::senderPassword, kSender),
};

#undef TEXT
#undef PORT

// The characters a face accepts: its own limit, or all its record field holds (the text and
// its terminating zero).
constexpr int FaceLimit(const S_WIRELESS_FIELD_FACE& f)
{
    return f.limit != 0 ? f.limit : static_cast<int>(f.record.size) - 1;
}

// Every row in the order of WirelessControl; every text field shows and fills a record field
// that holds all it accepts (a port at most the digits a port takes), and has a name for
// messages; every control has a label or an accessible name.
constexpr bool FaceFits(const S_WIRELESS_FIELD_FACE& f)
{
    if (f.record.size == 0 || f.name == nullptr || FaceLimit(f) <= 0)
        return false;
    if (f.record.port)
        return f.record.size == sizeof(std::int32_t) && FaceLimit(f) <= kPortDigits;
    return FaceLimit(f) <= static_cast<int>(f.record.size) - 1;
}

constexpr bool RowsAreWellFormed()
{
    if (std::size(kRows) != WIRELESS_CONTROL_COUNT)
        return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const S_WIRELESS_CONTROL_ROW& r = kRows[i];
        if (wireless::controlIndex(r.id) != i || r.objectName == nullptr)
            return false;
        if (r.face.label == nullptr && r.accessibleName == nullptr)
            return false;
        if (r.text && (!FaceFits(r.face) || r.member == nullptr || r.groups == 0 || r.face.doc.key == nullptr))
            return false;
        if (r.text && r.cloud.record.size != 0 && (!FaceFits(r.cloud) || r.cloud.doc.key == nullptr))
            return false;
        if ((r.face.doc.key == nullptr) != (r.face.doc.section == nullptr) ||
            (r.wifi.doc.key == nullptr) != (r.wifi.doc.section == nullptr))
            return false;
        if (!r.text && (r.member != nullptr || r.groups != 0 || r.cloud.record.size != 0))
            return false;
    }
    return true;
}
#ifndef TRAILCFG_SANITIZE_BUILD
static_assert(RowsAreWellFormed());
#endif
}  // namespace WirelessControlTable

namespace wireless {

inline const S_WIRELESS_CONTROL_ROW& controlRow(WirelessControl c)
{
    return WirelessControlTable::kRows[controlIndex(c)];
}

}  // namespace wireless

// A text field as the page shows it for the model and the FTP group labelling (FTP_EDIT_USE_*):
// its label, limit, message name and record field.
struct S_WIRELESS_FIELD_SHOWN {
    const S_UI_STRING_SET* label = nullptr;
    int limit = 0;
    const S_UI_STRING_SET* name = nullptr;
    S_RECORD_SLOT record;
};

namespace wireless {

S_WIRELESS_FIELD_SHOWN fieldShown(const S_WIRELESS_CONTROL_ROW& row, bool wifi, int ftpEditUse);

// The text a record field shows: its text, or a port as decimal text (empty when 0).
std::string fieldRecordText(const S_RECORD_SLOT& slot, const S_SEND_SET& record);

// The fields of groups (WIRELESS_GROUP_*) and what each shows of the record. Showing the cloud
// group takes the cloud labelling's record fields.
std::vector<std::pair<WirelessControl, std::string>> shownTexts(unsigned groups, const S_SEND_SET& record);

// The text fields of groups.
std::vector<WirelessControl> groupFields(unsigned groups);

// Whether a field takes digits only under the FTP group labelling (FTP_EDIT_USE_*).
bool fieldDigitsOnly(const S_WIRELESS_CONTROL_ROW& row, int ftpEditUse);

// A control's name in the settings document for the model and the labelling (cloud: the cloud
// account's name of a re-used field); null where the document has none.
const S_WIRELESS_DOC_NAME* fieldDocName(const S_WIRELESS_CONTROL_ROW& row, bool wifi, bool cloud);
// Its JSON pointer: "/send" + section + "/" + key.
std::string fieldDocPath(const S_WIRELESS_DOC_NAME& doc);

// Stores a field's text into the record field it shows (a port as its number); see
// fields::storeText. True when stored.
bool storeField(const S_RECORD_SLOT& slot, std::string_view text, const S_UI_STRING_SET& name,
                S_SEND_SET& record, S_FIELD_TEXT_FAILURE& failure);

// Next Page for one group of fields (WIRELESS_GROUP_*): each field's text into the record field
// it shows for the model, in the page's order; the cloud group stores the cloud labelling's.
void storeGroup(S_SEND_SET& record, const S_WIRELESS_PAGE_FIELDS& fields, unsigned group, bool wifi,
                S_FIELD_TEXT_FAILURE& failure);

}  // namespace wireless
