#pragma once
// A drop-down list as wide as its widest entry, kept so when the entries change (what
// QComboBox::AdjustToContents does), without that policy's cost: a QComboBox builds its popup
// (a list view with its scroll bars and container) the moment the policy is set, about as much
// work as the rest of the list, and a page holds dozens of lists that are mostly never opened.
// This one leaves the popup to be built when the list is first opened.
//
// Entries are plain texts (no icons) in the list's own model; a minimum length in characters
// is set before the list is first laid out.

#include <QComboBox>

class FittingList : public QComboBox {
    Q_OBJECT
public:
    explicit FittingList(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void entriesChanged();
    QSize measure(bool entries) const;

    // Invalid until asked for after a change.
    mutable QSize m_hint;
    mutable QSize m_minimumHint;
};
