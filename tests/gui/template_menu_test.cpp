// The main window's menu: settings saved as a template and loaded again, templates with errors
// and of another model, and the deployment record every Generate appends to, driven with the
// keyboard and the mouse as a user would.

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/remembered_choices.h"
#include "base/sha256.h"
#include "camsetup/camera_setup_page.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_run.h"
#include "setfile/record_text.h"
#include "setfile/send_record.h"
#include "setfile/set_file.h"
#include "wireless/wireless_page.h"

using namespace guitest;

namespace {

// Drives the main window's File menu by keyboard and by mouse, with a fresh PageRun built before
// each test (and each data row) so every case starts from a new navigator and recording platform.
// The platform's queued fileAnswers and yesNoAnswers stand in for the dialogs the menu opens, and
// its recorded messages, questions and file requests are what the tests check afterwards.
// Templates go to a temporary folder kept for the whole class, while Generate writes into the
// platform's working folder, which exportDocument, loadRecord and readDeployLog read back. kQorM1
// serves both as a position in the model list and as the low part of a model id.
const int kQorM1 = model("QOR-M1");
const int kQor6004G = model("QOR-600-4G");

// Lookups go by objectName, so these names must match the ones the window code gives its menu,
// labels and actions.
QMenu* fileMenu(MainWindow* main) { return main->findChild<QMenu*>(QStringLiteral("fileMenu")); }
QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name)); }
QAction* action(MainWindow* main, const char* name) { return main->findChild<QAction*>(QString::fromLatin1(name)); }

// A click on the menu's title, then on the item.
Step menuByMouse(MainWindow* main, const char* item)
{
    // The menu title is clicked at the centre of its own action's rectangle in the bar, which is
    // where a user would click.
    auto* bar = main->findChild<QMenuBar*>(QStringLiteral("menuBar"));
    QMenu* menu = fileMenu(main);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // Mouse clicks reach the popup through the event loop, so the test waits for it to show rather
    // than assuming it already has.
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }))
        return Step::failed(QStringLiteral("a click does not open the menu"));
    QAction* a = action(main, item);
    // Checked before the click so a disabled item fails with its own message instead of the wait
    // below timing out.
    if (!a->isEnabled())
        return Step::failed(QStringLiteral("the item is disabled"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    // The item counts as chosen only once the popup has closed again.
    if (!QTest::qWaitFor([&] { return !menu->isVisible(); }))
        return Step::failed(QStringLiteral("the menu stays open"));
    return Step::done();
}

// WriteOnly truncates any earlier file of the same name, and the text goes in as given with
// nothing added; the file is closed when f leaves scope, so the caller can read it right after.
void writeText(const QString& path, const char* text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A missing or unreadable file gives a default-constructed document, which then fails any
// comparison with a real one.
SetDocJson readDocument(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return SetDocJson::parse(f.readAll().toStdString(), nullptr, false);
}

// Returns an empty string when the file cannot be opened, otherwise the hex digest of its whole
// content.
std::string sha256Of(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return base::sha256Hex(f.readAll().toStdString());
}

}  // namespace

// m_files lives as long as the test object, so every test function shares one temporary folder and
// a later test overwrites files of the same name.
class TemplateMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_run = std::make_unique<PageRun>(); }
    void cleanup() { m_run.reset(); }

    void savedTemplateLoadsBackOntoThePages_data();
    void savedTemplateLoadsBackOntoThePages();
    void templateWithErrorsNamesTheFieldsAndChangesNothing_data();
    void templateWithErrorsNamesTheFieldsAndChangesNothing();
    void templateOfAnotherModelSwitchesTheModel();
    void passwordsStayOutOfATemplateUnlessTheUserSaysSo();
    void everyGenerateAppendsToTheDeploymentRecord();

private:
    // Must be called before any page is opened.
    void language(const char* locale) { m_run->sandbox.platform.locale = locale; }
    MainWindow* main() { return mainWindow(m_run->nav); }
    RecordingPlatform& platform() { return m_run->sandbox.platform; }
    QString file(const char* name) const { return m_files.filePath(QString::fromLatin1(name)); }
    // Camera setup page: Mode at position, Generate, back to the main window.
    void generateMode(int position)
    {
        // Opens the camera setup page for QOR-M1 through the main window's camSetupButton.
        auto* page = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
        QVERIFY(page);
        STEP(chooseEntry(list(page, "capMode"), position));
        QTest::mouseClick(child<QPushButton>(page, "generate"), Qt::LeftButton);
        // Closing the page hands control back to the navigator; main() then confirms the main
        // window is current again.
        page->close();
        QVERIFY(main());
    }

    std::unique_ptr<PageRun> m_run;
    QTemporaryDir m_files;  // templates and records, off the card
};

