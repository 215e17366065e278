#pragma once
// Pages that fit every screen: a page's controls stand in a scroll area above its row of
// buttons, so a page taller or wider than the screen scrolls while its buttons stay in view,
// and the window can be resized.

#include <QSize>

class QLayout;
class QWidget;

namespace ui {

// Lays out page: content in a scroll area, buttons below it.
void arrangePage(QWidget* page, QLayout* content, QLayout* buttons);

// Brings field into view in its page's scroll area and gives it the focus: what a message
// about that field calls for once its box is closed. Nothing for null.
void revealField(QWidget* field);

// The size a page opens at: what its controls want, within the available area of its screen.
QSize openingSize(const QWidget* page);

}  // namespace ui
