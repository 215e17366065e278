/*
 * Stores page field texts into record fields and collects the first failure for a message.
 * storeTextBytes and storePort fill a shared S_FIELD_TEXT_FAILURE only while it holds none, so a
 * page can store every field in turn and report the earliest fault; textFailureMessage then words
 * it in Chinese or English.
 */
#include "fields/field_text.h"

#include <limits>

namespace {

void noteFirst(S_FIELD_TEXT_FAILURE& failure, S_FIELD_TEXT_FAILURE found)
{
    // Keeps the earliest failure: once problem is not None, later ones are dropped.
    if (!failure)
        failure = std::move(found);
}

}  // namespace

bool fields::storeTextBytes(char* field, std::size_t fieldSize, std::string_view utf8, const S_UI_STRING_SET& name,
                            S_FIELD_TEXT_FAILURE& failure)
{
    std::string badChar;
    // This conversion only tells whether every character has a byte form and how many bytes it
    // needs; storeRecordText does the store from utf8.
    const auto bytes = setfile::recordTextFromUtf8(utf8, &badChar);
    S_FIELD_TEXT_FAILURE found;
    // The failure keeps a pointer to name, so name must outlive it.
    found.field = &name;
    if (!bytes) {
        found.problem = FieldTextProblem::NotEncodable;
        found.badChar = badChar;
        noteFirst(failure, std::move(found));
        return false;
    }
    if (setfile::storeRecordText(field, fieldSize, utf8) != RecordTextResult::Ok) {
        found.problem = FieldTextProblem::TooLong;
        found.bytes = bytes->size();
        // One byte is kept for the terminating zero; any result other than Ok is reported as too
        // long.
        found.capacity = fieldSize - 1;
        noteFirst(failure, std::move(found));
        return false;
    }
    return true;
}

bool fields::storePort(std::int32_t& port, std::string_view text, const S_UI_STRING_SET& name,
                       S_FIELD_TEXT_FAILURE& failure)
{
    std::int64_t value = 0;
    // At most 8 digits keeps value below 100,000,000, so it cannot overflow; a 9-digit text fails
    // as NotANumber unscanned, and an empty text passes as 0.
    bool digitsOnly = text.size() <= FIELD_PORT_MAX_DIGITS;
    for (std::size_t i = 0; digitsOnly && i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            digitsOnly = false;
        else
            value = value * 10 + (c - '0');
    }
    if (!digitsOnly || value > std::numeric_limits<std::int32_t>::max()) {
        S_FIELD_TEXT_FAILURE found;
        found.problem = FieldTextProblem::NotANumber;
        found.field = &name;
        noteFirst(failure, std::move(found));
        return false;
    }
    // Digits beyond the port range, as "70000", give PortOutOfRange.
    if (value > FIELD_PORT_MAX) {
        S_FIELD_TEXT_FAILURE found;
        found.problem = FieldTextProblem::PortOutOfRange;
        found.field = &name;
        noteFirst(failure, std::move(found));
        return false;
    }
    port = static_cast<std::int32_t>(value);
    return true;
}

std::string fields::textFailureMessage(const S_FIELD_TEXT_FAILURE& failure, std::uint8_t language)
{
    const bool chinese = language == UI_LANGUAGE_CHINESE;
    // Text 0 of the name is Chinese, text 1 English; with no field the name is empty.
    const std::string field(failure.field ? failure.field->text[chinese ? 0 : 1] : std::string_view{});
    const std::string codePage = setfile::codePageName(setfile::recordCodePage());
    // The two-bytes hint appears only under the GBK code page.
    const bool gbk = setfile::recordCodePage() == RecordCodePage::Gbk;
    switch (failure.problem) {
    case FieldTextProblem::TooLong:
        if (chinese)
            return "“" + field + "”中的内容太长：需要" + std::to_string(failure.bytes) + "字节，配置文件最多保存" +
                   std::to_string(failure.capacity) + "字节" + (gbk ? "（一个汉字占2字节）" : "") + "。请缩短。";
        return "The text in \"" + field + "\" is too long: it needs " + std::to_string(failure.bytes) +
               " bytes, the settings file holds at most " + std::to_string(failure.capacity) +
               (gbk ? " (a Chinese character takes 2)" : "") + ". Please shorten it.";
    case FieldTextProblem::NotEncodable:
        if (chinese)
            return "“" + field + "”中含有字符“" + failure.badChar + "”，配置文件（代码页" + codePage +
                   "）无法保存该字符。请删除或替换它。";
        return "The text in \"" + field + "\" contains \"" + failure.badChar +
               "\", which the settings file cannot hold (code page " + codePage + "). Please remove or replace it.";
    case FieldTextProblem::NotANumber:
        if (chinese)
            return "“" + field + "”只能填写不超过" + std::to_string(FIELD_PORT_MAX_DIGITS) + "位的数字。";
        return "\"" + field + "\" takes a number of at most " + std::to_string(FIELD_PORT_MAX_DIGITS) + " digits.";
    case FieldTextProblem::PortOutOfRange:
        if (chinese)
            return "“" + field + "”必须是1到" + std::to_string(FIELD_PORT_MAX) + "之间的端口号。";
        return "\"" + field + "\" must be a port number from 1 to " + std::to_string(FIELD_PORT_MAX) + ".";
    // None gives an empty message.
    case FieldTextProblem::None:
        break;
    }
    return {};
}
