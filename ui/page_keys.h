#pragma once
// Keys every page answers alike: a focused button takes Enter and Return as it takes Space,
// and Enter elsewhere presses nothing (no button of the page stands in as its default), so a
// key pressed while typing never writes a file or leaves the page. A button pressed by its
// Alt + letter takes the focus first, as a click does: the field being typed in is left, and
// corrected as leaving it with Tab corrects it, before the button acts on what it holds.

class QWidget;

namespace ui {

// Applies both rules to every button of page (call once its controls are built).
void installPageKeys(QWidget* page);
// Only the second rule, for a page that keeps a default button.
void leaveFieldOnShortcut(QWidget* page);
// Escape does not close page: a page that would lose what was typed, or end the program,
// closes only by its close box.
void keepOpenOnEscape(QWidget* page);

}  // namespace ui
