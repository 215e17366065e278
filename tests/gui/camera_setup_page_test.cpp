// The camera setup page, driven through the main window as a user would; what it writes is
// read back through the core.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <filesystem>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include "app/main_window.h"
#include "app/navigator.h"
#include "camsetup/camera_setup_page.h"
#include "catalogue/cam_model.h"
#include "gui_test_support.h"
#include "setfile/menu_file.h"
#include "ui/output_card.h"

using namespace guitest;

namespace {

// Model positions are looked up once by catalogue name; the tests open pages with them and compare
// against them to choose the expected bytes and flags for each row.
const int kM1 = model("QOR-M1"), kM2 = model("QOR-M2"), kM400 = model("QOR-400"), kM500 = model("QOR-500-4G"),
          kM600 = model("QOR-600-4G"), kW = model("QOR-700-WIFI");

using Bytes = std::vector<std::uint8_t>;

// The record in a menu.dat, unscrambled; empty when the file is missing or of another size.
Bytes fileRecord(const std::string& path, int size)
{
    // Sized before loading so loadRecord fills exactly size bytes. A failed load clears the
    // vector, so callers compare r.size() with 68, 60 or 44 before reading any byte.
    Bytes bytes(static_cast<std::size_t>(size));
    if (!setfile::loadRecord(path, bytes.data(), size).ok)
        bytes.clear();
    return bytes;
}

// Reads a little-endian 16-bit value with the low byte first. For example, the year 2025 (0x07E9)
// is stored as 0xE9 then 0x07, and 0xE9 | (0x07 << 8) gives 2025 back.
int word(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Found by object name among all descendants; the result is null when no button has that name.
QPushButton* button(QWidget* page, const char* name) { return page->findChild<QPushButton*>(QString::fromLatin1(name)); }
QLabel* label(QWidget* page, const char* name) { return page->findChild<QLabel*>(QString::fromLatin1(name)); }

// Joins the six clock edits with one space each. With every field empty (Set Clock Off), the
// result is five spaces and nothing else.
QString clockShown(QWidget* page)
{
    QStringList parts;
    for (const char* n : {"clockYear", "clockMonth", "clockDay", "clockHour", "clockMinute", "clockSecond"})
        parts << edit(page, n)->text();
    return parts.join(QLatin1Char(' '));
}

// The user leaves the edit with Tab.
Step leave(QLineEdit* e)
{
    // Fails the step up front when the edit lacks focus, because a Tab sent then would move focus
    // elsewhere and never trigger this edit's correction on leaving.
    if (!e->hasFocus())
        return Step::failed(e->objectName() + QStringLiteral(" has no focus to leave"));
    // The Tab is sent to the edit itself so Qt's focus chain moves on from it and the page's leave
    // handling runs.
    QTest::keyClick(e, Qt::Key_Tab);
    // Focus that stays put means the page's leave handling was never exercised, so the step is
    // reported as failed instead of passing silently.
    if (e->hasFocus())
        return Step::failed(e->objectName() + QStringLiteral(" kept the focus after Tab"));
    return Step::done();
}

// Replaces the whole text with retype, then leaves with Tab. The page corrects clock fields only
// on leaving, so tests that expect a corrected value go through this helper.
Step setField(QLineEdit* e, const QString& text)
{
    retype(e, text);
    return leave(e);
}

#ifndef Q_OS_WIN
// While it lives, no file of this process can grow: every write fails as on a full card,
// while the files already there can still be read. Works without root.
class FullCard {
public:
    // SIGXFSZ is ignored before the limit is lowered. A write past RLIMIT_FSIZE raises that
    // signal, and its default action ends the process; while it is ignored, the write just fails
    // with EFBIG.
    FullCard()
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // If the current limits can't be read, m_active stays false, and the caller's
        // QVERIFY(full.active()) stops the test instead of running it with a writable disk.
        if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        // Only the soft limit is lowered and the hard limit is kept. An unprivileged process may
        // raise its soft limit up to the hard limit, which is what lets the destructor undo this
        // without root.
        rlimit none = m_old;
        none.rlim_cur = 0;
        // A soft limit of 0 means no file may grow by even one byte, so a new file or a temporary
        // copy fails on its first write. Reading is not affected.
        m_active = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FullCard()
    {
        // The limit is restored only if it was actually lowered. The signal handler is always put
        // back, because the constructor replaced it before any check could fail.
        if (m_active)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Copying is deleted because each copy would restore the limit and the handler again when
    // destroyed.
    FullCard(const FullCard&) = delete;
    FullCard& operator=(const FullCard&) = delete;
    bool active() const { return m_active; }

private:
    // Holds the limits read in the constructor, which the destructor puts back.
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    // Becomes true only once setrlimit has succeeded; the test checks it through active().
    bool m_active = false;
};
#endif

}  // namespace

// Qt runs init before each slot and cleanup after it, once per data row. Each test therefore
// starts with a new PageRun whose sandbox and recorded platform are empty.
class CamSetupTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_run = std::make_unique<PageRun>(); }
    void cleanup() { m_run.reset(); }

    void chineseThroughout();
    // A slot ending in _data declares columns and rows for the slot of the same name without the
    // suffix, and QTest runs that slot once per row.
    void labelsAndEnablingPerModelGroup_data();
    void labelsAndEnablingPerModelGroup();
    void reopeningShowsEditsWithoutReadingTheFile();
    void otherModelOfTheSameLayoutLoadsAgain();
    void modelsKeepTheirOwnEdits();
    void modelsKeepTheirOwnTimeZone_data();
    void modelsKeepTheirOwnTimeZone();
    void timeZoneOfTheClockReading_data();
    void timeZoneOfTheClockReading();
    void timeZoneFollowsTheClocksChangingWhileOpen();
    void loadedCoordinatesAreClampedAsOnTheSendPage();
    void setClockModes();
    void pickingTheSameSetClockKeepsATypedClock();
    void digitFilter();
    void dayFollowsMonthAndYear_data();
    void dayFollowsMonthAndYear();
    void clockRangesOnLeaving_data();
    void clockRangesOnLeaving();
    void coordinateWarnings();
    void coordinateWarningShowsItsField_data();
    void coordinateWarningShowsItsField();
    void emptiedCoordinateTakesTheTypedNumber_data();
    void emptiedCoordinateTakesTheTypedNumber();
    void generateWritesWhatThePageShows();
    void pirUnitChangeKeepsTheNumber();
    void defaultVersusGenerate_data();
    void defaultVersusGenerate();
    void unwritableFolderWarns_data();
    void unwritableFolderWarns();
    void failedWriteKeepsTheEditsOverTheOldFile();
    void cardThatDoesNotKeepTheBytesWarns_data();
    void cardThatDoesNotKeepTheBytesWarns();
    void defaultWithTheClockOffWritesThePcClock();
    void defaultKeepsATypedClock();
    void buttonByShortcutLeavesTheFieldFirst_data();
    void buttonByShortcutLeavesTheFieldFirst();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void browseKeepsAnyFolder();
    void browseShowsWhatTheCardHolds();
    void successNamesTheFileAndOpensTheFolder();
    void successSaysWhenTheFolderIsNotOnACard_data();
    void successSaysWhenTheFolderIsNotOnACard();
    void cardIsEjectedFromTheSuccessMessage_data();
    void cardIsEjectedFromTheSuccessMessage();
    void defaultAsksBeforeOverwriting();
    void numberFieldsShowTheirRange();
    void variantA();
    void accessibleNamesAndKeyboard();

private:
    // Main window -> model -> Camera Setup, as the user does it; the page is shown and active.
    CameraSetupPage* openPage(int modelPosition) { return m_run->open<CameraSetupPage>(modelPosition, "camSetupButton"); }

    // Created in init and destroyed in cleanup. Pages obtained through openPage are used only
    // within the test that opened them.
    std::unique_ptr<PageRun> m_run;
};

void CamSetupTest::chineseThroughout()
{
    Sandbox& s = m_run->sandbox;
    // The locale is set before the page opens, so the lists, labels, title and messages checked
    // below are all built in Chinese.
    s.platform.locale = "zh_CN";
    CameraSetupPage* page = openPage(kM2);
    QVERIFY(page);
    // The title joins the page name and the model name with an em dash.
    QCOMPARE(page->windowTitle(), QString::fromUtf8("相机设置 — QOR-M2"));
    QCOMPARE(list(page, "capMode")->itemText(0), QString::fromUtf8("拍照"));
    QCOMPARE(list(page, "language")->itemText(0), QString::fromUtf8("英语"));
    // This entry is the same text in Chinese as in English.
    QCOMPARE(list(page, "tvSystem")->itemText(1), QString("PAL"));
    QCOMPARE(shown(label(page, "extra1Label")), QString::fromUtf8("录像声音"));
    QCOMPARE(shown(button(page, "generate")), QString::fromUtf8("生成配置"));
    QCOMPARE(list(page, "capMode")->accessibleName(), QString::fromUtf8("模式"));

    // Generate with no edits at all still succeeds. Exactly one message is recorded, and its
    // caption, headline and icon are checked in Chinese.
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(s.platform.messages[0].caption, std::string("通知"));
    QCOMPARE(s.platform.messages[0].headline(), std::string("成功生成配置文件!"));
    QCOMPARE(s.platform.messages[0].icon, UiIcon::Information);

    // A model of another group lists its camera languages from "简体中文".
    page->close();
    // On QOR-M1 the same widgets carry other meanings: tvSystemLabel reads LED brightness,
    // extra1Label reads time zone, and the language list starts from a different first entry.
    page = openPage(kM1);
    QCOMPARE(list(page, "language")->itemText(0), QString::fromUtf8("简体中文"));
    QCOMPARE(shown(label(page, "tvSystemLabel")), QString::fromUtf8("LED亮度"));
    QCOMPARE(shown(label(page, "extra1Label")), QString::fromUtf8("时区"));
}

