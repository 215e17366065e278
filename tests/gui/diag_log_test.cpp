// The program's diagnostic lines on standard output, as a user sees them in a terminal: a run of
// this test program (the child) generates a CFG.BIN on the send settings page with the program's
// message handler, under the logging rules each row sets through QT_LOGGING_RULES; the parent
// reads what the child printed.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_setup.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "wireless/wireless_page.h"

using namespace guitest;

namespace {

constexpr char kChildVariable[] = "TRAILCFG_DIAG_LOG_CHILD";
constexpr char kPassword[] = "s3cr3t-Pa55";

// Whole lines the child's Generate prints: one of the file code, one of the pages.
const QByteArray kFileLine = "sizeof = 1320";
const QByteArray kPageLine = "EDIT_MAX_SEND_IMG_NUM val=0";

}  // namespace

class DiagLogTest : public QObject {
    Q_OBJECT

private slots:
    void rulesChooseTheLines_data();
    void rulesChooseTheLines();
    void generateInChild();
};

void DiagLogTest::rulesChooseTheLines_data()
{
    QTest::addColumn<QString>("rules");  // empty: QT_LOGGING_RULES unset
    QTest::addColumn<bool>("fileLines");
    QTest::addColumn<bool>("pageLines");
    QTest::newRow("no rules") << QString() << true << true;
    QTest::newRow("all off") << QString("trailcfg.*=false") << false << false;
    QTest::newRow("pages off") << QString("trailcfg.pages=false") << true << false;
    QTest::newRow("file off") << QString("trailcfg.file=false") << false << true;
    QTest::newRow("debug off") << QString("*.debug=false") << true << true;
}

void DiagLogTest::rulesChooseTheLines()
{
    QFETCH(QString, rules);
    QFETCH(bool, fileLines);
    QFETCH(bool, pageLines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString testLog = dir.filePath(QStringLiteral("child.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    if (rules.isEmpty())
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
    else
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    QProcess child;
    child.setProcessEnvironment(env);
    // Qt Test's own report goes to a file: standard output holds the program's lines alone.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("generateInChild"), QStringLiteral("-o"), testLog + QStringLiteral(",txt")});
    QVERIFY(child.waitForFinished(120000));
    QFile log(testLog);
    const QString report = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("PASS   : DiagLogTest::generateInChild()")), qPrintable(report));

    const QByteArray out = child.readAllStandardOutput();
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.contains(kFileLine), fileLines);
    QCOMPARE(lines.contains(kPageLine), pageLines);
    // Nothing but the code's own lines: no category, no level, no Qt Test line.
    for (const QByteArray& line : lines)
        QVERIFY2(!line.startsWith("trailcfg.") && !line.startsWith("QINFO") && !line.startsWith("PASS"),
                 line.constData());
    // The password typed on the wireless page is written to the card, never printed.
    QVERIFY2(!out.contains(kPassword), out.constData());
    if (fileLines)
        QVERIFY2(lines.contains("g_sSendSet.sSmtpSet.szPassword=\"***\""), out.constData());
}

// Run by rulesChooseTheLines in a process of its own; skipped when ctest runs this program.
void DiagLogTest::generateInChild()
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        QSKIP("run by rulesChooseTheLines in a process of its own");
    PageRun run;
    app::prepareApplication(*qApp);
    auto* w = openFromMainWindow<WirelessPage>(run.nav, model("QOR-600-4G"), "wirelessButton");
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), 1));  // e-mail
    retype(edit(w, "senderServer"), QStringLiteral("smtp.example.org"));
    retype(edit(w, "senderPort"), QStringLiteral("465"));
    retype(edit(w, "senderAddress"), QStringLiteral("cam@example.org"));
    retype(edit(w, "senderPassword"), QString::fromLatin1(kPassword));
    QTest::mouseClick(child<QPushButton>(w, "nextPage"), Qt::LeftButton);
    auto* p = qobject_cast<SendSettingsPage*>(run.nav.currentPage());
    QVERIFY(p);
    retype(edit(p, "email1"), QStringLiteral("ann@example.org"));
    STEP(click(p, "generate"));
    QVERIFY(!run.sandbox.platform.messages.empty());
    QCOMPARE(QString::fromStdString(run.sandbox.platform.messages.back().headline()), QString("Generate Success!"));
    std::fflush(stdout);
}

QTEST_MAIN(DiagLogTest)
#include "diag_log_test.moc"
