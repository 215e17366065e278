#pragma once
// Ejecting a card: its file system is unmounted (what is still to be written goes to the card
// first) and its reader told it may be pulled out, as the desktop's own eject does. The program's
// "Eject card" and the command line's card-by-card loop both eject through here.

#include <chrono>
#include <optional>
#include <string>

// Why a card without a device (a user-space driver that names none) cannot be ejected here.
inline constexpr const char* kNoDeviceToEject = "the system names no device for it";

namespace setfile {

// Ejects the card mounted from device ("/dev/sdb1"; Windows: its drive, "E:\\"): nothing when it
// is safe to remove, else the system's reason ("udisksctl: not found", the tool's own message for a
// busy card, "udisksctl: timed out"; "the system names no device for it" for an empty device, as
// a user-space driver's mount has). POSIX runs udisksctl (unmount, then power-off), stopped after
// timeout.
std::optional<std::string> ejectDevice(const std::string& device,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace setfile