void CamSetupTest::labelsAndEnablingPerModelGroup_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("tvLabel");
    QTest::addColumn<QString>("extra1Label");
    QTest::addColumn<QString>("extra2Label");
    QTest::addColumn<int>("tvEntries");
    QTest::addColumn<bool>("tvEnabled");
    QTest::addColumn<bool>("dateFormatEnabled");
    QTest::addColumn<bool>("beepAndLanguageShown");
    QTest::addColumn<bool>("extra2Enabled");
    QTest::addColumn<int>("videoLengths");
    // Columns: tvSystem label, extra1 label, extra2 label, number of TV entries (0 hides the
    // list), whether TV and date format are enabled, whether beep and language are shown, whether
    // extra2 is enabled, and the number of video lengths.
    QTest::newRow("M1") << kM1 << "LED Brightness" << "Time Zone" << "Exposure" << 2 << true << true << true << true << 60;
    QTest::newRow("M2") << kM2 << "TV System" << "Video Sound" << "BW Photo EV" << 2 << false << false << true << true << 60;
    // QOR-500-4G offers 61 video lengths, one more than every other row.
    QTest::newRow("M5") << kM500 << "TV System" << "Time Zone" << "Video Sound" << 0 << false << true << true << true << 61;
    // QOR-600-4G and QOR-700-WIFI hide beep and language and disable extra2.
    QTest::newRow("M6") << kM600 << "TV System" << "Time Zone" << "Video Sound" << 0 << false << true << false << false << 60;
    QTest::newRow("W") << kW << "TV System" << "Time Zone" << "Video Sound" << 0 << false << true << false << false << 60;
}

void CamSetupTest::labelsAndEnablingPerModelGroup()
{
    QFETCH(int, model);
    QFETCH(QString, tvLabel);
    QFETCH(QString, extra1Label);
    QFETCH(QString, extra2Label);
    QFETCH(int, tvEntries);
    QFETCH(bool, tvEnabled);
    QFETCH(bool, dateFormatEnabled);
    QFETCH(bool, beepAndLanguageShown);
    QFETCH(bool, extra2Enabled);
    QFETCH(int, videoLengths);
    CameraSetupPage* page = openPage(model);
    QVERIFY(page);
    // Every row here is variant B; variantA checks the other layout, which has no coordinates, TV
    // or extra1 controls.
    QCOMPARE(page->variant(), SetupVariant::B);
    QCOMPARE(shown(label(page, "tvSystemLabel")), tvLabel);
    QCOMPARE(shown(label(page, "extra1Label")), extra1Label);
    QCOMPARE(shown(label(page, "extra2Label")), extra2Label);
    QCOMPARE(list(page, "tvSystem")->count(), tvEntries);
    QCOMPARE(list(page, "tvSystem")->isEnabled(), tvEnabled);
    QCOMPARE(list(page, "dateFormat")->isEnabled(), dateFormatEnabled);
    QCOMPARE(list(page, "beepSound")->isVisible(), beepAndLanguageShown);
    QCOMPARE(list(page, "language")->isVisible(), beepAndLanguageShown);
    // A list that does not apply is hidden with its label.
    QCOMPARE(label(page, "languageLabel")->isVisible(), beepAndLanguageShown);
    QCOMPARE(label(page, "beepSoundLabel")->isVisible(), beepAndLanguageShown);
    // A TV list with zero entries is hidden together with its label instead of being shown empty.
    QCOMPARE(label(page, "tvSystemLabel")->isVisible(), tvEntries > 0);
    QCOMPARE(list(page, "tvSystem")->isVisible(), tvEntries > 0);
    QCOMPARE(list(page, "extra2")->isEnabled(), extra2Enabled);
    QCOMPARE(list(page, "videoLen")->count(), videoLengths);  // "Auto" and the seconds
    // The side PIR list is disabled in every row.
    QVERIFY(!list(page, "sidePir")->isEnabled());
    QVERIFY(page->findChild<QGroupBox*>("coordinates")->isVisible());
    // The extra1 label is drawn in this blue in every row, whatever text it carries.
    const QColor blue(34, 96, 217);
    QCOMPARE(label(page, "extra1Label")->palette().color(QPalette::WindowText), blue);
}

void CamSetupTest::reopeningShowsEditsWithoutReadingTheFile()
{
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // Three edits are made and the page is closed without Generate, so they exist only in memory.
    STEP(chooseEntry(list(page, "capMode"), 2));
    STEP(chooseEntry(list(page, "lonDir"), 1));
    STEP(setField(edit(page, "latDegree"), "45"));
    page->close();
    QVERIFY(!QFile::exists(QString::fromStdString(s.menuPath())));  // closing writes nothing

    // A file appearing now is not read: the page shows the edits kept in memory.
    S_SET_MENU_DATA1 other{};
    // The stored capMode (1) differs from the edit (2). That makes it visible whether reopening
    // shows the file or the kept edits.
    other.byCapMode = 1;
    QVERIFY(setfile::storePath(s.menuPath(), &other, sizeof other).ok);
    // The same model again: the checks below expect the edits, not the file that appeared in
    // between.
    page = openPage(kM1);
    QVERIFY(page);
    QCOMPARE(list(page, "capMode")->currentIndex(), 2);
    QCOMPARE(list(page, "lonDir")->currentIndex(), 1);
    QCOMPARE(edit(page, "latDegree")->text(), QString("45"));
}

void CamSetupTest::otherModelOfTheSameLayoutLoadsAgain()
{
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QCOMPARE(list(page, "imgSize")->currentIndex(), 2);  // QOR-M1 defaults: "10 MP"
    STEP(chooseEntry(list(page, "capMode"), 1));
    page->close();

    // This record is written while the QOR-M1 page is closed. A model of the same layout that has
    // not been opened yet will read it.
    S_SET_MENU_DATA1 onCard{};
    onCard.byCapMode = 2;
    onCard.byImgSize = 3;
    onCard.byLanguage = 5;
    // The bytes work out to 0x80 | 0x50 | 1 = 0xD1: the top bit marks a zone, bits 2 and up hold
    // zone index 20, and the low bits hold the Set Clock mode.
    onCard.byClockZone = 0x80 | (20 << 2) | 1;  // Input, UTC+08
    QVERIFY(setfile::storePath(s.menuPath(), &onCard, sizeof onCard).ok);

    page = openPage(kM400);  // same layout, first opening: the file is read
    QVERIFY(page);
    QCOMPARE(list(page, "capMode")->currentIndex(), 2);
    QCOMPARE(list(page, "imgSize")->currentIndex(), 3);
    // The stored language number is mapped through this model's list and shown by name.
    QCOMPARE(list(page, "language")->currentText(), QString("Italian"));
    QCOMPARE(list(page, "extra1")->currentText(), QString("UTC+08"));
    // Set Clock comes back as Auto even though the stored byte's low bits say Input.
    QCOMPARE(list(page, "setClock")->currentIndex(), 0);  // always Auto after loading
    page->close();

    page = openPage(kM1);  // its own edits, not the other model's file
    QVERIFY(page);
    QCOMPARE(list(page, "capMode")->currentIndex(), 1);
    // QOR-M1 still shows its own capMode edit (1) and its default image size (2), not the 2 and 3
    // that QOR-400 loaded from the card.
    QCOMPARE(list(page, "imgSize")->currentIndex(), 2);
}

// Two models of one record layout, opened in turn: each shows its own edits, every list shows
// an entry, and Generate writes only values the lists offer.
void CamSetupTest::modelsKeepTheirOwnEdits()
{
    Sandbox& s = m_run->sandbox;
    // Both models use the 68-byte record; modelsKeepTheirOwnTimeZone calls QOR-700-WIFI the "same
    // layout" as QOR-M1-WIFI.
    const int w700 = model("QOR-700-WIFI");
    const int m1Wifi = model("QOR-M1-WIFI");
    CameraSetupPage* page = openPage(w700);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "capMode"), 2));
    page->close();
    page = openPage(m1Wifi);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "capMode"), 1));
    page->close();

    // Each model is reopened in turn and must show the capMode chosen for it, not the one chosen
    // last on the other model.
    for (const auto& [position, capMode] : {std::pair{w700, 2}, {m1Wifi, 1}}) {
        page = openPage(position);
        QVERIFY(page);
        QCOMPARE(list(page, "capMode")->currentIndex(), capMode);
        // A currentIndex of -1 is how a QComboBox shows no entry. The object name is printed so
        // the list at fault can be found.
        for (QComboBox* l : page->findChildren<QComboBox*>())
            if (l->isVisible() && l->count() > 0)
                QVERIFY2(l->currentIndex() >= 0, qPrintable(l->objectName()));
        // Generate runs from each model's page in turn, and the record read back must hold that
        // model's capMode.
        QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
        QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
        S_SET_MENU_DATA1 written{};
        QVERIFY(setfile::loadRecord(s.menuPath(), &written, sizeof written).ok);
        QCOMPARE(int(written.byCapMode), capMode);
        QVERIFY(written.byExposure != 0xFF);
        // Only QOR-M1-WIFI is checked here, because on that model byTvSystem holds the LED
        // brightness.
        if (position == m1Wifi)
            QCOMPARE(int(written.byTvSystem), 0);  // LED brightness: its default, High
        page->close();
    }
}

void CamSetupTest::modelsKeepTheirOwnTimeZone_data()
{
    // Each row names a model that is opened and closed between two openings of QOR-M1-WIFI.
    QTest::addColumn<QString>("between");
    QTest::newRow("same layout") << "QOR-700-WIFI";
    QTest::newRow("other layout") << "QOR-M2";
    QTest::newRow("same model group") << "QOR-M1";
}

