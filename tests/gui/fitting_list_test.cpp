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
        QTest::addColumn<int>("minimumChars");
        QTest::newRow("empty") << QStringList{} << 0;
        QTest::newRow("short") << QStringList{"On", "Off"} << 0;
        QTest::newRow("long last") << QStringList{"1", "2", "Camera + Video"} << 0;
        QTest::newRow("Chinese") << QStringList{QStringLiteral("拍照"), QStringLiteral("拍照+录像")} << 0;
        // A minimum length lets the list shrink below a long entry, down to that length.
        QTest::newRow("long path, 24 chars") << QStringList{"/media/someone/A-RATHER-LONG-CARD-NAME/DCIM/100", "Browse…"} << 24;
        QTest::newRow("short, 24 chars") << QStringList{"CAMERA"} << 24;
    }

    void matchesQtsOwnFitting()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, minimumChars);
        FittingList list;
        QComboBox qt;
        qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list.setMinimumContentsLength(minimumChars);
        qt.setMinimumContentsLength(minimumChars);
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
