#pragma once
// Keys every page answers alike: a focused button takes Enter and Return as it takes Space,
// and Enter elsewhere presses nothing (no button of the page stands in as its default), so a
// key pressed while typing never writes a file or leaves the page.

class QWidget;

// Applies the rule to every push button of page (call once its controls are built).
void PageKeys_Install(QWidget* page);
// Escape does not close page: a page that would lose what was typed, or end the program,
// closes only by its close box.
void PageKeys_KeepOpenOnEscape(QWidget* page);