void CamSetupTest::modelsKeepTheirOwnTimeZone()
{
    QFETCH(QString, between);
    Sandbox& s = m_run->sandbox;
    const int m1Wifi = model("QOR-M1-WIFI");
    CameraSetupPage* page = openPage(m1Wifi);
    QVERIFY(page);
    QCOMPARE(list(page, "extra1")->currentText(), QStringLiteral("UTC+00"));
    // The zone list starts at UTC-12 with one entry per whole hour, so an entry's index is its
    // hour offset plus 12; index 5 is UTC-07.
    STEP(chooseEntry(list(page, "extra1"), 5));
    QCOMPARE(list(page, "extra1")->currentText(), QStringLiteral("UTC-07"));
    page->close();
    // The model in between shares the layout, the group or neither. In every case it must leave
    // QOR-M1-WIFI's zone alone.
    page = openPage(model(between.toStdString().c_str()));
    QVERIFY(page);
    page->close();

    page = openPage(m1Wifi);
    QVERIFY(page);
    QCOMPARE(list(page, "extra1")->currentText(), QStringLiteral("UTC-07"));
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    // Byte 13 of the 68-byte record is 0x80 | (5 << 2) = 0x94. Its low bits are 0 because Set
    // Clock is Auto.
    QCOMPARE(int(fileRecord(s.menuPath(), 68).at(13)), 0x80 | (5 << 2));  // Set Clock Auto
}

void CamSetupTest::timeZoneOfTheClockReading_data()
{
    // The page's clock reading carries the offset in force at that instant: the day summer
    // time starts in London (the day began at UTC+00), St John's in summer (-02:30).
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("shown");
    QTest::newRow("London, 16:00 BST") << 3600 << "UTC+01";
    // -9000 seconds lies between UTC-03 and UTC-02. The list shows UTC-03, the whole hour below
    // the offset.
    QTest::newRow("St John's, NDT") << -(2 * 3600 + 1800) << "UTC-03";
    QTest::newRow("Sydney, AEDT") << 11 * 3600 << "UTC+11";
}

void CamSetupTest::timeZoneOfTheClockReading()
{
    QFETCH(int, offset);
    QFETCH(QString, shown);
    Sandbox& s = m_run->sandbox;
    // Every row has the same wall-clock 16:00:00 and only the offset differs, so the clock fields
    // match across rows and only the zone list changes.
    s.platform.now = {2026, 3, 29, 16, 0, 0, offset};
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QCOMPARE(clockShown(page), QStringLiteral("2026 03 29 16 00 00"));
    QCOMPARE(list(page, "extra1")->currentText(), shown);
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    const Bytes r = fileRecord(s.menuPath(), 68);
    QCOMPARE(r.size(), std::size_t(68));
    // The expected byte is built from whatever index the list shows, which ties the written zone
    // to the displayed one in every row.
    QCOMPARE(int(r[13]), 0x80 | (list(page, "extra1")->currentIndex() << 2));
    // Byte 18 is the hour, written as shown.
    QCOMPARE(int(r[18]), 16);
}

void CamSetupTest::timeZoneFollowsTheClocksChangingWhileOpen()
{
    // The page opens a second before summer time starts in London and is still open after it:
    // the clock ticks on to 02:00 BST and the zone beside it follows to UTC+01. A zone chosen
    // in the list stays.
    Sandbox& s = m_run->sandbox;
    // An offset of 0 makes the list start on UTC+00, index 12.
    s.platform.now = {2026, 3, 29, 0, 59, 59, 0};
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QComboBox* zone = list(page, "extra1");
    QCOMPARE(zone->currentText(), QString("UTC+00"));
    // The time and offset jump together; the page picks them up on its next one-second tick
    // (clockTimer, interval checked in setClockModes).
    s.platform.now = {2026, 3, 29, 2, 0, 0, 3600};
    // 1300 ms covers at least one 1000 ms tick of the page's clock timer.
    QTest::qWait(1300);
    QCOMPARE(clockShown(page), QStringLiteral("2026 03 29 02 00 00"));
    QCOMPARE(zone->currentText(), QString("UTC+01"));
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    const Bytes r = fileRecord(s.menuPath(), 68);
    QCOMPARE(r.size(), std::size_t(68));
    // UTC+01 is index 13, so the byte is 0x80 | 52 = 0xB4, and the low bits say Auto.
    QCOMPARE(int(r[13]), 0x80 | (13 << 2));
    QCOMPARE(int(r[18]), 2);

    // The user's own zone is left alone when the clocks go back.
    zone->setFocus();
    // Focus plus the Down key counts as the user's choice, and the list moves one entry, from
    // UTC+01 to UTC+02.
    QTest::keyClick(zone, Qt::Key_Down);
    QCOMPARE(zone->currentText(), QString("UTC+02"));
    // The offset drops back to 0, but the list must stay on the user's UTC+02 rather than follow
    // the clock to UTC+00.
    s.platform.now = {2026, 10, 25, 1, 0, 0, 0};
    QTest::qWait(1300);
    QCOMPARE(clockShown(page), QStringLiteral("2026 10 25 01 00 00"));
    QCOMPARE(zone->currentText(), QString("UTC+02"));
}

void CamSetupTest::loadedCoordinatesAreClampedAsOnTheSendPage()
{
    // A card's menu.dat with coordinates out of range: shown and written back clamped field by
    // field, the latitude's 100 not cut to its first two characters, and no warning.
    Sandbox& s = m_run->sandbox;
    const int m1Wifi = model("QOR-M1-WIFI");
    MenuRecords onCard;
    // The 16-bit id packs the series into the high byte and the model position into the low byte,
    // so the defaults match QOR-M1-WIFI.
    setfile::setMenuDefaults(onCard, MENU_LAYOUT_68, static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + m1Wifi));
    // Bytes in record order from byLonDir: longitude direction, degree, minute and second, then
    // latitude direction, degree, minute and second. Every magnitude here is past its range.
    const std::uint8_t coord[] = {1, 200, 75, 99, 0, 100, 60, 61};
    // Copied straight into the record so that the out-of-range bytes reach the file as they are.
    std::memcpy(setfile::menuRecord(onCard, MENU_LAYOUT_68) + offsetof(S_SET_MENU_DATA1, byLonDir), coord, sizeof coord);
    QVERIFY(setfile::writeMenuFile(onCard, s.menuPath(), MENU_LAYOUT_68).ok);

    CameraSetupPage* page = openPage(m1Wifi);
    QVERIFY(page);
    QStringList shown;
    for (const char* n : {"lonDegree", "lonMinute", "lonSecond", "latDegree", "latMinute", "latSecond"})
        shown << edit(page, n)->text();
    // Degrees are clamped to 180 and 90. Minutes and seconds come out 0, not 59, because a degree
    // at its maximum leaves no room for them, the same rule coordinateWarnings shows for typed
    // input.
    QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("180 0 0 90 0 0"));
    // Clamping a loaded value shows no warning, unlike typing an out-of-range value.
    QVERIFY(s.platform.messages.empty());
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    const Bytes r = fileRecord(s.menuPath(), 68);
    // Bytes 51 to 58 are the eight coordinate bytes. The directions 1 and 0 pass through
    // unchanged.
    QCOMPARE(Bytes(r.begin() + 51, r.begin() + 59), (Bytes{1, 180, 0, 0, 0, 90, 0, 0}));
}

void CamSetupTest::setClockModes()
{
    Sandbox& s = m_run->sandbox;
    // 23:59:58 on a leap day, so the next reading rolls the day, month and seconds over together.
    s.platform.now = {2024, 2, 29, 23, 59, 58};
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    auto* timer = page->findChild<QTimer*>("clockTimer");
    // The clock timer must exist and already be running as soon as the page opens.
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);

    // Auto: the PC clock, advancing every second, not editable.
    QCOMPARE(clockShown(page), QString("2024 02 29 23 59 58"));
    QVERIFY(!edit(page, "clockYear")->isEnabled());
    // The PC clock jumps ahead, and QTRY_COMPARE waits for the page's next tick to show it.
    s.platform.now = {2024, 3, 1, 0, 0, 1};
    QTRY_COMPARE(clockShown(page), QString("2024 03 01 00 00 01"));

    // Input: the time once, then it stands still and can be edited.
    s.platform.now = {2024, 3, 1, 0, 0, 5};
    STEP(chooseEntry(list(page, "setClock"), 1));
    // Switching to Input takes the PC time once and then leaves the fields for the user.
    QCOMPARE(clockShown(page), QString("2024 03 01 00 00 05"));
    QVERIFY(edit(page, "clockYear")->isEnabled());
    // The PC time moves on to :09 while the page stays in Input; after more than one tick the
    // fields still show :05.
    s.platform.now = {2024, 3, 1, 0, 0, 9};
    QTest::qWait(1300);
    QCOMPARE(clockShown(page), QString("2024 03 01 00 00 05"));

    // Off: empty and disabled, also after the next tick.
    STEP(chooseEntry(list(page, "setClock"), 2));
    // In Off mode all six fields are empty, which clockShown joins into five spaces.
    QCOMPARE(clockShown(page), QString("     "));
    QVERIFY(!edit(page, "clockDay")->isEnabled());
    QTest::qWait(1300);
    QCOMPARE(clockShown(page), QString("     "));

    // Back to Auto: the clock runs again.
    STEP(chooseEntry(list(page, "setClock"), 0));
    // Back on Auto the clock is read at once, without waiting for a tick, and shows the :09 set
    // while Input was on.
    QCOMPARE(clockShown(page), QString("2024 03 01 00 00 09"));
    s.platform.now = {2024, 3, 1, 0, 0, 10};
    QTRY_COMPARE(clockShown(page), QString("2024 03 01 00 00 10"));

    // Closing stops the clock.
    QPointer<QTimer> stopped(timer);
    page->close();
    QVERIFY(stopped.isNull() || !stopped->isActive());
}

void CamSetupTest::pickingTheSameSetClockKeepsATypedClock()
{
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2024, 3, 1, 0, 0, 5};
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "setClock"), 1));
    // The hour is typed as 12 and the field is left with Tab, so the page takes the value.
    STEP(setField(edit(page, "clockHour"), "12"));
    s.platform.now = {2024, 3, 1, 0, 0, 9};
    STEP(chooseEntry(list(page, "setClock"), 1));  // "Input" once more
    // Choosing Input again does not read the PC time (now :09). The typed hour and the earlier :05
    // remain.
    QCOMPARE(clockShown(page), QString("2024 03 01 12 00 05"));
    QVERIFY(edit(page, "clockHour")->isEnabled());

    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    // Byte 18 of the written record is the typed hour, 12.
    QCOMPARE(int(fileRecord(s.menuPath(), 68).at(18)), 12);
}

