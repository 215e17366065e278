// The cards mounted now on Windows: its removable drives (a card reader's slot, whatever the card
// is formatted with) and any FAT drive that is not the system's, each with the volume's label,
// size and file system.

#include "setfile/card_mounts.h"

#include <windows.h>

#include "setfile/set_file_windows.h"

namespace {

// The drive Windows runs from ("C:\\"), never taken for a card.
std::wstring systemDrive()
{
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    if (n < 3 || n >= MAX_PATH)
        return L"C:\\";
    return std::wstring(folder, 3);
}

}  // namespace

bool setfile::isRemovableDisk(const std::string&)
{
    return false;
}

std::vector<S_CARD_MOUNT> setfile::cardMounts()
{
    std::vector<S_CARD_MOUNT> cards;
    const DWORD drives = GetLogicalDrives();
    const std::wstring system = systemDrive();
    // A reader without a card asks nobody to insert one.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i)))
            continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
        const UINT kind = GetDriveTypeW(root);
        if (kind != DRIVE_REMOVABLE && kind != DRIVE_FIXED)
            continue;
        wchar_t label[MAX_PATH + 1] = {};
        wchar_t type[MAX_PATH + 1] = {};
        // Fails for an empty reader: no card in it.
        if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, type, MAX_PATH + 1))
            continue;
        const std::string fileSystem = setfile::fromWide(type);
        const bool fat = fileSystem == "FAT" || fileSystem == "FAT32" || fileSystem == "exFAT";
        if (kind != DRIVE_REMOVABLE && !(fat && _wcsicmp(root, system.c_str()) != 0))
            continue;
        S_CARD_MOUNT card;
        card.root = setfile::fromWide(root);
        card.device = card.root;  // what ejects it
        card.type = fileSystem;
        card.label = setfile::fromWide(label);
        ULARGE_INTEGER total{};
        if (GetDiskFreeSpaceExW(root, nullptr, &total, nullptr))
            card.bytes = total.QuadPart;
        card.fileSystem = fileSystem;
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        // FAT's kind is its count of clusters.
        if ((fileSystem == "FAT" || fileSystem == "FAT32") &&
            GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) && clusters > 0)
            card.fileSystem = setfile::fatKind(clusters);
        cards.push_back(card);
    }
    SetErrorMode(oldMode);
    return cards;
}
