// A store is only done when the card gives back what it was given. The card that flips a bit
// is a write() shim linked into this program (tests/shim), so the store runs unchanged; other
// faults come through setfile::setFaultHook.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/cam_model.h"
#include "sendset/generate_checks.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "test_support.h"

extern "C" void WriteFlip_Arm(long writes, long byte);
extern "C" int WriteFlip_Flipped();

namespace {

constexpr long kFlippedByte = 5;
const std::string kCardMessage =
    "The card did not keep what was written (byte 5 differs). The card may be failing: try another card.";

class ReadBackTest : public testsupport::CoreTest {
protected:
    void TearDown() override
    {
        WriteFlip_Arm(0, 0);
        setfile::setFaultHook({});
        testsupport::CoreTest::TearDown();
    }
    static mode_t modeOf(const std::filesystem::path& p)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    }
    const std::vector<std::uint8_t> oldMenu = std::vector<std::uint8_t>(68, 0x42);
};

}  // namespace

// A card that flips a bit: the store fails with the card's message, and the card holds what it
// held before (the old file, or no file), with no temporary file left.
TEST_F(ReadBackTest, ACardThatDoesNotKeepTheBytesFailsTheStoreAndKeepsTheOldFile)
{
    struct Case {
        const char* name;
        bool oldFile;
        bool noRoomForTemporary;  // the in-place path
        long spoiledWrites;       // 2: the old bytes written back are spoiled too
    };
    const Case cases[] = {
        {"new file", false, false, 1},
        {"replaced file", true, false, 1},
        {"in place", true, true, 1},
        {"in place, old bytes not kept either", true, true, 2},
    };
    std::uint8_t record[68];
    std::memset(record, 7, sizeof record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(menuPath());
        if (c.oldFile) {
            testsupport::writeBytes(menuPath(), oldMenu);
            ASSERT_EQ(::chmod(menuPath().c_str(), 0640), 0);
        }
        setfile::setFaultHook([&c](SetFileStep step, const std::string&) {
            return c.noRoomForTemporary && step == SetFileStep::CreateTemp ? ENOSPC : 0;
        });
        WriteFlip_Arm(c.spoiledWrites, kFlippedByte);
        const SetFileStoreResult r = setfile::storePath(menuPath().string(), record, 68);
        EXPECT_EQ(WriteFlip_Flipped(), c.spoiledWrites) << "the shim did not spoil the write";
        WriteFlip_Arm(0, 0);

        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.differsAt, kFlippedByte);
        EXPECT_EQ(r.error.rfind(kCardMessage, 0), 0u) << r.error;
        EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_ENGLISH), kCardMessage);
        EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_CHINESE),
                  "存储卡没有保存好写入的内容（第5字节不一致）。存储卡可能已损坏：请换一张存储卡。");
        if (c.spoiledWrites == 2) {
            EXPECT_TRUE(r.damaged);
            EXPECT_NE(r.error.find("could not be put back"), std::string::npos) << r.error;
            continue;
        }
        EXPECT_FALSE(r.damaged);
        if (c.oldFile) {
            EXPECT_EQ(testsupport::readBytes(menuPath()), oldMenu);
            EXPECT_EQ(modeOf(menuPath()), 0640u);
            EXPECT_EQ(namesInDir(), std::set<std::string>{"menu.dat"});
        } else {
            EXPECT_TRUE(namesInDir().empty());
        }
    }
    // The same card, keeping what it is given again.
    const SetFileStoreResult good = setfile::storePath(menuPath().string(), record, 68);
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.differsAt, -1);
    EXPECT_EQ(testsupport::unscrambled(menuPath()), std::vector<std::uint8_t>(68, 7));
}

// Generate on the send settings page warns with the card's message; it never says success.
TEST_F(ReadBackTest, GenerateOnACardThatDoesNotKeepTheBytesWarns)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    S_SEND_PAGE_VALUES values;
    values.sendOptionPosition = 0;  // Off: no checks
    WriteFlip_Arm(1, kFlippedByte);
    const S_GENERATE_RESULT r = sendset::generate(session.send, values, LocalClock{2026, 5, 6, 7, 8, 9}, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    EXPECT_EQ(WriteFlip_Flipped(), 1);
    EXPECT_EQ(r.outcome, GenerateOutcome::WriteFailed);
    EXPECT_EQ(r.text[1], "Generate failed!\r\nCould not write the file: " + kCardMessage + "\r\n" + cfgPath().string());
    EXPECT_EQ(r.text[0].rfind("未生成配置文件！\r\n无法写入文件：存储卡没有保存好写入的内容（第5字节不一致）", 0), 0u) << r.text[0];
    EXPECT_TRUE(namesInDir().empty());
}

