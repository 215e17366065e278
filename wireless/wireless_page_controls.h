#pragma once
// The input controls of the wireless parameter page, in keyboard order: top to bottom, the MMS
// column before the FTP column. The page's control table and its enabling rules are indexed
// by these.

#include <cstddef>

enum class WirelessControl {
    SendOptions,
    OperatorMode,
    Country,
    Operator,
    MmsUrl,
    MmsBearer,  // the always disabled selector that labels the MMS APN field
    MmsApn,
    MmsGateway,
    MmsPort,
    MmsAccount,
    MmsPassword,
    FtpServer,  // cloud labelling: registered mail
    FtpPort,    // cloud labelling: login password
    FtpUser,    // cloud labelling: SIM card phone number
    FtpPassword,
    FtpDirType,
    FtpDir,
    NetApn,
    NetAccount,   // WiFi models: the WiFi name (SSID)
    NetPassword,  // WiFi models: the WiFi password
    SenderServer,
    SenderPort,
    SenderAddress,
    SenderAccount,  // never enabled: it follows the sender address
    SenderPassword,
    Count
};

inline constexpr std::size_t WIRELESS_CONTROL_COUNT = static_cast<std::size_t>(WirelessControl::Count);

namespace wireless {

constexpr std::size_t controlIndex(WirelessControl c) { return static_cast<std::size_t>(c); }

}  // namespace wireless

// Groups of text fields the page empties or shows again from the record.
enum WirelessFieldGroup : unsigned {
    WIRELESS_GROUP_MMS = 1u << 0,      // the six MMS fields
    WIRELESS_GROUP_NETWORK = 1u << 1,  // APN, account, password
    WIRELESS_GROUP_SENDER = 1u << 2,   // server, port, address, account, password
    WIRELESS_GROUP_FTP = 1u << 3,      // FTP server, port, user, password, directory
    WIRELESS_GROUP_CLOUD = 1u << 4,    // the three FTP fields re-used for the cloud account
    WIRELESS_GROUP_FTP_DIR = 1u << 5,  // the directory alone
};
