// "Write to every card I insert": cards put in and taken out through the platform's volume list,
// each written, ejected and listed; a card that fails or stays in blocks the next; settings with
// errors never start; Stop and Escape; the deployment record's rows.

#include <QListWidget>
#include <QPointer>
#include <QSemaphore>
#include <QTest>

#include "app/card_loop_window.h"
#include "base/sha256.h"
#include "gui_test_support.h"
#include "setdoc/deploy_log.h"
#include "ui/volume_watcher.h"
#include "wireless/wireless_page.h"

using namespace guitest;

namespace {

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
}

}  // namespace

class CardLoopTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<PageRun>();
        m_cards = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        delete m_loop.data();
        m_run.reset();
        m_cards.reset();
    }

    void cardsPutInAreWrittenAndEjected_data();
    void cardsPutInAreWrittenAndEjected();
    void failedCardBlocksTheNextUntilTakenOut();
    void ejectThatFailsSaysWhy_data();
    void ejectThatFailsSaysWhy();
    void settingsWithErrorsNeverStart_data();
    void settingsWithErrorsNeverStart();
    void stopAndEscapeCloseWhileWaiting();
    void closingWaitsForTheCardBeingWritten();
    void everyCardAppendsItsRow();
    void theMainWindowLeavesTheCardsToTheLoop();

private:
    RecordingPlatform& platform() { return m_run->sandbox.platform; }
    MainWindow* main() { return mainWindow(m_run->nav); }

    // A card folder named label, ready to be put in.
    RemovableVolume card(const char* label)
    {
        const QString path = m_cards->filePath(QString::fromLatin1(label));
        QDir().mkpath(path);
        return {label, path.toStdString(), 1'000'000'000, "FAT32", "/dev/card-" + std::string(label)};
    }
    // Alt+F, W: the loop window, shown, or nullptr.
    CardLoopWindow* openLoop()
    {
        if (!m_run->nav.currentPage())
            m_run->nav.start();
        if (const Step opened = menuByKeys(main(), Qt::Key_W); !opened) {
            qWarning("%s", qPrintable(opened.why()));
            return nullptr;
        }
        m_loop = main()->findChild<CardLoopWindow*>();
        if (m_loop && !QTest::qWaitForWindowExposed(m_loop))
            return nullptr;
        return m_loop;
    }
    // The system's card list changes and the window hears of it; it is done with what it heard.
    void cardsNow(std::vector<RemovableVolume> cards)
    {
        platform().volumes = std::move(cards);
        m_loop->findChild<VolumeWatcher*>()->poll();
        QVERIFY(QTest::qWaitFor([this] { return !m_loop->busy(); }, 10000));
    }
    QString prompt() { return m_loop->findChild<QLabel*>(QStringLiteral("loopPrompt"))->text(); }
    QStringList rows()
    {
        QStringList out;
        auto* done = m_loop->findChild<QListWidget*>(QStringLiteral("cardsDone"));
        for (int i = 0; i < done->count(); ++i)
            out << done->item(i)->text();
        return out;
    }
    static QString row(const RemovableVolume& c, const QString& result)
    {
        return qs(c.label) + QString::fromUtf8(" \u2014 ") + qs(c.path) + QString::fromUtf8(" \u2014 ") + result;
    }
    static bool written(const RemovableVolume& c) { return QFile::exists(qs(inFolder(qs(c.path), "menu.dat"))); }

    std::unique_ptr<PageRun> m_run;
    QPointer<CardLoopWindow> m_loop;
    std::unique_ptr<QTemporaryDir> m_cards;  // the card folders, a fresh set per test
};

void CardLoopTest::cardsPutInAreWrittenAndEjected_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");  // already in, insert, remove and insert next, written
    QTest::newRow("English") << "en_US"
                             << QStringList{"already in the reader: not written", "Insert a card",
                                            "Remove the card, insert the next", "written, ejected"};
    QTest::newRow("Chinese") << "zh_CN"
                             << QStringList{QString::fromUtf8("已在读卡器中：未写入"), QString::fromUtf8("请插入存储卡"),
                                            QString::fromUtf8("请取出存储卡，插入下一张"), QString::fromUtf8("已写入，已弹出")};
}

