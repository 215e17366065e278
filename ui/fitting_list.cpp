/*
 * Caches a drop-down list's size hints and works them out again only when they are next asked for.
 * A change to the entries, or to the font, style, language or layout direction, clears the cache,
 * and updateGeometry makes the layout ask again. Measuring reads only the texts and the style's
 * combo-box metrics, so the popup is not built.
 */
#include "ui/fitting_list.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

FittingList::FittingList(QWidget* parent) : QComboBox(parent)
{
    // Each model signal that can change an entry's text or the number of entries clears the cache.
    // The connections go to the model the list has when it is made.
    const QAbstractItemModel* entries = model();
    connect(entries, &QAbstractItemModel::rowsInserted, this, &FittingList::entriesChanged);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, &FittingList::entriesChanged);
    connect(entries, &QAbstractItemModel::dataChanged, this, &FittingList::entriesChanged);
    connect(entries, &QAbstractItemModel::modelReset, this, &FittingList::entriesChanged);
    connect(entries, &QAbstractItemModel::layoutChanged, this, &FittingList::entriesChanged);
}

void FittingList::entriesChanged()
{
    // Clearing both hints is enough: each is measured again when it is next asked for.
    m_hint = m_minimumHint = QSize();
    updateGeometry();
}

void FittingList::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
        // These change the text metrics or the frame the style adds, so the cached sizes no longer
        // hold; QComboBox's own handling still runs afterwards.
        m_hint = m_minimumHint = QSize();
        break;
    default:
        break;
    }
    QComboBox::changeEvent(event);
}

QSize FittingList::sizeHint() const
{
    if (!m_hint.isValid())
        m_hint = measure(true);
    return m_hint;
}

QSize FittingList::minimumSizeHint() const
{
    // As QComboBox: with a minimum length in characters, the list may shrink to that length.
    if (minimumContentsLength() == 0)
        return sizeHint();
    // Measured without the entries, only the minimum length and the placeholder count:
    // minimumContentsLength 3 gives three 'X' widths, even when an entry is longer.
    if (!m_minimumHint.isValid())
        m_minimumHint = measure(false);
    return m_minimumHint;
}

QSize FittingList::measure(bool entries) const
{
    // The text area as QComboBox measures it for a list without icons, then the frame and
    // arrow the style adds.
    const QFontMetrics fm = fontMetrics();
    int width = 0;
    // An empty list still gets seven 'x' widths of text room, so it does not shrink to just frame
    // and arrow.
    if (entries && count() == 0)
        width = 7 * fm.horizontalAdvance(QLatin1Char('x'));
    for (int i = 0; entries && i < count(); ++i)
        width = std::max(width, fm.boundingRect(itemText(i)).width());
    if (minimumContentsLength() > 0)
        width = std::max(width, minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')));
    if (!placeholderText().isEmpty())
        width = std::max(width, fm.boundingRect(placeholderText()).width());
    // The text height is the font's line height rounded up, at least 14, plus 2.
    const QSize text(width, std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}
