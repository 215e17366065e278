// The main window and the page navigation, driven as a user would.

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "app/main_window.h"
#include "app/navigator.h"
#include "app/picture_view.h"
#include "app/remembered_choices.h"
#include "setfile/menu_records.h"
#include "setfile/set_file.h"
#include "camsetup/camera_setup_page.h"
#include "catalogue/cam_model.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "wireless/wireless_page.h"

using namespace guitest;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup run around every test function and every data row, so each row gets a fresh
    // PageRun with its own sandbox and navigator, and whatever a row opened is destroyed before
    // the next row starts.
    void init() { m_run = std::make_unique<PageRun>(); }
    void cleanup() { m_run.reset(); }

    void firstOpeningTakesTheSystemLanguage_data();
    void firstOpeningTakesTheSystemLanguage();
    void languageIsKeptAcrossPages();
    void listsShowTheOfferedModelsAndBothLanguages();
    void wirelessButtonFollowsTheModel_data();
    void wirelessButtonFollowsTheModel();
    void sameModelAgainChangesNothing();
    void picturesArePaintedAtTheirPlaces();
    void exactlyOnePageIsVisible();
    void closingTheMainWindowEndsTheProgram();
    void wirelessPagesChain();
    void escapeDoesNotEndTheProgram();
    void cardListAndWhatTheCardHolds();
    void cardListFollowsCardsWhileTheWindowIsOpen();
    void insertedCardIsTakenWhenTheListAskedForIt_data();
    void insertedCardIsTakenWhenTheListAskedForIt();
    void firstStartChoosesTheCard_data();
    void firstStartChoosesTheCard();
    void cardsACameraMayNotReadAreNamed_data();
    void cardsACameraMayNotReadAreNamed();
    void folderAndModelAreRememberedBetweenRuns();
    void choicesAreWrittenOnlyWhenTheyChange();
    void aboutBox();

private:
    // Holds the sandbox and navigator that most tests share.
    // folderAndModelAreRememberedBetweenRuns and choicesAreWrittenOnlyWhenTheyChange build their
    // own Navigator on the stack so that they can imitate separate runs.
    std::unique_ptr<PageRun> m_run;
};

// Each row pairs a system locale with the title and language position the first opening must pick.
// Among these rows only zh_CN gives position 0 and the Chinese title; zh_TW, en_US and de_DE all
// fall to position 1, English.
void MainWindowTest::firstOpeningTakesTheSystemLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("languagePosition");
    QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("设置 — QOR-M1") << 0;
    QTest::newRow("zh_TW") << "zh_TW" << "Setup — QOR-M1" << 1;
    QTest::newRow("en_US") << "en_US" << "Setup — QOR-M1" << 1;
    QTest::newRow("de_DE") << "de_DE" << "Setup — QOR-M1" << 1;
}

// The locale and the current directory are placed in the sandbox before start() because the
// navigator reads them at the first opening. The directory holds spaces and Chinese characters, so
// the session folder must keep the path unchanged.
void MainWindowTest::firstOpeningTakesTheSystemLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(int, languagePosition);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    s.platform.cwd = "/some/where with spaces/相机";
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(child<QComboBox>(w, "languageList")->currentIndex(), languagePosition);
    // The combo index and the session's language, read as an int, must agree. The language
    // enumeration therefore follows the order of the entries in the list.
    QCOMPARE(int(nav.session().language), languagePosition);
    QCOMPARE(nav.session().folder, std::string("/some/where with spaces/相机"));
    QCOMPARE(shown(child<QLabel>(w, "versionText")), QString("1.1.0.33"));
    QVERIFY(!child<QLabel>(w, "versionText")->isEnabled());
    // Equal minimum and maximum sizes mean a fixed size, so the user cannot drag the window larger
    // or smaller.
    QCOMPARE(w->minimumSize(), w->maximumSize());  // not resizable
    // The model list's accessible name is translated along with the rest of the window: Chinese
    // for position 0, English otherwise.
    const QString modelName = languagePosition == 0 ? QString::fromUtf8("相机型号") : QString("Camera Model");
    QCOMPARE(child<QComboBox>(w, "modelList")->accessibleName(), modelName);
    QVERIFY(!child<QComboBox>(w, "languageList")->accessibleName().isEmpty());
}

