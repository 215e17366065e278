// Pictures of every page in both languages (main window; camera setup for each model group and
// for setup variant A), written as PNG files for people to look at, plus the checks a picture
// cannot be trusted with: every text fits its control and no control sticks out of its parent.

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QScreen>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "app/main_window.h"
#include "app/navigator.h"
#include "camsetup/camera_setup_page.h"
#include "catalogue/cam_model.h"
#include "catalogue/ui_string_set.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "setfile/send_set.h"

using namespace guitest;

namespace {

// Builds each row's page in a sandboxed Navigator, choosing English or Chinese by the data tag's
// "-zh" ending: the main window, camera setup for a chosen model, or the wireless parameter and
// send settings pages reached by clicks and with fields filled. saveShot runs layoutProblems
// repeatedly until it finds nothing or two seconds pass, fails the row with the full list, and
// otherwise saves a PNG named after the data tag. layoutProblems holds the checks: children inside
// their parents, text wide enough, a label and its buddy shown or hidden together, distinct Alt
// mnemonics with none passed over while a letter is free, and a page that fits the screen with its
// buttons row in view.
QString shotPath(const QString& name)
{
    // The folder is fixed at build time and created on each call if it is missing.
    const QString dir = QStringLiteral(TRAILCFG_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    // The runs on small screens and at 2x name their pictures apart.
    return dir + QLatin1Char('/') + name + qEnvironmentVariable("TRAILCFG_SHOT_SUFFIX") + QStringLiteral(".png");
}

// Texts that do not fit and widgets that leave their parent's area.
QStringList layoutProblems(QWidget* page, std::uint8_t language)
{
    QStringList problems;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Hidden widgets and separate windows are not part of the picture, so they are not
        // checked.
        if (!w->isVisible() || w->isWindow())
            continue;
        QWidget* parent = w->parentWidget();
        // A page's controls may be larger than the scroll area that shows them.
        const bool scrolled = w->objectName() == QLatin1String("pageControls");
        // rect() starts at the origin and geometry() is in the parent's coordinates, so both
        // compare in the same space: a child at x 350 and 80 wide in a 400-wide parent ends at 430
        // and sticks out.
        if (parent && !scrolled && !parent->rect().contains(w->geometry()))
            problems << QStringLiteral("%1 sticks out of %2").arg(w->objectName(), parent->objectName());
        // Each widget takes only the first branch its type matches, and labels or buttons without
        // text are skipped.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            if (label->width() < label->minimumSizeHint().width())
                problems << QStringLiteral("label \"%1\" is cut").arg(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            if (button->width() < button->minimumSizeHint().width())
                problems << QStringLiteral("button \"%1\" is cut").arg(button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // A group box title needs its text width plus 16 pixels: a 120-pixel title needs the
            // box at least 136 wide.
            const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
            if (group->width() < needed)
                problems << QStringLiteral("group \"%1\" is cut").arg(group->title());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->width() < combo->minimumSizeHint().width())
                problems << QStringLiteral("list %1 is too narrow").arg(combo->objectName());
        }
    }
    // No label without its control, nor a control without its label.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && label->isVisible() != buddy->isVisible())
            problems << QStringLiteral("label \"%1\" is %2 but its control is not")
                            .arg(label->text(), label->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));

