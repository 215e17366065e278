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

constexpr std::size_t WirelessControl_Index(WirelessControl c) { return static_cast<std::size_t>(c); }
