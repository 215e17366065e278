/*
 * Finds memory cards and describes them. Lines in the kernel's mount-table format are parsed and
 * unescaped, and a mount counts as a card by its file-system type, its folder and whether its
 * device is a removable disk. Boot-sector helpers name the file system and read a FAT label, a
 * volume serial and where exFAT's root folder lies, whose label entry is read separately. The rest
 * match labels and build the text a card is listed with.
 */
#include "setfile/card_mounts.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool isFatType(const std::string& type)
{
    return type == "vfat" || type == "msdos" || type == "fat" || type == "exfat" ||
           // the same file systems through their user-space drivers
           type == "fuse.fusefat" || type == "fuse.exfat";
}

// Where desktops mount removable media.
bool inMediaFolder(const std::string& mountPoint)
{
    // A FAT mount under one of these folders counts as a card even when its device is not known to
    // be removable.
    return startsWith(mountPoint, "/media/") || startsWith(mountPoint, "/run/media/") ||
           startsWith(mountPoint, "/mnt/");
}

}  // namespace

std::string setfile::unescapeMountField(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Turns a backslash and three octal digits, the first 0 to 3, into one byte: "My\040Card"
        // becomes "My Card" (4×8+0 = 32); any other backslash is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

std::string setfile::unescapeLabelLink(std::string_view name)
{
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Turns "\x" and two hex digits of either case into one byte: "MY\x20CARD" becomes "MY
        // CARD"; any other backslash is kept.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hex(name[i + 2]) >= 0 && hex(name[i + 3]) >= 0) {
            out.push_back(static_cast<char>(hex(name[i + 2]) * 16 + hex(name[i + 3])));
            i += 3;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::optional<S_MOUNT_LINE> setfile::parseMountInfoLine(std::string_view line)
{
    // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
    std::istringstream fields{std::string(line)};
    std::string id, parent, number, root, mountPoint, options, f;
    if (!(fields >> id >> parent >> number >> root >> mountPoint >> options))
        return std::nullopt;
    // Optional fields are skipped up to the lone "-" separator; a line without it, or without type
    // and source after it, gives nothing.
    while (fields >> f && f != "-") {
    }
    std::string type, source;
    if (f != "-" || !(fields >> type >> source))
        return std::nullopt;
    // Mount point, type and source are unescaped; number is the MAJOR:MINOR field as written.
    return S_MOUNT_LINE{number, unescapeMountField(mountPoint), unescapeMountField(type), unescapeMountField(source)};
}

bool setfile::isCardMount(const S_MOUNT_LINE& line, const std::function<bool(const std::string&)>& removableDisk)
{
    if (line.mountPoint == "/")
        return false;
    // A user-space driver may name no device ("fusefat").
    const bool fromRemovableDisk = startsWith(line.source, "/dev/") && removableDisk(line.source);
    // removableDisk is only asked about sources under /dev/, so a user-space driver with no device
    // counts only by its folder. Any type that is neither FAT nor fuseblk is never a card.
    if (isFatType(line.type))
        return inMediaFolder(line.mountPoint) || fromRemovableDisk;
    // fuseblk is any user-space file system on a block device (NTFS on the computer's own disk
    // too): only a removable disk's is a card.
    if (line.type == "fuseblk" || startsWith(line.type, "fuseblk."))
        return fromRemovableDisk;
    return false;
}

std::string setfile::ejectableDevice(const S_CARD_MOUNT& card)
{
    // A device under /dev/, or one equal to its root as a drive such as "E:\\" is, can be ejected.
    // Any other gives an empty string, which ejectDevice refuses with kNoDeviceToEject.
    return startsWith(card.device, "/dev/") || (!card.device.empty() && card.device == card.root) ? card.device
                                                                                                 : std::string();
}

std::string setfile::fatKind(std::uint64_t clusters)
{
    // Cluster counts: 4084 gives FAT12, 4085 gives FAT16, 65525 gives FAT32.
    if (clusters < 4085)
        return "FAT12";
    if (clusters < 65525)
        return "FAT16";
    return "FAT32";
}

std::string setfile::fileSystemOfBootSector(std::string_view sector)
{
    // Text matches at an offset only when the sector reaches that far, so a short or unknown
    // sector gives an empty string.
    const auto at = [&sector](std::size_t offset, std::string_view text) {
        return sector.size() >= offset + text.size() && sector.compare(offset, text.size(), text) == 0;
    };
    if (at(3, "EXFAT   "))
        return "exFAT";
    if (at(3, "NTFS    "))
        return "NTFS";
    // FAT: its own name in the extended boot record (FAT32's sits further on).
    if (at(0x52, "FAT32   "))
        return "FAT32";
    if (at(0x36, "FAT16   "))
        return "FAT16";
    if (at(0x36, "FAT12   "))
        return "FAT12";
    return {};
}

std::string setfile::fatLabelOfBootSector(std::string_view sector)
{
    const std::string kind = fileSystemOfBootSector(sector);
    if (kind != "FAT12" && kind != "FAT16" && kind != "FAT32")
        return {};
    // The extended boot record (signature 0x29) holds the 11-byte label, padded with blanks.
    const std::size_t record = kind == "FAT32" ? 0x42 : 0x26;
    // The label takes 11 bytes at record+5, so record+16 bytes are needed; without signature 0x29
    // there is no label.
    if (sector.size() < record + 16 || static_cast<unsigned char>(sector[record]) != 0x29)
        return {};
    std::string label(sector.substr(record + 5, 11));
    // Trailing blanks and NULs are dropped, control bytes become '?', and the placeholder "NO
    // NAME" counts as no label.
    while (!label.empty() && (label.back() == ' ' || label.back() == '\0'))
        label.pop_back();
    for (char& c : label)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return label == "NO NAME" ? std::string() : label;
}

std::string setfile::volumeSerialOfBootSector(std::string_view sector)
{
    const std::string kind = fileSystemOfBootSector(sector);
    std::size_t at = 0;
    if (kind == "exFAT") {
        at = 0x64;
    } else if (kind == "FAT12" || kind == "FAT16" || kind == "FAT32") {
        // The serial follows the extended boot record's signature (0x29, or 0x28 without a label).
        const std::size_t record = kind == "FAT32" ? 0x42 : 0x26;
        if (sector.size() <= record || (static_cast<unsigned char>(sector[record]) != 0x29 &&
                                        static_cast<unsigned char>(sector[record]) != 0x28))
            return {};
        at = record + 1;
    } else {
        return {};
    }
    if (sector.size() < at + 4)
        return {};
    std::uint32_t serial = 0;
    // The four bytes are read little-endian and printed as eight upper-case hex digits split after
    // four: bytes 78 56 34 12 give "1234-5678".
    for (int i = 3; i >= 0; --i)
        serial = serial << 8 | static_cast<unsigned char>(sector[at + static_cast<std::size_t>(i)]);
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += kHex[serial >> shift & 0xF];
        if (shift == 16)
            out += '-';
    }
    return out;
}

std::optional<S_EXFAT_ROOT> setfile::exfatRootFolder(std::string_view sector)
{
    if (fileSystemOfBootSector(sector) != "exFAT" || sector.size() < 0x70)
        return std::nullopt;
    const auto le32 = [&sector](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(sector[at + static_cast<std::size_t>(i)]);
        return v;
    };
    const unsigned sectorShift = static_cast<unsigned char>(sector[0x6C]);
    const unsigned clusterShift = static_cast<unsigned char>(sector[0x6D]);
    // A root below 2 is rejected because the offset counts clusters from 2, and root - 2 would
    // wrap.
    const std::uint32_t heap = le32(0x58), root = le32(0x60);
    // The file system's own bounds: sectors of 512..4096 bytes, clusters up to 32 MB.
    if (sectorShift < 9 || sectorShift > 12 || sectorShift + clusterShift > 25 || root < 2)
        return std::nullopt;
    S_EXFAT_ROOT out;
    out.bytes = 1U << (sectorShift + clusterShift);
    // Clusters are 2^(sectorShift+clusterShift) bytes, and the root lies heap sectors plus root-2
    // clusters in. Shifts 9 and 6, heap 2048 and root 4 give 32768-byte clusters and offset
    // 1048576 + 65536 = 1114112.
    out.offset = (static_cast<std::uint64_t>(heap) << sectorShift) + static_cast<std::uint64_t>(root - 2) * out.bytes;
    return out;
}

std::string setfile::exfatLabelOfRootFolder(std::string_view folder)
{
    // Walks 32-byte entries. A type byte of 0 ends the folder, and the first entry of type 0x83 is
    // read as the label, so a folder with no such entry gives an empty string.
    for (std::size_t at = 0; at + 32 <= folder.size(); at += 32) {
        const auto type = static_cast<unsigned char>(folder[at]);
        if (type == 0x00)
            break;  // the end of the folder
        if (type != 0x83)
            continue;
        // Up to 11 UTF-16 characters from byte 2.
        const std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(folder[at + 1]), 11);
        std::string label;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned c = static_cast<unsigned char>(folder[at + 2 + 2 * i]) |
                               static_cast<unsigned>(static_cast<unsigned char>(folder[at + 3 + 2 * i])) << 8;
            // Each UTF-16 unit is turned into UTF-8 on its own, and control codes and surrogate
            // halves become '?': 0x00E9 gives 0xC3 0xA9.
            if (c < 0x20 || (c >= 0xD800 && c < 0xE000))
                label += '?';
            else if (c < 0x80)
                label += static_cast<char>(c);
            else if (c < 0x800) {
                label += static_cast<char>(0xC0 | c >> 6);
                label += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                label += static_cast<char>(0xE0 | c >> 12);
                label += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                label += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return label;
    }
    return {};
}

bool setfile::sameLabel(std::string_view a, std::string_view b)
{
    // Letters are compared ignoring ASCII case. An empty first label never matches, so
    // cardsLabelled with an empty label finds nothing.
    return !a.empty() && a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::vector<S_CARD_MOUNT> setfile::cardsLabelled(const std::vector<S_CARD_MOUNT>& cards, std::string_view label)
{
    std::vector<S_CARD_MOUNT> found;
    for (const S_CARD_MOUNT& card : cards)
        if (sameLabel(label, card.label))
            found.push_back(card);
    return found;
}

std::string setfile::cardSizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kGb = 1000ULL * 1000 * 1000;
    constexpr std::uint64_t kMb = 1000ULL * 1000;
    // Sizes are given in decimal units, rounded to nearest: 31914983424 bytes give 32 GB. Below a
    // gigabyte they are given in megabytes, with 0 shown as 1 MB.
    if (bytes >= kGb)
        return std::to_string((bytes + kGb / 2) / kGb) + " GB";
    const std::uint64_t mb = (bytes + kMb / 2) / kMb;
    return std::to_string(mb == 0 ? 1 : mb) + " MB";
}

std::string setfile::cardEntryText(const std::string& label, const std::string& root, std::uint64_t bytes,
                                   const std::string& fileSystem)
{
    std::string name = label;
    if (name.empty()) {
        std::string folder = root;
        // Without a label the name is the root's last folder, trailing separators trimmed:
        // "/media/u/CARD/" gives "CARD".
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        const std::size_t cut = folder.find_last_of("/\\");
        // A drive's root ("E:\\") is named as it is.
        name = cut == std::string::npos ? root : folder.substr(cut + 1);
    }
    std::string facts;
    if (bytes > 0)
        facts = cardSizeText(bytes);
    if (!fileSystem.empty())
        facts += (facts.empty() ? "" : " ") + fileSystem;
    // Gives "CARD — 32 GB FAT32"; either fact may be missing, and with neither the name stands
    // alone.
    return facts.empty() ? name : name + " \xE2\x80\x94 " + facts;  // an em dash
}

bool setfile::cameraMayNotRead(const std::string& fileSystem, std::uint64_t bytes)
{
    // SDHC cards hold up to 32 GiB; anything larger is an SDXC card, formatted exFAT when new.
    constexpr std::uint64_t kLargestSdhc = 32ULL * 1024 * 1024 * 1024;
    // 32 GiB is 34359738368 bytes, so a 64 GB card or any exFAT card gives true.
    return fileSystem == "exFAT" || bytes > kLargestSdhc;
}
