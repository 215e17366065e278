// A card that is full or read-only must never lose its old settings file. These tests make
// such a card as a small tmpfs mount, which needs root (CI runs as root); elsewhere they skip.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>

#include "catalogue/cam_model.h"
#include "setfile/card_volume.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "test_support.h"

namespace {

class SmallCardTest : public testsupport::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        card = dir / "card";
        std::filesystem::create_directory(card);
        if (::mount("tmpfs", card.c_str(), "tmpfs", 0, "size=8k") != 0)
            GTEST_SKIP() << "cannot mount a small card here (" << std::strerror(errno) << "); needs root";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(card.c_str(), MNT_DETACH);
        CoreTest::TearDown();
    }
    int entries() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(card))
            ++n;
        return n;
    }

    std::filesystem::path card;
    bool mounted = false;
    const std::vector<std::uint8_t> oldFile = std::vector<std::uint8_t>(68, 0x42);
};

TEST_F(SmallCardTest, FullCardKeepsTheOldFileAndLeavesNoTemporary)
{
    testsupport::writeBytes(card / "menu.dat", oldFile);
    // Fill what is left of the card.
    {
        std::ofstream filler(card / "filler", std::ios::binary);
        const std::vector<char> block(512, 'x');
        for (int i = 0; i < 64 && filler; ++i)
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    std::uint8_t record[68];
    std::memset(record, 7, sizeof record);
    const auto r = setfile::storePath((card / "menu.dat").string(), record, 68);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fault, SetFileStoreFault::CardFull);
    EXPECT_EQ(r.error, "The card is full: 68 bytes are needed, 0 bytes are free. Delete files from the card or use "
                       "another card.");
    EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_CHINESE),
              "存储卡已满：需要68字节，可用0字节。请删除存储卡上的文件，或换一张存储卡。");
    EXPECT_EQ(r.path, (card / "menu.dat").string());
    EXPECT_EQ(testsupport::readBytes(card / "menu.dat"), oldFile);
    EXPECT_EQ(entries(), 2) << "only menu.dat and the filler";
}

TEST_F(SmallCardTest, ReadOnlyCardKeepsTheOldFile)
{
    testsupport::writeBytes(card / "CFG.BIN", oldFile);
    ASSERT_EQ(::mount("tmpfs", card.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8k"), 0) << std::strerror(errno);
    std::uint8_t record[68] = {};
    const auto r = setfile::storePath((card / "CFG.BIN").string(), record, 68);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fault, SetFileStoreFault::ReadOnlyCard);
    EXPECT_EQ(r.error, "The card is write-protected. Slide the lock switch on the card's side up and insert it again.");
    EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_CHINESE),
              "存储卡处于写保护状态。请将存储卡侧面的锁定开关推到上方，然后重新插入。");
    EXPECT_EQ(r.error.find("stale"), std::string::npos) << "no stale file is there: " << r.error;
    EXPECT_EQ(testsupport::readBytes(card / "CFG.BIN"), oldFile);
    EXPECT_EQ(entries(), 1);
}

// A card with no free inode has no room for a temporary file: the old file of the same size is
// written over in place, but never through a symbolic link, and CFG.BIN ends up private.
TEST_F(SmallCardTest, NoFreeInodeWritesInPlaceButNeverThroughALink)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    testsupport::writeBytes(card / "CFG.BIN", std::vector<std::uint8_t>(1320, 0x11));
    ASSERT_EQ(::chmod((card / "CFG.BIN").c_str(), 0644), 0);
    const auto outside = dir / "outside.dat";  // not on the card
    testsupport::writeBytes(outside, oldFile);
    std::filesystem::create_symlink(outside, card / "menu.dat");
    // Use up every inode: the root, the two files, then fillers until none is left.
    ASSERT_EQ(::mount("tmpfs", card.c_str(), "tmpfs", MS_REMOUNT, "size=8k,nr_inodes=3"), 0) << std::strerror(errno);
    for (int i = 0; i < 16; ++i) {
        std::ofstream filler(card / ("f" + std::to_string(i)));
        if (!filler)
            break;
    }
    ASSERT_FALSE(std::ofstream(card / "one-more")) << "the card still has a free inode";
    const int before = entries();

    const auto cfg = setfile::storeSendFile(session.send.record, (card / "CFG.BIN").string());
    ASSERT_TRUE(cfg.ok) << cfg.error;
    EXPECT_TRUE(cfg.inPlace);
    struct stat st {};
    ASSERT_EQ(::stat((card / "CFG.BIN").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(testsupport::unscrambled(card / "CFG.BIN")[0], SEND_BY_EMAIL | IF_SEND_BY_APP_SET_FLG);

    const auto menu = setfile::writeMenuFile(session.camera, (card / "menu.dat").string(), MENU_LAYOUT_68);
    EXPECT_FALSE(menu.ok);
    EXPECT_NE(menu.error.find("symbolic link"), std::string::npos) << menu.error;
    EXPECT_EQ(testsupport::readBytes(outside), oldFile);
    EXPECT_TRUE(std::filesystem::is_symlink(card / "menu.dat"));
    EXPECT_EQ(entries(), before) << "no temporary file is left";
}

// A card mounted on a folder, then unmounted: the folder stays, on another volume.
TEST_F(SmallCardTest, AnUnmountedCardLeavesAFolderOnAnotherVolume)
{
    const auto mounted = setfile::volumeMountedAt(card.string());
    ASSERT_TRUE(mounted.has_value());
    EXPECT_EQ(mounted->root, std::filesystem::canonical(card).string());
    EXPECT_EQ(mounted->device, "tmpfs");
    const S_CARD_CHOICE chosen{card.string(), "card", *mounted};
    EXPECT_EQ(setfile::cardPresence(chosen, card.string(), setfile::volumeOf(card.string())), CardPresence::InReader);

    ASSERT_EQ(::umount2(card.c_str(), MNT_DETACH), 0) << std::strerror(errno);
    this->mounted = false;
    EXPECT_EQ(setfile::volumeMountedAt(card.string()), std::nullopt);
    EXPECT_EQ(setfile::cardPresence(chosen, card.string(), setfile::volumeOf(card.string())), CardPresence::Gone);

    // Another volume mounted on the same folder is not the card chosen.
    ASSERT_EQ(::mount("othercard", card.c_str(), "tmpfs", 0, "size=8k"), 0) << std::strerror(errno);
    this->mounted = true;
    EXPECT_EQ(setfile::cardPresence(chosen, card.string(), setfile::volumeOf(card.string())), CardPresence::Gone);
}

}  // namespace
