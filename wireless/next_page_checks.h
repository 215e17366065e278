#pragma once
// Next Page of the wireless parameter page: the page's fields into the send record, the saved
// copy, and the checks of the network and sender settings the chosen channel needs.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ui_string_set.h"
#include "fields/field_text.h"
#include "session/send_session.h"

// The texts of the page's fields (UTF-8), read whether the fields are enabled or not.
struct S_WIRELESS_PAGE_FIELDS {
    std::string mmsUrl, mmsApn, mmsGateway, mmsPort, mmsAccount, mmsPassword;
    std::string netApn, netAccount, netPassword;  // WiFi models: SSID and WiFi password
    std::string senderServer, senderPort, senderAddress, senderAccount, senderPassword;
    // The FTP group. On the cloud channel its first three fields hold the registered mail,
    // the login password and the SIM card phone number.
    std::string ftpServer, ftpPort, ftpUser, ftpPassword;
    int ftpDirType = 0;  // directory type selector position: 0 Root, 1 Specify
    std::string ftpDir;

    bool operator==(const S_WIRELESS_PAGE_FIELDS&) const = default;
};

// The checks' messages, in the order they run.
enum class NextPageMessage {
    None = 0,
    WifiName,              // "Please enter WiFi name(SSID)."
    WifiPassword,          // "Please enter WiFi password."
    NetworkApn,            // "Please enter network APN."
    SenderServer,          // "Please enter sender server."
    SenderPort,            // "Please enter sender port."
    SenderAddressMissing,  // "Please enter sender email address."
    SenderAddressError,    // "Sender email address error!"
    SenderPassword,        // "Please enter sender password."
    FieldText,             // a field's text could not be stored (see fieldText)
};

namespace wireless {

// The text of a check's message; an empty set for None and FieldText.
const S_UI_STRING_SET& nextPageMessageSet(NextPageMessage message);

}  // namespace wireless

struct S_NEXT_PAGE_RESULT {
    NextPageMessage message = NextPageMessage::None;
    S_FIELD_TEXT_FAILURE fieldText;  // with FieldText
    std::string text[2];             // the message to show, [Chinese, English]; empty when none

    bool ok() const { return message == NextPageMessage::None; }
    std::string_view Text(std::uint8_t language) const;  // in a UI_LANGUAGE_*
    // The name of the field the message is about (a WirelessFieldName), null when none.
    const S_UI_STRING_SET* field() const;
};

// Names of the page's fields in failure messages.
namespace WirelessFieldName {
inline constexpr S_UI_STRING_SET kMmsUrl{{"彩信参数 - 网址", "MMS Parameters - URL"}};
inline constexpr S_UI_STRING_SET kMmsApn{{"彩信参数 - APN", "MMS Parameters - APN"}};
inline constexpr S_UI_STRING_SET kMmsGateway{{"彩信参数 - 网关", "MMS Parameters - Gateway"}};
inline constexpr S_UI_STRING_SET kMmsPort{{"彩信参数 - 端口", "MMS Parameters - Port"}};
inline constexpr S_UI_STRING_SET kMmsAccount{{"彩信参数 - 帐号", "MMS Parameters - Account"}};
inline constexpr S_UI_STRING_SET kMmsPassword{{"彩信参数 - 密码", "MMS Parameters - Password"}};
inline constexpr S_UI_STRING_SET kNetworkApn{{"网络设置 - APN", "Network Settings - APN"}};
inline constexpr S_UI_STRING_SET kNetworkAccount{{"网络设置 - 帐号", "Network Settings - Account"}};
inline constexpr S_UI_STRING_SET kNetworkPassword{{"网络设置 - 密码", "Network Settings - Password"}};
inline constexpr S_UI_STRING_SET kWifiName{{"网络设置 - 名称（SSID）", "Network Settings - Name(SSID)"}};
inline constexpr S_UI_STRING_SET kWifiPassword{{"网络设置 - 密码", "Network Settings - Password"}};
inline constexpr S_UI_STRING_SET kSenderServer{{"发件箱设置 - 服务器", "Sender Settings - Server"}};
inline constexpr S_UI_STRING_SET kSenderPort{{"发件箱设置 - 端口", "Sender Settings - Port"}};
inline constexpr S_UI_STRING_SET kSenderAddress{{"发件箱设置 - 邮件地址", "Sender Settings - Email Address"}};
inline constexpr S_UI_STRING_SET kSenderAccount{{"发件箱设置 - 帐号", "Sender Settings - Account"}};
inline constexpr S_UI_STRING_SET kSenderPassword{{"发件箱设置 - 密码", "Sender Settings - Password"}};
inline constexpr S_UI_STRING_SET kFtpServer{{"FTP设置 - 服务器", "FTP Settings - Server"}};
inline constexpr S_UI_STRING_SET kFtpPort{{"FTP设置 - 端口", "FTP Settings - Port"}};
inline constexpr S_UI_STRING_SET kFtpUser{{"FTP设置 - 用户名", "FTP Settings - User Name"}};
inline constexpr S_UI_STRING_SET kFtpPassword{{"FTP设置 - 密码", "FTP Settings - Password"}};
inline constexpr S_UI_STRING_SET kFtpDir{{"FTP设置 - 上传目录", "FTP Settings - Upload directory"}};
inline constexpr S_UI_STRING_SET kCloudRegisteredMail{{"相机云系统参数 - 注册的邮箱",
                                                       "Derozo Vuzid Adurad Parameters - Registered mail"}};
inline constexpr S_UI_STRING_SET kCloudLoginPassword{{"相机云系统参数 - 登录密码",
                                                      "Derozo Vuzid Adurad Parameters - Login Password"}};
inline constexpr S_UI_STRING_SET kCloudSimCardNumber{{"相机云系统参数 - SIM卡电话号码",
                                                      "Derozo Vuzid Adurad Parameters - SIM card phone number"}};
}  // namespace WirelessFieldName

namespace wireless {

// Copies the fields the channel and mode call for into the record (in preset mode the
// selected operator's MMS and network presets instead of the MMS and network fields), then saves
// it into the saved copy. Every field that can be stored is stored; the first one that cannot is
// returned (its record field keeps its earlier content). wifi: the selected model is the
// WiFi model.
S_FIELD_TEXT_FAILURE transferFields(SendSession& send, const S_WIRELESS_PAGE_FIELDS& fields, bool wifi);
// The checks on the record, in order; the first failing one, or None. noRemoteCmd22: the send
// settings page's box "Do not use remote command - 22" (1 ticked): remote control then needs no
// sender.
NextPageMessage checkNextPage(const S_SEND_SET& record, bool wifi, int noRemoteCmd22);
// Transfer, save, then checks: what Next Page shows, or ok() when the send settings page may
// open.
S_NEXT_PAGE_RESULT runNextPage(SendSession& send, const S_WIRELESS_PAGE_FIELDS& fields, bool wifi,
                               int noRemoteCmd22);

}  // namespace wireless
