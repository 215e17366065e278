#include "ui/page_mnemonics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace {

// The text without a mnemonic given earlier: an added "(&X)" at the end, then any '&'.
QString plain(QString text)
{
    const qsizetype n = text.size();
    if (n >= 4 && text[n - 4] == QLatin1Char('(') && text[n - 3] == QLatin1Char('&') && text[n - 1] == QLatin1Char(')'))
        text.chop(4);
    text.remove(QLatin1Char('&'));
    return text;
}

QString withMnemonic(const QString& text, QSet<QChar>& used)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i].toLower();
        if (c.unicode() <= 0x7F && c.isLetter() && !used.contains(c)) {
            used.insert(c);
            return text.left(i) + QLatin1Char('&') + text.mid(i);
        }
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const QChar c = QLatin1Char(letter);
        if (!used.contains(c)) {
            used.insert(c);
            return text + QStringLiteral("(&") + c.toUpper() + QLatin1Char(')');
        }
    }
    return text;  // more than 36 controls: the rest has none
}

}  // namespace

void PageMnemonics_Assign(QWidget* page)
{
    QSet<QChar> used;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->text().isEmpty())
            label->setText(withMnemonic(plain(label->text()), used));
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            button->setText(withMnemonic(plain(button->text()), used));
    }
}
