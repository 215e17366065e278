#include "ui/page_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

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

void PageKeys_KeepOpenOnEscape(QWidget* page) { page->installEventFilter(new SwallowEscape(page)); }

void PageKeys_Install(QWidget* page)
{
    auto* filter = new EnterClicksFocusedButton(page);
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
        button->installEventFilter(filter);
    }
}
