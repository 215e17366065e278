// A real card image, mounted as older systems mount exFAT cards (needs root; skipped otherwise).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "setfile/card_mounts.h"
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

}  // namespace
