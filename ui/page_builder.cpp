/*
 * Creates each control as a child of the page and records its string sets in three binding lists:
 * texts, accessible names and list entries. apply() hands all three lists to applyPageTexts in one
 * call, so the controls must be built through the builder before apply runs. Free helpers here set
 * a number field's range tooltip, size an edit to a count of characters and attach a byte-limit
 * validator.
 */
#include "ui/page_builder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include "session/session.h"
#include "ui/fitting_list.h"
#include "ui/qt_text.h"
#include "ui/record_text_validator.h"

QLabel* PageBuilder::label(const S_UI_STRING_SET* text, const char* objectName)
{
    auto* label = new QLabel(m_page);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    // A label made without a string set is not bound, so apply() never overwrites the text the
    // page sets on it.
    if (text)
        m_texts.push_back({label, text});
    return label;
}

QGroupBox* PageBuilder::group(const S_UI_STRING_SET* title, const char* objectName)
{
    auto* group = new QGroupBox(m_page);
    group->setObjectName(QString::fromLatin1(objectName));
    if (title)
        m_texts.push_back({group, title});
    return group;
}

QPushButton* PageBuilder::button(const S_UI_STRING_SET& text, const char* objectName)
{
    auto* button = new QPushButton(m_page);
    button->setObjectName(QString::fromLatin1(objectName));
    m_texts.push_back({button, &text});
    return button;
}

QComboBox* PageBuilder::list(const char* objectName, std::vector<const S_UI_STRING_SET*> entries)
{
    // A FittingList, so the list's width follows its entries without building its popup up front.
    auto* list = new FittingList(m_page);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setMaxVisibleItems(16);
    // A list without entries is not bound, and apply() leaves its items to the page.
    if (!entries.empty())
        m_lists.push_back({list, std::move(entries)});
    return list;
}

QLineEdit* PageBuilder::edit(const char* objectName, int maxChars)
{
    auto* edit = new QLineEdit(m_page);
    edit->setObjectName(QString::fromLatin1(objectName));
    // Zero or a negative count leaves QLineEdit's default limit in place.
    if (maxChars > 0)
        edit->setMaxLength(maxChars);
    return edit;
}

QLineEdit* PageBuilder::numberEdit(const char* objectName, int maxChars, int widthChars)
{
    QLineEdit* e = edit(objectName, maxChars);
    e->setAlignment(Qt::AlignRight);
    // The width depends only on widthChars, not on maxChars, so a field can take more characters
    // than it shows.
    e->setFixedWidth(ui::editWidth(e, widthChars));
    return e;
}

void PageBuilder::name(QWidget* widget, std::vector<const S_UI_STRING_SET*> parts)
{
    m_names.push_back({widget, std::move(parts)});
}

void PageBuilder::bindText(QWidget* widget, const S_UI_STRING_SET& text)
{
    // Re-binding updates the widget's existing entry, which keeps one text per widget instead of a
    // second binding for apply to set.
    for (TextBinding& t : m_texts) {
        if (t.widget == widget) {
            t.text = &text;
            return;
        }
    }
    m_texts.push_back({widget, &text});
}

void PageBuilder::apply(std::uint8_t language) const { ui::applyPageTexts(language, m_texts, m_names, m_lists); }

void ui::showRange(QWidget* edit, long long min, long long max)
{
    // Shown with an en dash, for example "0–59".
    edit->setToolTip(QStringLiteral("%1–%2").arg(min).arg(max));
}

int ui::editWidth(const QLineEdit* edit, int chars, QChar sample)
{
    // Advance of chars samples plus 14 pixels for frame and margins: 4 digits measuring 28 pixels
    // give 42.
    return edit->fontMetrics().horizontalAdvance(QString(chars, sample)) + 14;
}

RecordTextValidator* ui::limitBytes(QLineEdit* edit, int maxBytes, const S_UI_STRING_SET& fieldName,
                                    const Session& session)
{
    auto* validator = new RecordTextValidator(maxBytes, fieldName, edit);
    edit->setValidator(validator);
    // The edit is the connection's context, so the handler goes away with the edit. The session is
    // captured by reference and must outlive the edit.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, validator, &session] {
        const S_FIELD_TEXT_FAILURE& why = validator->lastRefusal();
        // The tooltip appears only when the validator recorded a reason. It sits at the edit's
        // lower left, in the session's language when the input is rejected.
        if (why)
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                               ui::qtText(fields::textFailureMessage(why, session.language)), edit);
    });
    return validator;
}
