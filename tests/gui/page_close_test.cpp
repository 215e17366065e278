// Closing a page with edits not yet on the card, the main window's title and where the pages
// open, driven as a user would.

#include <cstdlib>
#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "app/navigator.h"
#include "camsetup/camera_setup_page.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "wireless/wireless_page.h"

using namespace guitest;

// GUI tests that drive the setup pages through a fresh PageRun for each test, whose
// RecordingPlatform records every close question, its button labels and message, and hands out
// queued close answers in place of a user. Most tests open a page through the navigator,
// optionally change one setting, close it by Escape, close box or Close button, then check how
// many questions were asked, which page the navigator shows, whether the card file was written and
// what message came back. The remaining tests cover translated labels, Escape inside an open
// drop-down, a Write whose checks fail, recipients carried between pages, the window title and
// where each page is placed.
Q_DECLARE_METATYPE(CloseAnswer)

namespace {

// Models looked up by name. Camera tests use QOR-M1, e-mail and send-page tests use QOR-600-4G,
// and tests that switch the channel Off use QOR-700-WIFI; titleFollowsTheModelAtOnce also uses
// these values as positions in "modelList".
const int kQorM1 = model("QOR-M1");
const int kQor6004G = model("QOR-600-4G");
const int kQor700Wifi = model("QOR-700-WIFI");
// Positions in the "sendOptions" list: change() selects and holdsChange() checks kOff, while
// chooseEmail() selects kEmail.
constexpr int kOff = 0;
constexpr int kEmail = 1;

enum class Page { Camera, Wireless, Send };
enum class How { Escape, CloseBox, CloseButton };

// Returns usable()'s failing Step unchanged, so STEP in the caller reports the field by name; only
// a usable field is typed into.
Step userTypes(QWidget* page, const char* field, const QString& text)
{
    QLineEdit* e = edit(page, field);
    if (Step s = usable(e, field); !s)
        return s;
    retype(e, text);
    return Step::done();
}

// The e-mail channel with an operator preset and the sender's account, so that Next Page and
// Generate pass once a recipient is typed.
Step chooseEmail(WirelessPage* w)
{
    // Each choice is made in the listed order, and the first one that fails ends the run with its
    // Step, so later lists and fields are left untouched.
    for (auto [name, position] : {std::pair{"sendOptions", kEmail}, std::pair{"operatorMode", 0},
                                  std::pair{"country", 1}, std::pair{"operator", 0}})
        if (Step s = chooseEntry(list(w, name), position); !s)
            return s;
    // The port is typed as text like the other fields; any field that fails stops the rest, as
    // above.
    for (const auto& [field, text] : {std::pair{"senderServer", "smtp.example.org"}, std::pair{"senderPort", "465"},
                                      std::pair{"senderAddress", "cam@example.org"}, std::pair{"senderPassword", "secret"}})
        if (Step s = userTypes(w, field, QString::fromLatin1(text)); !s)
            return s;
    return Step::done();
}

// Closes page the way how names; returns once the close has run.
void closePage(QDialog* page, How how)
{
    // The Close button is found by its object name "close", and Escape is sent as a key click to
    // the page itself.
    switch (how) {
    case How::Escape: QTest::keyClick(page, Qt::Key_Escape); break;
    case How::CloseBox: page->close(); break;  // the window's close box and Alt+F4
    case How::CloseButton: QTest::mouseClick(child<QPushButton>(page, "close"), Qt::LeftButton); break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(How)

class PageCloseTest : public QObject {
    Q_OBJECT

private slots:
    // A new PageRun for every test function and every data row, so the sandbox folder, the
    // platform's records and the navigator never carry over between rows; cleanup() drops it.
    void init() { m_run = std::make_unique<PageRun>(); }
    void cleanup() { m_run.reset(); }

    void closingAsksAboutEditsNotOnTheCard_data();
    void closingAsksAboutEditsNotOnTheCard();
    void questionAndCloseButtonInBothLanguages_data();
    void questionAndCloseButtonInBothLanguages();
    void escapeInAnOpenListClosesOnlyTheList_data();
    void escapeInAnOpenListClosesOnlyTheList();
    void writeThatFailsKeepsThePageOpen();
    void recipientsCarriedBackAreNotDropped();
    void titleFollowsTheModelAtOnce();
    void pagesOpenWhereThePageBeforeStood();

private:
    // Opens page with the card holding what it shows (camera setup, send settings: after a
    // Generate; the wireless page: as the user opened it); nullptr on failure.
    QDialog* openUnchanged(Page page);
    // Changes one setting on page as the user does it.
    Step change(QDialog* page, Page which);
    // Whether page still shows what change() set.
    static bool holdsChange(QDialog* page, Page which);
    // Camera setup writes menu.dat and the other pages write CFG.BIN, both in the sandbox folder;
    // tests look for this file to see whether a close wrote to the card.
    QString cardFile(Page page) const
    {
        return QString::fromStdString(inFolder(m_run->sandbox.dir.path(), page == Page::Camera ? "menu.dat" : "CFG.BIN"));
    }

    std::unique_ptr<PageRun> m_run;
};

// Camera and Wireless simply open from the main window. Send walks the whole path to reach a
// written card: the wireless page, e-mail chosen, Next Page, one recipient typed, then Generate.
QDialog* PageCloseTest::openUnchanged(Page page)
{
    RecordingPlatform& platform = m_run->sandbox.platform;
    switch (page) {
    case Page::Camera: return m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
    case Page::Wireless: return m_run->open<WirelessPage>(kQor700Wifi, "wirelessButton");
    // Generate must leave CFG.BIN behind; if it does not, the page cannot be called unchanged and
    // nullptr is returned.
    case Page::Send: {
        WirelessPage* w = m_run->open<WirelessPage>(kQor6004G, "wirelessButton");
        if (!w || !chooseEmail(w))
            return nullptr;
        QTest::mouseClick(child<QPushButton>(w, "nextPage"), Qt::LeftButton);
        auto* p = qobject_cast<SendSettingsPage*>(m_run->nav.currentPage());
        if (!p || !QTest::qWaitForWindowExposed(p) || !userTypes(p, "email1", QStringLiteral("ann@example.org")))
            return nullptr;
        QTest::mouseClick(child<QPushButton>(p, "generate"), Qt::LeftButton);
        if (!QFile::exists(cardFile(page)))
            return nullptr;
        QFile::remove(cardFile(page));  // what the close writes, if anything, is seen anew
        // Messages are cleared as well, so a later "Generate Success!" check can only see what the
        // close produced.
        platform.messages.clear();
        return p;
    }
    }
    // Reached only for a Page value outside the three cases.
    return nullptr;
}

Step PageCloseTest::change(QDialog* page, Page which)
{
    switch (which) {
    // Index 1 of "capMode"; holdsChange() checks the same index.
    case Page::Camera: return chooseEntry(list(page, "capMode"), 1);  // Video
    case Page::Wireless: {
        QComboBox* options = list(page, "sendOptions");
        // Choosing Off when Off is already chosen would leave the page unchanged, and the changed
        // rows would then test nothing, so this fails instead.
        if (options->currentIndex() == kOff)
            return Step::failed(QStringLiteral("the channel is Off already"));
        return chooseEntry(options, kOff);
    }
    // A second recipient, in "email2", because "email1" already holds the one openUnchanged()
    // typed before Generate.
    case Page::Send: return userTypes(page, "email2", QStringLiteral("bob@example.net"));
    }
    return Step::failed(QStringLiteral("no such page"));
}

// Mirrors change(): each case reads back exactly the value change() set on that page.
bool PageCloseTest::holdsChange(QDialog* page, Page which)
{
    switch (which) {
    case Page::Camera: return list(page, "capMode")->currentIndex() == 1;
    case Page::Wireless: return list(page, "sendOptions")->currentIndex() == kOff;
    case Page::Send: return edit(page, "email2")->text() == QStringLiteral("bob@example.net");
    }
    return false;
}

// 3 pages × 3 ways × (1 unchanged + 3 answers) makes 36 rows, for example "wireless changed,
// Escape, discard". Unchanged rows carry Cancel, which the test expects never to be used, because
// no question is asked.
void PageCloseTest::closingAsksAboutEditsNotOnTheCard_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<How>("how");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<CloseAnswer>("answer");
    const std::array<std::pair<const char*, Page>, 3> pages{
        {{"camera", Page::Camera}, {"wireless", Page::Wireless}, {"send", Page::Send}}};
    const std::array<std::pair<const char*, CloseAnswer>, 3> answers{
        {{"write", CloseAnswer::Write}, {"discard", CloseAnswer::Discard}, {"cancel", CloseAnswer::Cancel}}};
    for (const auto& [pageName, page] : pages) {
        const std::array<std::pair<const char*, How>, 3> ways{
            {{"close box", How::CloseBox}, {"Close", How::CloseButton}, {"Escape", How::Escape}}};
        for (const auto& [howName, how] : ways) {
            QTest::addRow("%s unchanged, %s", pageName, howName) << page << how << false << CloseAnswer::Cancel;
            for (const auto& [answerName, answer] : answers)
                QTest::addRow("%s changed, %s, %s", pageName, howName, answerName) << page << how << true << answer;
        }
    }
}

void PageCloseTest::closingAsksAboutEditsNotOnTheCard()
{
    QFETCH(Page, page);
    QFETCH(How, how);
    QFETCH(bool, changed);
    QFETCH(CloseAnswer, answer);
    RecordingPlatform& platform = m_run->sandbox.platform;
    // A QPointer reads null if the page is deleted on close, which is why the later checks test p
    // before using it.
    QPointer<QDialog> p = openUnchanged(page);
    QVERIFY(p);
    if (changed)
        STEP(change(p, page));
    // One answer, queued for the single question the close may raise.
    platform.closeAnswers = {answer};

    closePage(p, how);

    QCOMPARE(platform.closeQuestions.size(), std::size_t(changed ? 1 : 0));
    // The page stays only when it was changed and the answer was Cancel; every other row must end
    // on the main window.
    const bool stays = changed && answer == CloseAnswer::Cancel;
    QCOMPARE(m_run->nav.currentPage() == p.data(), stays);
    QCOMPARE(p && p->isVisible(), stays);
    if (stays)
        QVERIFY(holdsChange(p, page));  // Cancel keeps the edits
    else
        QVERIFY(qobject_cast<MainWindow*>(m_run->nav.currentPage()));
    // The card file exists afterwards only when a changed page got the answer Write.
    const bool written = changed && answer == CloseAnswer::Write;
    QCOMPARE(QFile::exists(cardFile(page)), written);
    if (written) {
        QVERIFY(!platform.messages.empty());
        QCOMPARE(qs(platform.messages.back().headline()), QString("Generate Success!"));
    }
    // Opened again, the camera setup page shows what it held (written or not) and, showing what
    // it opened with, closes without a question.
    if (page == Page::Camera && !stays) {
        // The count is remembered so that the reopened page's close is shown to add no question.
        const std::size_t asked = platform.closeQuestions.size();
        auto* again = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
        QVERIFY(again);
        // In the "changed, discard" rows the page still shows index 1 after reopening, as the
        // comment above says.
        QCOMPARE(list(again, "capMode")->currentIndex(), changed ? 1 : 0);
        // Cancel is queued so that, if a question were asked anyway, the page would stay open and
        // the check at the end would fail as well.
        platform.closeAnswers = {CloseAnswer::Cancel};
        again->close();
        QCOMPARE(platform.closeQuestions.size(), asked);
        QVERIFY(qobject_cast<MainWindow*>(m_run->nav.currentPage()));
    }
}

void PageCloseTest::questionAndCloseButtonInBothLanguages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("close");
    QTest::newRow("English") << "en_GB" << "Write these settings to the card?"
                             << QStringList{"Write", "Discard", "Cancel"} << "Close";
    QTest::newRow("Chinese") << "zh_CN" << QString::fromUtf8("是否将这些设置写入存储卡？")
                             << QStringList{QString::fromUtf8("写入"), QString::fromUtf8("放弃"), QString::fromUtf8("取消")}
                             << QString::fromUtf8("关闭");
}

void PageCloseTest::questionAndCloseButtonInBothLanguages()
{
    QFETCH(QString, locale);
    QFETCH(QString, question);
    QFETCH(QStringList, buttons);
    QFETCH(QString, close);
    RecordingPlatform& platform = m_run->sandbox.platform;
    // The locale is set before the page opens, so the page and the question are both built in that
    // language.
    platform.locale = locale.toStdString();
    auto* camera = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
    QVERIFY(camera);
    STEP(change(camera, Page::Camera));
    // The two answers are used in order: Cancel for the shortcut close, which keeps the page open,
    // then Discard for the close() below.
    platform.closeAnswers = {CloseAnswer::Cancel, CloseAnswer::Discard};
    // Alt + a letter of "Close" closes the page as its close box does.
    STEP(pressShortcut(camera, "close"));
    QCOMPARE(platform.closeQuestions.size(), std::size_t(1));
    QCOMPARE(qs(platform.closeQuestions.back()), question);
    QStringList labels;
    for (const std::string& b : platform.closeButtons)
        labels << qs(b);
    // The labels are compared in order, so the buttons must read Write, Discard, Cancel in the
    // row's language.
    QCOMPARE(labels, buttons);

    QVERIFY(camera->isVisible());
    camera->close();  // Discard
    QVERIFY(qobject_cast<MainWindow*>(m_run->nav.currentPage()));

    // Every page has a visible Close button, named by its label.
    const auto checkClose = [&close](QDialog* page) {
        auto* button = child<QPushButton>(page, "close");
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QCOMPARE(shown(button), close);
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(button);
        QVERIFY(named);
        // A trailing single character in brackets is removed from the accessible name, so
        // "Close(C)" compares as "Close".
        QCOMPARE(named->text(QAccessible::Name).remove(QRegularExpression("\\(.\\)$")), close);
    };
    // Each page is opened fresh: camera setup, then wireless, then send settings reached by Next
    // Page.
    camera = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
    QVERIFY(camera);
    CHECKED(checkClose(camera));
    camera->close();
    auto* w = m_run->open<WirelessPage>(kQor700Wifi, "wirelessButton");
    QVERIFY(w);
    CHECKED(checkClose(w));
    // With the channel Off, Next Page needs no e-mail fields filled in.
    STEP(chooseEntry(list(w, "sendOptions"), kOff));
    QTest::mouseClick(child<QPushButton>(w, "nextPage"), Qt::LeftButton);
    auto* send = qobject_cast<SendSettingsPage*>(m_run->nav.currentPage());
    QVERIFY(send);
    CHECKED(checkClose(send));
    STEP(usable(child<QPushButton>(send, "previousPage"), "previousPage"));
}

void PageCloseTest::escapeInAnOpenListClosesOnlyTheList_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("listName");
    QTest::newRow("camera, capture mode") << Page::Camera << "capMode";
    QTest::newRow("wireless, channel") << Page::Wireless << "sendOptions";
    QTest::newRow("send, remote interval") << Page::Send << "remoteInterval";
}

