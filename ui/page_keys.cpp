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

}  // namespace

void PageKeys_Install(QWidget* page)
{
    auto* filter = new EnterClicksFocusedButton(page);
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
        button->installEventFilter(filter);
    }
}