void TemplateMenuTest::savedTemplateLoadsBackOntoThePages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("loaded");
    // Only the start of each message is compared, because the rest carries the file's path.
    QTest::newRow("English") << "en_US" << "Template saved: " << "Template loaded on top of the model's default settings: ";
    QTest::newRow("Chinese") << "zh_CN" << QString::fromUtf8("模板已保存：") << QString::fromUtf8("模板已载入（以相机型号的默认设置为基础）：");
}

void TemplateMenuTest::savedTemplateLoadsBackOntoThePages()
{
    QFETCH(QString, locale);
    QFETCH(QString, saved);
    QFETCH(QString, loaded);
    language(locale.toLatin1().constData());
    // The working folder is where Generate writes the card files, so the export below reads what
    // Generate just wrote.
    const std::string folder = *platform().cwd;
    generateMode(2);
    // The model id puts the series in the high byte and the list position in the low one: series
    // CAM_OFFERED_SERIES with position kQorM1 names the same model the page was opened for. An
    // empty error means the export succeeded.
    const S_SET_DOC_EXPORT card = setdoc::exportDocument(folder, CAM_OFFERED_SERIES * 256 + kQorM1, false);
    QCOMPARE(card.error, std::string());

    // The menu reads out as its label says.
    QCOMPARE(fileMenu(main())->accessibleName(), locale == "en_US" ? QString("File") : QString::fromUtf8("文件"));
    // The queued answer is what the save dialog returns; Key_S reaches the save item through the
    // keyboard.
    platform().fileAnswers.push_back(file("survey.json").toStdString());
    STEP(menuByKeys(main(), Qt::Key_S));
    // fileRequests records which kind of file dialog the program asked for.
    QCOMPARE(platform().fileRequests.back().first, FileChoice::Save);
    QVERIFY(qs(platform().messages.back().text).startsWith(saved));
    // What the program saves is what the CLI exports from the card Generate wrote.
    const SetDocJson doc = readDocument(file("survey.json"));
    // Both documents are dumped with the same indent, so the comparison is textual and a mismatch
    // shows both texts.
    QCOMPARE(qs(doc.dump(1)), qs(card.doc.dump(1)));
    // An empty list means the check found nothing wrong with the saved document at the platform's
    // current time.
    QVERIFY(setdoc::checkDocument(doc, platform().now).empty());

    // Generating with position 0 first means the load below has something to change back to
    // position 2.
    generateMode(0);
    platform().fileAnswers.push_back(file("survey.json").toStdString());
    // Loading goes by mouse so both routes into the menu are covered.
    STEP(menuByMouse(main(), "loadTemplate"));
    QVERIFY(qs(platform().messages.back().text).startsWith(loaded));
    QCOMPARE(platform().messages.back().icon, UiIcon::Information);

    auto* page = m_run->open<CameraSetupPage>(kQorM1, "camSetupButton");
    QVERIFY(page);
    QCOMPARE(list(page, "capMode")->currentIndex(), 2);
    QTest::mouseClick(child<QPushButton>(page, "generate"), Qt::LeftButton);
    // After the load, Generate must write a card whose export equals the saved template.
    QCOMPARE(qs(setdoc::exportDocument(folder, CAM_OFFERED_SERIES * 256 + kQorM1, false).doc.dump(1)), qs(doc.dump(1)));
}

void TemplateMenuTest::templateWithErrorsNamesTheFieldsAndChangesNothing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("named");
    // Each expected part must appear in the one warning: the headline, the Mode naming the value
    // it rejected, and the sender's Port field.
    QTest::newRow("English") << "en_US"
                             << QStringList{"The template has errors; no setting was changed: ", "Mode: \"Sideways\"",
                                            "Sender Settings - Port: "};
    QTest::newRow("Chinese") << "zh_CN"
                             << QStringList{QString::fromUtf8("模板有错误，设置没有改变："), QString::fromUtf8("模式：\"Sideways\""),
                                            QString::fromUtf8("发件箱设置 - 端口：")};
}