// Escape in a drop-down list that is open closes the list and nothing else; the next Escape
// closes the page, asking first.
void PageCloseTest::escapeInAnOpenListClosesOnlyTheList()
{
    QFETCH(Page, page);
    QFETCH(QString, listName);
    RecordingPlatform& platform = m_run->sandbox.platform;
    QPointer<QDialog> p = openUnchanged(page);
    QVERIFY(p);
    STEP(change(p, page));
    // The page must be the active window before the popup can take key events.
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    QComboBox* box = list(p, qPrintable(listName));
    box->setFocus();
    // Down moves the highlight inside the popup; the Escape that follows must close the popup
    // without applying that entry, so the index stays as it was.
    const int chosen = box->currentIndex();
    box->showPopup();
    QWidget* popup = box->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(platform.closeQuestions.empty());
    QVERIFY(p && p->isVisible());
    QCOMPARE(box->currentIndex(), chosen);
    QVERIFY(holdsChange(p, page));

    platform.closeAnswers = {CloseAnswer::Cancel};
    // With the popup closed, this Escape goes to the box and reaches the page, which asks once;
    // the queued Cancel keeps the page open.
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(platform.closeQuestions.size(), std::size_t(1));
    QVERIFY(p && p->isVisible());
}

// Write runs Generate: a check that fails says why and the page stays, its edits with it.
void PageCloseTest::writeThatFailsKeepsThePageOpen()
{
    RecordingPlatform& platform = m_run->sandbox.platform;
    auto* w = m_run->open<WirelessPage>(kQor6004G, "wirelessButton");
    QVERIFY(w);
    STEP(chooseEmail(w));  // no recipient yet: Generate stops at "no e-mail address"
    platform.closeAnswers = {CloseAnswer::Write};
    w->close();
    QCOMPARE(platform.closeQuestions.size(), std::size_t(1));
    // The navigator still shows the wireless page, since the failed Write closed nothing.
    QCOMPARE(m_run->nav.currentPage(), static_cast<QDialog*>(w));
    QVERIFY(w->isVisible());
    QVERIFY(!platform.messages.empty());
    QCOMPARE(platform.messages.back().icon, UiIcon::Warning);
    // The failed Write left no CFG.BIN in the sandbox folder.
    QVERIFY(!QFile::exists(cardFile(Page::Wireless)));
    QCOMPARE(edit(w, "senderServer")->text(), QString("smtp.example.org"));
}

