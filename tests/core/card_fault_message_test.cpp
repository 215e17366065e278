// A store that fails because the card is locked or full says what to do about it, in both
// languages; any other failure keeps the system's reason. Faults come through the store's
// fault seam, so the same table runs on every system.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "camsetup/menu_write_report.h"
#include "catalogue/ui_string_set.h"
#include "setfile/set_file.h"
#include "test_support.h"

namespace {

const std::string kLockedEnglish =
    "The card is write-protected. Slide the lock switch on the card's side up and insert it again.";
const std::string kLockedChinese = "存储卡处于写保护状态。请将存储卡侧面的锁定开关推到上方，然后重新插入。";

class CardFaultMessageTest : public testsupport::CoreTest {
protected:
    void TearDown() override
    {
        setfile::setFaultHook({});
        testsupport::CoreTest::TearDown();
    }
};

struct FaultCase {
    const char* name;
    SetFileStep step;
    int err;
    int freeBytes;  // what the card reports free; -1: not asked
    SetFileStoreFault fault;
    std::string english;  // empty: the system's own reason
    std::string chinese;
};

}  // namespace

TEST_F(CardFaultMessageTest, LockedAndFullCardsSayWhatToDoInBothLanguages)
{
    const FaultCase cases[] = {
        {"locked: no temporary file", SetFileStep::CreateTemp, EROFS, -1, SetFileStoreFault::ReadOnlyCard,
         kLockedEnglish, kLockedChinese},
        {"locked: the write refused", SetFileStep::Write, EROFS, -1, SetFileStoreFault::ReadOnlyCard, kLockedEnglish,
         kLockedChinese},
        {"locked: a stale file stays", SetFileStep::RemoveStale, EROFS, -1, SetFileStoreFault::ReadOnlyCard,
         kLockedEnglish, kLockedChinese},
        {"full: no room for the bytes", SetFileStep::Write, ENOSPC, 0, SetFileStoreFault::CardFull,
         "The card is full: 68 bytes are needed, 0 bytes are free. Delete files from the card or use another card.",
         "存储卡已满：需要68字节，可用0字节。请删除存储卡上的文件，或换一张存储卡。"},
        {"full: some room, not enough", SetFileStep::CreateTemp, ENOSPC, 40, SetFileStoreFault::CardFull,
         "The card is full: 68 bytes are needed, 40 bytes are free. Delete files from the card or use another card.",
         "存储卡已满：需要68字节，可用40字节。请删除存储卡上的文件，或换一张存储卡。"},
        {"full folder: room for the bytes", SetFileStep::CreateTemp, ENOSPC, 32768, SetFileStoreFault::CardFull,
         "The card has no room for another file in this folder (32768 bytes are free). Delete files from the card or "
         "use another card.",
         "存储卡的这个文件夹放不下更多文件（仍有32768字节可用）。请删除存储卡上的文件，或换一张存储卡。"},
        {"other: an I/O error", SetFileStep::Write, EIO, -1, SetFileStoreFault::None, "", ""},
    };
    std::uint8_t record[68] = {};
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        setfile::setFaultHook([&c](SetFileStep step, const std::string&) {
            if (step == c.step)
                return c.err;
            return step == SetFileStep::FreeSpace && c.freeBytes >= 0 ? c.freeBytes + 1 : 0;
        });
        const SetFileStoreResult r = setfile::storePath(menuPath().string(), record, 68);
        setfile::setFaultHook({});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.path, menuPath().string());
        EXPECT_FALSE(std::filesystem::exists(menuPath())) << "a failed store writes no file";
        EXPECT_EQ(namesInDir(), std::set<std::string>{}) << "and leaves no temporary file";
        if (c.english.empty()) {
            // Any other failure: the system's own reason, in both languages as the system words it.
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_ENGLISH), r.error);
            EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_CHINESE), r.error);
#ifndef _WIN32
            EXPECT_EQ(r.error, std::generic_category().message(EIO));
#endif
            continue;
        }
        // The English text is also the result's reason: the CLI and the logs show it.
        EXPECT_EQ(r.error, c.english);
        EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_ENGLISH), c.english);
        EXPECT_EQ(setfile::storeErrorText(r, UI_LANGUAGE_CHINESE), c.chinese);
    }
}

// The camera setup page's warning: a locked or full card's next step stands alone, without the
// general advice about the save path that does not help there.
TEST_F(CardFaultMessageTest, CameraPageWarningEndsWithTheCardsNextStep)
{
    std::uint8_t record[68] = {};
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::CreateTemp ? EROFS : 0; });
    const SetFileStoreResult locked = setfile::storePath(menuPath().string(), record, 68);
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::Write ? EIO : 0; });
    const SetFileStoreResult failing = setfile::storePath(menuPath().string(), record, 68);
    setfile::setFaultHook({});

    EXPECT_EQ(camsetup::menuWriteFailureText(locked, false, UI_LANGUAGE_ENGLISH),
              "Generate failed!\r\nThe file could not be written: " + kLockedEnglish + "\r\nFile: " + menuPath().string());
    EXPECT_EQ(camsetup::menuWriteFailureText(locked, false, UI_LANGUAGE_CHINESE),
              "未生成配置文件！\r\n无法写入文件：" + kLockedChinese + "\r\n文件：" + menuPath().string());
    const std::string other = camsetup::menuWriteFailureText(failing, false, UI_LANGUAGE_ENGLISH);
    EXPECT_NE(other.find("choose another folder with Browse"), std::string::npos) << other;
}
