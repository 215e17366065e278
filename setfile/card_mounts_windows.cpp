// Windows lists its cards as removable drives, each with the label the user gave the card; it
// has no mount table to read.

#include "setfile/card_mounts.h"

#include <windows.h>

namespace {

std::string utf8(const wchar_t* w)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

}  // namespace

bool setfile::isRemovableDisk(const std::string&)
{
    return false;
}

std::vector<S_CARD_MOUNT> setfile::cardMounts()
{
    std::vector<S_CARD_MOUNT> cards;
    // An empty reader slot has no medium: it is skipped without the system asking for a disk.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1UL << i)))
            continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
        if (GetDriveTypeW(root) != DRIVE_REMOVABLE)
            continue;
        wchar_t label[MAX_PATH + 1] = {};
        wchar_t type[MAX_PATH + 1] = {};
        if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, type, MAX_PATH + 1))
            continue;
        S_CARD_MOUNT card;
        card.root = utf8(root);
        wchar_t guid[64];
        if (GetVolumeNameForVolumeMountPointW(root, guid, static_cast<DWORD>(sizeof guid / sizeof guid[0])))
            card.device = utf8(guid);
        card.type = utf8(type);
        ULARGE_INTEGER total{};
        if (GetDiskFreeSpaceExW(root, nullptr, &total, nullptr))
            card.bytes = total.QuadPart;
        card.fileSystem = card.type == "exFAT" ? card.type : (card.type.rfind("FAT", 0) == 0 ? card.type : std::string());
        card.label = utf8(label);
        cards.push_back(card);
    }
    SetErrorMode(oldMode);
    return cards;
}
