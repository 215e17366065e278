/*
 * Decides whether writing to a folder may go ahead by comparing the volume recorded when the card
 * was chosen with the volume that holds the folder now, and builds the message shown when the card
 * is gone.
 */
#include "setfile/card_volume.h"

#include "catalogue/ui_string_set.h"

CardPresence setfile::cardPresence(const std::optional<S_CARD_CHOICE>& chosen, const std::string& folder,
                                   const std::optional<S_VOLUME_ID>& now)
{
    if (!chosen || chosen->folder != folder)
        return CardPresence::NotACard;
    // The device, root and serial must all be equal for the card to count as present. A folder
    // that is no longer found (now is empty) counts as gone.
    return now && *now == chosen->volume ? CardPresence::InReader : CardPresence::Gone;
}

std::string setfile::cardGoneText(const std::string& name, CardButton button, std::uint8_t language)
{
    constexpr S_UI_STRING_SET kCard{{"存储卡 ", "The card "}};
    constexpr S_UI_STRING_SET kGone{{" 已不在读卡器中。请插入该卡后再次点击“生成配置”。",
                                     " is no longer in the reader. Insert it and press Generate again."}};
    constexpr S_UI_STRING_SET kGoneDefault{{" 已不在读卡器中。请插入该卡后再次点击“出厂设置”。",
                                            " is no longer in the reader. Insert it and press Default again."}};
    constexpr S_UI_STRING_SET kGoneApply{{" 已不在读卡器中。请插入该卡后再次运行 apply。",
                                          " is no longer in the reader. Insert it and run apply again."}};
    // Any language value other than Chinese falls back to English, which is index 1 of each string
    // pair.
    const std::uint8_t l = language == UI_LANGUAGE_CHINESE ? 0 : 1;
    return std::string(kCard.text[l]) + name +
           std::string((button == CardButton::Generate  ? kGone
                        : button == CardButton::Default ? kGoneDefault
                                                        : kGoneApply)
                           .text[l]);
}
