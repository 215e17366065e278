// A card that is full or read-only must never lose its old settings file. These tests make
// such a card as a small tmpfs mount, which needs root (CI runs as root); elsewhere they skip.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/mount.h>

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
    const auto r = SetFile_StorePath((card / "menu.dat").string(), record, 68);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.path, (card / "menu.dat").string());
    EXPECT_EQ(testsupport::readBytes(card / "menu.dat"), oldFile);
    EXPECT_EQ(entries(), 2) << "only menu.dat and the filler";
}

TEST_F(SmallCardTest, ReadOnlyCardKeepsTheOldFile)
{
    testsupport::writeBytes(card / "CFG.BIN", oldFile);
    ASSERT_EQ(::mount("tmpfs", card.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8k"), 0) << std::strerror(errno);
    std::uint8_t record[68] = {};
    const auto r = SetFile_StorePath((card / "CFG.BIN").string(), record, 68);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("ead-only"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("stale"), std::string::npos) << "no stale file is there: " << r.error;
    EXPECT_EQ(testsupport::readBytes(card / "CFG.BIN"), oldFile);
    EXPECT_EQ(entries(), 1);
}

}  // namespace
