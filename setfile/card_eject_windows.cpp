// Ejecting a card on Windows: the volume is locked (nothing may hold a file open on it),
// dismounted and its medium ejected, as the taskbar's "Eject" does.

#include <string>
#include <windows.h>
#include <winioctl.h>

#include "setfile/card_eject.h"
#include "setfile/set_file_windows.h"

std::optional<std::string> setfile::ejectDevice(const std::string& device, std::chrono::milliseconds)
{
    if (device.empty())
        return std::string(kNoDeviceToEject);
    // "E:\\" names the volume "\\\\.\\E:".
    if (device.size() < 2 || device[1] != ':')
        return std::string("no drive letter");
    const std::wstring volume = std::wstring(L"\\\\.\\") + static_cast<wchar_t>(device[0]) + L':';
    HANDLE h = CreateFileW(volume.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return setfile::windowsErrorText(GetLastError());
    DWORD bytes = 0;
    std::optional<std::string> reason;
    if (!DeviceIoControl(h, FSCTL_LOCK_VOLUME, nullptr, 0, nullptr, 0, &bytes, nullptr) ||
        !DeviceIoControl(h, FSCTL_DISMOUNT_VOLUME, nullptr, 0, nullptr, 0, &bytes, nullptr)) {
        reason = setfile::windowsErrorText(GetLastError());
    } else {
        PREVENT_MEDIA_REMOVAL allow{};
        allow.PreventMediaRemoval = FALSE;
        DeviceIoControl(h, IOCTL_STORAGE_MEDIA_REMOVAL, &allow, sizeof allow, nullptr, 0, &bytes, nullptr);
        // Dismounted, the card is safe to remove; a reader that cannot eject its medium keeps it.
        DeviceIoControl(h, IOCTL_STORAGE_EJECT_MEDIA, nullptr, 0, nullptr, 0, &bytes, nullptr);
    }
    CloseHandle(h);
    return reason;
}
