// Writing one card with a settings document: the reason a card was not written reads in the
// language asked for (the command line's English, the program's window the user's), and a
// locked card names its lock switch in both.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "setdoc/card_write.h"
#include "setfile/set_file_fault.h"
#include "setfile/menu_file.h"
#include "test_support.h"

namespace {

// Tests the messages writeCard returns when it writes nothing, in English and in Chinese. A fault
// hook makes creating the temporary file fail with EROFS, the error a locked card gives. A volume
// id naming another card gives the pulled-out case. Each case checks the message text and that
// nothing was written. TearDown clears the hook before the base fixture's own TearDown, so the
// injected error cannot reach later tests.
class CardWriteTest : public testsupport::CoreTest {
protected:
    void TearDown() override
    {
        setfile::setFaultHook({});
        testsupport::CoreTest::TearDown();
    }
};

const LocalClock kNow{2026, 5, 6, 7, 8, 9, 0};

}  // namespace

TEST_F(CardWriteTest, ALockedCardSaysWhyInTheLanguageAsked)
{
    const SetDocJson doc = SetDocJson::parse(R"({"model": "QOR-M1"})");
    // Only creating the temporary file fails; every other step gets 0, so the message comes from
    // that one step.
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::CreateTemp ? EROFS : 0; });
    const std::string menu = setfile::menuPathIn(dir.string());
    struct Case {
        std::uint8_t language;
        std::string error;
    };
    const Case cases[] = {
        {UI_LANGUAGE_ENGLISH, menu + ": cannot write: The card is write-protected. Slide the lock switch on the card's side "
                                     "up and insert it again. (the card is as it was)"},
        {UI_LANGUAGE_CHINESE, menu + ": 无法写入：存储卡处于写保护状态。请将存储卡侧面的锁定开关推到上方，然后重新插入。"
                                     "（存储卡保持原样）"},
    };
    for (const Case& c : cases) {
        // The document and the fault are the same for both languages; only the language argument
        // changes the message, and written stays empty each time.
        const S_CARD_WRITE_RESULT r = setdoc::writeCard(doc, kNow, dir.string(), SetDocStart::Defaults, std::nullopt, c.language);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.written.empty());
    }
}

TEST_F(CardWriteTest, ACardPulledOutIsNotWrittenAndSaysSoInTheLanguageAsked)
{
    const SetDocJson doc = SetDocJson::parse(R"({"model": "QOR-M1"})");
    const S_VOLUME_ID elsewhere{"/dev/sdz1", "/media/u/CAM01", "1A2B-3C4D"};
    // The given volume carries the label CAM01; both messages must name it, and no menu.dat may
    // appear in the folder.
    const S_CARD_WRITE_RESULT english =
        setdoc::writeCard(doc, kNow, dir.string(), SetDocStart::Defaults, elsewhere, UI_LANGUAGE_ENGLISH);
    const S_CARD_WRITE_RESULT chinese =
        setdoc::writeCard(doc, kNow, dir.string(), SetDocStart::Defaults, elsewhere, UI_LANGUAGE_CHINESE);
    EXPECT_NE(english.error.find("CAM01"), std::string::npos) << english.error;
    EXPECT_NE(english.error.find(" (nothing written)"), std::string::npos) << english.error;
    EXPECT_NE(chinese.error.find("CAM01"), std::string::npos) << chinese.error;
    EXPECT_NE(chinese.error.find("（没有写入）"), std::string::npos) << chinese.error;
    EXPECT_EQ(chinese.error.find("nothing written"), std::string::npos) << chinese.error;
    EXPECT_FALSE(std::filesystem::exists(dir / "menu.dat"));
}