// With no room for a temporary file the old file is written over in place, but never through a
// symbolic link, and CFG.BIN becomes private as a fresh one is.
TEST_F(ReadBackTest, InPlaceRefusesALinkAndMakesCfgBinPrivate)
{
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::CreateTemp ? ENOSPC : 0; });
    const auto outside = dir / "outside";
    std::filesystem::create_directory(outside);
    testsupport::writeBytes(outside / "elsewhere.dat", oldMenu);
    const auto card = dir / "card";
    std::filesystem::create_directory(card);
    std::filesystem::create_symlink(outside / "elsewhere.dat", card / "menu.dat");
    std::uint8_t record[68] = {};
    const SetFileStoreResult linked = setfile::storePath((card / "menu.dat").string(), record, 68);
    EXPECT_FALSE(linked.ok);
    EXPECT_NE(linked.error.find("symbolic link"), std::string::npos) << linked.error;
    EXPECT_EQ(testsupport::readBytes(outside / "elsewhere.dat"), oldMenu);
    EXPECT_TRUE(std::filesystem::is_symlink(card / "menu.dat"));

    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    testsupport::writeBytes(cfgPath(), std::vector<std::uint8_t>(1320, 0x11));
    ASSERT_EQ(::chmod(cfgPath().c_str(), 0644), 0);
    const SetFileStoreResult cfg = setfile::storeSendFile(session.send.record, setfile::sendPathIn(session.folder));
    ASSERT_TRUE(cfg.ok) << cfg.error;
    EXPECT_TRUE(cfg.inPlace);
    EXPECT_EQ(modeOf(cfgPath()), 0600u);
}

// A status error is not "no file", and a read-back error is not a mismatch: each is a failure
// with the system's reason, and the old file stays as it was.
TEST_F(ReadBackTest, StatusAndReadBackErrorsFailWithTheSystemsReason)
{
    const std::string eio = std::generic_category().message(EIO);
    struct Case {
        SetFileStep step;
        mode_t mode;
        std::string error;
    };
    const Case cases[] = {
        {SetFileStep::StatTarget, 0444, eio},
        {SetFileStep::ReadBack, 0644, "the file written cannot be read back: " + eio},
    };
    std::uint8_t record[68] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        testsupport::writeBytes(menuPath(), oldMenu);
        ASSERT_EQ(::chmod(menuPath().c_str(), c.mode), 0);
        setfile::setFaultHook([&c](SetFileStep step, const std::string&) { return step == c.step ? EIO : 0; });
        const SetFileStoreResult r = setfile::storePath(menuPath().string(), record, 68);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.differsAt, -1);
        EXPECT_EQ(testsupport::readBytes(menuPath()), oldMenu);
        EXPECT_EQ(modeOf(menuPath()), c.mode);
        EXPECT_EQ(namesInDir(), std::set<std::string>{"menu.dat"});
        if (c.step == SetFileStep::StatTarget) {
            EXPECT_EQ(setfile::storeProblem(menuPath().string()), eio);
        }
    }

    // A loader whose fstat fails says so, not "not a regular file".
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::StatOpened ? EIO : 0; });
    EXPECT_EQ(setfile::loadRecord(menuPath().string(), record, 68).error, eio);
}

// An I/O error while Generate reads CFG.BIN back is reported as such, whether it lasts or not.
TEST_F(ReadBackTest, AnIoErrorReadingCfgBinBackIsNotATimeStampThatDiffers)
{
    const std::string eio = std::generic_category().message(EIO);
    for (const bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
        setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
        int reads = 0;
        setfile::setFaultHook([&](SetFileStep step, const std::string&) {
            return step == SetFileStep::Read && (lasting || reads++ == 0) ? EIO : 0;
        });
        S_SEND_PAGE_VALUES values;
        const S_GENERATE_RESULT r = sendset::generate(session.send, values, LocalClock{2026, 5, 6, 7, 8, 9}, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
        EXPECT_EQ(r.outcome, GenerateOutcome::ReadBackFailed);
        EXPECT_EQ(r.reason, "the file cannot be read back: " + eio);
        EXPECT_NE(r.text[0].find("无法读回该文件：" + eio), std::string::npos) << r.text[0];
    }
}
