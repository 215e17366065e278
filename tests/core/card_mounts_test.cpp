// Which mounts the card list shows, and how it names them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "setfile/card_mounts.h"

namespace {

// One mountinfo line, the verdict expected for it, and, for a card, the mount point expected after
// parsing.
struct MountCase {
    const char* what;
    const char* line;  // as /proc/self/mountinfo has it
    bool card;
    // Left null where the line is no card, and read only when card is true.
    const char* root;  // where the card is, when it is one
};

TEST(CardMountsTest, MountTableLinesThatAreCards)
{
    // The removable disks of this table: a card reader's partition and a card image.
    const std::set<std::string> removable{"/dev/sdb1", "/dev/loop0", "/dev/mmcblk0p1"};
    // The test supplies removability as a predicate, so each verdict depends on the set above.
    const auto isRemovable = [&removable](const std::string& device) { return removable.count(device) > 0; };
    // Accepted: vfat and exfat mounts with a device, fuseblk on a device in the set, and
    // fuse.fusefat, which names no device path. The kernel exFAT line on /dev/sdc1 is accepted
    // although that device is not in the set. Refused: fuseblk and vfat on the computer's own
    // disk, even under /media; tmpfs; sshfs; and a line without the " - " separator.
    const MountCase cases[] = {
        {"FAT32 card mounted by the desktop",
         "36 35 8:17 / /media/ann/CAMCARD rw,nosuid,nodev,relatime shared:1 - vfat /dev/sdb1 rw,fmask=0022", true,
         "/media/ann/CAMCARD"},
        {"exFAT through the kernel's driver",
         "37 35 8:17 / /run/media/ann/CAMCARD rw,relatime shared:2 - exfat /dev/sdc1 rw", true,
         "/run/media/ann/CAMCARD"},
        {"exFAT through FUSE on a removable disk (older systems)",
         "184 28 8:17 / /media/ann/CAMCARD rw,nosuid,nodev,relatime shared:3 - fuseblk /dev/sdb1 "
         "rw,user_id=0,group_id=0,default_permissions,allow_other,blksize=4096",
         true, "/media/ann/CAMCARD"},
        {"a FAT image through its user-space driver, which names no device",
         "188 28 0:183 / /media/ann/CAMCARD rw,nosuid,nodev,relatime - fuse.fusefat fusefat rw,user_id=0", true,
         "/media/ann/CAMCARD"},
        {"FUSE on a card image mounted anywhere",
         "184 28 7:0 / /tmp/card rw,nosuid,nodev,relatime - fuseblk /dev/loop0 rw,user_id=0,group_id=0", true,
         "/tmp/card"},
        {"FUSE on an SD card in a built-in slot",
         "90 28 179:1 / /media/ann/CARD rw - fuseblk /dev/mmcblk0p1 rw,user_id=1000", true, "/media/ann/CARD"},
        {"NTFS through FUSE on the computer's own disk, under /media too",
         "91 28 8:3 / /media/ann/Windows rw,relatime shared:4 - fuseblk /dev/sda3 rw,user_id=0,group_id=0", false,
         nullptr},
        {"the EFI partition (FAT, but the computer's own)",
         "30 28 8:1 / /boot/efi rw,relatime shared:5 - vfat /dev/sda1 rw,fmask=0077", false, nullptr},
        {"FAT from a removable disk mounted by hand in the home folder",
         "92 28 8:17 / /home/ann/card rw,relatime - vfat /dev/sdb1 rw", true, "/home/ann/card"},
        {"a blank in the label, escaped by the kernel",
         "93 28 8:17 / /media/ann/MY\\040CARD rw,relatime - vfat /dev/sdb1 rw", true, "/media/ann/MY CARD"},
        {"not a file system a camera writes", "94 28 0:50 / /media/ann/ram rw - tmpfs tmpfs rw", false, nullptr},
        {"a FUSE file system without a device (a network share)",
         "95 28 0:51 / /media/ann/share rw - fuse.sshfs ann@host: rw", false, nullptr},
        {"a line cut short", "96 28 8:17 / /media/ann/CAMCARD rw,relatime vfat /dev/sdb1", false, nullptr},
    };
    // A line that fails to parse gives nullopt; the && then yields false without calling
    // isCardMount.
    for (const MountCase& c : cases) {
        const auto line = setfile::parseMountInfoLine(c.line);
        const bool card = line && setfile::isCardMount(*line, isRemovable);
        EXPECT_EQ(card, c.card) << c.what;
        // The mount point is checked only for expected cards that parsed; a failed parse has
        // already failed the check above.
        if (c.card && line) {
            // Compared after unescaping: the \040 in the label case must come back as a blank.
            EXPECT_EQ(line->mountPoint, c.root) << c.what;
        }
    }
}

// Checks that the FAT kind follows from the cluster count, and that boot-sector names map to file
// systems.
TEST(CardMountsTest, FileSystemAsTheCameraSeesIt)
{
    // FAT's kind follows from its number of clusters alone.
    EXPECT_EQ(setfile::fatKind(4084), "FAT12");
    // Boundaries: 4084 clusters is the last FAT12 count and 4085 the first FAT16; 65524 is the
    // last FAT16 count and 65525 the first FAT32.
    EXPECT_EQ(setfile::fatKind(4085), "FAT16");
    EXPECT_EQ(setfile::fatKind(65524), "FAT16");
    EXPECT_EQ(setfile::fatKind(65525), "FAT32");

    // Builds a zeroed 512-byte sector with a name written at the given offset.
    const auto sector = [](std::size_t at, const char* name) {
        std::string s(512, '\0');
        s.replace(at, std::char_traits<char>::length(name), name);
        return s;
    };
    // exFAT and NTFS carry their name at offset 3; FAT32 has its type text at 0x52 and FAT16 at
    // 0x36, the same offsets the label test below writes.
    EXPECT_EQ(setfile::fileSystemOfBootSector(sector(3, "EXFAT   ")), "exFAT");
    EXPECT_EQ(setfile::fileSystemOfBootSector(sector(3, "NTFS    ")), "NTFS");
    EXPECT_EQ(setfile::fileSystemOfBootSector(sector(0x52, "FAT32   ")), "FAT32");
    EXPECT_EQ(setfile::fileSystemOfBootSector(sector(0x36, "FAT16   ")), "FAT16");
    // A sector with no name at any of these offsets gives an empty result.
    EXPECT_EQ(setfile::fileSystemOfBootSector(std::string(512, '\0')), "");
    // A device that gave fewer bytes than a sector (or none: no access) is read no further.
    EXPECT_EQ(setfile::fileSystemOfBootSector(std::string("\xEB\x76\x90" "EXFA", 7)), "");
    // An empty read, meaning no access to the device, gives an empty result too.
    EXPECT_EQ(setfile::fileSystemOfBootSector(""), "");
}

TEST(CardMountsTest, CardListEntries)
{
    // The label is used when given; otherwise the last component of the root, with a trailing
    // slash dropped, and "E:\\" is kept whole. The size is rounded in decimal units:
    // 31,914,983,424 bytes shows as 32 GB and 66,060,288 as 66 MB. The file system is appended
    // when known, and the size and separator are dropped when bytes is 0.
    struct EntryCase {
        const char* label;
        const char* root;
        std::uint64_t bytes;
        const char* fileSystem;
        const char* entry;
    };
    const EntryCase cases[] = {
        {"CAMCARD", "/media/ann/CAMCARD", 31'914'983'424ULL, "FAT32", "CAMCARD \xE2\x80\x94 32 GB FAT32"},
        {"CAMCARD", "/media/ann/CAMCARD", 63'864'569'856ULL, "exFAT", "CAMCARD \xE2\x80\x94 64 GB exFAT"},
        {"", "/media/ann/1A2B-3C4D", 7'948'206'080ULL, "FAT32", "1A2B-3C4D \xE2\x80\x94 8 GB FAT32"},
        {"", "E:\\", 1'977'614'336ULL, "FAT16", "E:\\ \xE2\x80\x94 2 GB FAT16"},
        {"SMALL", "/tmp/card", 66'060'288ULL, "exFAT", "SMALL \xE2\x80\x94 66 MB exFAT"},
        {"CAMCARD", "/media/ann/CAMCARD", 31'914'983'424ULL, "", "CAMCARD \xE2\x80\x94 32 GB"},
        {"CAMCARD", "/media/ann/CAMCARD/", 0, "", "CAMCARD"},
        {"", "/media/ann/CARD/", 0, "", "CARD"},
    };
    for (const EntryCase& c : cases)
        EXPECT_EQ(setfile::cardEntryText(c.label, c.root, c.bytes, c.fileSystem), c.entry) << c.entry;
}

TEST(CardMountsTest, CardsACameraMayNotRead)
{
    struct WarnCase {
        const char* fileSystem;
        std::uint64_t bytes;
        bool warn;
    };
    // FAT32 warns only above 34,359,738,368 bytes (2^35) and not at exactly that size. exFAT warns
    // at every size listed here. FAT16 and an unknown file system never warn.
    const WarnCase cases[] = {
        {"FAT32", 31'914'983'424ULL, false},       // a 32 GB card
        {"FAT32", 34'359'738'368ULL, false},       // the largest SDHC card
        {"FAT32", 34'359'738'369ULL, true},        // larger: an SDXC card reformatted
        {"FAT32", 63'864'569'856ULL, true},        // a 64 GB card
        {"exFAT", 66'060'288ULL, true},            // small, but exFAT
        {"exFAT", 127'865'454'592ULL, true},
        {"FAT16", 1'977'614'336ULL, false},
        {"", 0, false},                            // nothing known: no warning
    };
    for (const WarnCase& c : cases)
        EXPECT_EQ(setfile::cameraMayNotRead(c.fileSystem, c.bytes), c.warn) << c.fileSystem << " " << c.bytes;
}


}  // namespace

TEST(CardMountsTest, TheLabelACardCarries)
{
    // FAT: the extended boot record's label, blanks removed; "NO NAME" is none.
    const auto fat = [](bool fat32, const char* label, unsigned char signature = 0x29) {
        // The FAT16 extended boot record starts at 0x26 and the FAT32 one at 0x42. Its first byte
        // is the signature, and the 11-byte label starts 5 bytes later, at 0x2B or 0x47.
        std::string s(512, '\0');
        const std::size_t record = fat32 ? 0x42 : 0x26;
        s.replace(fat32 ? 0x52 : 0x36, 8, fat32 ? "FAT32   " : "FAT16   ");
        s[record] = static_cast<char>(signature);
        s.replace(record + 5, 11, label);
        return s;
    };
    EXPECT_EQ(setfile::fatLabelOfBootSector(fat(true, "CAM03      ")), "CAM03");
    EXPECT_EQ(setfile::fatLabelOfBootSector(fat(false, "NORTH GATE ")), "NORTH GATE");
    // "NO NAME" counts as no label, and signature 0x28 gives none either.
    EXPECT_EQ(setfile::fatLabelOfBootSector(fat(true, "NO NAME    ")), "");
    EXPECT_EQ(setfile::fatLabelOfBootSector(fat(true, "CAM03      ", 0x28)), "") << "no extended boot record";
    // Cutting at 0x50 drops the label's end at 0x52 and the FAT32 type text there, so no label is
    // read.
    EXPECT_EQ(setfile::fatLabelOfBootSector(fat(true, "CAM03      ").substr(0, 0x50)), "");

    // exFAT: the root folder's label entry (0x83), UTF-16; the folder's place from the sector.
    std::string sector(512, '\0');
    sector.replace(3, 8, "EXFAT   ");
    // The exFAT fields used are little-endian. The cluster heap offset at 0x58 is 0x1000, or 4096
    // sectors. The root cluster is at 0x60. The shifts at 0x6C and 0x6D give 2^9 = 512-byte
    // sectors and 2^3 = 8 sectors per cluster.
    sector[0x58] = 0x00, sector[0x59] = 0x10;  // the cluster heap at sector 4096
    sector[0x60] = 5;                          // the root folder in cluster 5
    sector[0x6C] = 9, sector[0x6D] = 3;        // 512-byte sectors, 8 per cluster
    const auto root = setfile::exfatRootFolder(sector);
    ASSERT_TRUE(root);
    // A cluster is 512 × 8 = 4096 bytes. Data clusters are numbered from 2, so cluster 5 starts 3
    // clusters into the heap, at 4096 × 512 + 3 × 4096.
    EXPECT_EQ(root->bytes, 4096u);
    EXPECT_EQ(root->offset, 4096u * 512 + 3 * 4096);
    // A shift of 30 would make a cluster of 512 × 2^30 bytes, so the sector is refused.
    sector[0x6D] = 30;
    EXPECT_FALSE(setfile::exfatRootFolder(sector)) << "a cluster no exFAT volume has";
    EXPECT_FALSE(setfile::exfatRootFolder(std::string(512, '\0')));

    // Three 32-byte folder entries: the bitmap (0x81) at 0, and the label entry (0x83) at 32. That
    // entry holds its character count at 33 and its UTF-16LE text from 34.
    std::string folder(96, '\0');
    folder[0] = static_cast<char>(0x81);  // the allocation bitmap comes first
    folder[32] = static_cast<char>(0x83);
    folder[33] = 5;
    const char16_t name[] = u"Cämp1";
    for (int i = 0; i < 5; ++i) {
        folder[34 + 2 * i] = static_cast<char>(name[i] & 0xFF);
        folder[35 + 2 * i] = static_cast<char>(name[i] >> 8);
    }
    // The label is converted from UTF-16 to UTF-8: the ä becomes two bytes.
    EXPECT_EQ(setfile::exfatLabelOfRootFolder(folder), "C\xC3\xA4mp1");
    // With only the bitmap entry present, no label entry is found.
    EXPECT_EQ(setfile::exfatLabelOfRootFolder(folder.substr(0, 32)), "");
    folder[33] = 200;  // a count past the entry is cut to the 11 characters it holds
    // The count is clipped to 11 units: the 5 name characters give 6 bytes, and the 6 zero units
    // after them give one byte each.
    EXPECT_EQ(setfile::exfatLabelOfRootFolder(folder).size(), 1u + 2 + 3 + 6);

    // Labels are matched as FAT matches them: case ignored; an empty label names no card.
    const std::vector<S_CARD_MOUNT> cards = {{"/dev/sdb1", "/media/a", "vfat", "FAT32", 0, "CAM01"},
                                             {"/dev/sdc1", "/media/b", "vfat", "FAT32", 0, "cam01"},
                                             {"/dev/sdd1", "/media/c", "vfat", "FAT32", 0, ""}};
    // Matching is case-insensitive and on the whole label: "Cam01" finds both CAM01 and cam01, the
    // prefix "CAM0" finds nothing, and an empty label finds nothing.
    EXPECT_EQ(setfile::cardsLabelled(cards, "Cam01").size(), 2u);
    EXPECT_TRUE(setfile::cardsLabelled(cards, "").empty());
    EXPECT_TRUE(setfile::cardsLabelled(cards, "CAM0").empty());
}

namespace {

// The serial a card was formatted with, from its boot sector, as Windows shows it.
TEST(CardMountsTest, TheSerialACardCarries)
{
    struct SerialCase {
        const char* what;
        std::size_t nameAt;  // where the file system's name stands
        const char* name;
        // When this is 0, the loop below writes no signature byte.
        std::size_t signatureAt;  // 0: none
        unsigned char signature;
        std::size_t serialAt;
        std::size_t size;
        const char* serial;
    };
    // The FAT serial sits right after the signature byte, at 39 or 67, and is read when the
    // signature is 0x29 or 0x28 but not 0x00. exFAT keeps its serial at 100 with no signature. An
    // exFAT sector cut to 102 bytes cannot hold the 4 bytes. NTFS and a blank name give "".
    const SerialCase cases[] = {
        {"FAT16", 0x36, "FAT16   ", 0x26, 0x29, 39, 512, "1A2B-3C4D"},
        {"FAT12", 0x36, "FAT12   ", 0x26, 0x29, 39, 512, "1A2B-3C4D"},
        {"FAT32", 0x52, "FAT32   ", 0x42, 0x29, 67, 512, "1A2B-3C4D"},
        {"FAT32, a record without a label", 0x52, "FAT32   ", 0x42, 0x28, 67, 512, "1A2B-3C4D"},
        {"exFAT", 3, "EXFAT   ", 0, 0, 100, 512, "1A2B-3C4D"},
        {"FAT32 without an extended boot record", 0x52, "FAT32   ", 0x42, 0x00, 67, 512, ""},
        {"exFAT cut short", 3, "EXFAT   ", 0, 0, 100, 102, ""},
        {"NTFS", 3, "NTFS    ", 0, 0, 72, 512, ""},
        {"no file system", 0x52, "        ", 0x42, 0x29, 67, 512, ""},
    };
    for (const SerialCase& c : cases) {
        std::string s(512, '\0');
        s.replace(c.nameAt, 8, c.name);
        if (c.signatureAt)
            s[c.signatureAt] = static_cast<char>(c.signature);
        // 0x1A2B3C4D little-endian
        s[c.serialAt] = 0x4D, s[c.serialAt + 1] = 0x3C, s[c.serialAt + 2] = 0x2B, s[c.serialAt + 3] = 0x1A;
        // Resizing after the bytes are written lets the cut-short case lose part of the serial.
        s.resize(c.size);
        // The serial comes out as upper-case hex in two groups of four, high half first.
        EXPECT_EQ(setfile::volumeSerialOfBootSector(s), c.serial) << c.what;
    }
    // Leading zeros and hex letters are kept: 0x000A00F0.
    std::string s(512, '\0');
    s.replace(3, 8, "EXFAT   ");
    // The bytes F0 00 0A 00 read little-endian as 0x000A00F0, shown as "000A-00F0".
    s[100] = static_cast<char>(0xF0), s[102] = 0x0A;
    EXPECT_EQ(setfile::volumeSerialOfBootSector(s), "000A-00F0");
}

}  // namespace
