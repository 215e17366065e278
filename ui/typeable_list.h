#pragma once
// A drop-down list the user can also type into, and lists shown in the order of the interface
// language: a long list of names (the countries) is found by its letters, not by scrolling.
//
// The order shown is not the order stored: each entry carries the value the page stores for it
// (a catalogue index) as its item data, and the page reads and selects entries by that value.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;

namespace ui {

// An entry of a list: its text and the value the page stores for it.
struct ValuedEntry {
    QString text;
    int value = 0;
};

// The entries sorted by the collation of the interface language (pinyin order for Chinese).
std::vector<ValuedEntry> collated(std::vector<ValuedEntry> entries, std::uint8_t language);

// Fills list with entries in their order, each carrying its value; the entry whose value is
// selected is shown (none when no entry has it).
void fillValued(QComboBox* list, const std::vector<ValuedEntry>& entries, int selected);
// The value of the entry list shows, or -1 when it shows none.
int shownValue(const QComboBox* list);
// Shows the entry that carries value (none when no entry has it).
void showValue(QComboBox* list, int value);

// Makes list editable with completion: typing shows the entries whose text contains what was
// typed, in any case. Enter or leaving the field takes the entry named exactly, else the first
// one that contains the text, and calls chosen with its row; a text that names no entry gives
// way to the entry shown before. Picking an entry from the list or the completion calls chosen
// too (more than once for one choice is possible: chosen treats the entry already chosen as
// nothing new).
void makeTypeable(QComboBox* list, std::function<void(int row)> chosen);

}  // namespace ui
