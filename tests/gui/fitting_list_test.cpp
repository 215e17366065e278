// The page kit's drop-down list: as wide as its widest entry whatever the entries become, as
// QComboBox::AdjustToContents would make it, and no popup built before the list is opened.

#include "ui/fitting_list.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QtTest>

class FittingListTest : public QObject {
    Q_OBJECT

private slots:
    void matchesQtsOwnFitting_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("short") << QStringList{"On", "Off"};
        QTest::newRow("long last") << QStringList{"1", "2", "Camera + Video"};
        QTest::newRow("Chinese") << QStringList{QStringLiteral("拍照"), QStringLiteral("拍照+录像")};
    }

    void matchesQtsOwnFitting()
    {
        QFETCH(QStringList, entries);
        FittingList list;
        QComboBox qt;
        qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list.addItems(entries);
        qt.addItems(entries);
        QCOMPARE(list.sizeHint(), qt.sizeHint());
        QCOMPARE(list.minimumSizeHint(), qt.minimumSizeHint());
    }

    void followsItsEntries()
    {
        QWidget page;
        auto* list = new FittingList(&page);
        auto* row = new QHBoxLayout(&page);
        row->addWidget(list);
        row->addStretch(1);
        list->addItems({"On", "Off"});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int narrow = list->width();

        // Refilled in another language or for another mode: the layout gives it the new width.
        list->clear();
        list->addItems({"Camera + Video", "Off"});
        QTRY_VERIFY(list->width() > narrow);
        QVERIFY(list->width() >= list->fontMetrics().boundingRect("Camera + Video").width());

        list->setItemText(0, "On");
        QTRY_COMPARE(list->width(), narrow);
    }

    void popupBuiltWhenOpened()
    {
        FittingList list;
        list.addItems({"On", "Off"});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(!list.findChild<QAbstractItemView*>());
        list.showPopup();
        QTRY_VERIFY(list.view()->isVisible());
        list.hidePopup();
    }
};

QTEST_MAIN(FittingListTest)
#include "fitting_list_test.moc"
