#include "ui/page_mnemonics.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <vector>

#include "catalogue/ui_string_set.h"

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

// The key a character of a text would take: a Latin letter in lower case, or none.
QChar keyOf(QChar c)
{
    c = c.toLower();
    return c.unicode() >= 'a' && c.unicode() <= 'z' ? c : QChar();
}

struct Control {
    QWidget* widget;
    QString text;
    bool button;  // a push button: chooses before the labels
    int at = -1;  // position in text of its mnemonic letter
};

class Assignment {
public:
    explicit Assignment(std::vector<Control>& controls) : m_controls(controls) {}

    // The first letter of its own text that no control holds.
    bool takeFree(int i)
    {
        const QString& text = m_controls[i].text;
        for (int k = 0; k < text.size(); ++k)
            if (const QChar key = keyOf(text[k]); !key.isNull() && !m_owner.contains(key)) {
                hold(i, k, key);
                return true;
            }
        return false;
    }

    // A letter of its own text held by a label that can move to another of its letters (a
    // control that had one keeps one; a button never moves).
    bool takeByMoving(int i)
    {
        QSet<QChar> tried;
        return move(i, tried);
    }

    bool used(QChar key) const { return m_owner.contains(key); }

private:
    void hold(int i, int at, QChar key)
    {
        m_owner[key] = i;
        m_controls[i].at = at;
    }

    bool move(int i, QSet<QChar>& tried)
    {
        const QString& text = m_controls[i].text;
        for (int k = 0; k < text.size(); ++k) {
            const QChar key = keyOf(text[k]);
            if (key.isNull() || tried.contains(key))
                continue;
            tried.insert(key);
            const auto owner = m_owner.constFind(key);
            // A button keeps the letter it chose (Alt+G stays Generate on every page).
            if (owner == m_owner.cend() || (!m_controls[*owner].button && move(*owner, tried))) {
                hold(i, k, key);
                return true;
            }
        }
        return false;
    }

    std::vector<Control>& m_controls;
    QHash<QChar, int> m_owner;
};

}  // namespace

void ui::assignMnemonics(QWidget* page, std::uint8_t language)
{
    std::vector<Control> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->text().isEmpty())
            controls.push_back({w, plain(label->text()), false});
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            controls.push_back({w, plain(button->text()), qobject_cast<QPushButton*>(w) != nullptr});
    }

    Assignment letters(controls);
    const int count = static_cast<int>(controls.size());
    // The buttons first: where the page has more controls than letters, a label goes without
    // rather than an action.
    for (bool buttons : {true, false})
        for (int i = 0; i < count; ++i)
            if (controls[i].button == buttons)
                letters.takeFree(i);
    for (int i = 0; i < count; ++i)
        if (controls[i].at < 0)
            letters.takeByMoving(i);

    const bool chinese = language == UI_LANGUAGE_CHINESE;
    char spare = 'a';
    for (Control& c : controls) {
        QString text = c.text;
        if (c.at >= 0) {
            text.insert(c.at, QLatin1Char('&'));
        } else if (chinese) {
            while (spare <= 'z' && letters.used(QLatin1Char(spare)))
                ++spare;
            if (spare <= 'z') {
                text += QStringLiteral("(&") + QChar::fromLatin1(spare).toUpper() + QLatin1Char(')');
                ++spare;
            }
        }
        if (auto* label = qobject_cast<QLabel*>(c.widget))
            label->setText(text);
        else
            static_cast<QAbstractButton*>(c.widget)->setText(text);
    }
}
