// The line under the camera setup page's clock while Set Clock is Auto: the time and zone
// Generate writes, following the PC's clock (replaced by the test) every second.

#include <QLabel>
#include <QTest>
#include <memory>

#include "camsetup/camera_setup_page.h"
#include "gui_test_support.h"
#include "setfile/menu_file.h"

using namespace guitest;

namespace {

const int kM1 = model("QOR-M1");  // its record holds a time zone
const int kM2 = model("QOR-M2");  // its record holds none: the camera gets the PC's local time

// The line as the user sees it: empty when it is not shown.
QString autoClockLine(QWidget* page)
{
    auto* line = page->findChild<QLabel*>(QStringLiteral("autoClock"));
    if (!line)
        return QStringLiteral("(no line)");
    return line->isVisible() ? line->text() : QString();
}

}  // namespace

class AutoClockTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_run = std::make_unique<PageRun>(); }
    void cleanup() { m_run.reset(); }

    void sayWhatAutoWrites();
    void followsTheZoneChosen();
    void inChineseAndForARecordWithoutZone_data();
    void inChineseAndForARecordWithoutZone();

private:
    CameraSetupPage* openPage(int modelPosition) { return m_run->open<CameraSetupPage>(modelPosition, "camSetupButton"); }

    std::unique_ptr<PageRun> m_run;
};

void AutoClockTest::sayWhatAutoWrites()
{
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2026, 6, 1, 14, 2, 43, 3600};
    s.platform.zoneName = "Europe/London";
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QCOMPARE(autoClockLine(page), QString("Generate writes 14:02:43, UTC+01 (Europe/London)"));
    auto* line = page->findChild<QLabel*>(QStringLiteral("autoClock"));
    QCOMPARE(line->accessibleName(), line->text());

    // Every second with the clock.
    s.platform.now = {2026, 6, 1, 14, 2, 44, 3600};
    QTRY_COMPARE(autoClockLine(page), QString("Generate writes 14:02:44, UTC+01 (Europe/London)"));

    // Generate writes what the line says: 14:02:44 and the zone UTC+01 (index 13).
    STEP(click(page, "generate"));
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    std::uint8_t r[68];
    QVERIFY(setfile::loadRecord(s.menuPath(), r, sizeof r).ok);
    QCOMPARE(int(r[offsetof(S_SET_MENU_DATA1, byHour)]), 14);
    QCOMPARE(int(r[offsetof(S_SET_MENU_DATA1, byMinute)]), 2);
    QCOMPARE(int(r[offsetof(S_SET_MENU_DATA1, bySecond)]), 44);
    QCOMPARE(int(r[offsetof(S_SET_MENU_DATA1, byClockZone)]), 0x80 | (13 << 2));

    // Input and Off write no PC clock: no line; back on Auto it is there again.
    STEP(chooseEntry(list(page, "setClock"), 1));
    QCOMPARE(autoClockLine(page), QString());
    STEP(chooseEntry(list(page, "setClock"), 2));
    QCOMPARE(autoClockLine(page), QString());
    s.platform.now = {2026, 6, 1, 14, 3, 0, 3600};
    STEP(chooseEntry(list(page, "setClock"), 0));
    QCOMPARE(autoClockLine(page), QString("Generate writes 14:03:00, UTC+01 (Europe/London)"));
}

void AutoClockTest::followsTheZoneChosen()
{
    // A zone picked in the list is the one written; the PC's zone name does not go with it.
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2026, 6, 1, 14, 2, 43, 3600};
    s.platform.zoneName = "Europe/London";
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QComboBox* zone = list(page, "extra1");
    STEP(chooseEntry(zone, zone->findText(QStringLiteral("UTC+03"))));
    QCOMPARE(autoClockLine(page), QString("Generate writes 14:02:43, UTC+03"));
    STEP(chooseEntry(zone, zone->findText(QStringLiteral("UTC+01"))));
    QCOMPARE(autoClockLine(page), QString("Generate writes 14:02:43, UTC+01 (Europe/London)"));
}

void AutoClockTest::inChineseAndForARecordWithoutZone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("zoneName");
    QTest::addColumn<QString>("line");
    QTest::newRow("Chinese") << "zh_CN" << kM1 << 8 * 3600 << "Asia/Shanghai"
                             << QString::fromUtf8("生成时写入 09:30:00，UTC+08（Asia/Shanghai）");
    QTest::newRow("zone unknown") << "en_US" << kM1 << 8 * 3600 << "" << "Generate writes 09:30:00, UTC+08";
    QTest::newRow("half-hour zone, record without zone")
        << "en_US" << kM2 << 19800 << "Asia/Kolkata" << "Generate writes 09:30:00, UTC+05:30 (Asia/Kolkata)";
    // The camera's zone is whole hours: the written UTC+05 is not Kolkata's.
    QTest::newRow("half-hour zone, record with zone")
        << "en_US" << kM1 << 19800 << "Asia/Kolkata" << "Generate writes 09:30:00, UTC+05";
}

void AutoClockTest::inChineseAndForARecordWithoutZone()
{
    QFETCH(QString, locale);
    QFETCH(int, model);
    QFETCH(int, offset);
    QFETCH(QString, zoneName);
    QFETCH(QString, line);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    s.platform.now = {2026, 6, 1, 9, 30, 0, offset};
    s.platform.zoneName = zoneName.toStdString();
    CameraSetupPage* page = openPage(model);
    QVERIFY(page);
    QCOMPARE(autoClockLine(page), line);
}

QTEST_MAIN(AutoClockTest)
#include "auto_clock_test.moc"