void TemplateMenuTest::templateWithErrorsNamesTheFieldsAndChangesNothing()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, named);
    language(locale.toLatin1().constData());
    generateMode(2);
    Session& session = m_run->nav.session();
    const int modelBefore = session.model.index;
    // The session's export is the snapshot that must be unchanged after a failed load.
    const std::string before = setdoc::exportSession(session, session::selectedModelId(session.model), platform().now, true).dump();

    // The template names another model, so a partial load would also have switched the model,
    // which the checks on the model index and the list below rule out; Sideways and the port "x"
    // are the two errors.
    writeText(file("bad.json"), R"({"model": "QOR-600-4G", "camera": {"Mode": "Sideways"},
        "send": {"channel": "Email", "recipients": {"email1": "me@example.org"},
                 "sender": {"server": "smtp.example.org", "port": "x", "address": "cam@example.org", "password": "pw"}}})");
    platform().fileAnswers.push_back(file("bad.json").toStdString());
    const std::size_t shown = platform().messages.size();
    STEP(menuByKeys(main(), Qt::Key_L));
    // All errors arrive together in exactly one new message, not one box per error.
    QCOMPARE(platform().messages.size(), shown + 1);  // every error in one box
    const RecordedMessage& m = platform().messages.back();
    QCOMPARE(m.icon, UiIcon::Warning);
    // QVERIFY2 prints the whole message when a part is missing.
    for (const QString& part : named)
        QVERIFY2(qs(m.text).contains(part), qPrintable(qs(m.text)));
    QCOMPARE(session.model.index, modelBefore);
    QCOMPARE(list(main(), "modelList")->currentIndex(), modelBefore);
    QCOMPARE(setdoc::exportSession(session, session::selectedModelId(session.model), platform().now, true).dump(), before);

    // Not a settings document at all.
    writeText(file("broken.json"), "{\"model\": ");
    platform().fileAnswers.push_back(file("broken.json").toStdString());
    STEP(menuByKeys(main(), Qt::Key_L));
    QCOMPARE(platform().messages.back().icon, UiIcon::Warning);
    QCOMPARE(setdoc::exportSession(session, session::selectedModelId(session.model), platform().now, true).dump(), before);
}

void TemplateMenuTest::templateOfAnotherModelSwitchesTheModel()
{
    // The start screen has QOR-M1 selected, and its wireless button is disabled.
    m_run->nav.start();
    QCOMPARE(list(main(), "modelList")->currentIndex(), kQorM1);
    QVERIFY(!child<QPushButton>(main(), "wirelessButton")->isEnabled());
    // The template's password names this variable; unsetting it leaves the password unfilled, so
    // the load message must list that field for the user to complete.
    qunsetenv("TRAILCFG_TEST_UNSET");
    writeText(file("farm.json"), R"({"model": "QOR-600-4G", "camera": {"Mode": "Video"},
        "send": {"channel": "Email", "recipients": {"email1": "me@example.org"},
                 "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org",
                            "password": {"env": "TRAILCFG_TEST_UNSET"}}}})");
    platform().fileAnswers.push_back(file("farm.json").toStdString());
    STEP(menuByKeys(main(), Qt::Key_L));
    const QString text = qs(platform().messages.back().text);
    // The fields left to fill follow the message's line after a CRLF.
    QVERIFY2(text.contains("fill them in on the pages:\r\nSender Settings - Password"), qPrintable(text));
    // Loading a template for QOR-600-4G switches the model list, the window title and the enabled
    // wireless button along with it.
    QCOMPARE(list(main(), "modelList")->currentIndex(), kQor6004G);
    QVERIFY(main()->windowTitle().contains("QOR-600-4G"));
    QVERIFY(child<QPushButton>(main(), "wirelessButton")->isEnabled());

    auto* wireless = m_run->open<WirelessPage>(kQor6004G, "wirelessButton");
    QVERIFY(wireless);
    QCOMPARE(edit(wireless, "senderServer")->text(), QString("smtp.example.org"));
    QCOMPARE(edit(wireless, "senderPassword")->text(), QString());
    // The password the template left empty is typed in by hand before Generate.
    retype(edit(wireless, "senderPassword"), "pw");
    QTest::mouseClick(child<QPushButton>(wireless, "nextPage"), Qt::LeftButton);
    auto* send = qobject_cast<SendSettingsPage*>(m_run->nav.currentPage());
    QVERIFY(send);
    QCOMPARE(edit(send, "email1")->text(), QString("me@example.org"));
    QTest::mouseClick(child<QPushButton>(send, "generate"), Qt::LeftButton);
    QCOMPARE(qs(platform().messages.back().headline()), QString("Generate Success!"));
    S_SEND_SET written{};
    // The record is read back from CFG.BIN in the working folder into a struct of exactly its
    // size.
    QVERIFY(setfile::loadRecord(inFolder(qs(*platform().cwd), "CFG.BIN"), &written, sizeof written).ok);
    QCOMPARE(setfile::recordText(written.sSmtpSet.szServer), std::string("smtp.example.org"));
    QCOMPARE(setfile::recordText(written.sSmtpSet.szPassword), std::string("pw"));
    // email1 on the page lands in recipient slot 2 of the record.
    QCOMPARE(setfile::recordText(written.szRecp[2]), std::string("me@example.org"));
}