void CamSetupTest::digitFilter()
{
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "setClock"), 1));
    QLineEdit* minute = edit(page, "clockMinute");
    minute->setFocus();
    minute->selectAll();
    // Typed key by key, the letter is dropped and the digits on either side are kept.
    QTest::keyClicks(minute, "2a0");
    QCOMPARE(minute->text(), QString("20"));

    // Whatever an input method commits is filtered the same way, the caret staying put.
    QLineEdit* year = edit(page, "clockYear");
    // retype inserts the whole text at once, as an input method commit would, and the Chinese
    // numeral is removed.
    retype(year, QString::fromUtf8("20二4"));
    QCOMPARE(year->text(), QString("204"));
    // The caret is at 2, where the removed character stood between "20" and "4".
    QCOMPARE(year->cursorPosition(), 2);

    QLineEdit* lonMinute = edit(page, "lonMinute");
    retype(lonMinute, QString::fromUtf8("1é"));
    QCOMPARE(lonMinute->text(), QString("1"));
    // Coordinate fields filter the same way, and a removed character raises no warning.
    QVERIFY(s.platform.messages.empty());
}

void CamSetupTest::dayFollowsMonthAndYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("dayShown");
    QTest::newRow("29 Feb 2024") << "2024" << "2" << "29";
    // "02" with a leading zero is read as February.
    QTest::newRow("no 29 Feb 2023") << "2023" << "02" << "28";
    QTest::newRow("30 Apr") << "2025" << "4" << "30";
    QTest::newRow("31 Dec") << "2025" << "12" << "31";
}

void CamSetupTest::dayFollowsMonthAndYear()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, dayShown);
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "setClock"), 1));
    STEP(setField(edit(page, "clockYear"), year));
    STEP(setField(edit(page, "clockMonth"), "1"));
    // The day is set to January 31 first, so a later change of month has a day that may need
    // correcting.
    STEP(setField(edit(page, "clockDay"), "31"));
    QCOMPARE(edit(page, "clockDay")->text(), QString("31"));

    // Leaving the month corrects the day for the month now shown ...
    STEP(setField(edit(page, "clockMonth"), month));
    QCOMPARE(edit(page, "clockDay")->text(), dayShown);
    // ... and so does leaving the day itself.
    STEP(setField(edit(page, "clockDay"), "31"));
    QCOMPARE(edit(page, "clockDay")->text(), dayShown);
}

void CamSetupTest::clockRangesOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A year below the range and an empty year both become 2016, the bottom of the range that
    // numberFieldsShowTheirRange shows.
    QTest::newRow("year below") << "clockYear" << "1999" << "2016";
    QTest::newRow("year above") << "clockYear" << "2100" << "2099";
    QTest::newRow("year empty") << "clockYear" << "" << "2016";
    QTest::newRow("month 0") << "clockMonth" << "0" << "1";
    QTest::newRow("month 13") << "clockMonth" << "13" << "12";
    // "00" is read as zero and raised to 1, the first day.
    QTest::newRow("day 0") << "clockDay" << "00" << "1";
    QTest::newRow("hour 24") << "clockHour" << "24" << "23";
    QTest::newRow("minute 60") << "clockMinute" << "60" << "59";
    // An empty second becomes 0. An in-range "07" keeps its leading zero, which shows that only
    // out-of-range or empty text is rewritten.
    QTest::newRow("second empty") << "clockSecond" << "" << "0";
    QTest::newRow("second ok") << "clockSecond" << "07" << "07";
}

void CamSetupTest::clockRangesOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "setClock"), 1));
    QLineEdit* e = edit(page, field.toLatin1().constData());
    e->setFocus();
    e->selectAll();
    // Delete with everything selected empties the field. An empty typed value then leaves it empty
    // to test the empty case.
    QTest::keyClick(e, Qt::Key_Delete);
    if (!typed.isEmpty())
        QTest::keyClicks(e, typed);
    STEP(leave(e));
    QCOMPARE(e->text(), shown);
    QVERIFY(s.platform.messages.empty());  // clock edits correct silently
}

void CamSetupTest::emptiedCoordinateTakesTheTypedNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("longitude 179") << "lonDegree" << "179" << "179";
    QTest::newRow("latitude 45") << "latDegree" << "45" << "45";
    QTest::newRow("minute 30") << "lonMinute" << "30" << "30";
    QTest::newRow("zero stays") << "latSecond" << "0" << "0";
}

// The field shows 0 once emptied; the digits typed next replace it ("017" would be cut to 17).
void CamSetupTest::emptiedCoordinateTakesTheTypedNumber()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QLineEdit* e = edit(page, qPrintable(field));
    // The field starts at 12 so that emptying it has something to remove.
    retype(e, "12");
    e->setFocus();
    e->selectAll();
    // Backspace over the selection empties the field, and it shows 0 straight away.
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(e->text(), QString("0"));
    // The typed digits replace that 0 instead of being added after it.
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), shown);
}

void CamSetupTest::coordinateWarnings()
{
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // Warnings are counted as recorded messages; each out-of-range entry below adds exactly one.
    auto warnings = [&] { return s.platform.messages.size(); };

    // 180 degrees is within range on its own.
    retype(edit(page, "lonDegree"), "180");
    QCOMPARE(warnings(), std::size_t(0));
    // With 180 degrees any minute is too far, so 5 is set back to 0 and the first warning appears.
    retype(edit(page, "lonMinute"), "5");
    QCOMPARE(edit(page, "lonMinute")->text(), QString("0"));
    QCOMPARE(warnings(), std::size_t(1));
    QCOMPARE(s.platform.messages[0].text, std::string("The input is out of range!"));
    QCOMPARE(s.platform.messages[0].caption, std::string("Warning"));
    QCOMPARE(s.platform.messages[0].icon, UiIcon::Warning);

    // A degree of 0 and then a minute of 30 are both valid, so the count stays at 1.
    retype(edit(page, "lonDegree"), "0");
    retype(edit(page, "lonMinute"), "30");
    QCOMPARE(warnings(), std::size_t(1));
    QLineEdit* degree = edit(page, "lonDegree");
    degree->setFocus();
    degree->selectAll();
    // 180 degrees with 30 minutes already set would pass 180. The degree becomes 179 instead, and
    // that is the second warning.
    QTest::keyClicks(degree, "180");
    QCOMPARE(degree->text(), QString("179"));
    QCOMPARE(warnings(), std::size_t(2));

    // Latitude: 90 degrees leaves no room for seconds.
    retype(edit(page, "latDegree"), "90");
    retype(edit(page, "latSecond"), "7");
    QCOMPARE(edit(page, "latSecond")->text(), QString("0"));
    QCOMPARE(warnings(), std::size_t(3));
    // A minute of 75 is set back to 0 as well, the fourth warning.
    retype(edit(page, "latMinute"), "75");
    QCOMPARE(edit(page, "latMinute")->text(), QString("0"));
    QCOMPARE(warnings(), std::size_t(4));

    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    const Bytes r = fileRecord(s.menuPath(), 68);
    QCOMPARE(r.size(), std::size_t(68));
    // Generate writes the corrected values: 179 and 30 for longitude, 90 and 0 for latitude.
    QCOMPARE(int(r[52]), 179);  // longitude degree
    QCOMPARE(int(r[53]), 30);   // longitude minute
    QCOMPARE(int(r[56]), 90);   // latitude degree
    QCOMPARE(int(r[58]), 0);    // latitude second
}

void CamSetupTest::coordinateWarningShowsItsField_data()
{
    QTest::addColumn<QString>("before");  // the degrees typed first, "field=text"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("tab");  // the warning comes on leaving the field with Tab
    QTest::newRow("minute past 180 degrees") << "lonDegree=180" << "lonMinute" << "5" << false;
    QTest::newRow("second past 90 degrees") << "latDegree=90" << "latSecond" << "7" << false;
    // This row sets no degrees first. Its warning comes only on leaving with Tab, as its last
    // column says.
    QTest::newRow("decimal degrees past 90") << "" << "latDegree" << "90.5" << true;
}

// On a screen where the page scrolls, a coordinate typed out of range brings its field into
// view and gives it the focus once the warning is closed: typed into after scrolling away with
// the wheel, or left with Tab.
void CamSetupTest::coordinateWarningShowsItsField()
{
    QFETCH(QString, before);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, tab);
    // Both locales run inside one data row, each with a new PageRun, so the scrolling and focus
    // are checked with each language's layout.
    for (const char* locale : {"en_US", "zh_CN"}) {
        m_run.reset();  // the last run's platform goes before this one's comes
        m_run = std::make_unique<PageRun>();
        Sandbox& s = m_run->sandbox;
        s.platform.locale = locale;
        CameraSetupPage* page = openPage(kM1);
        QVERIFY(page);
        if (!before.isEmpty())
            retype(edit(page, qPrintable(before.section('=', 0, 0))), before.section('=', 1));
        QVERIFY(s.platform.messages.empty());
        QLineEdit* target = edit(page, qPrintable(field));
        // The page is scrolled so the target field is out of view before typing starts.
        STEP(scrollAwayFrom(page, target, target));
        target->selectAll();
        QTest::keyClicks(target, typed);
        if (tab)
            QTest::keyClick(target, Qt::Key_Tab);
        QCOMPARE(s.platform.messages.size(), std::size_t(1));
        QCOMPARE(s.platform.messages[0].icon, UiIcon::Warning);
        // After the warning the field must be back in view and hold the focus. The locale is
        // printed when the check fails.
        QVERIFY2(inView(page, target), locale);
        QCOMPARE(QApplication::focusWidget(), target);
    }
}

