// Ejecting a card on Linux, against a udisksctl of the test's own first on PATH.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "setfile/card_eject.h"
#include "test_support.h"

namespace {

class CardEjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::makeTempFolder();
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (m_dir.string() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_oldPath.c_str(), 1); }

    // A udisksctl that runs body (sh), each call's arguments noted in calls.txt.
    void fakeTool(const std::string& body)
    {
        const std::filesystem::path tool = m_dir / "udisksctl";
        std::ofstream(tool) << "#!/bin/sh\necho \"$*\" >> '" << (m_dir / "calls.txt").string() << "'\n" << body << "\n";
        ::chmod(tool.c_str(), 0755);
    }
    std::string calls() const
    {
        std::ifstream in(m_dir / "calls.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path m_dir;
    std::string m_oldPath;
};

TEST_F(CardEjectTest, UnmountsThenPowersOff)
{
    fakeTool("exit 0");
    EXPECT_EQ(setfile::ejectDevice("/dev/sdz1"), std::nullopt);
    EXPECT_EQ(calls(), "unmount --no-user-interaction -b /dev/sdz1\npower-off --no-user-interaction -b /dev/sdz1\n");
}

// A card a user-space driver mounted names no device: the tool is never asked to eject "nothing".
TEST_F(CardEjectTest, ACardWithoutADeviceIsNotHandedToTheTool)
{
    fakeTool("exit 0");
    EXPECT_EQ(setfile::ejectDevice(""), "the system names no device for it");
    EXPECT_EQ(calls(), "");
}

// A card image or a reader that cannot be powered off is unmounted all the same: safe to remove.
TEST_F(CardEjectTest, AReaderThatCannotBePoweredOffIsSafeOnceUnmounted)
{
    fakeTool("[ \"$1\" = power-off ] && { echo 'Error powering off drive: not supported' >&2; exit 1; }\nexit 0");
    EXPECT_EQ(setfile::ejectDevice("/dev/loop3"), std::nullopt);
}

TEST_F(CardEjectTest, ABusyCardGivesTheToolsReasonAndStaysPowered)
{
    fakeTool("echo 'Error unmounting /dev/sdz1: GDBus.Error:org.freedesktop.UDisks2.Error.DeviceBusy: target is busy' >&2\n"
             "exit 1");
    EXPECT_EQ(setfile::ejectDevice("/dev/sdz1"),
              "Error unmounting /dev/sdz1: GDBus.Error:org.freedesktop.UDisks2.Error.DeviceBusy: target is busy");
    EXPECT_EQ(calls(), "unmount --no-user-interaction -b /dev/sdz1\n");
}

TEST_F(CardEjectTest, ASilentFailureStillSaysSo)
{
    fakeTool("exit 3");
    EXPECT_EQ(setfile::ejectDevice("/dev/sdz1"), "udisksctl failed (exit status 3)");
}

TEST_F(CardEjectTest, NoToolSaysItIsMissing)
{
    ::setenv("PATH", m_dir.string().c_str(), 1);  // an empty folder: no udisksctl anywhere
    EXPECT_EQ(setfile::ejectDevice("/dev/sdz1"), "udisksctl: not found");
}

// A tool that never returns is stopped, with what it started (its sleep holds the output open).
TEST_F(CardEjectTest, AToolThatHangsTimesOut)
{
    fakeTool("sleep 30\nexit 0");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(setfile::ejectDevice("/dev/sdz1", std::chrono::milliseconds(400)), "udisksctl: timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(calls(), "unmount --no-user-interaction -b /dev/sdz1\n");
}

}  // namespace