void CardLoopTest::cardsPutInAreWrittenAndEjected()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    platform().locale = locale.toStdString();
    const RemovableVolume before = card("OLD"), a = card("CAM01"), b = card("CAM02");
    platform().volumes = {before};
    QVERIFY(openLoop());
    QCOMPARE(m_loop->windowModality(), Qt::ApplicationModal);
    QCOMPARE(rows(), QStringList{row(before, texts[0])});
    QCOMPARE(prompt(), texts[2]);

    CHECKED(cardsNow({}));
    QVERIFY(!written(before));
    CHECKED(cardsNow({a}));
    QVERIFY(written(a));
    QCOMPARE(platform().ejected, std::vector<std::string>{a.device});
    QCOMPARE(prompt(), texts[2]);
    QCOMPARE(rows().last(), row(a, texts[3]));

    // The next card gets the same bytes (the clock included: each card is stamped as it is written).
    CHECKED(cardsNow({}));
    CHECKED(cardsNow({b}));
    QCOMPARE(platform().ejected, (std::vector<std::string>{a.device, b.device}));
    QCOMPARE(fileText(qs(inFolder(qs(b.path), "menu.dat"))), fileText(qs(inFolder(qs(a.path), "menu.dat"))));
    QVERIFY(!written(before));
    QCOMPARE(rows().size(), 3);
}

void CardLoopTest::failedCardBlocksTheNextUntilTakenOut()
{
    const RemovableVolume bad = card("CAM01"), next = card("CAM02");
    // A folder where menu.dat should be: the card cannot be written, whoever runs the test.
    QVERIFY(QDir().mkpath(qs(inFolder(qs(bad.path), "menu.dat"))));
    QVERIFY(openLoop());
    QCOMPARE(prompt(), QString("Insert a card"));
    CHECKED(cardsNow({bad}));
    QVERIFY(platform().ejected.empty());
    QVERIFY2(rows().last().startsWith(row(bad, "failed: ")), qPrintable(rows().last()));
    QCOMPARE(prompt(), QString("The card was not written and not ejected: look at it, then remove it and insert the next"));

    // Put in beside it: waits.
    CHECKED(cardsNow({bad, next}));
    QVERIFY(!written(next));
    QCOMPARE(rows().size(), 1);

    CHECKED(cardsNow({next}));
    QVERIFY(written(next));
    QCOMPARE(platform().ejected, std::vector<std::string>{next.device});
    QCOMPARE(rows().last(), row(next, "written, ejected"));
    QCOMPARE(prompt(), QString("Remove the card, insert the next"));
}

void CardLoopTest::ejectThatFailsSaysWhy_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("asked");
    QTest::newRow("English") << "en_US" << "written; eject it by hand: the card is busy"
                             << "Eject the card safely by hand (in the file manager), then remove it and insert the next";
    QTest::newRow("Chinese") << "zh_CN" << QString::fromUtf8("已写入；请手动弹出：the card is busy")
                             << QString::fromUtf8("请在文件管理器中安全弹出存储卡，然后取出，插入下一张");
}

void CardLoopTest::ejectThatFailsSaysWhy()
{
    QFETCH(QString, locale);
    QFETCH(QString, result);
    QFETCH(QString, asked);
    platform().locale = locale.toStdString();
    platform().ejectFailure = "the card is busy";
    const RemovableVolume a = card("CAM01"), b = card("CAM02");
    QVERIFY(openLoop());
    CHECKED(cardsNow({a}));
    QVERIFY(written(a));
    QCOMPARE(rows().last(), row(a, result));
    QCOMPARE(prompt(), asked);
    // Still in its reader: nothing else is written until it is out.
    CHECKED(cardsNow({a, b}));
    QVERIFY(!written(b));
    platform().ejectFailure.reset();
    CHECKED(cardsNow({b}));
    QVERIFY(written(b));
}

void CardLoopTest::settingsWithErrorsNeverStart_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("English") << "en_US" << QStringList{"The settings have errors; no card was written: ", "Sender Settings - "};
    QTest::newRow("Chinese") << "zh_CN"
                             << QStringList{QString::fromUtf8("当前设置有错误，没有写入任何存储卡："), QString::fromUtf8("发件箱设置 - ")};
}

void CardLoopTest::settingsWithErrorsNeverStart()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, named);
    platform().locale = locale.toStdString();
    // Email chosen, its sender left empty: Generate would refuse.
    auto* wireless = m_run->open<WirelessPage>(model("QOR-600-4G"), "wirelessButton");
    QVERIFY(wireless);
    STEP(chooseEntry(list(wireless, "sendOptions"), 1));
    wireless->close();
    QVERIFY(main());
    const RemovableVolume a = card("CAM01");
    const std::size_t shown = platform().messages.size();
    STEP(menuByKeys(main(), Qt::Key_W));
    QCOMPARE(platform().messages.size(), shown + 1);
    const RecordedMessage& m = platform().messages.back();
    QCOMPARE(m.icon, UiIcon::Warning);
    for (const QString& part : named)
        QVERIFY2(qs(m.text).contains(part), qPrintable(qs(m.text)));
    QVERIFY(!main()->findChild<CardLoopWindow*>());
    platform().volumes = {a};
    QTest::qWait(50);
    QVERIFY(!written(a));
}