// Next and Previous Page carry the edits without a question; the wireless page closed after
// Previous Page still asks, and Write puts the recipient typed on the send page on the card.
void PageCloseTest::recipientsCarriedBackAreNotDropped()
{
    RecordingPlatform& platform = m_run->sandbox.platform;
    auto* w = m_run->open<WirelessPage>(kQor6004G, "wirelessButton");
    QVERIFY(w);
    STEP(chooseEmail(w));
    QTest::mouseClick(child<QPushButton>(w, "nextPage"), Qt::LeftButton);
    auto* p = qobject_cast<SendSettingsPage*>(m_run->nav.currentPage());
    QVERIFY(p);
    STEP(userTypes(p, "email1", QStringLiteral("ann@example.org")));
    // Previous Page goes back to the wireless page with the edits from both pages, and asks
    // nothing.
    QTest::mouseClick(child<QPushButton>(p, "previousPage"), Qt::LeftButton);
    auto* back = qobject_cast<WirelessPage*>(m_run->nav.currentPage());
    QVERIFY(back);
    QVERIFY(platform.closeQuestions.empty());

    platform.closeAnswers = {CloseAnswer::Write};
    back->close();  // Alt+F4
    QCOMPARE(platform.closeQuestions.size(), std::size_t(1));
    QVERIFY(qobject_cast<MainWindow*>(m_run->nav.currentPage()));
    // The record is zero-initialised and then filled from the CFG.BIN that the Write produced.
    S_SEND_SET r{};
    QVERIFY(setfile::loadRecord(inFolder(m_run->sandbox.dir.path(), "CFG.BIN"), &r, sizeof r).ok);
    // The recipient typed in "email1" on the send page is expected in slot 2 of szRecp.
    QCOMPARE(setfile::recordText(r.szRecp[2]), std::string("ann@example.org"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szServer), std::string("smtp.example.org"));
}

