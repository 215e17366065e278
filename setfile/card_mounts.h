#pragma once
// The cards the system has mounted now, and how the card list names them: which mounts are an
// SD card (in a reader, or a card image), the file system a camera will find on it and its size.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of the POSIX mount table (/proc/self/mountinfo), its fields decoded.
struct S_MOUNT_LINE {
    std::string number;      // the kernel's number of the mounted device ("8:17")
    std::string mountPoint;  // "/media/ann/CAMCARD"
    std::string type;        // "vfat", "exfat", "fuseblk", ...
    std::string source;      // "/dev/sdb1"
};

// A card mounted now.
struct S_CARD_MOUNT {
    std::string device;      // "/dev/sdb1"
    std::string root;        // the folder it is mounted on
    std::string type;        // the mount table's type ("vfat", "fuseblk")
    std::string fileSystem;  // as a camera owner knows it: "FAT16", "FAT32", "exFAT"; empty when unknown
    std::uint64_t bytes = 0; // its size; 0 when unknown
    std::string label{};     // the volume's label ("CAMCARD"); empty when it has none or it is unknown
};

namespace setfile {

// A field of the mount table with its octal escapes ("\040" for a blank) decoded.
std::string unescapeMountField(std::string_view field);
// One line of /proc/self/mountinfo; nothing when it is not one.
std::optional<S_MOUNT_LINE> parseMountInfoLine(std::string_view line);

// Whether a line of the mount table is an SD card's: a FAT or exFAT file system mounted where the
// desktop mounts removable media (/media, /run/media, /mnt) or from a removable disk, or a
// user-space (FUSE) block file system, as older systems mount exFAT, whose device is a removable
// disk. removableDisk answers for a device ("/dev/sdb1").
bool isCardMount(const S_MOUNT_LINE& line, const std::function<bool(const std::string&)>& removableDisk);

// A name of /dev/disk/by-label with the system's escapes ("\\x20" for a blank) decoded.
std::string unescapeLabelLink(std::string_view name);

// POSIX: whether the device is a removable disk: a card reader's slot, an SD card in a built-in
// slot, or a card image opened as a loop device.
bool isRemovableDisk(const std::string& device);
// The cards mounted now, each with its label, size and file system: POSIX in the order of the
// mount table, Windows its removable drives (and FAT drives other than the system's) by letter.
// The program's card list and the command line's card-by-card loop both read this.
std::vector<S_CARD_MOUNT> cardMounts();

// What ejects the card: its device ("/dev/sdb1"; Windows its drive, "E:\\"); empty when the system
// names none (a user-space driver's mount is unmounted by hand).
std::string ejectableDevice(const S_CARD_MOUNT& card);

// The FAT kind of a FAT file system with this many data clusters (what decides it).
std::string fatKind(std::uint64_t clusters);
// The file system a boot sector shows: "exFAT", "FAT12", "FAT16", "FAT32" or "NTFS"; empty when
// none of them.
std::string fileSystemOfBootSector(std::string_view sector);

// The volume label a FAT boot sector holds ("CAM03", its padding removed); empty when the sector
// is no FAT one or holds no label ("NO NAME").
std::string fatLabelOfBootSector(std::string_view sector);

// The volume serial a FAT or exFAT boot sector holds, as Windows and the system's by-uuid links
// show it ("1A2B-3C4D"); empty when the sector is neither or (FAT) has no extended boot record.
// It is set when the card is formatted, so it names the card in whichever reader or computer.
std::string volumeSerialOfBootSector(std::string_view sector);

// POSIX: the first sector of a device (a bounded read); empty when it cannot be read, as a user
// without access to the device cannot.
std::string bootSectorOf(const std::string& device);
}  // namespace setfile

// exFAT keeps its label in the root folder: where that folder's first cluster starts on the
// volume and how long a cluster is.
struct S_EXFAT_ROOT {
    std::uint64_t offset = 0;
    std::uint32_t bytes = 0;
};

namespace setfile {

// The root folder from an exFAT boot sector; nothing when it is no exFAT sector.
std::optional<S_EXFAT_ROOT> exfatRootFolder(std::string_view sector);
// The label entry of an exFAT root folder's bytes, as UTF-8; empty when there is none.
std::string exfatLabelOfRootFolder(std::string_view folder);
// Whether two labels name the same card: case ignored, as FAT labels are; an empty label names none.
bool sameLabel(std::string_view a, std::string_view b);
// The mounted cards whose label is label (sameLabel), in cards' order.
std::vector<S_CARD_MOUNT> cardsLabelled(const std::vector<S_CARD_MOUNT>& cards, std::string_view label);

// A size as card makers print it, in decimal units: "32 GB", "500 MB".
std::string cardSizeText(std::uint64_t bytes);
// The card list's entry for a card: "CAMCARD — 32 GB FAT32"; the folder's last part when the card
// has no label; without size or file system when they are unknown.
std::string cardEntryText(const std::string& label, const std::string& root, std::uint64_t bytes,
                          const std::string& fileSystem);
// Whether a camera may fail to read the card: many read only FAT32 (or FAT16) cards up to 32 GB.
bool cameraMayNotRead(const std::string& fileSystem, std::uint64_t bytes);

}  // namespace setfile
