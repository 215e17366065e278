#pragma once
// Keyboard mnemonics: every labelled control (through its label's buddy) and every button of
// a page gets Alt + a letter, unique on the page, a Latin letter of its own text ("&Browse",
// "&WIFI设置"): the first one still free, the push buttons choosing before the labels; a control
// moves to another of its letters when one further down has no other left. In English a
// text with no free letter of its own gets none: an added letter would read as part of the
// label. In Chinese a free letter after it is the custom ("浏览(&B)").

#include <cstdint>

class QWidget;

namespace ui {

// Gives the page's labels with a buddy, buttons and check boxes their mnemonics in language
// (the page's interface language). Call it after every change of the texts (it starts again
// from the texts as they stand).
void assignMnemonics(QWidget* page, std::uint8_t language);

}  // namespace ui
