#pragma once
// Builds a page's controls and remembers their texts: every label, group title, button text,
// list and accessible name made through the builder is bound to its string set, and apply()
// sets them all in the interface language (at the opening and on a change of language).

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/page_texts.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RecordTextValidator;
struct S_UI_STRING_SET;
struct Session;

class PageBuilder {
public:
    // Controls are made as children of page.
    explicit PageBuilder(QWidget* page) : m_page(page) {}

    // A label showing text (nullptr: a label whose text the page sets itself).
    QLabel* label(const S_UI_STRING_SET* text, const char* objectName = nullptr);
    // A group box titled text (nullptr: no title).
    QGroupBox* group(const S_UI_STRING_SET* title, const char* objectName);
    QPushButton* button(const S_UI_STRING_SET& text, const char* objectName);
    // A drop-down list; with entries, it is refilled in the interface language by apply().
    QComboBox* list(const char* objectName, std::vector<const S_UI_STRING_SET*> entries = {});
    // A line edit that takes at most maxChars characters (0: no limit of its own).
    QLineEdit* edit(const char* objectName, int maxChars = 0);
    // A numeric edit: right-aligned, wide enough for chars digits.
    QLineEdit* numberEdit(const char* objectName, int maxChars, int widthChars);

    // The accessible name of widget: parts joined with blanks, in the interface language.
    void name(QWidget* widget, std::vector<const S_UI_STRING_SET*> parts);
    // Binds (or re-binds) the text a label, button or group shows.
    void bindText(QWidget* widget, const S_UI_STRING_SET& text);

    // Every bound text, accessible name and list in language; lists keep their positions.
    void apply(std::uint8_t language) const;

private:
    QWidget* m_page;
    std::vector<TextBinding> m_texts;
    std::vector<NameBinding> m_names;
    std::vector<ListBinding> m_lists;
};

namespace ui {

// The range a number field takes, as its tooltip: "0–179".
void showRange(QWidget* edit, long long min, long long max);

// Width of an edit that shows chars characters of sample comfortably.
int editWidth(const QLineEdit* edit, int chars, QChar sample = QLatin1Char('0'));

// The record holds bytes of the PC's code page: typing that would not fit in maxBytes, or that
// the code page cannot hold, is refused and a tooltip under the edit says why, in the
// session's language at that moment.
RecordTextValidator* limitBytes(QLineEdit* edit, int maxBytes, const S_UI_STRING_SET& fieldName,
                                const Session& session);

}  // namespace ui
