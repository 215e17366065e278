// The page kit's mnemonics: a letter of the text itself, unique on the page, every control that
// can have one getting one; in English nothing is ever added to a text.

#include "ui/page_mnemonics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "catalogue/ui_string_set.h"

class PageMnemonicsTest : public QObject {
    Q_OBJECT

private slots:
    void lettersOfTheTextItself_data()
    {
        QTest::addColumn<int>("language");
        // In page order: "L:" a label with a field, "B:" a push button.
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("expected");
        const int en = UI_LANGUAGE_ENGLISH;
        const int zh = UI_LANGUAGE_CHINESE;
        QTest::newRow("first free letter") << en << QStringList{"L:Port", "L:Password", "L:Account"}
                                           << QStringList{"&Port", "P&assword", "A&ccount"};
        QTest::newRow("no letter left: none in English")
            << en << QStringList{"L:ab", "L:ab", "L:ab"} << QStringList{"&ab", "a&b", "ab"};
        QTest::newRow("no letter left: one added in Chinese")
            << zh << QStringList{"L:ab", "L:ab", "L:ab"} << QStringList{"&ab", "a&b", "ab(&C)"};
        // The first label moves to its second letter so the second has one at all.
        QTest::newRow("a control moves over") << en << QStringList{"L:ab", "L:a"} << QStringList{"a&b", "&a"};
        QTest::newRow("a chain of moves")
            << en << QStringList{"L:abc", "L:ab", "L:a"} << QStringList{"ab&c", "a&b", "&a"};
        // Where one must go without, a label does rather than a button further down.
        QTest::newRow("buttons before labels") << en << QStringList{"L:Go", "B:Go", "B:Og"}
                                               << QStringList{"Go", "&Go", "&Og"};
        // A button keeps the letter it chose (Alt+G is Generate on every page): the label that
        // wants it goes without rather than move the button to "r".
        QTest::newRow("a button never moves") << en << QStringList{"L:ab", "L:ab", "L:gab", "B:Go"}
                                              << QStringList{"&ab", "a&b", "gab", "&Go"};
        QTest::newRow("Chinese: own Latin letters first")
            << zh << QStringList{QStringLiteral("B:WIFI设置"), QStringLiteral("B:浏览"), QStringLiteral("L:APN")}
            << QStringList{QStringLiteral("&WIFI设置"), QStringLiteral("浏览(&B)"), QStringLiteral("&APN")};
        // A text keeps no mnemonic given before (in the other language, say).
        QTest::newRow("earlier mnemonics dropped")
            << en << QStringList{"L:APN(&B)", "B:&Next Page", "L:Pass&word"}
            << QStringList{"&APN", "&Next Page", "&Password"};
    }

    void lettersOfTheTextItself()
    {
        QFETCH(int, language);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, expected);
        QWidget page;
        QList<QWidget*> made;
        for (const QString& c : controls) {
            const QString text = c.mid(2);
            if (c.startsWith(QLatin1String("B:"))) {
                made << new QPushButton(text, &page);
            } else {
                auto* label = new QLabel(text, &page);
                label->setBuddy(new QLineEdit(&page));
                made << label;
            }
        }
        ui::assignMnemonics(&page, static_cast<std::uint8_t>(language));
        QStringList shown;
        for (QWidget* w : made)
            shown << (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QPushButton*>(w)->text());
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(PageMnemonicsTest)
#include "page_mnemonics_test.moc"