    // Every labelled control and every button has its own Alt + letter on the page. In English
    // the letter is one of its own text ("APN(&B)" reads as if the B were part of the label); a
    // control goes without only when no letter it could take is free.
    const bool english = language == UI_LANGUAGE_ENGLISH;
    // Maps each lower-case mnemonic letter to the last text seen with it, so a clash reports the
    // earlier text against the new one.
    QMap<QChar, QString> mnemonics;
    QStringList without;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        QString text;
        // A label counts only when it has a buddy; every text-bearing button counts, check and
        // radio buttons included.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        if (text.isEmpty())
            continue;
        const int at = text.indexOf(QLatin1Char('&'));
        // No ampersand, or one at the end with no letter after it, means the text has no mnemonic.
        if (at < 0 || at + 1 >= text.size()) {
            without << text;
            continue;
        }
        // Matches a bracketed "(&X)" at the very end of the text, the form that appends a letter
        // instead of marking one already there.
        static const QRegularExpression added(QStringLiteral("\\(&.\\)$"));
        if (english && text.contains(added))
            problems << QStringLiteral("\"%1\" adds its mnemonic to the English text").arg(text);
        // Lower-casing makes Alt+A and Alt+a the same key.
        const QChar key = text[at + 1].toLower();
        if (mnemonics.contains(key))
            problems << QStringLiteral("\"%1\" and \"%2\" share Alt+%3").arg(mnemonics[key], text, key);
        mnemonics[key] = text;
    }
    for (const QString& text : without) {
        // In English only the text's own letters count; other languages may take any letter. The
        // first free one is reported: "OK" with o taken and k free reports Alt+k.
        const QString couldTake = english ? text.toLower() : QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        for (QChar c : couldTake)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z') && !mnemonics.contains(c)) {
                problems << QStringLiteral("\"%1\" has no mnemonic though Alt+%2 is free").arg(text, c);
                break;
            }
    }

    // The page fits its screen and its buttons row (outside the scroll area) is in view.
    if (const QScreen* screen = page->screen()) {
        // availableGeometry leaves out the parts of the screen taken by the desktop's panels.
        const QSize available = screen->availableGeometry().size();
        if (page->width() > available.width() || page->height() > available.height())
            problems << QStringLiteral("the page (%1 x %2) is larger than the screen (%3 x %4)")
                            .arg(page->width()).arg(page->height()).arg(available.width()).arg(available.height());
    }
    QWidget* scroll = page->findChild<QWidget*>(QStringLiteral("pageScroll"));
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        // Buttons inside the scroll area may be scrolled out of view, so only those outside it
        // must lie within the page.
        if (!button->isVisible() || (scroll && scroll->isAncestorOf(button)))
            continue;
        // The button's rectangle is moved into the page's coordinates before the containment test.
        const QRect at(button->mapTo(page, QPoint(0, 0)), button->size());
        if (!page->rect().contains(at))
            problems << QStringLiteral("button %1 is out of view").arg(button->objectName());
    }
    return problems;
}

void saveShot(QWidget* page, const QString& name, std::uint8_t language)
{
    // The page must be shown on screen before its layout or a grab mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // Layout requests are posted events and a busy machine may not have run them yet: give a
    // transient state time to settle; a real layout problem stays.
    QStringList problems = layoutProblems(page, language);
    // Rechecks every 20 ms until the list is empty or the two-second deadline passes.
    for (QDeadlineTimer deadline(2000); !problems.isEmpty() && !deadline.hasExpired();) {
        QTest::qWait(20);
        problems = layoutProblems(page, language);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(name + ": " + problems.join(QStringLiteral("; "))));
    const QString path = shotPath(name);
    // The file extension picks the PNG format.
    QVERIFY2(page->grab().save(path), qPrintable(path));
    qInfo("%s", qPrintable(path));
}

}  // namespace

// Each data row builds its own Sandbox and Navigator, so rows share no state.
class Screenshots : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void wirelessPages_data();
    void wirelessPages();
    void sendPages_data();
    void sendPages();
};

void Screenshots::initTestCase()
{
    // Without a Simplified Chinese font the zh rows would show no real text, so the whole run
    // stops here.
    QVERIFY2(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty(),
             "no Chinese font installed (scripts/setup.sh installs fonts-wqy-microhei)");
}

void Screenshots::pages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("model");  // position in series 2, or -1 for setup variant A
    for (const char* lang : {"en", "zh"}) {
        const QString l = QString::fromLatin1(lang);
        // The data tag doubles as the picture's file name.
        QTest::newRow(qPrintable("main-" + l)) << "main" << 2;
        QTest::newRow(qPrintable("camsetup-M1-" + l)) << "camsetup" << 0;
        QTest::newRow(qPrintable("camsetup-M2-" + l)) << "camsetup" << 1;
        QTest::newRow(qPrintable("camsetup-M5-" + l)) << "camsetup" << 5;
        QTest::newRow(qPrintable("camsetup-M6-" + l)) << "camsetup" << 7;
        QTest::newRow(qPrintable("camsetup-W-" + l)) << "camsetup" << 10;
        QTest::newRow(qPrintable("camsetup-A-" + l)) << "camsetup" << -1;
    }
}

