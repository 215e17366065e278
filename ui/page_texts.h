#pragma once
// The texts of a page in the interface language: labels, buttons, check boxes and group
// titles from string sets, accessible names joined from parts, and lists filled from string
// sets. A page records its bindings while it builds its controls and applies them at the
// opening and on every change of language.

#include <cstdint>
#include <span>
#include <vector>

class QComboBox;
class QWidget;
struct S_UI_STRING_SET;

struct TextBinding {
    QWidget* widget;  // QLabel, QAbstractButton (push button, check box) or QGroupBox
    const S_UI_STRING_SET* text;
};
struct NameBinding {
    QWidget* widget;
    std::vector<const S_UI_STRING_SET*> parts;  // joined with blanks
};
struct ListBinding {
    QComboBox* list;
    std::vector<const S_UI_STRING_SET*> entries;
};

namespace ui {

// Sets every bound text and accessible name in language, and refills every bound list with
// its entries, each list keeping its position.
void applyPageTexts(std::uint8_t language, std::span<const TextBinding> texts,
                    std::span<const NameBinding> names = {}, std::span<const ListBinding> lists = {});

// Selects position in the list; a position outside it selects nothing. A null list is skipped.
void selectEntry(QComboBox* list, int position);
// Replaces the list's entries with the texts of entries in language and selects position.
void fillList(QComboBox* list, std::span<const S_UI_STRING_SET* const> entries, int position,
              std::uint8_t language);
// The entries of a table, as a ListBinding or fillList takes them.
std::vector<const S_UI_STRING_SET*> listEntries(std::span<const S_UI_STRING_SET> table);

}  // namespace ui