void CardLoopTest::stopAndEscapeCloseWhileWaiting()
{
    QVERIFY(openLoop());
    auto* stop = m_loop->findChild<QPushButton*>(QStringLiteral("loopStop"));
    QCOMPARE(stop->accessibleName(), QString("Stop"));
    QCOMPARE(stop->text(), QString("&Stop"));
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(!m_loop);

    QVERIFY(openLoop());
    m_loop->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_loop));
    QTest::keyClick(m_loop, Qt::Key_Escape);
    QTRY_VERIFY(!m_loop);
    // The main window is there again, and nothing is written any more.
    const RemovableVolume a = card("CAM01");
    platform().volumes = {a};
    QTest::qWait(50);
    QVERIFY(!written(a));
    QVERIFY(main()->isVisible());
}

void CardLoopTest::closingWaitsForTheCardBeingWritten()
{
    QSemaphore ejecting, release;
    platform().whileEjecting = [&] {
        ejecting.release();
        release.acquire();
    };
    const RemovableVolume a = card("CAM01");
    QVERIFY(openLoop());
    platform().volumes = {a};
    m_loop->findChild<VolumeWatcher*>()->poll();
    QVERIFY(ejecting.tryAcquire(1, 10000));
    QVERIFY(m_loop->busy());
    // The window answers while the card is ejected; Stop and Escape wait for it.
    QTest::mouseClick(m_loop->findChild<QPushButton*>(QStringLiteral("loopStop")), Qt::LeftButton);
    QTest::keyClick(m_loop, Qt::Key_Escape);
    m_loop->close();
    QTest::qWait(50);
    QVERIFY(m_loop && m_loop->isVisible());
    QCOMPARE(prompt(), QString("Finishing the card being written, then closing…"));
    release.release();
    QTRY_VERIFY(!m_loop);
    QCOMPARE(platform().ejected, std::vector<std::string>{a.device});
    QVERIFY(written(a));
}

void CardLoopTest::everyCardAppendsItsRow()
{
    const std::string log = m_cards->filePath(QStringLiteral("deployment.csv")).toStdString();
    m_run->nav.start();  // takes the record remembered from last time: none
    m_run->nav.session().deployLog = log;
    const RemovableVolume a = card("CAM01"), bad = card("CAM02");
    QVERIFY(QDir().mkpath(qs(inFolder(qs(bad.path), "menu.dat"))));
    QVERIFY(openLoop());
    CHECKED(cardsNow({a}));
    CHECKED(cardsNow({}));
    CHECKED(cardsNow({bad}));
    const S_DEPLOY_LOG read = setdoc::readDeployLog(log);
    QVERIFY2(read.error.empty(), read.error.c_str());
    QCOMPARE(read.rows.size(), std::size_t(2));
    QFile menu(qs(inFolder(qs(a.path), "menu.dat")));
    QVERIFY(menu.open(QIODevice::ReadOnly));
    QCOMPARE(read.rows[0].menuSha256, base::sha256Hex(menu.readAll().toStdString()));
    QCOMPARE(read.rows[0].card, std::string("CAM01"));
    QCOMPARE(read.rows[0].folder, a.path);
    QCOMPARE(read.rows[0].model, std::string("QOR-M1"));
    QCOMPARE(read.rows[0].document, std::string());
    QCOMPARE(read.rows[0].result, std::string("ok"));
    QVERIFY(SetDocJson::parse(read.rows[0].values).contains("camera/Mode"));
    QCOMPARE(read.rows[1].card, std::string("CAM02"));
    QCOMPARE(read.rows[1].menuSha256, std::string());
    QVERIFY(read.rows[1].result != "ok" && !read.rows[1].result.empty());
}

// While the loop runs, the main window does not take the card put in as its output folder (it
// was waiting for one), nor list the cards the loop ejects.
void CardLoopTest::theMainWindowLeavesTheCardsToTheLoop()
{
    platform().volumes = {};
    QVERIFY(openLoop());
    const std::string folder = m_run->nav.session().folder;
    QVERIFY(m_run->nav.session().pages.waitingForCard);
    CHECKED(cardsNow({card("CAM01")}));
    QTest::qWait(1600);  // past the main window's own look at the cards
    QCOMPARE(m_run->nav.session().folder, folder);
}

QTEST_MAIN(CardLoopTest)
#include "card_loop_test.moc"
