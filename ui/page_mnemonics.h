#pragma once
// Keyboard mnemonics: every labelled control (through its label's buddy) and every button of
// a page gets Alt + a letter, unique on the page. A text takes the first Latin letter of its
// own still free ("&Browse", "&WIFI设置"); a text without one gets a free letter after it
// ("浏览(&B)").

class QWidget;

// Gives the page's labels with a buddy, buttons and check boxes their mnemonics. Call it after
// every change of the texts (it starts again from the texts as they stand).
void PageMnemonics_Assign(QWidget* page);
