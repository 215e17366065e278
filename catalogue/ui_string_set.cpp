/*
 * Picks a string set's text by interface language, and maps a locale name to Chinese only when it
 * is "zh" with a CN region.
 */
#include "catalogue/ui_string_set.h"

std::string_view catalogue::uiText(const S_UI_STRING_SET& set, std::uint8_t language)
{
    // Index 0 is Chinese; every other language value reads index 1.
    return set.text[language == UI_LANGUAGE_CHINESE ? 0 : 1];
}

std::uint8_t catalogue::uiLanguageFromLocale(std::string_view localeName)
{
    // "zh_CN", "zh_CN.UTF-8", "zh-CN", "zh_Hans_CN" all name Chinese (PRC).
    if (localeName.size() >= 5 && localeName.substr(0, 2) == "zh" &&
        (localeName.substr(2, 3) == "_CN" || localeName.substr(2, 3) == "-CN" ||
         localeName.substr(2, 8) == "_Hans_CN" || localeName.substr(2, 8) == "-Hans-CN"))
        return UI_LANGUAGE_CHINESE;
    return UI_LANGUAGE_ENGLISH;
}
