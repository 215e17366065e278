// A real card image, mounted as older systems mount exFAT cards (needs root; skipped otherwise).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "setfile/card_mounts.h"
#include "setfile/card_volume.h"
#include "test_support.h"

namespace {

int run(const std::string& command) { return std::system(("(" + command + ") >/dev/null 2>&1").c_str()); }

// An exFAT card image mounted through FUSE on a loop device, as older systems mount exFAT cards:
// listed while it is mounted, with its file system and size, and gone once it is unmounted.
TEST(CardMountsTest, AnExfatImageMountedThroughFuseIsListed)
{
    if (::geteuid() != 0 || run("command -v mkfs.exfat && command -v losetup && command -v mount.exfat-fuse") != 0 ||
        !std::filesystem::exists("/dev/fuse"))
        GTEST_SKIP() << "needs root, loop devices, FUSE and the exFAT tools";
    const std::filesystem::path dir = testsupport::makeTempFolder();
    const std::string image = (dir / "card.img").string();
    const std::string mountPoint = (dir / "CAMCARD").string();
    std::filesystem::create_directory(mountPoint);
    ASSERT_EQ(run("truncate -s 64M " + image + " && mkfs.exfat -n CAMCARD " + image), 0);
    char device[64] = {};
    if (FILE* p = ::popen(("losetup -f --show " + image + " 2>/dev/null").c_str(), "r")) {
        if (!std::fgets(device, sizeof device, p))
            device[0] = '\0';
        ::pclose(p);
    }
    std::string loop(device);
    while (!loop.empty() && (loop.back() == '\n' || loop.back() == ' '))
        loop.pop_back();
    if (loop.empty())
        GTEST_SKIP() << "no free loop device";
    if (run("mount.exfat-fuse " + loop + " " + mountPoint) != 0) {
        run("losetup -d " + loop);
        GTEST_SKIP() << "FUSE mounts are not allowed here";
    }

    std::optional<S_CARD_MOUNT> listed;
    for (const S_CARD_MOUNT& card : setfile::cardMounts())
        if (card.root == mountPoint)
            listed = card;
    run("umount " + mountPoint);
    bool stillListed = false;
    for (const S_CARD_MOUNT& card : setfile::cardMounts())
        stillListed = stillListed || card.root == mountPoint;
    run("losetup -d " + loop);

    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->type, "fuseblk");
    EXPECT_EQ(listed->device, loop);
    EXPECT_EQ(listed->fileSystem, "exFAT");
    EXPECT_GT(listed->bytes, 60'000'000u);
    EXPECT_LE(listed->bytes, 67'108'864u);
    EXPECT_TRUE(setfile::cameraMayNotRead(listed->fileSystem, listed->bytes));
    EXPECT_FALSE(stillListed);
}

// A loop device on a fresh image; empty when none is free.
std::string attach(const std::string& image)
{
    char device[64] = {};
    if (FILE* p = ::popen(("losetup -f --show " + image + " 2>/dev/null").c_str(), "r")) {
        if (!std::fgets(device, sizeof device, p))
            device[0] = '\0';
        ::pclose(p);
    }
    std::string loop(device);
    while (!loop.empty() && (loop.back() == '\n' || loop.back() == ' '))
        loop.pop_back();
    return loop;
}

// Where the system lists no by-uuid link, the volume's serial is the one the card was formatted
// with, read from its boot sector: the same card gets the same serial in any reader, and the
// deployment record names the card, not the mount. FAT is mounted through FUSE naming its device
// as the kernel's own FAT would.
TEST(CardMountsTest, TheSerialOfAFatAndAnExfatCardOnLoopDevices)
{
    if (::geteuid() != 0 || run("command -v mkfs.exfat && command -v tune.exfat && command -v mkfs.fat && "
                                "command -v fusefat && command -v losetup && command -v mount.exfat-fuse") != 0 ||
        !std::filesystem::exists("/dev/fuse"))
        GTEST_SKIP() << "needs root, loop devices, FUSE and the FAT and exFAT tools";
    if (std::filesystem::exists("/dev/disk/by-uuid"))
        GTEST_SKIP() << "the system lists the serial itself";
    struct Card {
        const char* kind;
        const char* format;  // IMAGE stands for the image
        const char* mount;   // DEVICE, MOUNT
        const char* serial;
    };
    const Card cards[] = {
        {"FAT32", "mkfs.fat -F 32 -i 1A2B3C4D -n CAM01 IMAGE", "fusefat -o rw+,fsname=DEVICE DEVICE MOUNT", "1A2B-3C4D"},
        {"FAT16", "mkfs.fat -F 16 -i 00C0FFEE -n CAM02 IMAGE", "fusefat -o rw+,fsname=DEVICE DEVICE MOUNT", "00C0-FFEE"},
        {"exFAT", "mkfs.exfat -L CAM03 IMAGE && tune.exfat -I 0x5E6F7A8B IMAGE", "mount.exfat-fuse DEVICE MOUNT",
         "5E6F-7A8B"},
    };
    const auto put = [](std::string text, const std::string& name, const std::string& value) {
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
        return text;
    };
    const std::filesystem::path dir = testsupport::makeTempFolder();
    for (const Card& c : cards) {
        const std::string image = (dir / (std::string(c.kind) + ".img")).string();
        const std::string mountPoint = (dir / c.kind).string();
        std::filesystem::create_directory(mountPoint);
        ASSERT_EQ(run("truncate -s 300M " + image + " && " + put(c.format, "IMAGE", image)), 0) << c.kind;
        const std::string loop = attach(image);
        if (loop.empty())
            GTEST_SKIP() << "no free loop device";
        if (run(put(put(c.mount, "DEVICE", loop), "MOUNT", mountPoint)) != 0) {
            run("losetup -d " + loop);
            GTEST_SKIP() << "FUSE mounts are not allowed here";
        }
        std::filesystem::create_directory(mountPoint + "/DCIM");
        const auto root = setfile::volumeOf(mountPoint);
        const auto below = setfile::volumeOf(mountPoint + "/DCIM");
        run("umount " + mountPoint);
        run("losetup -d " + loop);
        ASSERT_TRUE(root.has_value()) << c.kind;
        EXPECT_EQ(root->device, loop) << c.kind;
        EXPECT_EQ(root->serial, c.serial) << c.kind;
        EXPECT_EQ(below, root) << c.kind;
    }
}

}  // namespace
