/*
 * Tests the record file layer: the byte scrambling and its inverse, joining a folder and a file
 * name, loading only a file of exactly the record's size, and storing through a temporary file
 * that is renamed into place. Each file test works in the fixture's private folder, writes or
 * reads raw bytes with the support helpers, and lists the folder to prove that no temporary file
 * is left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "setfile/set_file.h"
#include "test_support.h"

using testsupport::CoreTest;

// The camera unscrambles each byte by rotating left by two and XOR-ing 0xEE.
TEST(Scramble, EveryValueRoundTripsAndFollowsTheStoredLaw)
{
    // Each of the 256 byte values is checked against the formula and through both round trips, so
    // scrambleByte and unscrambleByte stay exact inverses and no value is lost.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        const std::uint8_t x = b ^ 0xEE;
        // This rotates right by two, the inverse of the camera's rotate-left, and it runs after
        // the XOR so that the camera's rotate-then-XOR gives back b.
        const auto expected = static_cast<std::uint8_t>((x >> 2) | ((x & 3) << 6));
        EXPECT_EQ(setfile::scrambleByte(b), expected) << "value " << v;
        EXPECT_EQ(setfile::unscrambleByte(setfile::scrambleByte(b)), b) << "value " << v;
        EXPECT_EQ(setfile::scrambleByte(setfile::unscrambleByte(b)), b) << "value " << v;
    }
}

TEST(Scramble, KnownBytesAndGuards)
{
    std::uint8_t zero[1] = {0};
    setfile::scramble(zero, 1);
    // Worked: 0 ^ 0xEE = 0xEE; 0xEE >> 2 = 0x3B, and its low bits 2 move to the top as 0x80,
    // giving 0xBB.
    EXPECT_EQ(zero[0], 0xBB);

    std::uint8_t abc[3] = {'a', 'b', 'c'};
    setfile::scramble(abc, 3);
    // 'a' is 0x61; 0x61 ^ 0xEE = 0x8F, 0x8F >> 2 = 0x23, and the low bits 3 become 0xC0, so 0xE3;
    // 'b' and 'c' differ only in those low bits and give 0x23 and 0x63.
    EXPECT_EQ(abc[0], 0xE3);
    EXPECT_EQ(abc[1], 0x23);
    EXPECT_EQ(abc[2], 0x63);

    std::uint8_t untouched[2] = {1, 2};
    // A zero or negative length and a null buffer must each leave memory untouched.
    setfile::scramble(untouched, 0);
    setfile::scramble(untouched, -5);
    setfile::scramble(nullptr, 2);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[1], 2);
}

TEST(SetFilePath, JoinsWithExactlyOneSeparatorAndKeepsTheFolderAsItIs)
{
    const std::string sep(1, SETFILE_PATH_SEPARATOR);  // '\\' on Windows
    EXPECT_EQ(setfile::buildPath("/media/card", "menu.dat"), "/media/card" + sep + "menu.dat");
    // One separator is added even after a folder that already ends in one, so the folder is never
    // trimmed.
    EXPECT_EQ(setfile::buildPath("/", "CFG.BIN"), "/" + sep + "CFG.BIN");
    EXPECT_EQ(setfile::buildPath("/media/SD 卡/é", "CFG.BIN"), "/media/SD 卡/é" + sep + "CFG.BIN");
    const std::string longFolder(600, 'x');
    // 600 folder characters, one separator and the 8 characters of menu.dat make 609, so no length
    // limit cuts the path.
    EXPECT_EQ(setfile::buildPath(longFolder, "menu.dat").size(), 600u + 1 + 8);
}

class SetFileLoadTest : public CoreTest {};

TEST_F(SetFileLoadTest, RejectsEverySizeButTheExactOneWithoutTouchingTheRecord)
{
    for (int size : {-1, 0, 9, 11}) {  // -1: no file at all
        std::filesystem::remove(dir / "x.bin");
        if (size >= 0)
            testsupport::writeBytes(dir / "x.bin", std::vector<std::uint8_t>(static_cast<std::size_t>(size), 0xBB));
        std::uint8_t record[10];
        // The 0x5A fill shows any write into the buffer; each failing size, from no file to one
        // byte over, must leave all ten bytes as they were.
        std::memset(record, 0x5A, sizeof record);
        EXPECT_FALSE(setfile::loadRecord((dir / "x.bin").string(), record, 10).ok) << "size " << size;
        for (std::uint8_t b : record)
            EXPECT_EQ(b, 0x5A) << "size " << size;
    }
}

TEST_F(SetFileLoadTest, StoredZerosLoadAsZeros)
{
    // 0xBB is the scrambled form of 0, so this file holds ten stored zeros.
    testsupport::writeBytes(dir / "x.bin", std::vector<std::uint8_t>(10, 0xBB));
    std::uint8_t record[10];
    std::memset(record, 0x5A, sizeof record);
    ASSERT_TRUE(setfile::loadRecord((dir / "x.bin").string(), record, 10).ok);
    for (std::uint8_t b : record)
        EXPECT_EQ(b, 0);
}

TEST_F(SetFileLoadTest, StoreThenLoadGivesTheRecordBackAndLeavesNoTemporaryFile)
{
    std::uint8_t record[16];
    for (int i = 0; i < 16; ++i)
        record[i] = static_cast<std::uint8_t>(i * 17);
    const auto r = setfile::storePath((dir / "x.bin").string(), record, 16);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.path, (dir / "x.bin").string());
    EXPECT_EQ(record[1], 17) << "the record in memory keeps its plain form";

    std::uint8_t back[16] = {};
    ASSERT_TRUE(setfile::loadRecord((dir / "x.bin").string(), back, 16).ok);
    EXPECT_EQ(std::memcmp(record, back, 16), 0);

    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SetFileLoadTest, StampChangesOnlyTheFileBytes)
{
    std::uint8_t record[4] = {3, 0, 0, 0};
    // The stamp edits the bytes that are written, not the caller's record; the file unscrambling
    // to 0x83 = 3 | 0x80 shows that it sees them before they are scrambled.
    ASSERT_TRUE(setfile::storePath((dir / "x.bin").string(), record, 4, [](std::uint8_t* b) { b[0] |= 0x80; }).ok);
    EXPECT_EQ(record[0], 3);
    EXPECT_EQ(testsupport::unscrambled(dir / "x.bin")[0], 0x83);
}

// A failed store must say why and where, and must leave the old file byte for byte.
class SetFileStoreFailureTest : public CoreTest {};

TEST_F(SetFileStoreFailureTest, FolderThatVanishedReportsTheReasonAndPath)
{
    std::uint8_t record[4] = {1, 2, 3, 4};
    const auto r = setfile::storePath(setfile::buildPath((dir / "gone").string(), "menu.dat"), record, 4);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.path, (dir / "gone" / "menu.dat").string());
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

TEST_F(SetFileStoreFailureTest, FileStandingWhereTheFolderShouldBe)
{
    testsupport::writeBytes(dir / "card", {1, 2, 3});
    std::uint8_t record[4] = {1, 2, 3, 4};
    const auto r = setfile::storePath(setfile::buildPath((dir / "card").string(), "menu.dat"), record, 4);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(testsupport::readBytes(dir / "card"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SetFileStoreFailureTest, FolderStandingWhereTheFileShouldBeKeepsItAndLeavesNoTemporary)
{
    // The rename fails after the temporary file was written: it must be removed again.
    std::filesystem::create_directory(dir / "menu.dat");
    testsupport::writeBytes(dir / "menu.dat" / "inside", {9});
    std::uint8_t record[4] = {1, 2, 3, 4};
    const auto r = setfile::storePath(menuPath().string(), record, 4);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file may be left behind";
    EXPECT_EQ(testsupport::readBytes(dir / "menu.dat" / "inside"), (std::vector<std::uint8_t>{9}));
}
