#include "ui/digit_filter.h"

#include <QLineEdit>

#include "ui/qt_text.h"

bool DigitFilter_Apply(QLineEdit* edit, std::string_view allowed)
{
    const FieldFilterResult f = FieldCheck_Filter(StdText(edit->text()), allowed);
    if (!f.changed)
        return false;
    edit->setText(QtText(f.text));
    edit->setCursorPosition(f.caret);
    return true;
}
