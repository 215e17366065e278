#include "ui/page_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Room the desktop takes around a window: its title bar and frame.
constexpr QSize kWindowFrame{16, 48};

// A scroll area that asks for the whole size of its controls (a plain one asks for at most a
// few dozen lines); the window, not the scroll area, is what the screen limits.
class FittingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return (widget() ? widget()->sizeHint() : QSize()) + QSize(frame, frame);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The controls changed what they need (a group shown or hidden): the window grows to
        // show them where the screen has room, and never shrinks under the user's hands.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            QWidget* page = window();
            if (page->isVisible()) {
                const QSize wanted = ui::openingSize(page);
                if (wanted.width() > page->width() || wanted.height() > page->height())
                    page->resize(page->size().expandedTo(wanted));
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }
};
}  // namespace

void ui::arrangePage(QWidget* page, QLayout* content, QLayout* buttons)
{
    auto* controls = new QWidget;
    controls->setObjectName(QStringLiteral("pageControls"));
    controls->setLayout(content);
    auto* scroll = new FittingScrollArea(page);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // the keyboard goes from control to control
    scroll->setWidget(controls);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, column->contentsMargins().bottom());
    column->addWidget(scroll, 1);
    auto* buttonRow = new QVBoxLayout;
    const int margin = content->contentsMargins().left();
    buttonRow->setContentsMargins(margin, 0, margin, 0);
    buttonRow->addLayout(buttons);
    column->addLayout(buttonRow);
}

void ui::revealField(QWidget* field)
{
    if (!field)
        return;
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(field);
            break;
        }
    }
    field->setFocus(Qt::OtherFocusReason);
}

QSize ui::openingSize(const QWidget* page)
{
    QSize size = page->sizeHint().expandedTo(page->minimumSizeHint());
    const QScreen* screen = page->screen() ? page->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    const QSize room = screen->availableGeometry().size() - kWindowFrame;
    // A page that scrolls down needs room for the scroll bar beside its controls.
    if (size.height() > room.height())
        size.rwidth() += page->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return size.boundedTo(room);
}