void Screenshots::pages()
{
    QFETCH(QString, page);
    QFETCH(int, model);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    Sandbox s;
    s.platform.locale = name.endsWith("-zh") ? "zh_CN" : "en_US";
    // The clock is fixed so any date a page shows is the same in every run.
    s.platform.now = {2026, 12, 12, 8, 30, 0};
    Navigator nav;
    nav.start();
    auto* main = qobject_cast<MainWindow*>(nav.currentPage());
    QVERIFY(QTest::qWaitForWindowExposed(main));

    // A negative model skips the list and selects the model through the session below instead.
    if (model >= 0)
        STEP(chooseEntry(main->findChild<QComboBox*>("modelList"), model));
    if (page == "main") {
        CHECKED(saveShot(main, name, nav.session().language));
        return;
    }
    if (model < 0) {
        // Setting the series directly and then position 0 reaches variant A without the list.
        nav.session().model.series = 1;  // the first model of series 1 uses setup variant A
        session::selectModel(nav.session().model, 0);
    }
    QTest::mouseClick(main->findChild<QPushButton*>("camSetupButton"), Qt::LeftButton);
    auto* cam = qobject_cast<CameraSetupPage*>(nav.currentPage());
    QVERIFY(cam);
    // Confirms the picture shows the variant the row is named for.
    QCOMPARE(cam->variant(), model < 0 ? SetupVariant::A : SetupVariant::B);
    CHECKED(saveShot(cam, name, nav.session().language));
}

// The send settings page for each channel and model kind, reached through the wireless
// parameter page and Next Page.
namespace {
// One row per entry and language, and the entry's name goes into the data tag.
struct SendShot {
    const char* name;
    int model;    // position in series 2
    int channel;  // send options position
    bool remote;  // remote control on
};
constexpr SendShot kSendShots[] = {
    {"4G-email", 7, 1, true},      {"4G-ftp", 7, 2, false},       {"4G-cloud", 7, 3, true},
    {"4G-off", 7, 0, false},       {"QOR-400-4G-cloud", 4, 3, false}, {"QOR-500-4G-email", 5, 1, true},
    {"QOR-500-5G-ftp", 6, 2, false}, {"wifi-email", 2, 1, false},   {"wifi-cloud", 2, 2, false},
};

// Only enabled, visible fields are filled, so one list of typing serves every channel even though
// each shows different fields.
void typeInto(QWidget* page, const char* field, const char* text)
{
    auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(field));
    if (edit && edit->isEnabled() && edit->isVisible())
        retype(edit, QString::fromUtf8(text));
}
}  // namespace

void Screenshots::sendPages_data()
{
    QTest::addColumn<int>("shot");
    for (const char* lang : {"en", "zh"})
        for (int i = 0; i < static_cast<int>(std::size(kSendShots)); ++i)
            QTest::newRow(qPrintable(QStringLiteral("send-%1-%2").arg(kSendShots[i].name, lang))) << i;
}

void Screenshots::sendPages()
{
    QFETCH(int, shot);
    const SendShot& c = kSendShots[shot];
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    Sandbox s;
    s.platform.locale = name.endsWith("-zh") ? "zh_CN" : "en_US";
    Navigator nav;
    nav.start();
    auto* main = qobject_cast<MainWindow*>(nav.currentPage());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    STEP(chooseEntry(main->findChild<QComboBox*>("modelList"), c.model));
    QTest::mouseClick(main->findChild<QPushButton*>("wirelessButton"), Qt::LeftButton);
    QDialog* wireless = nav.currentPage();
    QVERIFY(QTest::qWaitForWindowExposed(wireless));
    STEP(chooseEntry(wireless->findChild<QComboBox*>("sendOptions"), c.channel));
    typeInto(wireless, "netAccount", "MyWiFi");
    typeInto(wireless, "netPassword", "secret");
    typeInto(wireless, "senderServer", "smtp.example.org");
    typeInto(wireless, "senderPort", "465");
    typeInto(wireless, "senderAddress", "cam@example.org");
    typeInto(wireless, "senderPassword", "secret");
    // The ftpServer field gets a host name only for channel position 2 on a model other than
    // position 2; otherwise it gets an address.
    typeInto(wireless, "ftpServer", c.channel == 2 && c.model != 2 ? "ftp.example.org" : "owner@example.org");
    typeInto(wireless, "ftpUser", "13800138000");
    QTest::mouseClick(wireless->findChild<QPushButton*>("nextPage"), Qt::LeftButton);
    auto* page = qobject_cast<SendSettingsPage*>(nav.currentPage());
    QVERIFY2(page, "Next Page did not open the send settings page");

    typeInto(page, "email1", "ann@example.org");
    typeInto(page, "lonDegree", "113");
    typeInto(page, "lonMinute", "15");
    typeInto(page, "latDegree", "23");
    typeInto(page, "latMinute", "7");
    if (c.remote) {
        // Remote control is switched on by picking position 3 of the interval list before its
        // phone and email fields are filled.
        STEP(chooseEntry(page->findChild<QComboBox*>("remoteInterval"), 3));
        typeInto(page, "remotePhone", "+8613800138000");
        typeInto(page, "remoteEmail", "boss@example.org");
    }
    CHECKED(saveShot(page, name, nav.session().language));
}