void TemplateMenuTest::passwordsStayOutOfATemplateUnlessTheUserSaysSo()
{
    m_run->nav.start();
    // Loading this template puts a literal password into the session, so the save below has one to
    // leave out or keep.
    writeText(file("with-password.json"), R"({"model": "QOR-600-4G",
        "send": {"channel": "Email", "recipients": {"email1": "me@example.org"},
                 "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "hunter2"}}})");
    platform().fileAnswers.push_back(file("with-password.json").toStdString());
    STEP(menuByKeys(main(), Qt::Key_L));

    // No, the default: the template names a variable.
    platform().fileAnswers.push_back(file("named.json").toStdString());
    STEP(menuByKeys(main(), Qt::Key_S));
    // Exactly one question is asked, since the platform is new for this test.
    QCOMPARE(platform().questions.size(), std::size_t(1));
    QVERIFY(qs(platform().questions.back()).startsWith("Include the passwords in the template?"));
    const SetDocJson named = readDocument(file("named.json"));
    // Instead of the password, the saved template names an environment variable to read it from.
    QVERIFY(named["send"]["sender"]["password"] == SetDocJson({{"env", "TRAILCFG_SENDER_PASSWORD"}}));
    // The password appears nowhere in the saved text.
    QCOMPARE(named.dump().find("hunter2"), std::string::npos);

    // Yes: the password is in the file, which only its owner may read.
    platform().yesNoAnswers.push_back(true);
    platform().fileAnswers.push_back(file("revealed.json").toStdString());
    STEP(menuByKeys(main(), Qt::Key_S));
    QVERIFY(readDocument(file("revealed.json"))["send"]["sender"]["password"] == SetDocJson("hunter2"));
#ifndef Q_OS_WIN
    // The user bits are masked out and only the owner's read and write bits may remain, so any
    // group, other or execute bit fails the comparison: a 0600 file gives
    // ReadOwner|WriteOwner|ReadUser|WriteUser, leaving ReadOwner|WriteOwner. The Windows build
    // skips this check.
    QCOMPARE(QFile::permissions(file("revealed.json")) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

void TemplateMenuTest::everyGenerateAppendsToTheDeploymentRecord()
{
    m_run->nav.start();
    const std::string log = file("deployment.csv").toStdString();
    platform().fileAnswers.push_back(log);
    // With the record off, Key_K asks for a file opened for appending, turns the action's check on
    // and shows the path in the status label.
    STEP(menuByKeys(main(), Qt::Key_K));
    QCOMPARE(platform().fileRequests.back().first, FileChoice::Append);
    QVERIFY(action(main(), "keepDeployLog")->isChecked());
    QVERIFY(label(main(), "deployLogStatus")->isVisible());
    QVERIFY(label(main(), "deployLogStatus")->text().endsWith(qs(log)));
    // The chosen record is remembered across runs.
    QCOMPARE(app::loadRememberedChoices().deployLog, log);

    // The camera setup Generate writes menu.dat, so its row carries that file's hash and an empty
    // CFG.BIN hash.
    generateMode(1);
    const std::string menu = inFolder(qs(*platform().cwd), "menu.dat");
    S_DEPLOY_LOG read = setdoc::readDeployLog(log);
    QCOMPARE(read.error, std::string());
    QCOMPARE(read.rows.size(), std::size_t(1));
    QCOMPARE(read.rows[0].menuSha256, sha256Of(menu));
    QCOMPARE(read.rows[0].cfgSha256, std::string());
    QCOMPARE(read.rows[0].model, std::string("QOR-M1"));
    QCOMPARE(read.rows[0].folder, *platform().cwd);
    QCOMPARE(read.rows[0].result, std::string("ok"));
    // The row's values are JSON keyed by slash-separated paths.
    QVERIFY(SetDocJson::parse(read.rows[0].values).contains("camera/Mode"));

    // The send settings page's Generate: CFG.BIN, its settings, never the password.
    auto* wireless = m_run->open<WirelessPage>(kQor6004G, "wirelessButton");
    QVERIFY(wireless);
    STEP(chooseEntry(list(wireless, "sendOptions"), 1));  // Email
    for (const auto& [field, text] : {std::pair{"senderServer", "smtp.example.org"}, std::pair{"senderPort", "465"},
                                      std::pair{"senderAddress", "cam@example.org"}, std::pair{"senderPassword", "hunter2"}})
        retype(edit(wireless, field), QString::fromLatin1(text));
    QTest::mouseClick(child<QPushButton>(wireless, "nextPage"), Qt::LeftButton);
    auto* send = qobject_cast<SendSettingsPage*>(m_run->nav.currentPage());
    QVERIFY(send);
    retype(edit(send, "email1"), "me@example.org");
    QTest::mouseClick(child<QPushButton>(send, "generate"), Qt::LeftButton);
    read = setdoc::readDeployLog(log);
    QCOMPARE(read.rows.size(), std::size_t(2));
    // The send settings Generate is the mirror case: a CFG.BIN hash and an empty menu hash.
    QCOMPARE(read.rows[1].cfgSha256, sha256Of(inFolder(qs(*platform().cwd), "CFG.BIN")));
    QCOMPARE(read.rows[1].menuSha256, std::string());
    const SetDocJson values = SetDocJson::parse(read.rows[1].values);
    QVERIFY(values["send/sender/server"] == SetDocJson("smtp.example.org"));
    // A password is recorded only as "(set)", and the raw file is searched too so no other column
    // leaks it.
    QVERIFY(values["send/sender/password"] == SetDocJson("(set)"));
    QFile raw(qs(log));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("hunter2"));
    send->close();

    // A record that cannot be written: the card is written, the warning names the record
    // after the success message.
    QVERIFY(main());
    // Pressing Key_K while the record is on turns it off without asking for a file.
    STEP(menuByKeys(main(), Qt::Key_K));  // off
    QVERIFY(!action(main(), "keepDeployLog")->isChecked());
    // The file sits in a folder that does not exist, so appending to it fails.
    const std::string blocked = file("no-such-folder/deployment.csv").toStdString();
    platform().fileAnswers.push_back(blocked);
    STEP(menuByKeys(main(), Qt::Key_K));
    const std::size_t before = platform().messages.size();
    generateMode(2);
    // Exactly two new messages, in order: the success first, then the warning naming the record.
    QCOMPARE(platform().messages.size(), before + 2);
    QCOMPARE(qs(platform().messages[before].headline()), QString("Generate Success!"));
    QCOMPARE(platform().messages[before + 1].icon, UiIcon::Warning);
    QVERIFY(qs(platform().messages[before + 1].text).startsWith("The card was written, but the deployment record could not be written: "));
    QVERIFY(qs(platform().messages[before + 1].text).contains(qs(blocked)));

    // Off: Generate writes no row.
    STEP(menuByKeys(main(), Qt::Key_K));
    QCOMPARE(app::loadRememberedChoices().deployLog, std::string());
    generateMode(0);
    // The original record still has its two rows: the third Generate went to the unwritable path
    // and the fourth ran with the record off.
    QCOMPARE(setdoc::readDeployLog(log).rows.size(), std::size_t(2));
}

QTEST_MAIN(TemplateMenuTest)
#include "template_menu_test.moc"