// Changing the language on the main window must take effect at once and must survive a trip to
// another page and back. The folder must stay the one taken at the first opening.
void MainWindowTest::languageIsKeptAcrossPages()
{
    Sandbox& s = m_run->sandbox;
    s.platform.locale = "zh_CN";
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QCOMPARE(shown(child<QPushButton>(w, "camSetupButton")), QString::fromUtf8("相机设置"));
    // Qt's own texts (standard buttons, the folder chooser) speak Chinese too, and so does the
    // banner.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));
    // The banner is grabbed now so that it can be compared after the switch, since the banner
    // artwork differs between the languages.
    const QImage chineseBanner = child<QWidget>(w, "banner")->grab().toImage();

    // Choosing English updates the title, the button texts, Qt's texts and the banner in place,
    // without reopening the window.
    STEP(chooseEntry(child<QComboBox>(w, "languageList"), 1));
    QCOMPARE(w->windowTitle(), QString("Setup — QOR-M1"));
    QCOMPARE(shown(child<QPushButton>(w, "camSetupButton")), QString("Camera Setup"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    QVERIFY(child<QWidget>(w, "banner")->grab().toImage() != chineseBanner);

    // The current directory is taken at the first opening only.
    s.platform.cwd = "/elsewhere";
    // Opening the camera page and closing it again makes the navigator show a main window once
    // more. That is why the window is looked up again through mainWindow(nav) instead of reusing
    // w.
    QTest::mouseClick(child<QPushButton>(w, "camSetupButton"), Qt::LeftButton);
    auto* cam = qobject_cast<CameraSetupPage*>(nav.currentPage());
    QVERIFY(cam);
    QCOMPARE(cam->windowTitle(), QString("Camera Setup — QOR-M1"));
    cam->close();

    w = mainWindow(nav);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Setup — QOR-M1"));
    QCOMPARE(child<QComboBox>(w, "languageList")->currentIndex(), 1);
    // The folder is still the sandbox directory taken at start, not the /elsewhere set afterwards.
    QCOMPARE(nav.session().folder, s.dir.path().toStdString());
}

// Both lists show their fixed entries in order, and index 0 (QOR-M1) is selected at start.
// Switching the language retranslates titles but must not rebuild either list or lose the chosen
// model.
void MainWindowTest::listsShowTheOfferedModelsAndBothLanguages()
{
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* models = child<QComboBox>(w, "modelList");
    auto* languages = child<QComboBox>(w, "languageList");
    const QStringList offered{"QOR-M1",     "QOR-M2",     "QOR-M1-WIFI", "QOR-400",    "QOR-400-4G",  "QOR-500-4G",
                              "QOR-500-5G", "QOR-600-4G", "QOR-600-5G",  "QOR-700-4G", "QOR-700-WIFI"};
    const QStringList languageEntries{QString::fromUtf8("中文"), "English"};
    QCOMPARE(entries(models), offered);
    QCOMPARE(models->currentIndex(), 0);
    QCOMPARE(entries(languages), languageEntries);

    STEP(chooseEntry(models, 3));  // QOR-400
    // The session's model is compared through session::selectedModelId with the id this entry maps
    // to. The same id is checked again after the language switch.
    QCOMPARE(session::selectedModelId(m_run->nav.session().model), std::uint16_t(515));
    STEP(chooseEntry(languages, 0));
    QCOMPARE(int(nav.session().language), 0);
    QCOMPARE(w->windowTitle(), QString::fromUtf8("设置 — QOR-400"));
    QCOMPARE(child<QGroupBox>(w, "modelGroup")->title(), QString::fromUtf8("相机型号"));
    QCOMPARE(entries(models), offered);
    QCOMPARE(entries(languages), languageEntries);
    QCOMPARE(models->currentIndex(), 3);
    QCOMPARE(session::selectedModelId(m_run->nav.session().model), std::uint16_t(515));
}

// Rows give a model position, a language (0 Chinese, 1 English), whether the wireless button is
// enabled, and its label. Among these rows QOR-M1 is the only one disabled. The WIFI-named model
// QOR-M1-WIFI shows "WIFI Setup", while QOR-600-4G and QOR-700-WIFI show "Wireless Setup" or its
// Chinese form.
void MainWindowTest::wirelessButtonFollowsTheModel_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    QTest::newRow("QOR-M1") << 0 << 1 << false << "Wireless Setup";
    QTest::newRow("QOR-M1-WIFI") << 2 << 1 << true << "WIFI Setup";
    QTest::newRow("QOR-M1-WIFI zh") << 2 << 0 << true << QString::fromUtf8("WIFI设置");
    QTest::newRow("QOR-600-4G") << 7 << 1 << true << "Wireless Setup";
    QTest::newRow("QOR-700-WIFI zh") << 10 << 0 << true << QString::fromUtf8("无线设置");
}

void MainWindowTest::wirelessButtonFollowsTheModel()
{
    QFETCH(int, position);
    QFETCH(int, language);
    QFETCH(bool, enabled);
    QFETCH(QString, label);
    Sandbox& s = m_run->sandbox;
    // Any locale other than zh_CN gives English (see the first test's rows), so en_GB stands for
    // language 1.
    s.platform.locale = language == 0 ? "zh_CN" : "en_GB";
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* button = child<QPushButton>(w, "wirelessButton");
    QVERIFY(!button->isEnabled());  // QOR-M1 at start
    auto* models = child<QComboBox>(w, "modelList");
    // Position 0 is already selected at start, so no choice is made for that row.
    if (position != 0)
        STEP(chooseEntry(models, position));
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(shown(button), label);

    // The main window shows the same state when it comes back from a page.
    QTest::mouseClick(child<QPushButton>(w, "camSetupButton"), Qt::LeftButton);
    nav.currentPage()->close();
    w = mainWindow(nav);
    QCOMPARE(child<QComboBox>(w, "modelList")->currentIndex(), position);
    QCOMPARE(child<QPushButton>(w, "wirelessButton")->isEnabled(), enabled);
    QCOMPARE(shown(child<QPushButton>(w, "wirelessButton")), label);
}

// Choosing the entry that is already selected must not repaint the model picture or change the
// session. Choosing a different entry must change the picture and repaint it.
void MainWindowTest::sameModelAgainChangesNothing()
{
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* picture = child<ModelPictureView>(w, "modelPicture");
    auto* models = child<QComboBox>(w, "modelList");
    STEP(chooseEntry(models, 1));
    QCOMPARE(picture->picture(), 111);
    // The wait lets the repaints caused by the first choice finish before the counter is
    // installed. Otherwise they would be counted as effects of the repeated choice.
    QTest::qWait(50);

    PaintCounter paints(picture);
    STEP(chooseEntry(models, 1));
    QTest::qWait(50);
    QCOMPARE(paints.count, 0);
    QCOMPARE(session::selectedModelId(m_run->nav.session().model), std::uint16_t(513));

    STEP(chooseEntry(models, 4));
    QCOMPARE(picture->picture(), 119);
    // Painting happens asynchronously in the event loop, so the count is polled rather than read
    // once.
    QTRY_VERIFY(paints.count > 0);
}

// The banner and the model picture must sit at fixed offsets below the menu bar at fixed sizes.
// The picture area must really contain drawn artwork.
void MainWindowTest::picturesArePaintedAtTheirPlaces()
{
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QWidget* banner = child<QWidget>(w, "banner");
    auto* picture = child<ModelPictureView>(w, "modelPicture");
    // Below the menu bar, the artwork stands where it was drawn for: the banner at (22, 10),
    // the picture at (22, 88).
    const QPoint below(0, child<QWidget>(w, "menuBar")->height());
    QVERIFY(below.y() > 0);
    QCOMPARE(banner->mapTo(w, QPoint(0, 0)), QPoint(22, 10) + below);
    QCOMPARE(banner->size(), QSize(340, 72));
    QCOMPARE(picture->mapTo(w, picture->contentsRect().topLeft()), QPoint(22, 88) + below);
    QCOMPARE(picture->contentsRect().size(), QSize(167, 155));
    QCOMPARE(picture->picture(), 107);

    // The artwork is really drawn there: the picture area is not plain background.
    const QImage shot = w->grab().toImage();
    // Only the origin is scaled by the device pixel ratio because the grabbed image is in device
    // pixels while widget coordinates are logical.
    const QImage area = shot.copy(QRect((QPoint(22, 88) + below) * shot.devicePixelRatio(), QSize(167, 155)));
    QSet<QRgb> colours;
    // Sampling every fifth pixel of a 167 × 155 area takes 34 columns by 31 rows, 1054 pixels.
    // More than four distinct colours among them is taken as artwork rather than plain background.
    for (int y = 0; y < area.height(); y += 5)
        for (int x = 0; x < area.width(); x += 5)
            colours.insert(area.pixel(x, y));
    QVERIFY2(colours.size() > 4, "the model picture is not drawn");
}

// At every step exactly one top-level window is visible: the main window, then the camera page in
// its place, then a new main window. The first main window is destroyed once it is left.
void MainWindowTest::exactlyOnePageIsVisible()
{
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    // A QPointer becomes null when its object is deleted, so it can watch the first main window
    // without keeping it alive.
    QPointer<MainWindow> firstMain(w);

    QTest::mouseClick(child<QPushButton>(w, "camSetupButton"), Qt::LeftButton);
    auto* cam = qobject_cast<CameraSetupPage*>(nav.currentPage());
    QVERIFY(cam);
    QVERIFY(QTest::qWaitForWindowExposed(cam));
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    QCOMPARE(visibleWindows().front(), static_cast<QWidget*>(cam));

    QTest::keyClick(cam, Qt::Key_Escape);  // closes like the close box
    w = mainWindow(nav);
    QVERIFY(w);
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    QCOMPARE(visibleWindows().front(), static_cast<QWidget*>(w));
    // The old window may be released only after control returns to the event loop, so the check
    // polls.
    QTRY_VERIFY(firstMain.isNull());  // the old main window is released
}

// Closing the main window emits programEnded exactly once with 0 as its argument, marks the
// navigator ended, clears its current page and leaves no window visible.
void MainWindowTest::closingTheMainWindowEndsTheProgram()
{
    Navigator& nav = m_run->nav;
    QSignalSpy ended(&nav, &Navigator::programEnded);
    nav.start();
    MainWindow* w = mainWindow(nav);
    w->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 0);
    QVERIFY(nav.hasEnded());
    QVERIFY(!nav.currentPage());
    QCOMPARE(visibleWindows().size(), std::size_t(0));
}

