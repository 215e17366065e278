#include "ui/page_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcutEvent>

namespace {

class EnterClicksFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled() && button->isVisible())
            button->animateClick();
        return true;
    }
};

// A button's shortcut clicks it without moving the focus: the field the user was typing in
// would keep an uncorrected text (month 13) while the button writes it. The button takes the
// focus first, as under the mouse; one that takes none still has the field left and entered
// again. A correction that disables or hides the button leaves it unpressed.
class ShortcutLeavesFieldFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QWidget* field = QApplication::focusWidget();
        if (!field || field == button || field->window() != button->window())
            return false;
        if (button->focusPolicy() & Qt::TabFocus) {
            button->setFocus(Qt::ShortcutFocusReason);
        } else {
            field->clearFocus();
            field->setFocus(Qt::OtherFocusReason);
        }
        return !button->isEnabled() || !button->isVisible();
    }
};

class SwallowEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

}  // namespace

void ui::keepOpenOnEscape(QWidget* page) { page->installEventFilter(new SwallowEscape(page)); }

void ui::leaveFieldOnShortcut(QWidget* page)
{
    auto* filter = new ShortcutLeavesFieldFirst(page);
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        button->installEventFilter(filter);
}

void ui::installPageKeys(QWidget* page)
{
    auto* filter = new EnterClicksFocusedButton(page);
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
        button->installEventFilter(filter);
    }
    ui::leaveFieldOnShortcut(page);
}