void CamSetupTest::generateWritesWhatThePageShows()
{
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2025, 7, 14, 9, 30, 15};
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "capMode"), 2));
    STEP(chooseEntry(list(page, "imgSize"), 0));
    STEP(chooseEntry(list(page, "videoLen"), 0));  // "Auto"
    STEP(chooseEntry(list(page, "language"), 3));  // "Finnish"
    STEP(chooseEntry(list(page, "extra1"), 0));    // UTC-12
    STEP(chooseEntry(list(page, "extra2"), 1));    // exposure "Middle"
    STEP(chooseEntry(list(page, "tvSystem"), 1));  // LED "Low"
    STEP(chooseEntry(list(page, "timer1Mode"), 1));
    // Setting timer 1's mode enables its end hour. Timer 2 is left alone, so its end hour stays
    // disabled.
    QVERIFY(list(page, "timer1EndHour")->isEnabled());
    QVERIFY(!list(page, "timer2EndHour")->isEnabled());
    STEP(chooseEntry(list(page, "timer1EndHour"), 22));
    STEP(chooseEntry(list(page, "serialMode"), 1));
    STEP(chooseEntry(list(page, "serial4"), 35));  // "Z"
    STEP(chooseEntry(list(page, "lapseMode"), 0));  // "On" (first entry for this model)
    QVERIFY(list(page, "lapseSec")->isEnabled());
    STEP(chooseEntry(list(page, "lapseSec"), 30));
    STEP(chooseEntry(list(page, "setClock"), 1));
    // In Input mode only the hour is typed; the other clock fields keep the PC reading taken when
    // Input was chosen.
    STEP(setField(edit(page, "clockHour"), "6"));

    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    // A successful Generate records exactly one message, an information message titled Notice.
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(s.platform.messages[0].headline(), std::string("Generate Success!"));
    QCOMPARE(s.platform.messages[0].caption, std::string("Notice"));

    const Bytes r = fileRecord(s.menuPath(), 68);
    QCOMPARE(r.size(), std::size_t(68));
    QCOMPARE(int(r[0]), 2);
    QCOMPARE(int(r[1]), 0);
    QCOMPARE(int(r[7]), 0);
    // Language index 3 is stored as 4.
    QCOMPARE(int(r[12]), 4);  // one-based
    QCOMPARE(int(r[13]), 0x80 | (0 << 2) | 1);  // zone UTC-12 present, Set Clock Input
    // The year word still holds the PC's 2025, because Input took the time once and only the hour
    // changed.
    QCOMPARE(word(r, 14), 2025);
    QCOMPARE(int(r[18]), 6);
    QCOMPARE(int(r[21]), 1);
    QCOMPARE(int(r[24]), 22);
    QCOMPARE(int(r[31]), 1);
    QCOMPARE(int(r[35]), 35);
    QCOMPARE(int(r[36]), 0);
    QCOMPARE(int(r[39]), 30);
    QCOMPARE(int(r[49]), 1);
    QCOMPARE(int(r[50]), 1);
    QCOMPARE(int(r[46]), 0);
    // For a 68-byte model the word at offset 42 reads 0x8083 after Generate. defaultVersusGenerate
    // compares it with what Default writes.
    QCOMPARE(word(r, 42), 0x8083);
}

void CamSetupTest::pirUnitChangeKeepsTheNumber()
{
    Sandbox& s = m_run->sandbox;
    S_SET_MENU_DATA1 onCard{};
    onCard.byPirInterval = 0x04;  // "Min", "5"
    QVERIFY(setfile::storePath(s.menuPath(), &onCard, sizeof onCard).ok);
    CameraSetupPage* page = openPage(kM400);
    QVERIFY(page);
    QComboBox* unit = list(page, "pirUnit");
    QComboBox* value = page->findChild<QComboBox*>("pirValue");
    QCOMPARE(unit->currentText(), QString("Min"));
    QCOMPARE(value->currentText(), QString("5"));
    // In minutes the value list has 60 entries, and index 59 reads "60" further down.
    QCOMPARE(value->count(), 60);

    // Switching to seconds keeps the number 5, even though the seconds list starts at "0" and so
    // the index moves.
    STEP(chooseEntry(unit, 0));
    QCOMPARE(value->currentText(), QString("5"));
    QCOMPARE(value->itemText(0), QString("0"));
    // Choosing the unit that is already selected leaves the value untouched.
    STEP(chooseEntry(unit, 0));  // the same unit again changes nothing
    QCOMPARE(value->currentText(), QString("5"));
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    // Five seconds is written as 0x85, compared with the 0x04 read from the card for five minutes.
    QCOMPARE(int(fileRecord(s.menuPath(), 68).at(8)), 0x85);

    STEP(chooseEntry(unit, 1));
    // 60 minutes has no place in the seconds list, whose top entry is 59, so switching to seconds
    // shows 59.
    STEP(chooseEntry(value, 59));  // "60" minutes
    STEP(chooseEntry(unit, 0));
    QCOMPARE(value->currentText(), QString("59"));
}

void CamSetupTest::defaultVersusGenerate_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("flagAt");
    QTest::addColumn<int>("generateFlag");
    QTest::addColumn<int>("defaultFlag");
    QTest::newRow("QOR-M1") << kM1 << 68 << 42 << 0x8083 << 0x8083;
    // The 60-byte QOR-M2 writes different flag words at offset 50 for Generate and for Default;
    // the 68-byte models write the same word at 42 for both.
    QTest::newRow("QOR-M2") << kM2 << 60 << 50 << 0x8081 << 0x8082;
    QTest::newRow("QOR-700-WIFI") << kW << 68 << 42 << 0x8083 << 0x8083;
}

void CamSetupTest::defaultVersusGenerate()
{
    QFETCH(int, model);
    QFETCH(int, size);
    QFETCH(int, flagAt);
    QFETCH(int, generateFlag);
    QFETCH(int, defaultFlag);
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2026, 1, 2, 3, 4, 5};
    CameraSetupPage* page = openPage(model);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "capMode"), 1));
    STEP(chooseEntry(list(page, "setClock"), 1));
    if (size == 68)
        STEP(chooseEntry(list(page, "extra1"), 17));  // UTC+05: the defaults keep the zone shown

    // No menu.dat exists yet, so Default writes without asking (see defaultAsksBeforeOverwriting).
    QTest::mouseClick(button(page, "default"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Default setting and generate success!"));
    QCOMPARE(s.platform.messages.back().caption, std::string("Notice"));
    Bytes r = fileRecord(s.menuPath(), size);
    QCOMPARE(int(r.size()), size);
    QCOMPARE(word(r, flagAt), defaultFlag);
    // The default capMode is 1 on QOR-700-WIFI and 0 on the others; the edit to 1 is discarded in
    // both cases.
    QCOMPARE(int(r[0]), model == kW ? 1 : 0);  // the defaults, not the edit
    QCOMPARE(list(page, "capMode")->currentIndex(), model == kW ? 1 : 0);
    QCOMPARE(list(page, "setClock")->currentIndex(), 0);  // Auto again
    QVERIFY(!edit(page, "clockYear")->isEnabled());
    // The clock year is at offset 14 in the 68-byte record and at 16 in the 60-byte one.
    QCOMPARE(word(r, size == 68 ? 14 : 16), 2026);  // the clock as the edits showed it
    if (size == 68) {
        // On 68-byte models byte 46 is 1 after Default and 0 after Generate.
        QCOMPARE(int(r[46]), 1);
        QCOMPARE(int(r[13]), 0x80 | (17 << 2));  // Auto, zone UTC+05
        QCOMPARE(list(page, "extra1")->currentText(), QString("UTC+05"));
    }

    STEP(chooseEntry(list(page, "capMode"), 2));
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    r = fileRecord(s.menuPath(), size);
    QCOMPARE(word(r, flagAt), generateFlag);
    QCOMPARE(int(r[0]), 2);
    if (size == 68)
        QCOMPARE(int(r[46]), 0);
    // Two messages in all, one for Default and one for Generate, and no warnings between them.
    QCOMPARE(s.platform.messages.size(), std::size_t(2));
}

void CamSetupTest::unwritableFolderWarns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("locale");
    QTest::newRow("vanished, Generate") << "vanished" << "generate" << "en_US";
    QTest::newRow("vanished, Default, zh") << "vanished" << "default" << "zh_CN";
    QTest::newRow("file in its place, Generate") << "file" << "generate" << "en_US";
}

