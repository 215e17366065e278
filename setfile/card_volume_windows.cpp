// The volume that holds a folder, on Windows: its volume path ("E:\\"), the volume's GUID path
// and serial number.

#include "setfile/card_volume.h"

#include <cstdio>
#include <string>
#include <windows.h>

#include "setfile/set_file_windows.h"

namespace {

// Converts UTF-8 to UTF-16 in two passes: the first call measures the length in wide characters,
// and the second fills a string of that length. Empty input, or a measure that fails, gives an
// empty string.
std::wstring wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// The folder as a full path ending in one backslash; empty when it is not a folder now.
std::wstring fullFolder(const std::string& folder)
{
    const std::wstring w = wide(folder);
    // An empty folder name, or one that does not convert, counts as no folder.
    if (w.empty())
        return {};
    const DWORD attrs = GetFileAttributesW(w.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    wchar_t full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(w.c_str(), static_cast<DWORD>(sizeof full / sizeof full[0]), full, nullptr);
    // A return value at or above the buffer's size means the path did not fit, so it is treated as
    // no folder rather than being truncated.
    if (n == 0 || n >= sizeof full / sizeof full[0])
        return {};
    std::wstring out(full, n);
    // The trailing backslash lets the result be compared directly with the volume root that
    // GetVolumePathNameW gives ("E:\"), as volumeMountedAt does.
    if (out.back() != L'\\')
        out.push_back(L'\\');
    return out;
}

}  // namespace

std::optional<S_VOLUME_ID> setfile::volumeOf(const std::string& folder)
{
    const std::wstring full = fullFolder(folder);
    if (full.empty())
        return std::nullopt;
    wchar_t root[MAX_PATH * 4];
    if (!GetVolumePathNameW(full.c_str(), root, static_cast<DWORD>(sizeof root / sizeof root[0])))
        return std::nullopt;
    S_VOLUME_ID v;
    v.root = setfile::fromWide(root);
    wchar_t guid[64];
    // A volume without a GUID path keeps device empty; the serial and the root still take part in
    // the comparison.
    if (GetVolumeNameForVolumeMountPointW(root, guid, static_cast<DWORD>(sizeof guid / sizeof guid[0])))
        v.device = setfile::fromWide(guid);
    DWORD serial = 0;
    if (GetVolumeInformationW(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) {
        char text[16];
        // Splits the 32-bit serial into its high and low halves as hex: 0x1A2B3C4D gives
        // "1A2B-3C4D".
        std::snprintf(text, sizeof text, "%04lX-%04lX", static_cast<unsigned long>(serial >> 16),
                      static_cast<unsigned long>(serial & 0xFFFF));
        v.serial = text;
    }
    return v;
}

std::optional<S_VOLUME_ID> setfile::volumeMountedAt(const std::string& folder)
{
    const std::wstring full = fullFolder(folder);
    auto v = full.empty() ? std::nullopt : setfile::volumeOf(folder);
    // Only a folder that is itself the volume root matches, since both strings end in one
    // backslash; a subfolder of the volume gives nothing.
    if (!v || wide(v->root) != full)
        return std::nullopt;
    return v;
}

bool setfile::isRemovableDrive(const std::string& root)
{
    const std::wstring w = wide(root);
    // An empty or unconvertible root is reported as not removable.
    return !w.empty() && GetDriveTypeW(w.c_str()) == DRIVE_REMOVABLE;
}
