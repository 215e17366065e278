/*
 * Turns a page's bindings into texts of one language: applyPageTexts sets each bound label, button
 * or group title, joins each accessible name from its parts, and refills each bound list through
 * fillList, which in turn picks the entry through selectEntry.
 */
#include "ui/page_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

#include "ui/qt_text.h"

void ui::applyPageTexts(std::uint8_t language, std::span<const TextBinding> texts, std::span<const NameBinding> names,
                        std::span<const ListBinding> lists)
{
    for (const TextBinding& t : texts) {
        const QString text = ui::qtText(*t.text, language);
        // A widget of none of these three types is passed over and its text left as it was.
        if (auto* label = qobject_cast<QLabel*>(t.widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(t.widget))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(t.widget))
            group->setTitle(text);
    }
    for (const NameBinding& n : names) {
        QStringList parts;
        for (const S_UI_STRING_SET* p : n.parts)
            parts << ui::qtText(*p, language);
        n.widget->setAccessibleName(parts.join(QLatin1Char(' ')));
    }
    // The current index is read before fillList clears the list, so a change of language keeps the
    // entry the user picked, and a list with nothing selected (-1) stays so.
    for (const ListBinding& l : lists)
        ui::fillList(l.list, l.entries, l.list->currentIndex(), language);
}

void ui::selectEntry(QComboBox* list, int position)
{
    // Example: position 3 in a list of three entries is outside 0..2 and selects -1, nothing.
    if (list)
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

void ui::fillList(QComboBox* list, std::span<const S_UI_STRING_SET* const> entries, int position,
                  std::uint8_t language)
{
    list->clear();
    for (const S_UI_STRING_SET* e : entries)
        list->addItem(ui::qtText(*e, language));
    ui::selectEntry(list, position);
}

std::vector<const S_UI_STRING_SET*> ui::listEntries(std::span<const S_UI_STRING_SET> table)
{
    std::vector<const S_UI_STRING_SET*> entries;
    entries.reserve(table.size());
    for (const S_UI_STRING_SET& e : table)
        entries.push_back(&e);
    return entries;
}
