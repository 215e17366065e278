/*
 * Marks a page as edited on user actions in any list, line edit or check box among its children
 * when it is built; setText and setCurrentIndex calls do not count.
 */
#include "ui/page_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

PageEdits::PageEdits(QWidget* page) : QObject(page)
{
    const auto edited = [this] { m_edited = true; };
    for (QComboBox* list : page->findChildren<QComboBox*>())
        connect(list, &QComboBox::activated, this, edited);
    for (QLineEdit* edit : page->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, edited);
    for (QCheckBox* box : page->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, edited);
}
