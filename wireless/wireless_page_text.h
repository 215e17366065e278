/*
 * Holds the texts of the wireless parameter page, each set pairing a Chinese text with its English
 * one; the control table takes its labels and accessible names from here.
 */
#pragma once
// Texts of the wireless parameter page: title, labels, group titles and the button.

#include "catalogue/ui_string_set.h"

namespace WirelessPageText {
inline constexpr S_UI_STRING_SET kTitle{{"无线参数设置", "Wireless Parameter Settings"}};
// Label of the sendOptions selector.
inline constexpr S_UI_STRING_SET kSendStatus{{"发送状态", "Send Status"}};
inline constexpr S_UI_STRING_SET kOperatorOptions{{"运营商参数设置", "Operator Parameter Options"}};
inline constexpr S_UI_STRING_SET kOperatorSelection{{"运营商选择", "Operator Selection"}};
inline constexpr S_UI_STRING_SET kCountry{{"国家", "Country"}};
inline constexpr S_UI_STRING_SET kOperator{{"运营商", "Operator"}};

inline constexpr S_UI_STRING_SET kMmsGroup{{"彩信参数", "MMS Parameters"}};
inline constexpr S_UI_STRING_SET kMmsUrl{{"网址", "URL"}};
inline constexpr S_UI_STRING_SET kMmsGateway{{"网关", "Gateway"}};
inline constexpr S_UI_STRING_SET kMmsPort{{"端口", "Port"}};
inline constexpr S_UI_STRING_SET kMmsAccount{{"帐号", "Account"}};
inline constexpr S_UI_STRING_SET kMmsPassword{{"密码", "Password"}};

// A single title naming both the network and the mail groups.
inline constexpr S_UI_STRING_SET kMailGroup{{"网络设置, 邮件参数", "Network Settings, Mail Parameters"}};
inline constexpr S_UI_STRING_SET kNetworkGroup{{"网络设置", "Network Settings"}};
inline constexpr S_UI_STRING_SET kNetworkApn{{"APN", "APN"}};
// Replaces kNetworkApn on WiFi models, where the APN field's row takes no APN.
inline constexpr S_UI_STRING_SET kNetworkApnWifi{{"WiFi", "WiFi"}};
inline constexpr S_UI_STRING_SET kNetworkAccount{{"帐号", "Account"}};
// WiFi label of the network account field, which there holds the network name.
inline constexpr S_UI_STRING_SET kNetworkAccountWifi{{"名称（SSID）", "Name(SSID)"}};
inline constexpr S_UI_STRING_SET kNetworkPassword{{"密码", "Password"}};

inline constexpr S_UI_STRING_SET kSenderGroup{{"发件箱设置", "Sender Settings"}};
inline constexpr S_UI_STRING_SET kSenderServer{{"服务器", "Server"}};
inline constexpr S_UI_STRING_SET kSenderPort{{"端口", "Port"}};
inline constexpr S_UI_STRING_SET kSenderAddress{{"邮件地址", "Email Address"}};
inline constexpr S_UI_STRING_SET kSenderAccount{{"帐号", "Account"}};
inline constexpr S_UI_STRING_SET kSenderPassword{{"密码", "Password"}};

// The FTP group in its FTP labelling ...
inline constexpr S_UI_STRING_SET kFtpGroup{{"FTP设置", "FTP Settings"}};
inline constexpr S_UI_STRING_SET kFtpServer{{"服务器", "Server"}};
inline constexpr S_UI_STRING_SET kFtpPort{{"端口", "Port"}};
inline constexpr S_UI_STRING_SET kFtpUser{{"用户名", "User Name"}};
inline constexpr S_UI_STRING_SET kFtpPassword{{"密码", "Password"}};
// Also the accessible name of the directory type selector and the directory field, neither of
// which has a label of its own.
inline constexpr S_UI_STRING_SET kFtpDirGroup{{"上传到的FTP目录(必须已存在)", "Upload to FTP directory (must exist)"}};
// ... and in its cloud labelling (server, port and user fields re-used).
inline constexpr S_UI_STRING_SET kCloudGroup{{"相机云系统参数", "Derozo Vuzid Adurad Parameters"}};
// Label of the server field under the cloud labelling, which then shows its own cloud record
// field.
inline constexpr S_UI_STRING_SET kCloudRegisteredMail{{"注册的邮箱", "Registered mail"}};
// Label of the port field under the cloud labelling, where it takes text rather than digits only.
inline constexpr S_UI_STRING_SET kCloudLoginPassword{{"登录密码", "Login Password"}};
// Label of the user field under the cloud labelling, limited to 16 characters and to digits only.
inline constexpr S_UI_STRING_SET kCloudSimCardNumber{{"SIM卡电话号码", "SIM card phone number"}};

// Text of the Next Page button.
inline constexpr S_UI_STRING_SET kNextPage{{"下一页", "Next Page"}};
}  // namespace WirelessPageText