// The wireless parameter page for each channel and model kind, opened from the main window.
namespace {
struct WirelessShot {
    const char* name;
    int model;    // position in series 2
    int channel;  // send options position
    bool manual;  // manual input instead of an operator preset
    bool remote;  // remote control on (in the loaded CFG.BIN)
};
constexpr WirelessShot kWirelessShots[] = {
    {"4G-off", 7, 0, false, false},
    {"4G-email", 7, 1, false, false},
    {"4G-email-manual-remote", 7, 1, true, true},
    {"4G-ftp", 7, 2, false, false},
    {"4G-cloud", 7, 3, false, true},
    {"wifi-email", 2, 1, true, false},
    {"wifi-cloud", 2, 2, true, false},
};
}  // namespace

void Screenshots::wirelessPages_data()
{
    QTest::addColumn<int>("shot");
    for (const char* lang : {"en", "zh"})
        for (int i = 0; i < static_cast<int>(std::size(kWirelessShots)); ++i)
            QTest::newRow(qPrintable(QStringLiteral("wireless-%1-%2").arg(kWirelessShots[i].name, lang))) << i;
}

void Screenshots::wirelessPages()
{
    QFETCH(int, shot);
    const WirelessShot& c = kWirelessShots[shot];
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    Sandbox s;
    s.platform.locale = name.endsWith("-zh") ? "zh_CN" : "en_US";
    Navigator nav;
    // For remote rows a CFG.BIN with remote interval 3 is written to the sandbox folder before
    // start, so the page opens with remote control already on; the model is selected first so the
    // defaults match it.
    if (c.remote) {
        session::selectModel(nav.session().model, c.model);
        S_SEND_SET card{};
        setfile::setSendDefaults(card, session::selectedModelId(nav.session().model));
        card.byRemoteInterval = 3;
        QVERIFY(setfile::storeSendFile(card, setfile::sendPathIn(s.dir.path().toStdString())).ok);
    }
    nav.start();
    auto* main = qobject_cast<MainWindow*>(nav.currentPage());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    STEP(chooseEntry(main->findChild<QComboBox*>("modelList"), c.model));
    QTest::mouseClick(main->findChild<QPushButton*>("wirelessButton"), Qt::LeftButton);
    QDialog* page = nav.currentPage();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    auto* sendOptions = page->findChild<QComboBox*>("sendOptions");
    // The loaded record may already have set the channel, so the list is changed only when it
    // differs.
    if (sendOptions->currentIndex() != c.channel)
        STEP(chooseEntry(sendOptions, c.channel));
    auto* mode = page->findChild<QComboBox*>("operatorMode");
    // Some models disable the operator mode list; position 1 is manual input.
    if (c.manual && mode->isEnabled())
        STEP(chooseEntry(mode, 1));
    for (const auto& [field, text] : {std::pair{"netApn", "internet"}, {"netAccount", "MyWiFi"},
                                      {"netPassword", "secret"}, {"senderServer", "smtp.example.org"},
                                      {"senderPort", "465"}, {"senderAddress", "cam@example.org"},
                                      {"senderPassword", "secret"}, {"mmsUrl", "http://mms.example.org"},
                                      {"mmsApn", "mms"}, {"mmsGateway", "10.0.0.172"}, {"mmsPort", "80"},
                                      {"ftpServer", c.channel == 3 || c.model == 2 ? "owner@example.org"
                                                                                   : "ftp.example.org"},
                                      {"ftpPort", c.channel == 3 || c.model == 2 ? "secret" : "21"},
                                      {"ftpUser", "13800138000"}, {"ftpPassword", "secret"}}) {
        // Same rule as typeInto: only fields that are enabled and visible get text.
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(field));
        if (edit && edit->isEnabled() && edit->isVisible())
            retype(edit, QString::fromUtf8(text));
    }
    CHECKED(saveShot(page, name, nav.session().language));
}

QTEST_MAIN(Screenshots)
#include "trailcfg_screenshots.moc"