// The wireless page opens a send-settings page while it stays alive but hidden as that page's
// opener. Closing the send page returns to a main window and releases both pages.
void MainWindowTest::wirelessPagesChain()
{
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    STEP(chooseEntry(child<QComboBox>(w, "modelList"), 4));  // QOR-400-4G
    QTest::mouseClick(child<QPushButton>(w, "wirelessButton"), Qt::LeftButton);
    QPointer<QDialog> paramPage = qobject_cast<WirelessPage*>(nav.currentPage());
    QVERIFY(paramPage);
    QVERIFY(QTest::qWaitForWindowExposed(paramPage));
    // Choosing entry 0 means the send page has no sender to check before it opens.
    STEP(chooseEntry(paramPage->findChild<QComboBox*>("sendOptions"), 0));  // Off: no sender to check

    QTest::mouseClick(paramPage->findChild<QPushButton*>("nextPage"), Qt::LeftButton);
    QPointer<QDialog> sendPage = qobject_cast<SendSettingsPage*>(nav.currentPage());
    QVERIFY(sendPage);
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    // The parameter page is hidden but alive while the send page is open.
    QTest::qWait(20);
    QVERIFY(paramPage);
    QVERIFY(!paramPage->isVisible());
    // The navigator records the parameter page as the one that opened the send page.
    QCOMPARE(nav.opener(sendPage), paramPage.data());

    sendPage->close();
    QVERIFY(qobject_cast<MainWindow*>(nav.currentPage()));
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    QTRY_VERIFY(paramPage.isNull() && sendPage.isNull());
}