void CamSetupTest::unwritableFolderWarns()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(QString, locale);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    // The folder is made inside the sandbox, chosen with Browse, and then removed before the
    // write.
    const QString folder = s.dir.path() + "/card";
    QVERIFY(QDir().mkpath(folder));
    // Queued as the answer to the next folder chooser, so Browse selects this folder.
    s.platform.folderAnswers.push_back(folder.toStdString());
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // ::button reaches the helper function, because the local QString named button hides it inside
    // this function.
    QTest::mouseClick(::button(page, "browse"), Qt::LeftButton);
    QCOMPARE(m_run->nav.session().folder, folder.toStdString());

    QVERIFY(QDir(folder).removeRecursively());  // the card was pulled
    // The "file" row puts a plain file where the folder was, so the write fails with "Not a
    // directory" instead of "No such file or directory".
    if (kind == "file") {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    }
    QTest::mouseClick(::button(page, button.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    const RecordedMessage& m = s.platform.messages[0];
    const bool zh = locale == "zh_CN";
    QCOMPARE(m.icon, UiIcon::Warning);
    QCOMPARE(m.caption, std::string(zh ? "警告" : "Warning"));
    const std::string head = zh ? "未生成配置文件！\r\n" : "Generate failed!\r\n";
    // Only the start of the message is fixed; the path of menu.dat and the system's reason follow
    // it.
    QCOMPARE(m.text.substr(0, head.size()), head);
    QVERIFY2(m.text.find(inFolder(folder, "menu.dat")) != std::string::npos, m.text.c_str());
    const char* reason = kind == "file" ? "Not a directory" : "No such file or directory";
    QVERIFY2(namesTheSystemReason(m.text, reason), m.text.c_str());
    QVERIFY(page->isVisible());  // the page stays open
}

void CamSetupTest::failedWriteKeepsTheEditsOverTheOldFile()
{
#ifdef Q_OS_WIN
    QSKIP("a full card is made with a POSIX file size limit");
#else
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2024, 5, 6, 7, 8, 9};
    S_SET_MENU_DATA1 onCard{};  // written earlier with Set Clock Auto
    // The record on the card has zone index 12 (UTC+00) and Set Clock Auto in its low bits, and
    // capMode 0.
    onCard.byClockZone = 0x80 | (12 << 2) | SET_CLOCK_AUTO;
    QVERIFY(setfile::storePath(s.menuPath(), &onCard, sizeof onCard).ok);
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    STEP(chooseEntry(list(page, "capMode"), 2));
    STEP(chooseEntry(list(page, "setClock"), 1));
    STEP(setField(edit(page, "clockHour"), "6"));
    // The PC time moves to :30 after the hour is typed; Input mode must not pick that up.
    s.platform.now = {2024, 5, 6, 7, 8, 30};

    {
        // The scope limits the file-size cap to this single Generate; the destructor lifts it
        // before the checks and the second Generate.
        FullCard full;
        QVERIFY(full.active());
        QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    }
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(s.platform.messages[0].icon, UiIcon::Warning);
    QVERIFY(s.platform.messages[0].text.rfind("Generate failed!\r\n", 0) == 0);
    // Byte 0 is still 0 from the stored record, not the edited 2.
    QCOMPARE(int(fileRecord(s.menuPath(), 68).at(0)), 0);  // the old file stays as it was

    // The old file is not read back under the page: the record keeps the edits, and the clock
    // typed in Input mode does not start running again.
    QCOMPARE(int(m_run->nav.session().camera.data68.byCapMode), 2);
    QTest::qWait(1300);
    // The hour shows "6" as typed, without a leading zero. Minute and second stay 08 and 09 from
    // when Input was chosen, although the PC clock is at :30.
    QCOMPARE(clockShown(page), QString("2024 05 06 6 08 09"));

    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);  // the card has room again
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    const Bytes r = fileRecord(s.menuPath(), 68);
    QCOMPARE(int(r[0]), 2);
    // The low two bits of the zone byte hold the Set Clock mode, and they must say Input.
    QCOMPARE(int(r[13]) & 3, SET_CLOCK_INPUT);
    QCOMPARE(int(r[18]), 6);
    // Minute 8 and second 9 come from when Input was chosen, not from the :30 the PC clock shows
    // now.
    QCOMPARE(int(r[19]), 8);
    QCOMPARE(int(r[20]), 9);
#endif
}

void CamSetupTest::cardThatDoesNotKeepTheBytesWarns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("locale");
    QTest::newRow("Generate") << "generate" << "en_US";
    QTest::newRow("Default, zh") << "default" << "zh_CN";
}

// A card that does not keep what it is given (byte 5 read back differs): a warning with the
// card's message, never "Generate Success!", and the old file stays on the card.
void CamSetupTest::cardThatDoesNotKeepTheBytesWarns()
{
    QFETCH(QString, button);
    QFETCH(QString, locale);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    S_SET_MENU_DATA1 onCard{};
    onCard.byCapMode = 1;
    QVERIFY(setfile::storePath(s.menuPath(), &onCard, sizeof onCard).ok);
    const Bytes before = fileRecord(s.menuPath(), 68);
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    s.platform.yesNoAnswers.push_back(true);  // Default: yes, replace the file on the card
    // The hook is consulted at each write step and returns 6 only for ReadBackData and 0 for every
    // other step. The warning checked below names byte 5.
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::ReadBackData ? 6 : 0; });
    QTest::mouseClick(::button(page, button.toLatin1().constData()), Qt::LeftButton);
    // The hook is reset to an empty function right after the click, so the fault touches only this
    // one Generate or Default.
    setfile::setFaultHook({});

    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    const RecordedMessage& m = s.platform.messages[0];
    const bool zh = locale == "zh_CN";
    QCOMPARE(m.icon, UiIcon::Warning);
    QCOMPARE(m.caption, std::string(zh ? "警告" : "Warning"));
    const std::string head = zh ? "未生成配置文件！\r\n" : "Generate failed!\r\n";
    QCOMPARE(m.text.substr(0, head.size()), head);
    const std::string card = zh ? "存储卡没有保存好写入的内容（第5字节不一致）。存储卡可能已损坏：请换一张存储卡。"
                                : "The card did not keep what was written (byte 5 differs). The card may be failing: "
                                  "try another card.";
    QVERIFY2(m.text.find(card) != std::string::npos, m.text.c_str());
    QVERIFY2(m.text.find(s.menuPath()) != std::string::npos, m.text.c_str());
    // The file on the card is byte for byte what it was, and no menu.dat.tmp is left beside it.
    QCOMPARE(fileRecord(s.menuPath(), 68), before);
    QVERIFY(!QFile::exists(QString::fromStdString(s.menuPath() + ".tmp")));
    QVERIFY(page->isVisible());
}

void CamSetupTest::defaultWithTheClockOffWritesThePcClock()
{
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2026, 1, 2, 3, 4, 5};
    CameraSetupPage* page = openPage(kM2);
    QVERIFY(page);
    // Off empties the clock fields (five spaces once joined).
    STEP(chooseEntry(list(page, "setClock"), 2));
    QCOMPARE(clockShown(page), QString("     "));

    // Default brings Set Clock back to Auto: the clock shows and writes the PC's time, not zeros.
    QTest::mouseClick(button(page, "default"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Default setting and generate success!"));
    QCOMPARE(list(page, "setClock")->currentIndex(), 0);
    QCOMPARE(clockShown(page), QString("2026 01 02 03 04 05"));
    const Bytes r = fileRecord(s.menuPath(), 60);
    QCOMPARE(int(r.size()), 60);
    // In the 60-byte record Set Clock takes all of byte 14, with no zone packed beside it.
    QCOMPARE(int(r[14]), SET_CLOCK_AUTO);
    // The PC clock follows at 16 to 22: year word, then month, day, hour, minute and second.
    QCOMPARE(word(r, 16), 2026);
    QCOMPARE(int(r[18]), 1);
    QCOMPARE(int(r[19]), 2);
    QCOMPARE(int(r[20]), 3);
    QCOMPARE(int(r[21]), 4);
    QCOMPARE(int(r[22]), 5);
}

void CamSetupTest::defaultKeepsATypedClock()
{
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2026, 1, 2, 3, 4, 5};
    CameraSetupPage* page = openPage(kM2);
    QVERIFY(page);
    // SET_CLOCK_INPUT also serves as the list index of Input.
    STEP(chooseEntry(list(page, "setClock"), SET_CLOCK_INPUT));
    const std::pair<const char*, const char*> typed[] = {{"clockYear", "2030"}, {"clockMonth", "11"},
                                                          {"clockDay", "12"},   {"clockHour", "13"},
                                                          {"clockMinute", "14"}, {"clockSecond", "15"}};
    for (const auto& [field, text] : typed)
        STEP(setField(edit(page, field), text));

    QTest::mouseClick(button(page, "default"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Default setting and generate success!"));
    const Bytes r = fileRecord(s.menuPath(), 60);
    QCOMPARE(int(r.size()), 60);
    // Set Clock is written as Auto, yet the clock bytes are the typed values, not the PC time.
    QCOMPARE(int(r[14]), SET_CLOCK_AUTO);
    QCOMPARE(word(r, 16), 2030);
    QCOMPARE(int(r[18]), 11);
    QCOMPARE(int(r[19]), 12);
    QCOMPARE(int(r[20]), 13);
    QCOMPARE(int(r[21]), 14);
    QCOMPARE(int(r[22]), 15);
}

void CamSetupTest::buttonByShortcutLeavesTheFieldFirst_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("dayBefore");  // left with Tab before typing, when not empty
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QList<int>>("clock");  // year, month, day, hour, minute, second
    struct Field {
        const char* name;
        const char* field;
        const char* typed;
        const char* dayBefore;
        QList<int> clock;
    };
    // The PC clock shows 2024-02-10 07:08:09.
    const Field fields[] = {
        {"month 13", "clockMonth", "13", "", {2024, 12, 10, 7, 8, 9}},
        {"February 31", "clockDay", "31", "", {2024, 2, 29, 7, 8, 9}},
        {"2023 on February 29", "clockYear", "2023", "29", {2023, 2, 28, 7, 8, 9}},
        {"year 2100", "clockYear", "2100", "", {2099, 2, 10, 7, 8, 9}},
        {"hour 24", "clockHour", "24", "", {2024, 2, 10, 23, 8, 9}},
        {"second emptied", "clockSecond", "", "", {2024, 2, 10, 7, 8, 0}},
    };
    // Every field case runs for Generate, Default and Browse, each pressed by its keyboard
    // shortcut.
    for (const Field& f : fields)
        for (const char* button : {"generate", "default", "browse"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(f.name, button)))
                << f.field << f.typed << f.dayBefore << button << false << f.clock;
    // The first two cases run once more with a mouse click on Generate.
    for (int i : {0, 1})
        QTest::newRow(qPrintable(QStringLiteral("%1, generate by mouse").arg(fields[i].name)))
            << fields[i].field << fields[i].typed << fields[i].dayBefore << "generate" << true << fields[i].clock;
}

// Alt + a button's letter while typing in a clock field: the field is corrected as on leaving it
// before the button acts, so what is written (or shown behind the folder chooser) is what the
// page shows afterwards, never month 13 or February 31.
void CamSetupTest::buttonByShortcutLeavesTheFieldFirst()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, dayBefore);
    QFETCH(QString, button);
    QFETCH(bool, byMouse);
    QFETCH(QList<int>, clock);
    Sandbox& s = m_run->sandbox;
    s.platform.now = {2024, 2, 10, 7, 8, 9};
    QString shownAtChooser;
    // Records the clock as shown while the folder chooser is open, to compare with what the page
    // shows afterwards.
    s.platform.whileChoosingFolder = [&] { shownAtChooser = clockShown(m_run->nav.currentPage()); };
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // All by keyboard: a list's popup closing would hand the focus back to the page late.
    QComboBox* setClock = list(page, "setClock");
    setClock->setFocus();
    QTest::keyClick(setClock, Qt::Key_Down);
    // Down from Auto at index 0 lands on Input.
    QCOMPARE(setClock->currentIndex(), SET_CLOCK_INPUT);
    if (!dayBefore.isEmpty())
        STEP(setField(edit(page, "clockDay"), dayBefore));
    QLineEdit* e = edit(page, field.toLatin1().constData());
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // Typed without leaving, so only the button's own handling can trigger the correction.
    QTest::keyClicks(e, typed);
    QVERIFY(e->hasFocus());

    const QByteArray name = button.toLatin1();
    // LeaveOrder records events in order; the field losing focus ("left") must come before the
    // button acts.
    LeaveOrder order(e, child<QAbstractButton>(page, name.constData()));
    if (byMouse)
        STEP(click(page, name.constData()));
    else
        STEP(pressShortcut(page, name.constData()));
    // STEP may already have failed the test, and the checks below would then read missing data.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(order.events.value(0) == "left", qPrintable(order.events.join(QLatin1Char(' '))));

    QStringList expected;
    for (int v : clock)
        expected << QString::number(v);
    QStringList shownNow;
    // Each part goes through toInt, so "07" and "7" both compare equal to the expected 7.
    for (const QString& t : clockShown(page).split(QLatin1Char(' ')))
        shownNow << QString::number(t.toInt());
    if (button == "browse") {
        QCOMPARE(s.platform.folderRequests, 1);
        QStringList atChooser;
        for (const QString& t : shownAtChooser.split(QLatin1Char(' ')))
            atChooser << QString::number(t.toInt());
        QCOMPARE(atChooser, expected);
        QCOMPARE(shownNow, expected);
        // Browse writes nothing: no menu.dat exists afterwards.
        QVERIFY(!QFile::exists(QString::fromStdString(s.menuPath())));
        return;
    }
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(s.platform.messages[0].icon, UiIcon::Information);
    const Bytes r = fileRecord(s.menuPath(), 68);
    QCOMPARE(r.size(), std::size_t(68));
    // The year word at 14, then month, day, hour, minute and second at 16 to 20.
    const QList<int> written{word(r, 14), r[16], r[17], r[18], r[19], r[20]};
    QCOMPARE(written, clock);
    if (button == "generate")  // Default sets the clock running again
        QCOMPARE(shownNow, expected);
}

