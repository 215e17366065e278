/*
 * Runs the shared character filter over a line edit's text, writing back the cleaned text and
 * caret only when something was removed.
 */
#include "ui/digit_filter.h"

#include <QLineEdit>

#include "ui/qt_text.h"

bool ui::applyDigitFilter(QLineEdit* edit, std::string_view allowed)
{
    const FieldFilterResult f = fields::filterText(ui::stdText(edit->text()), allowed);
    if (!f.changed)
        return false;
    edit->setText(ui::qtText(f.text));
    edit->setCursorPosition(f.caret);
    return true;
}
