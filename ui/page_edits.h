#pragma once
// Whether the user changed anything on a page since it last showed what its record or the card
// holds: every list the user picks from, field the user types into and box the user ticks.

#include <QObject>

class QWidget;

class PageEdits : public QObject {
    Q_OBJECT
public:
    // Watches every list, line edit and check box of page.
    explicit PageEdits(QWidget* page);

    bool any() const { return m_edited; }
    // The page shows what was loaded or written.
    void clear() { m_edited = false; }

private:
    bool m_edited = false;
};