void MainWindowTest::escapeDoesNotEndTheProgram()
{
    Navigator& nav = m_run->nav;
    QSignalSpy ended(&nav, &Navigator::programEnded);
    nav.start();
    MainWindow* w = mainWindow(nav);
    QVERIFY(w);
    // The window is activated and the test waits until it is active, so that the Escape key
    // reaches the main window and not some other window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(nav.currentPage(), static_cast<QDialog*>(w));
    QVERIFY(w->isVisible());
}

// A single removable volume present at start is chosen as the folder. The status lines report what
// that folder holds, and Browse… moves the folder to another place and back.
void MainWindowTest::cardListAndWhatTheCardHolds()
{
    Sandbox& s = m_run->sandbox;
    QTemporaryDir card;
    // A volume is given by label, path, size in bytes and file system. The 31,914,983,424 bytes
    // here are shown as "32 GB", which matches rounding to decimal gigabytes.
    s.platform.volumes = {{"CAMERA", card.path().toStdString(), 31'914'983'424ULL, "FAT32"}};
    S_SET_MENU_DATA1 onCard{};
    // A value-initialised menu record is stored as menu.dat on the card so that the status line
    // can report it as present. Its contents do not matter here.
    QVERIFY(setfile::storePath((card.path() + "/menu.dat").toStdString(), &onCard, sizeof onCard).ok);
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* cards = child<QComboBox>(w, "cardList");
    QCOMPARE(cards->accessibleName(), QString("Card"));
    // The one card there is was chosen at the start.
    QCOMPARE(entries(cards), QStringList({QString::fromUtf8("CAMERA — 32 GB FAT32"), "Browse…"}));
    QCOMPARE(cards->currentIndex(), 0);
    // The card's entry carries its folder path as a tooltip.
    QCOMPARE(cards->itemData(0, Qt::ToolTipRole).toString(), card.path());
    QCOMPARE(nav.session().folder, card.path().toStdString());
    QVERIFY(shown(child<QLabel>(w, "menuStatus")).startsWith("menu.dat: on the card, written "));
    QVERIFY(!child<QLabel>(w, "sendStatus")->isVisible());  // QOR-M1 has no CFG.BIN

    // Browse to another folder; a model with CFG.BIN shows its line too.
    STEP(chooseEntry(child<QComboBox>(w, "modelList"), model("QOR-600-4G")));
    QVERIFY(child<QLabel>(w, "sendStatus")->isVisible());
    QCOMPARE(shown(child<QLabel>(w, "sendStatus")), QString("CFG.BIN: not on the card"));
    QVERIFY(shown(child<QLabel>(w, "menuStatus")).startsWith("menu.dat: on the card, written "));
    // The answer is queued for the folder chooser that Browse… opens, so no real dialog waits for
    // the user.
    s.platform.folderAnswers.push_back(s.dir.path().toStdString());
    STEP(chooseEntry(cards, 1));  // Browse…
    QCOMPARE(nav.session().folder, s.dir.path().toStdString());
    // After browsing, the list's current text is the chosen folder's path rather than a card
    // entry.
    QCOMPARE(cards->currentText(), s.dir.path());
    QCOMPARE(shown(child<QLabel>(w, "menuStatus")), QString("menu.dat: not on the card"));

    // And back to the card.
    STEP(chooseEntry(cards, 0));
    QCOMPARE(nav.session().folder, card.path().toStdString());
    QCOMPARE(entries(cards), QStringList({QString::fromUtf8("CAMERA — 32 GB FAT32"), "Browse…"}));
}

namespace {

// A card of the test's: a folder of its own, on a volume of its own (the test's folders all
// share the computer's disk).
struct TestCard {
    // dir is declared before volume, so it is constructed first and dir.path() is already valid
    // when volume is initialised from it. Reordering the two members would break this.
    explicit TestCard(Sandbox& s, const char* label, std::uint64_t bytes = 31'914'983'424ULL,
                      const char* fileSystem = "FAT32")
        : volume{label, dir.path().toStdString(), bytes, fileSystem}
    {
        // The folder is registered under a device named after the label. This lets it count as its
        // own volume, apart from the disk that all the test's folders share.
        s.platform.folderVolumes[volume.path] = S_VOLUME_ID{std::string("/dev/") + label, volume.path, label};
    }
    QTemporaryDir dir;
    RemovableVolume volume;
    QString path() const { return dir.path(); }
};

// Whether the list shows entries within the 1.5 s a user waits for a card to show.
bool listShowsWithinASecondAndAHalf(QComboBox* cards, const QStringList& shown)
{
    // qWaitFor keeps processing events and checks the condition again until it holds, returning
    // false if 1500 ms pass first.
    return QTest::qWaitFor([&] { return entries(cards) == shown; }, 1500);
}

}  // namespace

// Cards plugged in and pulled out while the main window is open show within a second and a
// half; the card the user chose stays chosen while it is there, and a list that did not change
// is left alone.
void MainWindowTest::cardListFollowsCardsWhileTheWindowIsOpen()
{
    Sandbox& s = m_run->sandbox;
    // The sandbox directory is mapped to the system disk so that it is not mistaken for a card.
    s.platform.folderVolumes[s.dir.path().toStdString()] = S_VOLUME_ID{"/dev/sda2", "/", "8:2"};
    TestCard a(s, "CARDA");
    TestCard b(s, "CARDB", 63'864'569'856ULL, "exFAT");
    s.platform.volumes = {a.volume};
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* cards = child<QComboBox>(w, "cardList");
    const QString entryA = QString::fromUtf8("CARDA — 32 GB FAT32");
    const QString entryB = QString::fromUtf8("CARDB — 64 GB exFAT");
    QCOMPARE(entries(cards), QStringList({entryA, "Browse…"}));
    QCOMPARE(nav.session().folder, a.volume.path);

    // Nothing changes: the list is not filled again (no flicker under the user's eyes).
    QSignalSpy refilled(cards->model(), &QAbstractItemModel::rowsRemoved);
    QTest::qWait(1300);
    QCOMPARE(refilled.count(), 0);

    s.platform.volumes = {a.volume, b.volume};
    // Card B appears after A, and the user's choice of A must not move to the new card.
    QVERIFY2(listShowsWithinASecondAndAHalf(cards, {entryA, entryB, "Browse…"}), qPrintable(entries(cards).join(" | ")));
    QCOMPARE(cards->currentText(), entryA);
    QCOMPARE(nav.session().folder, a.volume.path);

    // The user chooses the new card; the first is pulled out.
    STEP(chooseEntry(cards, 1));
    QCOMPARE(nav.session().folder, b.volume.path);
    s.platform.volumes = {b.volume};
    QVERIFY2(listShowsWithinASecondAndAHalf(cards, {entryB, "Browse…"}), qPrintable(entries(cards).join(" | ")));
    QCOMPARE(cards->currentText(), entryB);

    // The chosen card is pulled out: the list asks for a card and still shows where Generate
    // would write.
    s.platform.volumes = {};
    QVERIFY2(listShowsWithinASecondAndAHalf(cards, {"Insert the camera's SD card", b.path(), "Browse…"}),
             qPrintable(entries(cards).join(" | ")));
    QCOMPARE(cards->currentText(), b.path());
    QCOMPARE(nav.session().folder, b.volume.path);
    QVERIFY(s.platform.messages.empty());
}

void MainWindowTest::insertedCardIsTakenWhenTheListAskedForIt_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("insert");
    QTest::newRow("English") << "en_GB" << "Insert the camera's SD card";
    QTest::newRow("Chinese") << "zh_CN" << QString::fromUtf8("请插入相机的存储卡");
}

// Started without a card: the list asks for it, the folder is the current directory as
// before; the card the user then inserts becomes the output folder.
void MainWindowTest::insertedCardIsTakenWhenTheListAskedForIt()
{
    QFETCH(QString, locale);
    QFETCH(QString, insert);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    // The sandbox directory counts as the system disk, so at start there is no card and the prompt
    // is shown.
    s.platform.folderVolumes[s.dir.path().toStdString()] = S_VOLUME_ID{"/dev/sda2", "/", "8:2"};
    TestCard card(s, "CAMCARD");
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* cards = child<QComboBox>(w, "cardList");
    QCOMPARE(cards->currentText(), insert);
    QCOMPARE(cards->currentIndex(), 0);
    QCOMPARE(nav.session().folder, s.dir.path().toStdString());
    // A line to read: the keyboard passes it by.
    QVERIFY(!(cards->model()->flags(cards->model()->index(0, 0)) & Qt::ItemIsEnabled));

    s.platform.volumes = {card.volume};
    // Once the card appears it becomes the folder on its own within the 1.5 s. The prompt then
    // disappears, leaving the card entry and Browse….
    QVERIFY(QTest::qWaitFor([&] { return nav.session().folder == card.volume.path; }, 1500));
    QCOMPARE(cards->currentText(), QString::fromUtf8("CAMCARD — 32 GB FAT32"));
    QCOMPARE(cards->count(), 2);
}

// Traced from the rows: a single card wins even over a remembered folder. With two cards, the
// remembered card or folder is kept, and with none remembered the current directory stays and the
// user must choose.
void MainWindowTest::firstStartChoosesTheCard_data()
{
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<QString>("remembered");  // "a", "b", "folder" or none
    QTest::addColumn<QString>("expected");    // "a", "b", "folder" or "cwd"
    QTest::addColumn<QString>("listSays");    // "insert", "entry" (the folder's entry)
    QTest::newRow("no card") << 0 << "" << "cwd" << "insert";
    QTest::newRow("no card, a folder chosen last time") << 0 << "folder" << "folder" << "insert";
    QTest::newRow("one card") << 1 << "" << "a" << "entry";
    QTest::newRow("one card, a folder chosen last time") << 1 << "folder" << "a" << "entry";
    QTest::newRow("two cards, the second chosen last time") << 2 << "b" << "b" << "entry";
    QTest::newRow("two cards, none chosen before: the user chooses") << 2 << "" << "cwd" << "entry";
    QTest::newRow("two cards, a folder chosen last time: the user chooses") << 2 << "folder" << "folder" << "entry";
}

void MainWindowTest::firstStartChoosesTheCard()
{
    QFETCH(int, cardCount);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    QFETCH(QString, listSays);
    Sandbox& s = m_run->sandbox;
    s.platform.folderVolumes[s.dir.path().toStdString()] = S_VOLUME_ID{"/dev/sda2", "/", "8:2"};
    TestCard a(s, "CARDA");
    TestCard b(s, "CARDB");
    QTemporaryDir folder;
    s.platform.folderVolumes[folder.path().toStdString()] = S_VOLUME_ID{"/dev/sda2", "/", "8:2"};
    // Maps a row's name to a path. "a", "b" and "folder" name the test's folders, and anything
    // else, such as "cwd", names the sandbox directory.
    const auto pathOf = [&](const QString& which) {
        return which == "a" ? a.path() : which == "b" ? b.path() : which == "folder" ? folder.path() : s.dir.path();
    };
    if (cardCount >= 1)
        s.platform.volumes.push_back(a.volume);
    if (cardCount >= 2)
        s.platform.volumes.push_back(b.volume);
    if (!remembered.isEmpty())
        app::saveRememberedChoices({pathOf(remembered).toStdString(), ""});

    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QCOMPARE(qs(nav.session().folder), pathOf(expected));
    auto* cards = child<QComboBox>(w, "cardList");
    if (listSays == "insert")
        QCOMPARE(cards->currentText(), QString("Insert the camera's SD card"));
    else
        QCOMPARE(cards->currentData().toString(), pathOf(expected));
    // None of the rows raises a message or a question, even when the user is left to choose.
    QVERIFY(s.platform.messages.empty());
    QVERIFY(s.platform.questions.empty());
}

// Traced from the rows: FAT32 at 32 GB and FAT16 at 2 GB give no warning. exFAT warns even at 64
// MB, and FAT32 warns at 64 GB, so either the file system or the size alone triggers the warning.
void MainWindowTest::cardsACameraMayNotReadAreNamed_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<QString>("warning");  // empty: none
    const QString english("Many cameras read only FAT32 cards up to 32 GB");
    QTest::newRow("32 GB FAT32") << "en_US" << 31'914'983'424ULL << "FAT32" << QString();
    QTest::newRow("2 GB FAT16") << "en_US" << 1'977'614'336ULL << "FAT16" << QString();
    QTest::newRow("64 MB exFAT") << "en_US" << 66'060'288ULL << "exFAT" << english;
    QTest::newRow("64 GB FAT32") << "en_US" << 63'864'569'856ULL << "FAT32" << english;
    QTest::newRow("64 GB exFAT, Chinese") << "zh_CN" << 63'864'569'856ULL << "exFAT"
                                          << QString::fromUtf8("许多相机只能读取32 GB以内的FAT32存储卡");
}

// A line under the list, never a refusal: the card stays chosen and Generate writes to it.
void MainWindowTest::cardsACameraMayNotReadAreNamed()
{
    QFETCH(QString, locale);
    QFETCH(qulonglong, bytes);
    QFETCH(QString, fileSystem);
    QFETCH(QString, warning);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    s.platform.folderVolumes[s.dir.path().toStdString()] = S_VOLUME_ID{"/dev/sda2", "/", "8:2"};
    // TestCard takes a C string, so the file system name is converted from the row's QString.
    TestCard card(s, "CAMCARD", bytes, fileSystem.toLatin1().constData());
    s.platform.volumes = {card.volume};
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QCOMPARE(nav.session().folder, card.volume.path);
    auto* line = child<QLabel>(w, "cardWarning");
    QCOMPARE(line->isVisible(), !warning.isEmpty());
    if (!warning.isEmpty())
        QCOMPARE(line->text(), warning);

    // Another folder, not a card: no word about cards.
    s.platform.folderAnswers.push_back(s.dir.path().toStdString());
    auto* cards = child<QComboBox>(w, "cardList");
    // Browse… is always the last entry, so count() - 1 reaches it whatever lines come before it.
    STEP(chooseEntry(cards, cards->count() - 1));  // Browse…
    QCOMPARE(nav.session().folder, s.dir.path().toStdString());
    QVERIFY(!line->isVisible());

    // The card again: the page writes to it.
    STEP(chooseEntry(cards, 0));
    QCOMPARE(line->isVisible(), !warning.isEmpty());
    auto* page = openFromMainWindow<CameraSetupPage>(nav, model("QOR-M1"), "camSetupButton");
    QVERIFY(page);
    // Generating on the camera page writes menu.dat to the card and reports it with an information
    // message, showing that a warned card is still used.
    STEP(click(page, "generate"));
    QVERIFY(!s.platform.messages.empty());
    QCOMPARE(s.platform.messages.back().icon, UiIcon::Information);
    QVERIFY(QFile::exists(card.path() + "/menu.dat"));
}

// Each braced Navigator stands for one run of the program. What the first run chose must be
// restored by the second, and a remembered card that has disappeared must fall back quietly to the
// current directory.
void MainWindowTest::folderAndModelAreRememberedBetweenRuns()
{
    Sandbox& s = m_run->sandbox;
    QTemporaryDir card;
    // Only a label and a path are given, and the list then shows the bare label "CAMERA" with no
    // size or file system.
    s.platform.volumes = {{"CAMERA", card.path().toStdString()}};
    {
        Navigator nav;
        nav.start();
        MainWindow* w = mainWindow(nav);
        STEP(chooseEntry(child<QComboBox>(w, "modelList"), model("QOR-500-4G")));
        STEP(chooseEntry(child<QComboBox>(w, "cardList"), 0));
    }
    // The next run.
    {
        Navigator nav;
        nav.start();
        MainWindow* w = mainWindow(nav);
        QCOMPARE(child<QComboBox>(w, "modelList")->currentText(), QString("QOR-500-4G"));
        QCOMPARE(nav.session().folder, card.path().toStdString());
        QCOMPARE(child<QComboBox>(w, "cardList")->currentText(), QString("CAMERA"));
    }
    // A remembered card that is gone: the current directory, without a word.
    const std::string gone = card.path().toStdString();
    card.remove();
    s.platform.volumes.clear();
    {
        Navigator nav;
        nav.start();
        MainWindow* w = mainWindow(nav);
        QVERIFY(w);
        QCOMPARE(nav.session().folder, s.dir.path().toStdString());
        QVERIFY(s.platform.messages.empty());
        QVERIFY(nav.session().folder != gone);
    }
}

// Writes are detected through the settings file's inode: a write replaces the file, so its inode
// changes. Opening pages, choosing the same model again and starting again must leave the inode
// untouched.
void MainWindowTest::choicesAreWrittenOnlyWhenTheyChange()
{
#ifdef Q_OS_WIN
    QSKIP("the settings file is known by its inode");
#else
    // The settings file is replaced (a new file renamed over it) whenever it is written.
    const QString file = QSettings(QSettings::defaultFormat(), QSettings::UserScope, "trailcfg", "trailcfg").fileName();
    // Returns the file's inode, or 0 if stat fails, so a nonzero value also proves that the file
    // exists after the first choice.
    const auto identity = [&file] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    Navigator nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    STEP(chooseEntry(child<QComboBox>(w, "modelList"), model("QOR-500-4G")));
    const ino_t written = identity();
    QVERIFY(written != 0);

    // Pages opened and closed, the same model chosen again, a new run: nothing changed.
    STEP(click(w, "camSetupButton"));
    QTRY_VERIFY(nav.currentPage() && nav.currentPage() != w);
    nav.currentPage()->close();
    w = mainWindow(nav);
    QVERIFY(w);
    STEP(chooseEntry(child<QComboBox>(w, "modelList"), model("QOR-500-4G")));
    // Resetting the session and starting again imitates a new run within the same navigator.
    nav.session() = Session{};
    nav.start();
    QCOMPARE(identity(), written);

    w = mainWindow(nav);
    // A different model must be written, so the inode changes and camera/model holds the new name.
    STEP(chooseEntry(child<QComboBox>(w, "modelList"), model("QOR-M2")));
    QVERIFY(identity() != written);
    QCOMPARE(QSettings(QSettings::defaultFormat(), QSettings::UserScope, "trailcfg", "trailcfg").value("camera/model").toString(),
             QString("QOR-M2"));
#endif
}

// The About button records exactly one message in the sandbox. The message carries the program's
// version, the Qt version read at run time through qVersion(), and a licence mention.
void MainWindowTest::aboutBox()
{
    Sandbox& s = m_run->sandbox;
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    QTest::mouseClick(child<QPushButton>(w, "aboutButton"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    const RecordedMessage& m = s.platform.messages[0];
    QCOMPARE(m.caption, std::string("About trailcfg"));
    QVERIFY(m.text.find("Version 1.1.0.33") != std::string::npos);
    QVERIFY(m.text.find(std::string("Built with Qt ") + qVersion()) != std::string::npos);
    QVERIFY(m.text.find("Licence") != std::string::npos);
}

// QTEST_MAIN supplies main() and the application object. The moc include after it is needed
// because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
