#pragma once
// Interface language and the two-language string sets every page uses.

#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::uint8_t UI_LANGUAGE_CHINESE = 0;
inline constexpr std::uint8_t UI_LANGUAGE_ENGLISH = 1;

// One user-visible text in both languages: Chinese first, English second (UTF-8).
struct S_UI_STRING_SET {
    std::string_view text[2];
};

namespace catalogue {

// Text of the set in a language: UI_LANGUAGE_CHINESE, any other value English.
std::string_view uiText(const S_UI_STRING_SET& set, std::uint8_t language);

// Language the main window picks at its first opening: Chinese only for Chinese (PRC).
std::uint8_t uiLanguageFromLocale(std::string_view localeName);

}  // namespace catalogue

// Texts shared by several pages.
namespace UiText {
inline constexpr S_UI_STRING_SET kCaptionNotice{{"通知", "Notice"}};
inline constexpr S_UI_STRING_SET kCaptionWarning{{"警告", "Warning"}};
inline constexpr S_UI_STRING_SET kGenerateSuccess{{"成功生成配置文件!", "Generate Success!"}};
inline constexpr S_UI_STRING_SET kOutOfRange{{"输入内容超出范围！", "The input is out of range!"}};
inline constexpr S_UI_STRING_SET kGenerateFailed{{"未生成配置文件！\r\n", "Generate failed!\r\n"}};
inline constexpr S_UI_STRING_SET kOff{{"关", "Off"}};
inline constexpr S_UI_STRING_SET kOn{{"开", "On"}};
}  // namespace UiText
