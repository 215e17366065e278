/*
 * Checks how send-record texts move between UTF-8 and the record's code page, GBK or Windows-1252.
 * setRecordCodePage picks the code page that the following conversion, store and read calls use,
 * so each test sets it first; outside Windows, recordCodePage derives it from the locale
 * environment. The tests cover round trips and byte lengths, and the error on a character the code
 * page lacks. They also cover the limit that leaves room for a field's terminating zero, cutting a
 * text at a byte limit, and reading fields that lack a zero or end on an incomplete or undefined
 * byte.
 */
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
    // The pointer from getenv may not survive later setenv or unsetenv calls, so the saved values
    // are copied into strings; the saved pointers still tell whether each variable was set.
    const std::string all = savedAll ? savedAll : "";
    const std::string ctype = savedCtype ? savedCtype : "";
    const char* savedLang = std::getenv("LANG");
    const std::string lang = savedLang ? savedLang : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    // With LC_ALL and LC_CTYPE unset, LANG alone decides, and recordCodePage reads it on each
    // call. Only zh_CN, with or without an encoding, gives GBK; zh_TW, en_US, C and the empty
    // value give Windows-1252.
    for (const Case& c : cases) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(setfile::recordCodePage(), c.cp) << c.lang;
    }
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(setfile::recordCodePage(), RecordCodePage::Gbk) << "LC_ALL wins over LANG";
    if (savedAll) ::setenv("LC_ALL", all.c_str(), 1); else ::unsetenv("LC_ALL");
    // LC_CTYPE needs no else branch: it was unset above and nothing has set it since, so an unset
    // variable stays unset.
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
        setfile::setRecordCodePage(c.cp);
        auto bytes = setfile::recordTextFromUtf8(c.utf8);
        // ASSERT stops the case before *bytes is read when the conversion failed.
        ASSERT_TRUE(bytes) << c.utf8;
        EXPECT_EQ(*bytes, c.bytes) << c.utf8;
        EXPECT_EQ(setfile::recordTextToUtf8(c.bytes), c.utf8);
        // The byte length counts record bytes, not UTF-8 bytes: "Ré€" is 6 bytes of UTF-8 but 3 in
        // Windows-1252, and "中文" is 6 in UTF-8 but 4 in GBK.
        EXPECT_EQ(setfile::recordTextByteLength(c.utf8), c.bytes.size());
    }
}

TEST_F(RecordTextTest, ACharacterTheCodePageCannotHoldIsAnErrorNeverAQuestionMark)
{
    setfile::setRecordCodePage(RecordCodePage::Windows1252);
    std::string bad;
    // The out-parameter receives only the first character that cannot be converted, not the rest
    // of the text.
    EXPECT_FALSE(setfile::recordTextFromUtf8("ab中c", &bad));
    EXPECT_EQ(bad, "中");
    char field[8];
    std::memset(field, 'z', sizeof field);
    // A store that cannot encode reports NotEncodable before writing anything, so the filler byte
    // stays.
    EXPECT_EQ(setfile::storeRecordText(field, sizeof field, "中"), RecordTextResult::NotEncodable);
    EXPECT_EQ(field[0], 'z') << "a failed store leaves the field as it was";

    setfile::setRecordCodePage(RecordCodePage::Gbk);
    // GBK also lacks some characters, such as an emoji, and the whole character is reported.
    EXPECT_FALSE(setfile::recordTextFromUtf8("😀", &bad));
    EXPECT_EQ(bad, "😀");
}

TEST_F(RecordTextTest, StoreKeepsRoomForTheTerminator)
{
    setfile::setRecordCodePage(RecordCodePage::Gbk);
    char field[5];
    EXPECT_EQ(setfile::storeRecordText(field, sizeof field, "中文"), RecordTextResult::Ok);  // 4 bytes + zero
    EXPECT_EQ(setfile::fieldToUtf8(field, sizeof field), "中文");
    // "中文a" needs 5 bytes plus the zero, one more than the 5-byte field has; "abcde" fails the
    // same way.
    EXPECT_EQ(setfile::storeRecordText(field, sizeof field, "中文a"), RecordTextResult::TooLong);
    EXPECT_EQ(setfile::storeRecordText(field, sizeof field, "abcd"), RecordTextResult::Ok);
    EXPECT_EQ(setfile::storeRecordText(field, sizeof field, "abcde"), RecordTextResult::TooLong);
    // truncateToBytes stops before the character that would pass the limit, never inside one. 中
    // takes two bytes in GBK and three in UTF-8, so with a limit of 2 either count leaves "a".
    EXPECT_EQ(setfile::truncateToBytes("a中文", 4), "a中");
    EXPECT_EQ(setfile::truncateToBytes("a中文", 2), "a");
}

TEST_F(RecordTextTest, FieldReadsStopAtTheFieldEnd)
{
    const char noZero[4] = {'w', 'x', 'y', 'z'};
    // Without a zero, the read takes the field's full size and stops there; with an early zero, it
    // ends at the zero and ignores what follows.
    EXPECT_EQ(setfile::fieldBytes(noZero, 4), "wxyz");
    const char early[4] = {'a', 0, 'b', 'c'};
    EXPECT_EQ(setfile::fieldBytes(early, 4), "a");
    // A GBK lead byte at the very end of a field has no partner: shown as a replacement.
    setfile::setRecordCodePage(RecordCodePage::Gbk);
    const char cut[3] = {'a', 'b', '\xD6'};
    EXPECT_EQ(setfile::fieldToUtf8(cut, 3), "ab\xEF\xBF\xBD");
    setfile::setRecordCodePage(RecordCodePage::Windows1252);
    const char undefined[2] = {'\x81', 'q'};
    // A byte that Windows-1252 leaves undefined also reads as the replacement character, and the
    // next byte is read normally.
    EXPECT_EQ(setfile::fieldToUtf8(undefined, 2), "\xEF\xBF\xBDq");
}
