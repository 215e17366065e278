/*
 * Keeps each combo entry's stored value as its item data, so sorting entries by collation never
 * changes what the page reads or selects. It also turns a combo into a list the user can type
 * into, where typed text always settles on an existing entry or reverts to the one shown before.
 * Three sources of choice (Enter or focus loss, the drop-down, the completion popup) all end in
 * the caller's chosen callback with a row.
 */
#include "ui/typeable_list.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include "catalogue/ui_string_set.h"

std::vector<ui::ValuedEntry> ui::collated(std::vector<ValuedEntry> entries, std::uint8_t language)
{
    // Chinese collation gives pinyin order; any other language uses English collation.
    QCollator collator(language == UI_LANGUAGE_CHINESE ? QLocale(QLocale::Chinese, QLocale::China)
                                                       : QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so entries that collate equal keep the order they came in.
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const ValuedEntry& a, const ValuedEntry& b) { return collator.compare(a.text, b.text) < 0; });
    return entries;
}

void ui::fillValued(QComboBox* list, const std::vector<ValuedEntry>& entries, int selected)
{
    list->clear();
    for (const ValuedEntry& e : entries)
        list->addItem(e.text, e.value);
    ui::showValue(list, selected);
}

int ui::shownValue(const QComboBox* list)
{
    const QVariant value = list->currentData();
    // An empty combo or one with no current item has no valid data, and that is reported as -1.
    return value.isValid() ? value.toInt() : -1;
}

// findData returns -1 for a value no entry carries, and setCurrentIndex(-1) then shows no entry.
void ui::showValue(QComboBox* list, int value) { list->setCurrentIndex(list->findData(value)); }

namespace {

// The row named by text: exactly (in any case), else the first that contains it; -1 for none.
int rowNamed(const QComboBox* list, const QString& typed)
{
    // The exact match is tried over all rows before any substring match. With "Nigeria" listed
    // before "Niger", typing "niger" picks "Niger", while typing "nige" picks "Nigeria", the first
    // row that contains it.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < list->count(); ++row)
        if (list->itemText(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    for (int row = 0; row < list->count(); ++row)
        if (list->itemText(row).contains(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

}  // namespace

void ui::makeTypeable(QComboBox* list, std::function<void(int row)> chosen)
{
    list->setEditable(true);
    // NoInsert keeps typed text from ever becoming a new entry; the list stays exactly what
    // fillValued put in.
    list->setInsertPolicy(QComboBox::NoInsert);
    // The completer filters the combo's own model, so it always offers the current entries in
    // their shown order.
    auto* completer = new QCompleter(list->model(), list);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    list->setCompleter(completer);
    QLineEdit* field = list->lineEdit();

    // What was typed settles on an entry, or gives way to the one shown before.
    const auto settle = [list, field, chosen] {
        const int row = rowNamed(list, field->text());
        if (row < 0) {
            // Nothing matched: the field shows the current entry's text again, or an empty text
            // when no entry is current.
            field->setText(list->itemText(list->currentIndex()));
            return;
        }
        if (row != list->currentIndex())
            list->setCurrentIndex(row);
        // The field is rewritten with the full entry text, so a partial "nige" becomes "Nigeria".
        field->setText(list->itemText(row));
        // chosen is called even when the row did not change, for example when focus simply leaves
        // the field.
        chosen(row);
    };
    QObject::connect(field, &QLineEdit::editingFinished, list, settle);
    QObject::connect(list, &QComboBox::activated, list, [chosen](int row) { chosen(row); });
    // The completion hands over only a text, so it is looked up again through rowNamed to find its
    // row.
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), list, [list, chosen](const QString& text) {
        const int row = rowNamed(list, text);
        if (row < 0)
            return;
        list->setCurrentIndex(row);
        chosen(row);
    });
}