void CamSetupTest::focusedButtonAnswersEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void CamSetupTest::focusedButtonAnswersEnterAndSpace()
{
    QFETCH(int, key);
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM2);
    QVERIFY(page);
    // Enter while typing presses nothing.
    QLineEdit* year = edit(page, "clockYear");
    STEP(chooseEntry(list(page, "setClock"), SET_CLOCK_INPUT));
    year->setFocus();
    // Return in a line edit must not press Generate. The short wait gives any queued click time to
    // land before the check.
    QTest::keyClick(year, Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY(s.platform.messages.empty());
    QVERIFY(!QFile::exists(QString::fromStdString(s.menuPath())));

    QPushButton* generate = button(page, "generate");
    generate->setFocus();
    QTest::keyClick(generate, static_cast<Qt::Key>(key));
    // QTRY_COMPARE allows for the button acting after the key event has been processed.
    QTRY_COMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
}

void CamSetupTest::browseKeepsAnyFolder()
{
    Sandbox& s = m_run->sandbox;
    // Spaces, Chinese, accents, and more than 260 characters in all.
    QString folder = s.dir.path() + QString::fromUtf8("/SD card 相机 été");
    // Appends until the path is longer than 300 characters, well past the 260 named above.
    while (folder.size() < 300)
        folder += QString::fromUtf8("/sous-dossier très long");
    QVERIFY(QDir().mkpath(folder));
    CameraSetupPage* page = openPage(kM2);
    QVERIFY(page);
    QCOMPARE(edit(page, "savePath")->text(), s.dir.path());

    QTest::mouseClick(button(page, "browse"), Qt::LeftButton);  // cancelled
    QCOMPARE(s.platform.folderRequests, 1);
    QCOMPARE(m_run->nav.session().folder, s.dir.path().toStdString());

    s.platform.folderAnswers.push_back(folder.toStdString());
    QTest::mouseClick(button(page, "browse"), Qt::LeftButton);
    QCOMPARE(m_run->nav.session().folder, folder.toStdString());
    QCOMPARE(edit(page, "savePath")->text(), folder);
    // The path field shows the folder but cannot be typed into; only Browse changes it.
    QVERIFY(edit(page, "savePath")->isReadOnly());

    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    // QOR-M2's record is 60 bytes, and it is written into the long folder.
    QCOMPARE(fileRecord((folder + "/menu.dat").toStdString(), 60).size(), std::size_t(60));
}

// Browse to a card: its menu.dat of this model is shown (asking first when the page holds edits
// not yet written); another model's file is named under the folder and not loaded.
void CamSetupTest::browseShowsWhatTheCardHolds()
{
    Sandbox& s = m_run->sandbox;
    QTemporaryDir card;
    S_SET_MENU_DATA60 onCard{};
    onCard.byCapMode = 2;
    onCard.byImgSize = 3;
    // This 60-byte record suits QOR-M2. The other card gets a 68-byte record, which belongs to
    // another layout.
    QVERIFY(setfile::storePath((card.path() + "/menu.dat").toStdString(), &onCard, sizeof onCard).ok);
    QTemporaryDir otherCard;
    S_SET_MENU_DATA1 other{};
    QVERIFY(setfile::storePath((otherCard.path() + "/menu.dat").toStdString(), &other, sizeof other).ok);

    CameraSetupPage* page = openPage(kM2);
    QVERIFY(page);
    QVERIFY(!child<QLabel>(page, "cardNote")->isVisible());
    s.platform.folderAnswers.push_back(otherCard.path().toStdString());
    QTest::mouseClick(button(page, "browse"), Qt::LeftButton);
    QCOMPARE(shown(child<QLabel>(page, "cardNote")),
             QString("menu.dat on the card is for another camera model (68 bytes); Generate will replace it."));
    QVERIFY(child<QLabel>(page, "cardNote")->isVisible());
    // The other model's file is not loaded, so capMode stays at its default, 0.
    QCOMPARE(list(page, "capMode")->currentIndex(), 0);

    // Edits not yet written: the user is asked, No keeps them.
    STEP(chooseEntry(list(page, "capMode"), 1));
    s.platform.folderAnswers.push_back(card.path().toStdString());
    QTest::mouseClick(button(page, "browse"), Qt::LeftButton);
    // The edit to capMode makes Browse ask once. With no yes answer queued it counts as No.
    QCOMPARE(s.platform.questions.size(), std::size_t(1));
    QCOMPARE(s.platform.questions[0],
             std::string("Load the settings stored on the card? Your changes will be replaced."));
    QCOMPARE(list(page, "capMode")->currentIndex(), 1);
    // This card's file matches the model, so no note is shown even though the file was not loaded.
    QVERIFY(!child<QLabel>(page, "cardNote")->isVisible());
    // Yes shows the card's settings.
    s.platform.yesNoAnswers.push_back(true);
    s.platform.folderAnswers.push_back(card.path().toStdString());
    QTest::mouseClick(button(page, "browse"), Qt::LeftButton);
    // Yes replaces the edits with the card's capMode 2 and image size 3.
    QCOMPARE(list(page, "capMode")->currentIndex(), 2);
    QCOMPARE(list(page, "imgSize")->currentIndex(), 3);
    // Without edits nobody is asked.
    s.platform.folderAnswers.push_back(card.path().toStdString());
    QTest::mouseClick(button(page, "browse"), Qt::LeftButton);
    // The count is still 2 from the two earlier browses; the third, with nothing unwritten, asked
    // nothing.
    QCOMPARE(s.platform.questions.size(), std::size_t(2));
    QVERIFY(s.platform.messages.empty());
}

void CamSetupTest::successNamesTheFileAndOpensTheFolder()
{
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // The user accepts opening the folder, so the folder that holds menu.dat is recorded as
    // opened.
    s.platform.openFolderAnswer = true;
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    // The lines are separated by CRLF: headline, full path of menu.dat, and the note, because the
    // sandbox folder is not on a card.
    QCOMPARE(s.platform.messages[0].text,
             "Generate Success!\r\n" + s.menuPath() + "\r\nThis folder is not on a removable card.");
    QCOMPARE(s.platform.openedFolders, std::vector<std::string>{s.dir.path().toStdString()});
}

void CamSetupTest::successSaysWhenTheFolderIsNotOnACard_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("onCard");
    QTest::addColumn<QString>("lastLine");  // of the success message
    QTest::newRow("on the card") << "en_US" << true << "menu.dat";
    QTest::newRow("on the computer's disk") << "en_US" << false << "This folder is not on a removable card.";
    QTest::newRow("on the card, Chinese") << "zh_CN" << true << "menu.dat";
    QTest::newRow("on the computer's disk, Chinese") << "zh_CN" << false
                                                     << QString::fromUtf8("此文件夹不在可移动存储卡上。");
}