void PageCloseTest::titleFollowsTheModelAtOnce()
{
    // After start(), the main window shows QOR-M1 first, which gives the title checked below.
    m_run->nav.start();
    MainWindow* w = mainWindow(m_run->nav);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Setup — QOR-M1"));
    // The title must change as soon as the entry is chosen, with no other step in between.
    STEP(chooseEntry(list(w, "modelList"), kQor700Wifi));
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Setup — QOR-700-WIFI"));
}

void PageCloseTest::pagesOpenWhereThePageBeforeStood()
{
    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* main = mainWindow(nav);
    QVERIFY(main);
    // Near the screen's corner a large page is pushed inside the screen; left where it opened,
    // it gives the main window back its own place.
    main->move(20, 20);
    // The window system can apply a move later, so the position is polled until it arrives.
    QTRY_COMPARE(main->pos(), QPoint(20, 20));
    const QPoint cornerCentre = QRect(main->pos(), main->size()).center();
    auto* pushed = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
    QVERIFY(pushed);
    // At (20, 20) a page centred on the main window would stick out past the screen edge, so its
    // centre has to differ from the main window's.
    QVERIFY(QRect(pushed->pos(), pushed->size()).center() != cornerCentre);
    pushed->close();
    main = mainWindow(nav);
    QVERIFY(main);
    // The pushed page was not moved by the user, so the main window comes back at exactly (20,
    // 20).
    QTRY_COMPARE(main->pos(), QPoint(20, 20));

    main->move(700, 350);
    QTRY_COMPARE(main->pos(), QPoint(700, 350));
    const QRect mainPlace(main->pos(), main->size());

    // A page of another size is centred on the main window; the main window comes back where it was.
    auto* camera = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
    QVERIFY(camera);
    // The sizes must differ, otherwise centring on the main window could not be told apart from
    // taking its position.
    QVERIFY(camera->size() != main->size());
    // Centred to the pixel: sizes of unlike parity leave half a pixel to round.
    const auto centredOn = [](QWidget* page, QPoint centre) {
        const QPoint off = QRect(page->pos(), page->size()).center() - centre;
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    };
    QTRY_VERIFY(centredOn(camera, mainPlace.center()));
    // Moving the page by hand makes its new centre the place the main window must return to.
    camera->move(200, 60);
    QTRY_COMPARE(camera->pos(), QPoint(200, 60));
    const QPoint cameraCentre = QRect(camera->pos(), camera->size()).center();
    camera->close();
    main = mainWindow(nav);
    QVERIFY(main);
    // On close the main window is centred on where the camera page last stood, not on its own
    // earlier place.
    QTRY_VERIFY(centredOn(main, cameraCentre));

    main->move(700, 350);
    QTRY_COMPARE(main->pos(), QPoint(700, 350));
    auto* w = m_run->open<WirelessPage>(kQor700Wifi, "wirelessButton");
    QVERIFY(w);
    w->move(500, 60);
    QTRY_COMPARE(w->pos(), QPoint(500, 60));
    const QPoint wirelessCentre = QRect(w->pos(), w->size()).center();
    STEP(chooseEntry(list(w, "sendOptions"), kOff));
    QTest::mouseClick(child<QPushButton>(w, "nextPage"), Qt::LeftButton);
    auto* p = qobject_cast<SendSettingsPage*>(nav.currentPage());
    QVERIFY(p);
    // The send page opens centred where the wireless page stood, and Previous Page brings the
    // wireless page back centred where the send page stood.
    QTRY_COMPARE(QRect(p->pos(), p->size()).center(), wirelessCentre);
    const QPoint sendCentre = QRect(p->pos(), p->size()).center();
    QTest::mouseClick(child<QPushButton>(p, "previousPage"), Qt::LeftButton);
    auto* back = qobject_cast<WirelessPage*>(nav.currentPage());
    QVERIFY(back);
    QTRY_COMPARE(QRect(back->pos(), back->size()).center(), sendCentre);
}

// The generated moc file is included below because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PageCloseTest)
#include "page_close_test.moc"
