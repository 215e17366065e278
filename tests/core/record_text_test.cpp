#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "setfile/record_text.h"
#include "test_support.h"

class RecordTextTest : public testsupport::CoreTest {};

#ifndef _WIN32
// On Windows the code page is the ANSI code page (tests/windows).
TEST_F(RecordTextTest, CodePageFollowsTheSystemLocale)
{
    struct Case { const char* lang; RecordCodePage cp; };
    const Case cases[] = {
        {"zh_CN.UTF-8", RecordCodePage::Gbk}, {"zh_CN", RecordCodePage::Gbk}, {"zh_TW.UTF-8", RecordCodePage::Windows1252},
        {"en_US.UTF-8", RecordCodePage::Windows1252}, {"C", RecordCodePage::Windows1252}, {"", RecordCodePage::Windows1252},
    };
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedCtype = std::getenv("LC_CTYPE");
    const std::string all = savedAll ? savedAll : "";
    const std::string ctype = savedCtype ? savedCtype : "";
    const char* savedLang = std::getenv("LANG");
    const std::string lang = savedLang ? savedLang : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    for (const Case& c : cases) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(RecordText_CodePage(), c.cp) << c.lang;
    }
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(RecordText_CodePage(), RecordCodePage::Gbk) << "LC_ALL wins over LANG";
    if (savedAll) ::setenv("LC_ALL", all.c_str(), 1); else ::unsetenv("LC_ALL");
    if (savedCtype) ::setenv("LC_CTYPE", ctype.c_str(), 1);
    if (savedLang) ::setenv("LANG", lang.c_str(), 1); else ::unsetenv("LANG");
}
#endif

TEST_F(RecordTextTest, ConversionsInBothCodePages)
{
    struct Case { RecordCodePage cp; const char* utf8; std::string bytes; };
    const Case cases[] = {
        {RecordCodePage::Windows1252, "abc", "abc"},
        {RecordCodePage::Windows1252, "Ré€", "R\xE9\x80"},
        {RecordCodePage::Gbk, "中文", "\xD6\xD0\xCE\xC4"},
        {RecordCodePage::Gbk, "a中b", "a\xD6\xD0" "b"},
    };
    for (const Case& c : cases) {
        RecordText_SetCodePage(c.cp);
        auto bytes = RecordText_FromUtf8(c.utf8);
        ASSERT_TRUE(bytes) << c.utf8;
        EXPECT_EQ(*bytes, c.bytes) << c.utf8;
        EXPECT_EQ(RecordText_ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(RecordText_ByteLength(c.utf8), c.bytes.size());
    }
}

TEST_F(RecordTextTest, ACharacterTheCodePageCannotHoldIsAnErrorNeverAQuestionMark)
{
    RecordText_SetCodePage(RecordCodePage::Windows1252);
    std::string bad;
    EXPECT_FALSE(RecordText_FromUtf8("ab中c", &bad));
    EXPECT_EQ(bad, "中");
    char field[8];
    std::memset(field, 'z', sizeof field);
    EXPECT_EQ(RecordText_Store(field, sizeof field, "中"), RecordTextResult::NotEncodable);
    EXPECT_EQ(field[0], 'z') << "a failed store leaves the field as it was";

    RecordText_SetCodePage(RecordCodePage::Gbk);
    EXPECT_FALSE(RecordText_FromUtf8("😀", &bad));
    EXPECT_EQ(bad, "😀");
}

TEST_F(RecordTextTest, StoreKeepsRoomForTheTerminator)
{
    RecordText_SetCodePage(RecordCodePage::Gbk);
    char field[5];
    EXPECT_EQ(RecordText_Store(field, sizeof field, "中文"), RecordTextResult::Ok);  // 4 bytes + zero
    EXPECT_EQ(RecordText_FieldToUtf8(field, sizeof field), "中文");
    EXPECT_EQ(RecordText_Store(field, sizeof field, "中文a"), RecordTextResult::TooLong);
    EXPECT_EQ(RecordText_Store(field, sizeof field, "abcd"), RecordTextResult::Ok);
    EXPECT_EQ(RecordText_Store(field, sizeof field, "abcde"), RecordTextResult::TooLong);
    EXPECT_EQ(RecordText_TruncateToBytes("a中文", 4), "a中");
    EXPECT_EQ(RecordText_TruncateToBytes("a中文", 2), "a");
}

TEST_F(RecordTextTest, FieldReadsStopAtTheFieldEnd)
{
    const char noZero[4] = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(RecordText_FieldBytes(noZero, 4), "wxyz");
    const char early[4] = {'a', 0, 'b', 'c'};
    EXPECT_EQ(RecordText_FieldBytes(early, 4), "a");
    // A GBK lead byte at the very end of a field has no partner: shown as a replacement.
    RecordText_SetCodePage(RecordCodePage::Gbk);
    const char cut[3] = {'a', 'b', '\xD6'};
    EXPECT_EQ(RecordText_FieldToUtf8(cut, 3), "ab\xEF\xBF\xBD");
    RecordText_SetCodePage(RecordCodePage::Windows1252);
    const char undefined[2] = {'\x81', 'q'};
    EXPECT_EQ(RecordText_FieldToUtf8(undefined, 2), "\xEF\xBF\xBDq");
}