// Written where the program was started (the home folder, "/") instead of onto the card: the
// success says so, in one line after the files written.
void CamSetupTest::successSaysWhenTheFolderIsNotOnACard()
{
    QFETCH(QString, locale);
    QFETCH(bool, onCard);
    QFETCH(QString, lastLine);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    const std::string folder = s.dir.path().toStdString();
    // The session's folder is the card's, or a folder on the computer's disk beside a card.
    QTemporaryDir other;
    // One volume labelled CAMCARD. In the card rows it is mounted at the session folder; otherwise
    // it is mounted at another temporary folder.
    s.platform.volumes = {{"CAMCARD", onCard ? folder : other.path().toStdString(), 31'914'983'424ULL, "FAT32", "/dev/sdb1"}};
    // Off the card, the session folder belongs to a different device mounted at "/", so it is not
    // the card.
    s.platform.folderVolumes[folder] = S_VOLUME_ID{onCard ? "/dev/sdb1" : "/dev/sda2", onCard ? folder : "/", "1"};
    s.platform.folderVolumes[other.path().toStdString()] = S_VOLUME_ID{"/dev/sdb1", other.path().toStdString(), "1"};
    // Starting the main window reads the volumes set up above.
    m_run->nav.start();
    if (!onCard) {
        // The card was chosen at the start; the user browses back to the folder on the disk.
        MainWindow* w = mainWindow(m_run->nav);
        s.platform.folderAnswers.push_back(folder);
        auto* cards = list(w, "cardList");
        // The last entry of the card list is chosen with the disk folder queued for the chooser;
        // the check below confirms the session ends up on that folder.
        STEP(chooseEntry(cards, cards->count() - 1));
    }
    QCOMPARE(m_run->nav.session().folder, folder);
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    const QStringList lines = qs(s.platform.messages[0].text).split("\r\n");
    // Two lines when the file is on the card (headline and path), three when the note follows.
    QCOMPARE(lines.size(), onCard ? 2 : 3);
    QCOMPARE(lines[1], qs(s.menuPath()));
    QVERIFY2(lines.last().endsWith(lastLine), qPrintable(lines.last()));
    // Only a card is offered to be ejected.
    QCOMPARE(s.platform.ejectOffers.size(), std::size_t(1));
    // One offer is recorded either way; its text is empty when the folder is not on a card.
    QCOMPARE(s.platform.ejectOffers[0].empty(), !onCard);
}

void CamSetupTest::cardIsEjectedFromTheSuccessMessage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("failure");  // the system's reason; empty: ejected
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("warning");
    QTest::newRow("ejected") << "en_US" << QString() << "Eject card" << "Safe to remove" << false;
    QTest::newRow("busy") << "en_US" << "Error unmounting /dev/sdb1: target is busy" << "Eject card"
                          << "The card could not be ejected: Error unmounting /dev/sdb1: target is busy" << true;
    QTest::newRow("ejected, Chinese") << "zh_CN" << QString() << QString::fromUtf8("弹出存储卡")
                                      << QString::fromUtf8("可以安全移除存储卡") << false;
    QTest::newRow("busy, Chinese") << "zh_CN" << "target is busy" << QString::fromUtf8("弹出存储卡")
                                   << QString::fromUtf8("无法弹出存储卡：target is busy") << true;
}

// After Generate onto a card, "Eject card" beside OK unmounts it: "Safe to remove", or the
// system's reason when it cannot.
void CamSetupTest::cardIsEjectedFromTheSuccessMessage()
{
    QFETCH(QString, locale);
    QFETCH(QString, failure);
    QFETCH(QString, offered);
    QFETCH(QString, said);
    QFETCH(bool, warning);
    Sandbox& s = m_run->sandbox;
    s.platform.locale = locale.toStdString();
    const std::string folder = s.dir.path().toStdString();
    // The session folder is the card's mount point, so Generate offers to eject it.
    s.platform.volumes = {{"CAMCARD", folder, 31'914'983'424ULL, "FAT32", "/dev/sdb1"}};
    s.platform.folderVolumes[folder] = S_VOLUME_ID{"/dev/sdb1", folder, "1A2B-3C4D"};
    // The user takes the eject offer; a queued failure text makes the unmount report that reason.
    s.platform.ejectAnswer = true;
    if (!failure.isEmpty())
        s.platform.ejectFailure = failure.toStdString();
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.ejectOffers, std::vector<std::string>{offered.toStdString()});
    // The device is asked to unmount in both cases; a failure shows only in the second message's
    // text and icon.
    QCOMPARE(s.platform.ejected, std::vector<std::string>{"/dev/sdb1"});
    QCOMPARE(s.platform.messages.size(), std::size_t(2));
    QCOMPARE(qs(s.platform.messages[1].text), said);
    QCOMPARE(s.platform.messages[1].icon, warning ? UiIcon::Warning : UiIcon::Information);
    // Ejecting does not touch the written menu.dat.
    QVERIFY(QFile::exists(qs(s.menuPath())));
}

void CamSetupTest::defaultAsksBeforeOverwriting()
{
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // No menu.dat yet: Default writes at once.
    QTest::mouseClick(button(page, "default"), Qt::LeftButton);
    QVERIFY(s.platform.questions.empty());
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    STEP(chooseEntry(list(page, "capMode"), 1));
    QTest::mouseClick(button(page, "generate"), Qt::LeftButton);
    const Bytes generated = fileRecord(s.menuPath(), 68);
    QCOMPARE(int(generated[0]), 1);

    // Nothing is queued in yesNoAnswers, so the question is answered No: the file and the capMode
    // edit both stay.
    QTest::mouseClick(button(page, "default"), Qt::LeftButton);  // No
    QCOMPARE(s.platform.questions.size(), std::size_t(1));
    QCOMPARE(s.platform.questions[0],
             std::string("Reset every camera setting to the factory defaults and overwrite menu.dat on the card?"));
    QCOMPARE(s.platform.messages.size(), std::size_t(2));
    QCOMPARE(fileRecord(s.menuPath(), 68), generated);
    QCOMPARE(list(page, "capMode")->currentIndex(), 1);

    s.platform.yesNoAnswers.push_back(true);
    QTest::mouseClick(button(page, "default"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.back().headline(), std::string("Default setting and generate success!"));
    // Yes resets capMode to its default, 0, and writes it.
    QCOMPARE(int(fileRecord(s.menuPath(), 68)[0]), 0);
}

void CamSetupTest::numberFieldsShowTheirRange()
{
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    // Tooltips use an en dash between the bounds, matching the ranges the fields enforce on
    // leaving.
    const std::pair<const char*, const char*> ranges[] = {
        {"clockYear", "2016–2099"}, {"clockMonth", "1–12"}, {"clockDay", "1–31"},  {"clockHour", "0–23"},
        {"clockMinute", "0–59"},    {"clockSecond", "0–59"}, {"lonDegree", "0–180"}, {"latDegree", "0–90"},
        {"lonMinute", "0–59"},      {"latSecond", "0–59"},
    };
    for (const auto& [field, range] : ranges)
        QCOMPARE(edit(page, field)->toolTip(), QString::fromUtf8(range));
}

void CamSetupTest::variantA()
{
    Sandbox& s = m_run->sandbox;
    // The session is set up by hand instead of through the main window: series 1, model 0.
    m_run->nav.session().model.series = 1;
    session::selectModel(m_run->nav.session().model, 0);  // QOR-200-4G: a 44-byte model of the first series
    OutputCard card(m_run->nav.session());
    // The variant comes from the selected model, and here it is A.
    CameraSetupPage page(m_run->nav.session(), session::setupVariant(m_run->nav.session().model), card);
    page.show();
    // Waits until the page is on screen so the visibility and enabled checks hold.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.variant(), SetupVariant::A);
    // Variant A has no coordinate group, TV list or extra1 list.
    QVERIFY(!page.findChild<QGroupBox*>("coordinates"));
    QVERIFY(!page.findChild<QComboBox*>("tvSystem"));
    QVERIFY(!page.findChild<QComboBox*>("extra1"));
    QVERIFY(!list(&page, "sidePir")->isEnabled());
    QVERIFY(list(&page, "dateFormat")->isEnabled());
    QVERIFY(list(&page, "beepSound")->isEnabled());
    QCOMPARE(list(&page, "imgSize")->currentText(), QString("10 MP"));
    QCOMPARE(list(&page, "language")->currentText(), QString("English"));

    STEP(chooseEntry(list(&page, "capMode"), 1));
    QTest::mouseClick(button(&page, "generate"), Qt::LeftButton);
    // A variant A model writes a 44-byte record.
    const Bytes r = fileRecord(s.menuPath(), 44);
    QCOMPARE(r.size(), std::size_t(44));
    QCOMPARE(int(r[0]), 1);
    QCOMPARE(word(r, 42), 0x8080);
    QCOMPARE(int(r[40]), 0x8F);
}

void CamSetupTest::accessibleNamesAndKeyboard()
{
    CameraSetupPage* page = openPage(kM1);
    QVERIFY(page);
    QStringList names;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Only lists and line edits are checked, since these are the controls that need a spoken
        // name.
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QLineEdit*>(w))
            continue;
        if (w->parent() && qobject_cast<QComboBox*>(w->parent()))
            continue;  // a combo box's own parts
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        names << w->accessibleName();
    }
    for (const char* expected : {"Mode", "Photo Size", "Video Size", "Interval", "Time Zone", "Exposure",
                                 "Set Clock", "Set Clock Year", "Timer1 Start Hour", "Serial Number 4",
                                 "Time Lapse Sec", "Longitude Degree", "Latitude Direction", "Save Path"})
        QVERIFY2(names.contains(QString::fromLatin1(expected)), expected);
    // removeDuplicates returns how many were removed, so 0 means every name is different.
    QCOMPARE(names.removeDuplicates(), 0);  // each control can be told apart

    // The labels lead to their lists (Alt+letter and screen readers use the buddy).
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == "Mode")
            QCOMPARE(l->buddy(), static_cast<QWidget*>(list(page, "capMode")));

    // Tab walks the settings column top to bottom.
    list(page, "capMode")->setFocus();
    // Tab from capMode must reach these controls in this order.
    const QStringList order{"imgSize", "videoSize", "picNum", "timeStamp", "senseLevel"};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // The keyboard alone chooses an entry: the Down key is a user's choice.
    QComboBox* sense = list(page, "senseLevel");
    const int before = sense->currentIndex();
    QTest::keyClick(sense, Qt::Key_Down);
    QCOMPARE(sense->currentIndex(), before + 1);
    QTest::keyClick(sense, Qt::Key_Escape);  // closes the page like the close box
    QVERIFY(qobject_cast<MainWindow*>(m_run->nav.currentPage()));
    // The choice made with Down is kept in the session after Escape closes the page, without
    // pressing Generate.
    QCOMPARE(int(m_run->nav.session().camera.data68.bySenseLevel), before + 1);
}

QTEST_MAIN(CamSetupTest)
#include "camera_setup_page_test.moc"
