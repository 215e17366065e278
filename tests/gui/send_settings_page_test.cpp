// The send settings page, driven as a user would: from the main window through the wireless
// parameter page and Next Page, then Generate, with the CFG.BIN written decoded field by field.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "app/navigator.h"
#include "camsetup/camera_setup_page.h"
#include "catalogue/cam_model.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "ui/qt_text.h"
#include "wireless/wireless_page.h"
#include "wireless/wireless_page_state.h"

using namespace guitest;

namespace {

// Positions in the main window's model list.
const int kQorM1Wifi = model("QOR-M1-WIFI");
// Each constant is looked up by name through model() when the file's statics are initialised, so
// the tests choose models by these positions rather than by hard-coded indexes, and a reordered
// model list moves them along.
const int kQor4004G = model("QOR-400-4G");
const int kQor5004G = model("QOR-500-4G");
const int kQor6004G = model("QOR-600-4G");
const int kQor6005G = model("QOR-600-5G");
const int kQor7004G = model("QOR-700-4G");
const int kQor700Wifi = model("QOR-700-WIFI");

// Send options of a mobile-network model.
constexpr int kOff = 0;
// These are entry indexes of the wireless page's sendOptions list as chooseEntry takes them. Off,
// e-mail, FTP and cloud each decide which send-page fields are enabled and which parts of
// S_SEND_SET Generate fills.
constexpr int kEmail = 1;
constexpr int kFtp = 2;
constexpr int kCloud = 3;

// The user types text over what an enabled field shows.
Step userTypes(QWidget* page, const char* field, const QString& text)
{
    // usable() is asked first, and a failing Step is handed straight back to the caller's STEP, so
    // a test that types into a missing or disabled field stops and names that field instead of
    // typing nothing.
    QLineEdit* e = edit(page, field);
    if (Step s = usable(e, field); !s)
        return s;
    // An empty text cannot be typed with keystrokes, so the field is focused, all of it selected
    // and cleared with one Backspace. The page's own edit handling then runs as it would for a
    // user, which the coordinate tests need to see an emptied field turn into 0.
    if (text.isEmpty()) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
    } else {
        // A non-empty text goes through retype, which replaces what the field shows instead of
        // appending to it.
        retype(e, text);
    }
    return Step::done();
}

// A whole run of the program in one test: fresh state, recording platform, navigator.
class Run {
public:
    // The session's output folder is pointed at the sandbox's temporary directory before any page
    // opens, so every CFG.BIN a test generates lands there unless Browse moves it. Members are
    // built in declaration order, so s already exists when this body reads its directory.
    Run() { nav.session().folder = s.dir.path().toStdString(); }

    // The main window with a model selected, then its wireless button.
    WirelessPage* openWireless(int modelPosition)
    {
        // Selects the model at modelPosition in the main window and clicks its wirelessButton,
        // returning the wireless page the navigator then shows.
        return openFromMainWindow<WirelessPage>(nav, modelPosition, "wirelessButton");
    }
    // Both read the navigator's current page and cast it, so the result is null whenever another
    // page is showing. The tests use this to see which page a click left open.
    WirelessPage* wireless() const { return qobject_cast<WirelessPage*>(nav.currentPage()); }
    SendSettingsPage* sendPage() const { return qobject_cast<SendSettingsPage*>(nav.currentPage()); }

    // Next Page on the wireless page; the send settings page when it opened.
    SendSettingsPage* next()
    {
        // Returns null without clicking when the wireless page is not the current page.
        QWidget* w = wireless();
        if (!w)
            return nullptr;
        // If the wireless page refuses to go on, it stays current and sendPage() gives null, which
        // the callers' QVERIFY(p) then reports.
        QTest::mouseClick(child<QPushButton>(w, "nextPage"), Qt::LeftButton);
        SendSettingsPage* page = sendPage();
        // Waiting until the page is exposed gives later visibility and geometry checks a laid-out
        // page. The wait's result is ignored, so a timeout only leaves those checks to fail.
        if (page)
            (void)QTest::qWaitForWindowExposed(page);
        return page;
    }

    // Always the sandbox folder, never session().folder. After Browse moves the folder,
    // cfgExists() still looks in the sandbox, and browseChangesTheSharedOutputFolder relies on
    // this to show that nothing was written there.
    std::string cfgPath() const { return inFolder(s.dir.path(), "CFG.BIN"); }
    bool cfgExists() const { return QFile::exists(QString::fromStdString(cfgPath())); }
    // The file as the camera reads it: unscrambled record bytes.
    bool readCfg(S_SEND_SET& r) const { return setfile::loadRecord(cfgPath(), &r, sizeof r).ok; }

    // Null when the recording platform has shown no message yet. Otherwise it is the most recent
    // one, so after several Generates a test sees only the last message.
    const RecordedMessage* lastMessage() const { return s.platform.messages.empty() ? nullptr : &s.platform.messages.back(); }

    // Declared before nav, so the sandbox is constructed first and destroyed last, around the
    // navigator and its pages.
    Sandbox s;
    Navigator nav;
};

// The outgoing mail account the e-mail channel needs on the wireless page.
Step fillSender(QWidget* w)
{
    // The four fields are typed in this order, and the first failing step is returned at once. The
    // port goes in as text, and emailWithOperatorPreset later finds it as the integer 465 in
    // sSmtpSet.iPort.
    for (const auto& [field, text] : {std::pair{"senderServer", "smtp.example.org"}, std::pair{"senderPort", "465"},
                                      std::pair{"senderAddress", "cam@example.org"}, std::pair{"senderPassword", "secret"}})
        if (Step s = userTypes(w, field, QString::fromLatin1(text)); !s)
            return s;
    return Step::done();
}

// Only the message's headline is compared, so text shown under the headline does not matter. The
// caption and the information icon must still match.
void expectSuccess(const Run& run)
{
    const RecordedMessage* m = run.lastMessage();
    QVERIFY(m);
    QCOMPARE(qs(m->headline()), QString("Generate Success!"));
    QCOMPARE(qs(m->caption), QString("Notice"));
    QCOMPARE(m->icon, UiIcon::Information);
}

// What every generated file holds whatever the channel.
void expectFixedValues(const S_SEND_SET& r, std::uint16_t structFlag)
{
    // The app-set flag is checked as a bit of bySendBy. The channel tests mask bySendBy with 0x7F
    // to compare only the channel, and that comparison holds only because the flag lies outside
    // those bits.
    QVERIFY(r.bySendBy & IF_SEND_BY_APP_SET_FLG);
    // Callers pass the flag of the form they generated: 0x0016 for the mobile-network models and
    // 0x2000 for the WiFi model, as wifiModel shows.
    QCOMPARE(r.StructFlag, structFlag);
    // From here to the file-name slot, the values are expected after every successful Generate on
    // every channel, so a change to any of them fails each generating test at once.
    QCOMPARE(r.bySendMode, std::uint8_t(0));
    QCOMPARE(r.byDailySendTime, std::uint8_t(24));
    QCOMPARE(r.uwMaxSendImgNum, std::uint16_t(0));
    QCOMPARE(r.bySendFileNum, std::uint8_t(0));
    QCOMPARE(r.bSet, std::uint8_t(0));
    // The first file-name slot holds a backslash-separated camera path, read back with recordText
    // from the fixed-size record field.
    QCOMPARE(setfile::recordText(r.szFileFullName[0]), std::string("DCIM\\100IMA3G\\IMAG0001.JPG"));
    // The recording platform's clock: 2024-05-06 07:08:09.
    const std::uint8_t stamp[6] = {24, 5, 6, 7, 8, 9};
    // Only the first six bytes of sTime are compared, one byte per field in the order the stamp
    // array lists them.
    QCOMPARE(std::memcmp(&r.sTime, stamp, 6), 0);
}

}  // namespace

// Each test drives the real navigator from the main window and checks either what the send page
// shows or what CFG.BIN holds afterwards. It reaches the page as a user would: through the
// wireless page, its channel fields and Next Page.
class SendPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, so no session state,
    // recorded message, queued answer or file carries over from one row to the next.
    void init() { m_run = std::make_unique<Run>(); }
    // Resetting here destroys the navigator and its pages, then the sandbox and its directory,
    // before the next init builds a fresh Run.
    void cleanup() { m_run.reset(); }

    // Slots run in declaration order. Each _data slot feeds the slot of the same name without the
    // suffix, wherever it is declared.
    void emailWithOperatorPreset();
    void manualInputWithMmsValues();
    void ftpWithSpecifiedDirectory();
    void cloudWithCoordinates();
    void wifiModel();
    void channelOff();
    void previousThenNextKeepsEverything();
    void remoteControlAndCheckBox22();
    void qor5004gHasTheShortRemoteList();
    void compactionHidesTheCoordinateBlock_data();
    void compactionHidesTheCoordinateBlock();
    void generateMessages_data();
    void generateMessages();
    void unwritableFolderGivesTheFailureWarning_data();
    void unwritableFolderGivesTheFailureWarning();
    void cardThatDoesNotKeepTheBytesWarns();
    void browseChangesTheSharedOutputFolder();
    void cardPulledOutIsNeverWrittenTo_data();
    void browseAsksBeforeReplacingWhatTheWirelessPageDecided_data();
    void browseAsksBeforeReplacingWhatTheWirelessPageDecided();
    void cardPulledOutIsNeverWrittenTo();
    void coordinatesAreClamped();
    void loadedCoordinatesAreClampedFieldByField();
    void emptiedCoordinateTakesTheTypedNumber();
    void buttonByShortcutLeavesTheFieldFirst_data();
    void buttonByShortcutLeavesTheFieldFirst();
    void phoneFieldsKeepDigitsAndPlus();
    void textLimitsCountRecordBytes();
    void chineseTextsAndMessages();
    void closeReturnsToTheMainWindowAndEscapeAsksFirst();
    void generatedValuesComeBackAfterClosing();
    void accessibleNamesAndKeyboard();

private:
    // Owned per test. Tests bind a reference to it rather than copying it, since Run holds the
    // live navigator and sandbox.
    std::unique_ptr<Run> m_run;
};

void SendPageTest::emailWithOperatorPreset()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(chooseEntry(list(w, "operatorMode"), 0));
    STEP(chooseValue(list(w, "country"), 2));  // not the country a new card starts on
    STEP(chooseEntry(list(w, "operator"), 0));
    STEP(fillSender(w));
    // The APN comes from the chosen country and operator preset. Reading it back from the field
    // lets the file be compared with whatever the preset holds, without naming it here.
    const std::string presetApn = ui::stdText(edit(w, "netApn")->text());
    QVERIFY(!presetApn.empty());

    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // The window title ends with the model name after a dash, which also shows that the selected
    // model reached the send page.
    QCOMPARE(p->windowTitle(), QString("Send Settings — QOR-600-4G"));
    // The phone recipient fields stay disabled on the e-mail channel, so only the two e-mail
    // recipients are typed.
    QVERIFY(!edit(p, "phone1")->isEnabled());
    QVERIFY(!edit(p, "phone2")->isEnabled());
    STEP(userTypes(p, "email1", "ann@example.org"));
    STEP(userTypes(p, "email2", "bob@example.net"));
    STEP(chooseEntry(list(p, "imageSize"), 1));
    STEP(chooseEntry(list(p, "remoteInterval"), 3));  // "02 Hours"
    STEP(userTypes(p, "remotePhone", "+49 (170) 123-45"));
    // The remote phone field filters as it is typed: the spaces, brackets and dash are dropped and
    // only the plus and the digits stay.
    QCOMPARE(edit(p, "remotePhone")->text(), QString("+4917012345"));
    STEP(userTypes(p, "remoteEmail", "boss@example.org"));
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    QCOMPARE(run.sendPage(), p);  // Generate never closes the page

    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    CHECKED(expectFixedValues(r, 0x0016));
    // Masking with 0x7F drops the app-set flag, leaving the channel number alone for the
    // comparison.
    QCOMPARE(r.bySendBy & 0x7F, int(SEND_BY_EMAIL));
    QCOMPARE(r.byOperatorCountry, std::uint8_t(2));
    QCOMPARE(r.byOperator, std::uint8_t(0));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetApN), presetApn);
    QCOMPARE(setfile::recordText(r.sSmtpSet.szServer), std::string("smtp.example.org"));
    QCOMPARE(r.sSmtpSet.iPort, 465);
    QCOMPARE(setfile::recordText(r.sSmtpSet.szAddr), std::string("cam@example.org"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szPassword), std::string("secret"));
    // The two e-mail recipients go into szRecp slots 2 and 3, while slots 0 and 1 hold the phone
    // recipients (see phoneFieldsKeepDigitsAndPlus). Each uwRecpLen holds the stored length, 15
    // for each of the 15-character addresses typed here.
    QCOMPARE(setfile::recordText(r.szRecp[2]), std::string("ann@example.org"));
    QCOMPARE(r.uwRecpLen[2], std::uint16_t(15));
    QCOMPARE(setfile::recordText(r.szRecp[3]), std::string("bob@example.net"));
    QCOMPARE(r.uwRecpLen[3], std::uint16_t(15));
    // An unused recipient slot is written with length 0.
    QCOMPARE(r.uwRecpLen[0], std::uint16_t(0));
    QCOMPARE(r.bySendImgSize, std::uint8_t(1));
    // Above Remote Off, list entry i is stored as i−1, so entry 3, "02 Hours", becomes 2. Remote
    // Off itself is stored as 25 with byRemoteSwitch 0, as the FTP and WiFi tests expect.
    QCOMPARE(r.byRemoteInterval, std::uint8_t(2));
    // byRemoteSwitch follows the interval: any entry other than Remote Off writes 1.
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(1));
    QCOMPARE(setfile::recordText(r.szRemotePhoneNum), std::string("+4917012345"));
    QCOMPARE(setfile::recordText(r.szRemoteEmail), std::string("boss@example.org"));
    // The coordinates are stored on the cloud channel only.
    QCOMPARE(r.sLongitude.byDeg, std::uint8_t(0));
    QCOMPARE(r.sLatitude.byDir, std::uint8_t(1));  // the default record's latitude direction
}

void SendPageTest::manualInputWithMmsValues()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor7004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(chooseEntry(list(w, "operatorMode"), 1));  // Manual Input
    STEP(userTypes(w, "netApn", "internet.test"));
    STEP(userTypes(w, "netAccount", "user"));
    STEP(userTypes(w, "netPassword", "pw"));
    STEP(fillSender(w));
    // The MMS fields open for input once remote control is on: set it on the send page and
    // come back.
    QVERIFY(!edit(w, "mmsUrl")->isEnabled());
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // Entry 1 is the lowest interval that still turns remote control on, and it is stored as 0
    // further down.
    STEP(chooseEntry(list(p, "remoteInterval"), 1));  // "0 Hours"
    STEP(userTypes(p, "remotePhone", "13800138000"));
    STEP(userTypes(p, "remoteEmail", "me@example.org"));
    STEP(userTypes(p, "email1", "ann@example.org"));
    // Previous Page goes back to the wireless page. With remote control now on in the session, the
    // MMS fields that were disabled before can take input.
    STEP(click(p, "previousPage"));
    // w is fetched again from the navigator, because the wireless page reached through Previous
    // Page is the one current now.
    w = run.wireless();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    STEP(userTypes(w, "mmsUrl", "http://mms.test/mms"));
    STEP(userTypes(w, "mmsApn", "mms.test"));
    STEP(userTypes(w, "mmsGateway", "10.0.0.172"));
    STEP(userTypes(w, "mmsPort", "80"));
    STEP(userTypes(w, "mmsAccount", "mmsuser"));
    STEP(userTypes(w, "mmsPassword", "mmspw"));
    p = run.next();
    QVERIFY(p);
    // The send page opened a second time shows the interval chosen on the first visit, since the
    // value is kept in the session rather than in the page.
    QCOMPARE(list(p, "remoteInterval")->currentIndex(), 1);
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));

    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    CHECKED(expectFixedValues(r, 0x0016));
    // Manual Input stores the "others" country instead of a preset country index.
    QCOMPARE(r.byOperatorCountry, OPERATOR_COUNTRY_OTHERS);
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetApN), std::string("internet.test"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetAccount), std::string("user"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetPassword), std::string("pw"));
    QCOMPARE(setfile::recordText(r.sMmsSet.szUrl), std::string("http://mms.test/mms"));
    QCOMPARE(setfile::recordText(r.sMmsSet.szApn), std::string("mms.test"));
    QCOMPARE(setfile::recordText(r.sMmsSet.szGateway), std::string("10.0.0.172"));
    QCOMPARE(setfile::recordText(r.sMmsSet.szPort), std::string("80"));
    QCOMPARE(setfile::recordText(r.sMmsSet.szAccount), std::string("mmsuser"));
    QCOMPARE(setfile::recordText(r.sMmsSet.szPassword), std::string("mmspw"));
    QCOMPARE(r.byRemoteInterval, std::uint8_t(0));
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(1));
    QCOMPARE(setfile::recordText(r.szRemotePhoneNum), std::string("13800138000"));
    QCOMPARE(setfile::recordText(r.szRemoteEmail), std::string("me@example.org"));
    QCOMPARE(setfile::recordText(r.szRecp[2]), std::string("ann@example.org"));
}

void SendPageTest::ftpWithSpecifiedDirectory()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6005G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kFtp));
    STEP(userTypes(w, "ftpServer", "ftp.example.org"));
    STEP(userTypes(w, "ftpPort", "2121"));
    STEP(userTypes(w, "ftpUser", "trail"));
    STEP(userTypes(w, "ftpPassword", "ftppw"));
    STEP(chooseEntry(list(w, "ftpDirType"), 1));
    STEP(userTypes(w, "ftpDir", "/cam/pics"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // The e-mail recipients are disabled on the FTP channel.
    QVERIFY(!edit(p, "email1")->isEnabled());
    QVERIFY(!edit(p, "email2")->isEnabled());
    // On this model the coordinate group stays in the layout with its fields hidden. On the
    // compacted models (compactionHidesTheCoordinateBlock) the whole group is hidden and its gap
    // is closed.
    QVERIFY(child<QGroupBox>(p, "coordinateGroup")->isVisible());
    QVERIFY(!edit(p, "lonDegree")->isVisible());  // FTP sets no coordinates
    QVERIFY(list(p, "imageSize")->isEnabled());
    // The remote fields start disabled because the interval starts at Remote Off.
    // remoteControlAndCheckBox22 shows them becoming enabled.
    QVERIFY(!edit(p, "remotePhone")->isEnabled());
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));

    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    CHECKED(expectFixedValues(r, 0x0016));
    QCOMPARE(r.bySendBy & 0x7F, int(SEND_BY_FTP));
    QCOMPARE(setfile::recordText(r.sFtpSet.szServer), std::string("ftp.example.org"));
    QCOMPARE(r.sFtpSet.iPort, 2121);
    QCOMPARE(setfile::recordText(r.sFtpSet.szUserName), std::string("trail"));
    QCOMPARE(setfile::recordText(r.sFtpSet.szPassword), std::string("ftppw"));
    // The index chosen in ftpDirType is stored directly in iFtpDirType.
    QCOMPARE(r.sFtpSet.iFtpDirType, 1);
    QCOMPARE(setfile::recordText(r.sFtpSet.szFtpDir), std::string("/cam/pics"));
    // Remote Off is stored as interval 25 with the switch at 0.
    QCOMPARE(r.byRemoteInterval, std::uint8_t(25));
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(0));
    QCOMPARE(r.bySendImgSize, std::uint8_t(0));
}

void SendPageTest::cloudWithCoordinates()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));  // registered mail
    STEP(userTypes(w, "ftpPort", "cloudpw"));              // login password
    STEP(userTypes(w, "ftpUser", "8613800138000"));        // SIM card phone number
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // On the cloud channel all six coordinate fields are both shown and enabled. QVERIFY2 reports
    // the failing field by name.
    for (const char* name : {"lonDegree", "lonMinute", "lonSecond", "latDegree", "latMinute", "latSecond"})
        QVERIFY2(edit(p, name)->isVisible() && edit(p, name)->isEnabled(), name);
    STEP(chooseEntry(list(p, "lonDir"), 1));
    STEP(userTypes(p, "lonDegree", "12"));
    STEP(userTypes(p, "lonMinute", "34"));
    STEP(userTypes(p, "lonSecond", "56"));
    STEP(chooseEntry(list(p, "latDir"), 0));
    STEP(userTypes(p, "latDegree", "45"));
    STEP(userTypes(p, "latMinute", "6"));
    STEP(userTypes(p, "latSecond", "0"));
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));

    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    CHECKED(expectFixedValues(r, 0x0016));
    // The cloud channel reuses the wireless page's FTP fields. Server, port and user land in the
    // app key, app secret and SIM card number of sVurAzidiSet.
    QCOMPARE(r.bySendBy & 0x7F, int(SEND_BY_CLOUD));
    QCOMPARE(setfile::recordText(r.sVurAzidiSet.szAppKey), std::string("owner@example.org"));
    QCOMPARE(setfile::recordText(r.sVurAzidiSet.szAppSecret), std::string("cloudpw"));
    QCOMPARE(setfile::recordText(r.sVurAzidiSet.szSimCardNum), std::string("8613800138000"));
    // Each coordinate is compared as four bytes in the order of its brace initialiser: direction,
    // degree, minute, second. Entry 1 of lonDir is stored as 1 and entry 0 of latDir as 0.
    const S_COORDINATE lon{1, 12, 34, 56};
    const S_COORDINATE lat{0, 45, 6, 0};
    QCOMPARE(std::memcmp(&r.sLongitude, &lon, 4), 0);
    QCOMPARE(std::memcmp(&r.sLatitude, &lat, 4), 0);
}

void SendPageTest::wifiModel()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQorM1Wifi);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), 1));  // Email
    // On the WiFi model the network account and password fields take the network name and key,
    // which are stored in szWLNetAccount and szWLNetPassword.
    STEP(userTypes(w, "netAccount", "MyWiFi"));
    STEP(userTypes(w, "netPassword", "wifipw"));
    STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // The WiFi form: no coordinates (the gap closed), fixed image size, no remote control.
    QVERIFY(!child<QGroupBox>(p, "coordinateGroup")->isVisible());
    QVERIFY(!list(p, "imageSize")->isEnabled());
    QVERIFY(!list(p, "remoteInterval")->isEnabled());
    // Remote control is held off here: the disabled list stays on entry 0, and its labels are
    // disabled with it.
    QCOMPARE(list(p, "remoteInterval")->currentIndex(), 0);
    for (const char* label : {"remoteIntervalLabel", "remotePhoneLabel", "remoteEmailLabel"})
        QVERIFY2(!child<QLabel>(p, label)->isEnabled(), label);
    QVERIFY(!edit(p, "remotePhone")->isEnabled());
    QVERIFY(!edit(p, "remoteEmail")->isEnabled());
    STEP(userTypes(p, "email1", "ann@example.org"));
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));

    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    // The WiFi model writes a StructFlag different from the mobile-network models' 0x0016.
    CHECKED(expectFixedValues(r, 0x2000));
    QCOMPARE(r.bySendBy & 0x7F, int(SEND_BY_EMAIL));
    QCOMPARE(r.byOperatorCountry, OPERATOR_COUNTRY_OTHERS);
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetAccount), std::string("MyWiFi"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetPassword), std::string("wifipw"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetApN), std::string());  // no APN check on WiFi
    QCOMPARE(setfile::recordText(r.szRecp[2]), std::string("ann@example.org"));
    QCOMPARE(r.byRemoteInterval, std::uint8_t(25));
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(0));
}

void SendPageTest::channelOff()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor700Wifi);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kOff));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // With the channel off, every recipient, remote and count field is disabled, and so are the
    // lists after them.
    for (const char* name : {"phone1", "phone2", "email1", "email2", "remotePhone", "remoteEmail", "maxNum"})
        QVERIFY2(!edit(p, name)->isEnabled(), name);
    for (const char* name : {"imageSize", "sendMode", "remoteInterval"})
        QVERIFY2(!list(p, name)->isEnabled(), name);
    QVERIFY(!child<QCheckBox>(p, "noRemoteCmd22")->isEnabled());
    // The daily time list is hidden on this form, not only disabled.
    QVERIFY(!list(p, "dailyTime")->isVisible());
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));

    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    CHECKED(expectFixedValues(r, 0x0016));  // QOR-700-WIFI is a mobile-network model
    // With the channel off, bySendBy holds nothing but the app-set flag.
    QCOMPARE(r.bySendBy, IF_SEND_BY_APP_SET_FLG);
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(0));
    QCOMPARE(r.byRemoteInterval, std::uint8_t(25));
}

void SendPageTest::previousThenNextKeepsEverything()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    STEP(userTypes(p, "email1", "ann@example.org"));
    STEP(userTypes(p, "email2", "bob@example.net"));
    STEP(chooseEntry(list(p, "imageSize"), 1));
    STEP(chooseEntry(list(p, "remoteInterval"), 25));  // "24 Hours"
    STEP(userTypes(p, "remotePhone", "+123456"));
    STEP(userTypes(p, "remoteEmail", "r@example.org"));
    // A QPointer watches the page so the test can see it deleted after Previous Page. A plain
    // pointer would dangle and could not show that.
    QPointer<SendSettingsPage> old(p);
    STEP(click(p, "previousPage"));
    // QTRY_VERIFY keeps the event loop running until the page is gone, since its deletion may wait
    // for the loop.
    QTRY_VERIFY(old.isNull());
    // Only the wireless page remains on screen, with no leftover send page window.
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    QVERIFY(run.wireless());

    // Over to the cloud channel, then back with the same values, now with coordinates.
    w = run.wireless();
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpUser", "13800138000"));
    p = run.next();
    QVERIFY(p);
    // The values typed on the send page survive a change of channel on the wireless page, because
    // they live in the session's record rather than in the page.
    QCOMPARE(edit(p, "email1")->text(), QString("ann@example.org"));
    QCOMPARE(edit(p, "email2")->text(), QString("bob@example.net"));
    QCOMPARE(list(p, "imageSize")->currentIndex(), 1);
    QCOMPARE(list(p, "remoteInterval")->currentIndex(), 25);
    QCOMPARE(edit(p, "remotePhone")->text(), QString("+123456"));
    QCOMPARE(edit(p, "remoteEmail")->text(), QString("r@example.org"));
    STEP(chooseEntry(list(p, "lonDir"), 1));
    STEP(userTypes(p, "lonDegree", "100"));
    STEP(userTypes(p, "lonMinute", "1"));
    STEP(userTypes(p, "lonSecond", "2"));
    STEP(chooseEntry(list(p, "latDir"), 0));
    STEP(userTypes(p, "latDegree", "33"));
    // This second Previous Page round trip checks that the coordinates, now visible on the cloud
    // channel, are kept along with the earlier fields.
    STEP(click(p, "previousPage"));
    QVERIFY(run.wireless());
    p = run.next();
    QVERIFY(p);
    QCOMPARE(list(p, "lonDir")->currentIndex(), 1);
    QCOMPARE(edit(p, "lonDegree")->text(), QString("100"));
    QCOMPARE(edit(p, "lonMinute")->text(), QString("1"));
    QCOMPARE(edit(p, "lonSecond")->text(), QString("2"));
    QCOMPARE(list(p, "latDir")->currentIndex(), 0);
    QCOMPARE(edit(p, "latDegree")->text(), QString("33"));
    QCOMPARE(edit(p, "email1")->text(), QString("ann@example.org"));
    QCOMPARE(list(p, "remoteInterval")->currentIndex(), 25);
    QVERIFY(!run.cfgExists());  // nothing is written before Generate
}

void SendPageTest::remoteControlAndCheckBox22()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kFtp));
    STEP(userTypes(w, "ftpServer", "ftp.example.org"));
    STEP(userTypes(w, "ftpPort", "21"));
    STEP(userTypes(w, "ftpUser", "u"));
    STEP(userTypes(w, "ftpPassword", "p"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    auto* box = child<QCheckBox>(p, "noRemoteCmd22");
    // The box starts disabled because the interval is still Remote Off.
    QVERIFY(!box->isEnabled());
    STEP(chooseEntry(list(p, "remoteInterval"), 2));  // "01 Hours"
    QVERIFY(box->isEnabled());
    QVERIFY(edit(p, "remotePhone")->isEnabled());
    QVERIFY(edit(p, "remoteEmail")->isEnabled());

    // Ticking the box disables only the remote e-mail field and writes 1 into the session's
    // pages.noRemoteCmd22 at once, not at Generate.
    STEP(click(p, "noRemoteCmd22"));
    QVERIFY(box->isChecked());
    QCOMPARE(run.nav.session().pages.noRemoteCmd22, 1);
    QVERIFY(!edit(p, "remoteEmail")->isEnabled());
    QVERIFY(edit(p, "remotePhone")->isEnabled());
    // Unticking gives the e-mail field back and sets the session value to 0.
    STEP(click(p, "noRemoteCmd22"));
    QCOMPARE(run.nav.session().pages.noRemoteCmd22, 0);
    QVERIFY(edit(p, "remoteEmail")->isEnabled());
    // The box is ticked again and stays ticked for the rest of the test.
    STEP(click(p, "noRemoteCmd22"));

    // Remote Off disables the remote fields and the box; an interval enables them again, the
    // e-mail field staying disabled while the box is ticked.
    STEP(chooseEntry(list(p, "remoteInterval"), 0));
    QVERIFY(!edit(p, "remotePhone")->isEnabled());
    QVERIFY(!box->isEnabled());
    QVERIFY(!edit(p, "remoteEmail")->isEnabled());
    // Entry 4 turns remote control back on. The still-ticked box keeps the e-mail field disabled
    // while the phone field returns.
    STEP(chooseEntry(list(p, "remoteInterval"), 4));
    QVERIFY(edit(p, "remotePhone")->isEnabled());
    QVERIFY(!edit(p, "remoteEmail")->isEnabled());

    // Ticked: no remote e-mail check and, with a preset operator, the FTP group instead of
    // the mail group (whose fields are empty).
    STEP(userTypes(p, "remotePhone", "12345"));
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    // Entry 4 is stored as 3, one below its list index.
    QCOMPARE(r.byRemoteInterval, std::uint8_t(3));
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(1));
    QCOMPARE(setfile::recordText(r.szRemoteEmail), std::string());

    // The state lives for the run: closing and coming back keeps it.
    p->close();
    QVERIFY(qobject_cast<MainWindow*>(run.nav.currentPage()));
    QTest::mouseClick(child<QPushButton>(run.nav.currentPage(), "wirelessButton"), Qt::LeftButton);
    QVERIFY(run.wireless());
    p = run.next();
    QVERIFY(p);
    QVERIFY(child<QCheckBox>(p, "noRemoteCmd22")->isChecked());
    STEP(chooseEntry(list(p, "remoteInterval"), 2));
    QVERIFY(edit(p, "remotePhone")->isEnabled());
    QVERIFY(!edit(p, "remoteEmail")->isEnabled());
}

void SendPageTest::qor5004gHasTheShortRemoteList()
{
    Run& run = *m_run;
    // A file from an earlier run with remote interval 0, which this model's list lacks.
    run.nav.session().send.record = {};
    run.nav.session().send.record.StructFlag = STRUCT_FLAG_MOBILE;
    run.nav.session().send.record.bySendBy = SEND_BY_FTP;
    run.nav.session().send.record.byRemoteInterval = 0;
    run.nav.session().send.record.sFtpSet.iPort = 21;
    setfile::setRecordText(run.nav.session().send.record.sFtpSet.szServer, "ftp.example.org");
    setfile::setRecordText(run.nav.session().send.record.sFtpSet.szUserName, "u");
    setfile::setRecordText(run.nav.session().send.record.sFtpSet.szPassword, "p");
    setfile::setRecordText(run.nav.session().send.record.sFtpSet.szFtpDir, "/");
    setfile::setRecordText(run.nav.session().send.record.szRemotePhoneNum, "13800138000");
    setfile::setRecordText(run.nav.session().send.record.szRemoteEmail, "r@x.y");
    // Remote control is on in this file, so Next Page wants the outgoing mail account.
    run.nav.session().send.record.sSmtpSet.iPort = 25;
    setfile::setRecordText(run.nav.session().send.record.sSmtpSet.szServer, "smtp.example.org");
    setfile::setRecordText(run.nav.session().send.record.sSmtpSet.szAddr, "cam@example.org");
    setfile::setRecordText(run.nav.session().send.record.sSmtpSet.szPassword, "pw");
    // The hand-built record is stored as the sandbox CFG.BIN. The session record is then cleared,
    // so the pages can only take these values by loading the file.
    QVERIFY(setfile::storeSendFile(run.nav.session().send.record, run.cfgPath()).ok);
    run.nav.session().send.record = {};

    WirelessPage* w = run.openWireless(kQor5004G);
    QVERIFY(w);
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    QComboBox* remote = list(p, "remoteInterval");
    // This model's list has 25 entries, Remote Off and 01 to 24 hours with no "0 Hours". The
    // six-hundred model's list has 26, so the same index maps to a different stored interval here.
    QCOMPARE(remote->count(), 25);
    QCOMPARE(remote->itemText(0), QString("Remote Off"));
    QCOMPARE(remote->itemText(1), QString("01 Hours"));
    QCOMPARE(remote->itemText(24), QString("24 Hours"));
    QVERIFY(!entries(remote).contains("0 Hours"));
    // Stored 0 shows "Remote Off" while the remote fields stay enabled.
    QCOMPARE(remote->currentIndex(), 0);
    QVERIFY(edit(p, "remotePhone")->isEnabled());
    QCOMPARE(edit(p, "remotePhone")->text(), QString("13800138000"));
    QVERIFY(!child<QGroupBox>(p, "coordinateGroup")->isVisible());
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    // The shown Remote Off is written as 25 with the switch off, so the file's stored 0 does not
    // survive Generate.
    QCOMPARE(r.byRemoteInterval, std::uint8_t(25));
    QCOMPARE(r.byRemoteSwitch, std::uint8_t(0));

    // On this short list an entry's index equals the stored interval: entry 5 is written as 5,
    // where on the 26-entry list it would be 4.
    STEP(chooseEntry(remote, 5));
    STEP(click(p, "generate"));
    QVERIFY(run.readCfg(r));
    QCOMPARE(r.byRemoteInterval, std::uint8_t(5));
}

void SendPageTest::compactionHidesTheCoordinateBlock_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("coordinates");
    QTest::newRow("QOR-400-4G") << kQor4004G << false;
    QTest::newRow("QOR-500-4G") << kQor5004G << false;
    QTest::newRow("QOR-500-5G") << 6 << false;
    QTest::newRow("QOR-600-4G") << kQor6004G << true;
}

void SendPageTest::compactionHidesTheCoordinateBlock()
{
    QFETCH(int, model);
    QFETCH(bool, coordinates);
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(model);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpUser", "13800138000"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // The coordinate group and its fields are visible only on models whose row says so. On the
    // others both are hidden, not merely disabled.
    QCOMPARE(child<QGroupBox>(p, "coordinateGroup")->isVisible(), coordinates);
    QCOMPARE(edit(p, "lonDegree")->isVisible(), coordinates);
    // The gap is closed: the image size row follows the destination group directly.
    QWidget* destination = child<QGroupBox>(p, "destinationGroup");
    QWidget* pictures = child<QGroupBox>(p, "pictureGroup");
    // The gap runs from the destination group's bottom to the picture group's top. With
    // coordinates it must exceed the coordinate group's height. Without them it must stay under 20
    // pixels, so a hidden group that still took up room fails.
    const int gap = pictures->geometry().top() - destination->geometry().bottom();
    if (coordinates)
        QVERIFY(gap > child<QGroupBox>(p, "coordinateGroup")->height());
    else
        QVERIFY2(gap < 20, qPrintable(QString::number(gap)));
    // Every visible control lies inside the page.
    for (QWidget* c : p->findChildren<QWidget*>())
        if (c->isVisible() && !c->isWindow() &&
            (qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
             qobject_cast<QAbstractButton*>(c) || qobject_cast<QGroupBox*>(c)))
            QVERIFY2(p->rect().contains(c->geometry().translated(c->parentWidget()->mapTo(p, QPoint(0, 0)))),
                     qPrintable(c->objectName()));
}

void SendPageTest::generateMessages_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("email1");
    QTest::addColumn<QString>("email2");
    QTest::addColumn<int>("remote");
    QTest::addColumn<QString>("remotePhone");
    QTest::addColumn<QString>("remoteEmail");
    QTest::addColumn<QString>("message");
    // The send settings page's field the message names: in view and focused once the box is
    // answered, though the page was scrolled away from it (empty: a wireless page field).
    QTest::addColumn<QString>("field");
    QTest::newRow("M1") << kEmail << "" << "" << 0 << "" << "" << "Generate failed!\r\nPlease enter at least one email address." << "email1";
    QTest::newRow("M2") << kEmail << "a.b@c" << "" << 0 << "" << "" << "Generate failed!\r\nEmail address 1 error." << "email1";
    QTest::newRow("M3") << kEmail << "" << "nobody" << 0 << "" << "" << "Generate failed!\r\nEmail address 2 error." << "email2";
    // M4's four-digit remote phone is rejected. M5's five-digit one passes, so its check falls
    // through to the remote e-mail address.
    QTest::newRow("M4") << kEmail << "a@b.c" << "" << 2 << "1234" << "r@x.y"
                        << "Generate failed!\r\nPlease enter the correct remote phone number." << "remotePhone";
    QTest::newRow("M5") << kEmail << "a@b.c" << "" << 2 << "12345" << "r.x@y"
                        << "Generate failed!\r\nPlease enter the correct remote control receiving email." << "remoteEmail";
    // M14 and M18 leave the wireless page's FTP or cloud fields empty. Next Page still opens the
    // send page, so the check on those fields shows up only at Generate, with no send-page field
    // to focus.
    QTest::newRow("M14") << kFtp << "" << "" << 0 << "" << "" << "Generate failed!\r\nPlease enter FTP server." << "";
    QTest::newRow("M18") << kCloud << "" << "" << 0 << "" << "" << "Generate failed!\r\nPlease enter registered mail." << "";
    // Remote control on the FTP channel needs the outgoing mail account, which this row never
    // fills on the wireless page.
    QTest::newRow("M10 remote on FTP") << kFtp << "" << "" << 2 << "12345" << "r@x.y"
                                       << "Generate failed!\r\nPlease enter outbox server." << "";
}

void SendPageTest::generateMessages()
{
    QFETCH(int, channel);
    QFETCH(QString, email1);
    QFETCH(QString, email2);
    QFETCH(int, remote);
    QFETCH(QString, remotePhone);
    QFETCH(QString, remoteEmail);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), channel));
    // The sender account is filled only on the e-mail channel. The FTP and cloud rows leave the
    // wireless page's own fields empty on purpose.
    if (channel == kEmail)
        STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    if (!email1.isEmpty())
        STEP(userTypes(p, "email1", email1));
    if (!email2.isEmpty())
        STEP(userTypes(p, "email2", email2));
    if (remote != 0) {
        STEP(chooseEntry(list(p, "remoteInterval"), remote));
        STEP(userTypes(p, "remotePhone", remotePhone));
        STEP(userTypes(p, "remoteEmail", remoteEmail));
    }
    QLineEdit* target = field.isEmpty() ? nullptr : edit(p, qPrintable(field));
    if (target) {
        // The page must be the active window for the field to get focus after the box closes.
        // scrollAwayFrom then moves the field out of view, so the focus check also shows the page
        // scrolling back to it.
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        STEP(scrollAwayFrom(p, target, child<QPushButton>(p, "generate")));
    }
    STEP(click(p, "generate"));
    // Exactly one message appears: a failed check shows one warning and nothing more.
    QCOMPARE(run.s.platform.messages.size(), std::size_t(1));
    if (target) {
        QVERIFY(inView(p, target));
        QCOMPARE(QApplication::focusWidget(), target);
    }
    QCOMPARE(qs(run.lastMessage()->text), message);
    QCOMPARE(qs(run.lastMessage()->caption), QString("Warning"));
    QCOMPARE(run.lastMessage()->icon, UiIcon::Warning);
    // No CFG.BIN after any failed check, and the page stays open.
    QVERIFY(!run.cfgExists());
    QCOMPARE(run.sendPage(), p);
}

void SendPageTest::unwritableFolderGivesTheFailureWarning_data()
{
    QTest::addColumn<bool>("fileInTheWay");
    QTest::newRow("a file where the folder should be") << true;
    QTest::newRow("a vanished folder") << false;
}

void SendPageTest::unwritableFolderGivesTheFailureWarning()
{
    QFETCH(bool, fileInTheWay);
    Run& run = *m_run;
    // The folder name has a space and non-ASCII characters, so the check on the path named in the
    // message covers them as well.
    const QString folder = run.s.dir.path() + QStringLiteral("/SD card 卡");
    if (fileInTheWay) {
        // A plain file takes the folder's name, so writing CFG.BIN beneath it fails with the
        // system's "Not a directory".
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    } else {
        // The folder exists while Browse accepts it and is removed before Generate, so the write
        // fails with "No such file".
        QVERIFY(QDir().mkpath(folder));
    }
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kOff));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // folderAnswers queues the path the recording platform hands to the next folder dialog.
    run.s.platform.folderAnswers.push_back(folder.toStdString());
    STEP(click(p, "browse"));
    QCOMPARE(edit(p, "savePath")->text(), folder);
    if (!fileInTheWay)
        QVERIFY(QDir(folder).removeRecursively());

    STEP(click(p, "generate"));
    const RecordedMessage* m = run.lastMessage();
    QVERIFY(m);
    const QString text = qs(m->text);
    QVERIFY2(text.startsWith("Generate failed!\r\n"), qPrintable(text));
    QVERIFY2(text.contains(qs(inFolder(folder, "CFG.BIN"))), qPrintable(text));
    // namesTheSystemReason looks for the system's own reason text inside the platform message.
    QVERIFY2(namesTheSystemReason(m->text, fileInTheWay ? "Not a directory" : "No such file"), qPrintable(text));
    QCOMPARE(qs(m->caption), QString("Warning"));
    QCOMPARE(m->icon, UiIcon::Warning);
    QVERIFY(!QFile::exists(folder + "/CFG.BIN"));
    if (fileInTheWay) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::ReadOnly));
        // The blocking file still holds its bytes, so a failed Generate does not replace it.
        QCOMPARE(blocker.readAll(), QByteArray("not a folder"));
    }
}

// A card that does not keep what it is given (byte 5 read back differs): Generate warns with
// the card's message, never "Generate Success!", and writes no CFG.BIN.
void SendPageTest::cardThatDoesNotKeepTheBytesWarns()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kOff));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // The hook answers 6 at the read-back step and 0 at every other step. It is cleared right
    // after the click so no later Generate meets the fault.
    setfile::setFaultHook([](SetFileStep step, const std::string&) { return step == SetFileStep::ReadBackData ? 6 : 0; });
    STEP(click(p, "generate"));
    setfile::setFaultHook({});
    const RecordedMessage* m = run.lastMessage();
    QVERIFY(m);
    const QString text = qs(m->text);
    QVERIFY2(text.startsWith("Generate failed!\r\n"), qPrintable(text));
    QVERIFY2(text.contains("The card did not keep what was written (byte 5 differs). The card may be failing: try "
                           "another card."),
             qPrintable(text));
    QCOMPARE(qs(m->caption), QString("Warning"));
    QCOMPARE(m->icon, UiIcon::Warning);
    // No CFG.BIN is left behind after the read-back mismatch, and the page stays open.
    QVERIFY(!run.cfgExists());
    QCOMPARE(run.sendPage(), p);
}

void SendPageTest::browseChangesTheSharedOutputFolder()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kOff));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    QLineEdit* path = edit(p, "savePath");
    // The path field starts at the session folder that Run set to the sandbox.
    QCOMPARE(path->text(), run.s.dir.path());

    // Cancel changes nothing; typing into the path changes nothing.
    STEP(click(p, "browse"));
    // With no queued answer, Browse acts as a cancelled dialog: folderRequests counts the request
    // and the folder stays as it was.
    QCOMPARE(run.s.platform.folderRequests, 1);
    QCOMPARE(run.nav.session().folder, run.s.dir.path().toStdString());
    path->setFocus();
    // Typed keys do not change the path field, so the folder can only change through Browse.
    QTest::keyClicks(path, "xyz");
    QCOMPARE(path->text(), run.s.dir.path());
    QCOMPARE(run.nav.session().folder, run.s.dir.path().toStdString());

    // A long folder with any characters is taken and shown whole, and Generate writes there.
    const QString folder = run.s.dir.path() + QStringLiteral("/a rather long folder name, with (brackets) & 中文 #1");
    QVERIFY(QDir().mkpath(folder));
    run.s.platform.folderAnswers.push_back(folder.toStdString());
    STEP(click(p, "browse"));
    QCOMPARE(path->text(), folder);
    QCOMPARE(run.nav.session().folder, folder.toStdString());
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    QVERIFY(QFile::exists(folder + "/CFG.BIN"));
    // The sandbox gets nothing: Generate writes only to the folder that was chosen.
    QVERIFY(!run.cfgExists());

    // The camera setup page uses the same folder.
    p->close();
    auto* main = qobject_cast<MainWindow*>(run.nav.currentPage());
    QVERIFY(main);
    QTest::mouseClick(child<QPushButton>(main, "camSetupButton"), Qt::LeftButton);
    // The camera setup page opened from the main window shows the same session folder.
    QCOMPARE(edit(run.nav.currentPage(), "savePath")->text(), folder);
}

void SendPageTest::cardPulledOutIsNeverWrittenTo_data()
{
    QTest::addColumn<bool>("cameraPage");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    // %1 is filled with the label of the button pressed, so each row expects the message that
    // names it.
    const QString gone = QStringLiteral("The card CAMERA is no longer in the reader. Insert it and press %1 again.");
    QTest::newRow("camera setup, Generate") << true << "generate" << gone.arg("Generate");
    QTest::newRow("camera setup, Default") << true << "default" << gone.arg("Default");
    QTest::newRow("send settings, Generate") << false << "generate" << gone.arg("Generate");
}

// The user chooses the card in the main window, opens a page, unmounts the card (its empty
// mount folder stays, now on the computer's own disk) and presses the button: nothing is
// written, and the message says why. With the card back the button writes.
void SendPageTest::cardPulledOutIsNeverWrittenTo()
{
    QFETCH(bool, cameraPage);
    QFETCH(QString, button);
    QFETCH(QString, message);
    Run& run = *m_run;
    QTemporaryDir card;
    const std::string folder = card.path().toStdString();
    // The three fields are the device, the mount folder and a volume id. Later the first check
    // changes all three and the second only the id, and both are refused as not the chosen card.
    const S_VOLUME_ID inReader{"/dev/sdb1", folder, "1A2B-3C4D"};
    // The recording platform lists one volume mounted on the card folder. folderVolumes answers
    // which volume a folder lies on.
    run.s.platform.volumes = {{"CAMERA", folder}};
    run.s.platform.folderVolumes[folder] = inReader;
    // The navigator is started only after the volumes are set, so the main window's card list is
    // filled from them.
    run.nav.start();
    STEP(chooseEntry(list(mainWindow(run.nav), "cardList"), 0));
    QCOMPARE(run.nav.session().folder, folder);

    QWidget* page = nullptr;
    if (cameraPage) {
        page = openFromMainWindow<CameraSetupPage>(run.nav, model("QOR-600-4G"), "camSetupButton");
    } else {
        WirelessPage* w = run.openWireless(kQor6004G);
        QVERIFY(w);
        STEP(chooseEntry(list(w, "sendOptions"), kOff));
        page = run.next();
    }
    QVERIFY(page);

    // The card is unmounted, so the same folder now lies on the computer's root volume.
    run.s.platform.folderVolumes[folder] = S_VOLUME_ID{"/dev/sda2", "/", "8:2"};
    STEP(click(page, button.toLatin1().constData()));
    QVERIFY(run.lastMessage());
    QCOMPARE(qs(run.lastMessage()->text), message);
    QCOMPARE(run.lastMessage()->icon, UiIcon::Warning);
    // No question is asked: the refusal comes before any confirmation.
    QVERIFY(run.s.platform.questions.empty());
    QVERIFY2(QDir(card.path()).isEmpty(), "nothing is written into the empty mount folder");

    // Another card mounted on the same folder is not the card chosen either.
    run.s.platform.folderVolumes[folder] = S_VOLUME_ID{"/dev/sdb1", folder, "5E6F-7081"};
    STEP(click(page, button.toLatin1().constData()));
    QCOMPARE(qs(run.lastMessage()->text), message);
    QVERIFY(QDir(card.path()).isEmpty());

    // With the original volume back, the same button writes.
    run.s.platform.folderVolumes[folder] = inReader;
    STEP(click(page, button.toLatin1().constData()));
    QCOMPARE(run.lastMessage()->icon, UiIcon::Information);
    // The camera setup page writes menu.dat and the send page writes CFG.BIN, both into the card
    // folder.
    QVERIFY(QFile::exists(card.path() + (cameraPage ? "/menu.dat" : "/CFG.BIN")));
}

void SendPageTest::browseAsksBeforeReplacingWhatTheWirelessPageDecided_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: the folder changes, the settings stay") << false;
    QTest::newRow("Yes: the card's settings are shown") << true;
}

// Wireless Setup, FTP with a new account, Next Page, Browse to another card that holds a
// CFG.BIN of this model: what was typed on the wireless page is an edit of the send page's
// record, so the card's file replaces it only when the user says so.
void SendPageTest::browseAsksBeforeReplacingWhatTheWirelessPageDecided()
{
    QFETCH(bool, yes);
    Run& run = *m_run;
    // The other card: channel cloud with its old account.
    QTemporaryDir other;
    S_SEND_SET card{};
    // setSendDefaults fills the record for the model word built from CAM_OFFERED_SERIES and this
    // model's position. The record is then switched to the cloud channel with an old app key.
    setfile::setSendDefaults(card, static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + kQor6004G));
    card.bySendBy = SEND_BY_CLOUD;
    setfile::setRecordText(card.sVurAzidiSet.szAppKey, "old@example.org");
    QVERIFY(setfile::storeSendFile(card, setfile::sendPathIn(other.path().toStdString())).ok);
    // The session folder is set back to the sandbox, so only Browse can move it to the other card.
    run.nav.session().folder = run.s.dir.path().toStdString();

    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kFtp));
    STEP(userTypes(w, "ftpServer", "ftp.example.org"));
    STEP(userTypes(w, "ftpPort", "21"));
    STEP(userTypes(w, "ftpUser", "trail"));
    STEP(userTypes(w, "ftpPassword", "ftppw"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    run.s.platform.folderAnswers.push_back(other.path().toStdString());
    // yesNoAnswers queues the answer to the single question Browse asks.
    run.s.platform.yesNoAnswers.push_back(yes);
    STEP(click(p, "browse"));
    // The folder changes to the other card whichever way the question is answered.
    QCOMPARE(run.nav.session().folder, other.path().toStdString());
    QCOMPARE(run.s.platform.questions.size(), std::size_t(1));
    QCOMPARE(qs(run.s.platform.questions[0]),
             QString("Load the settings stored on the card? Your changes will be replaced."));

    if (yes)
        return;  // the card's file is shown; what Generate writes then is the card's business
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(setfile::loadRecord(setfile::sendPathIn(other.path().toStdString()), &r, sizeof r).ok);
    // With No, Generate writes the FTP values typed on the wireless page into the other card's
    // file, replacing the cloud record stored there.
    QCOMPARE(r.bySendBy & 0x7F, int(SEND_BY_FTP));
    QCOMPARE(setfile::recordText(r.sFtpSet.szServer), std::string("ftp.example.org"));
    QCOMPARE(setfile::recordText(r.sFtpSet.szUserName), std::string("trail"));
}

void SendPageTest::coordinatesAreClamped()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpUser", "13800138000"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // This local Step hides guitest's Step inside the test. Each entry gives the field typed into,
    // the text typed, and the expected texts of four coordinate fields afterwards.
    struct Step {
        const char* field;
        const char* typed;
        const char* lonDeg;
        const char* lonMin;
        const char* latDeg;
        const char* latSec;
    };
    // A worked trace: minutes 30 cap the typed 180 degrees at 179. Emptying the minutes shows 0,
    // after which 180 degrees is allowed, and at 180 the minutes cannot rise above 0. Latitude
    // caps at 90 in the same way and its seconds at 59.
    const Step steps[] = {
        {"lonMinute", "30", "0", "30", "0", "0"},
        {"lonDegree", "180", "179", "30", "0", "0"},   // minutes above 0: at most 179
        {"lonMinute", "", "179", "0", "0", "0"},       // emptied: 0
        {"lonDegree", "180", "180", "0", "0", "0"},
        {"lonMinute", "5", "180", "0", "0", "0"},      // at 180 degrees no minutes
        {"lonDegree", "1x7", "17", "0", "0", "0"},     // digits only
        {"latDegree", "95", "17", "0", "90", "0"},
        {"latSecond", "9", "17", "0", "90", "0"},
        {"latDegree", "", "17", "0", "0", "0"},
        {"latSecond", "77", "17", "0", "0", "59"},
        {"latDegree", "90", "17", "0", "89", "59"},
    };
    // All four fields are checked after every entry, so a clamp that reached into a field other
    // than the one typed would show up.
    for (const Step& s : steps) {
        STEP(userTypes(p, s.field, QString::fromUtf8(s.typed)));
        const QString at = QStringLiteral("after typing %1 into %2").arg(s.typed, s.field);
        QVERIFY2(edit(p, "lonDegree")->text() == s.lonDeg, qPrintable(at));
        QVERIFY2(edit(p, "lonMinute")->text() == s.lonMin, qPrintable(at));
        QVERIFY2(edit(p, "latDegree")->text() == s.latDeg, qPrintable(at));
        QVERIFY2(edit(p, "latSecond")->text() == s.latSec, qPrintable(at));
    }
    // Clamping is silent: no message is recorded.
    QVERIFY(run.s.platform.messages.empty());  // this page shows no message for a clamp
}

// Degree first, then the minute with the degree in place, then the second.
void SendPageTest::loadedCoordinatesAreClampedFieldByField()
{
    Run& run = *m_run;
    run.nav.session().send.record = {};
    run.nav.session().send.record.StructFlag = STRUCT_FLAG_MOBILE;
    run.nav.session().send.record.bySendBy = SEND_BY_CLOUD;
    run.nav.session().send.record.byRemoteInterval = REMOTE_INTERVAL_OFF;
    setfile::setRecordText(run.nav.session().send.record.sVurAzidiSet.szAppKey, "owner@example.org");
    setfile::setRecordText(run.nav.session().send.record.sVurAzidiSet.szSimCardNum, "8613800138000");
    // Stored longitude 200°70'70": the degree is clamped first to 180, and at 180 both minute and
    // second can only be 0, giving 180/0/0. The stored latitude 95 becomes 90, again with 0/0.
    run.nav.session().send.record.sLongitude = {0, 200, 70, 70};
    run.nav.session().send.record.sLatitude = {0, 95, 70, 70};
    // Stored into the session folder, so Next Page loads these out-of-range values.
    QVERIFY(setfile::storeSendFile(run.nav.session().send.record, setfile::sendPathIn(run.nav.session().folder)).ok);
    run.nav.session().send.record = {};

    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    const QStringList lon{edit(p, "lonDegree")->text(), edit(p, "lonMinute")->text(), edit(p, "lonSecond")->text()};
    const QStringList lat{edit(p, "latDegree")->text(), edit(p, "latMinute")->text(), edit(p, "latSecond")->text()};
    QCOMPARE(lon, QStringList({"180", "0", "0"}));
    QCOMPARE(lat, QStringList({"90", "0", "0"}));
}

void SendPageTest::emptiedCoordinateTakesTheTypedNumber()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpUser", "13800138000"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // An emptied degree shows 0. Typing then replaces that 0 rather than following it, so the
    // field shows 179, not 0179.
    for (const auto& [field, typed] : {std::pair{"lonDegree", "179"}, {"latDegree", "45"}}) {
        QLineEdit* e = edit(p, field);
        STEP(userTypes(p, field, ""));
        QCOMPARE(e->text(), QString("0"));
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), QString(typed));
    }
}

void SendPageTest::buttonByShortcutLeavesTheFieldFirst_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("button");
    // Each row gives the field, the text typed and the text shown after the field is left. 200 and
    // 75 show the degree and second clamps, and the phone row shows the filter.
    const char* fields[][3] = {
        {"remoteEmail", "boss@example.org", "boss@example.org"},
        {"remotePhone", "+86 (138) 0013", "+861380013"},
        {"lonDegree", "200", "180"},
        {"latSecond", "75", "59"},
    };
    for (const auto& f : fields)
        for (const char* button : {"generate", "previousPage", "browse", "noRemoteCmd22"})
            // The box is enabled only while remote control is on.
            if (QByteArray(button) != "noRemoteCmd22" || QByteArray(f[0]).startsWith("remote"))
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(f[0], button))) << f[0] << f[1] << f[2] << button;
}

// Alt + a button's letter while typing: the field is left (and kept in range) before the
// button acts, as with Tab or the mouse; Generate writes what the page shows.
void SendPageTest::buttonByShortcutLeavesTheFieldFirst()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, button);
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpPort", "cloudpw"));
    STEP(userTypes(w, "ftpUser", "8613800138000"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    const bool remote = field.startsWith(QLatin1String("remote"));
    if (remote) {
        // By keyboard: a list's popup closing would hand the focus back to the page late.
        QComboBox* interval = list(p, "remoteInterval");
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Down);
        QVERIFY(interval->currentIndex() > 0);
    }

    const QByteArray fieldName = field.toLatin1();
    const QByteArray buttonName = button.toLatin1();
    QPointer<QLineEdit> e = edit(p, fieldName.constData());  // Previous Page ends the page
    // The field is emptied first so the typed text is all it holds.
    STEP(userTypes(p, fieldName.constData(), QString()));
    QTest::keyClicks(e, typed);
    QVERIFY(e->hasFocus());
    // LeaveOrder records events from the field and the button. The first recorded event must be
    // "left", before anything the button does.
    LeaveOrder order(e, child<QAbstractButton>(p, buttonName.constData()));
    STEP(pressShortcut(p, buttonName.constData()));
    // A failure inside pressShortcut is caught here, so the test stops before reading a field that
    // may be gone.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(order.events.value(0) == "left", qPrintable(order.events.join(QLatin1Char(' '))));
    // Previous Page ends the page, so e may already be null and nothing more is checked.
    if (button == "previousPage")
        return;
    QCOMPARE(e->text(), shown);
    // Remote control on the cloud channel also needs the outbox account of the wireless page.
    if (button != "generate" || remote)
        return;
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    // The written values equal the shown ones, so the clamp reached the record before Generate
    // wrote it.
    QCOMPARE(QString::number(r.sLongitude.byDeg), edit(p, "lonDegree")->text());
    QCOMPARE(QString::number(r.sLatitude.bySec), edit(p, "latSecond")->text());
}

void SendPageTest::phoneFieldsKeepDigitsAndPlus()
{
    Run& run = *m_run;
    // Phone numbers from a file are shown (disabled) through the filter and written back so.
    run.nav.session().send.record = {};
    run.nav.session().send.record.StructFlag = STRUCT_FLAG_MOBILE;
    run.nav.session().send.record.bySendBy = SEND_BY_OFF;
    run.nav.session().send.record.byRemoteInterval = REMOTE_INTERVAL_OFF;
    // Recipient slot 0 holds a phone number with spaces and dashes, 17 bytes long.
    setfile::setRecordText(run.nav.session().send.record.szRecp[0], "+86 138-0013 8000");
    run.nav.session().send.record.uwRecpLen[0] = 17;
    setfile::setRecordText(run.nav.session().send.record.szRecp[1], "(0)171 555");
    run.nav.session().send.record.uwRecpLen[1] = 0;  // a length of 0 hides the entry
    QVERIFY(setfile::storeSendFile(run.nav.session().send.record, run.cfgPath()).ok);
    run.nav.session().send.record = {};

    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // Loaded through the filter, slot 0 shows only the plus and digits. Slot 1, with length 0,
    // shows empty.
    QCOMPARE(edit(p, "phone1")->text(), QString("+8613800138000"));
    QCOMPARE(edit(p, "phone2")->text(), QString());
    QVERIFY(!edit(p, "phone1")->isEnabled());

    STEP(chooseEntry(list(p, "remoteInterval"), 3));
    QLineEdit* remote = edit(p, "remotePhone");
    remote->setFocus();
    QTest::keyClicks(remote, "+1 (555) 12-34");
    QCOMPARE(remote->text(), QString("+15551234"));
    remote->setCursorPosition(2);
    // Of the three typed characters only the 9 passes, inserted at cursor position 2, so +15551234
    // becomes +195551234.
    typeText(remote, QStringLiteral("中 9"));
    QCOMPARE(remote->text(), QString("+195551234"));
    QCOMPARE(remote->cursorPosition(), 2);  // where the last removed character stood
    // The limit counts the filtered number: 15 characters, a 16th is refused.
    remote->setCursorPosition(remote->text().size());
    // Adding these six digits to the 10 characters already there would make 16, so the whole
    // insertion is refused.
    typeText(remote, QStringLiteral("123456"));
    QCOMPARE(remote->text(), QString("+195551234"));
    // The dashes are filtered out and the 5 remaining digits bring the number to exactly 15.
    typeText(remote, QStringLiteral("-12-345"));
    QCOMPARE(remote->text(), QString("+19555123412345"));
    remote->setCursorPosition(remote->text().size());
    // Five Backspaces remove the five digits just added, leaving +195551234 for Generate.
    QTest::keyClick(remote, Qt::Key_Backspace);
    QTest::keyClick(remote, Qt::Key_Backspace);
    QTest::keyClick(remote, Qt::Key_Backspace);
    QTest::keyClick(remote, Qt::Key_Backspace);
    QTest::keyClick(remote, Qt::Key_Backspace);

    STEP(userTypes(p, "email1", "a@b.c"));
    STEP(userTypes(p, "remoteEmail", "r@x.y"));
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    QCOMPARE(setfile::recordText(r.szRecp[0]), std::string("+8613800138000"));
    // The number is written back filtered, with length 14 replacing the file's 17.
    QCOMPARE(r.uwRecpLen[0], std::uint16_t(14));
    QCOMPARE(setfile::recordText(r.szRecp[1]), std::string());
    QCOMPARE(r.uwRecpLen[1], std::uint16_t(0));
    QCOMPARE(setfile::recordText(r.szRemotePhoneNum), std::string("+195551234"));
}

void SendPageTest::textLimitsCountRecordBytes()
{
    Run& run = *m_run;
    // With GBK each of these Chinese characters takes two record bytes, so the field limit counts
    // bytes, not characters.
    setfile::setRecordCodePage(RecordCodePage::Gbk);
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // 48 bytes: 23 Chinese characters (46 bytes) and two more ASCII characters.
    QLineEdit* e1 = edit(p, "email1");
    e1->setFocus();
    typeText(e1, QString(23, QChar(0x4E2D)));
    typeText(e1, QStringLiteral("@."));
    // 23 two-byte characters plus two ASCII characters make 25 characters and 48 bytes.
    QCOMPARE(e1->text().size(), 25);
    typeText(e1, QStringLiteral("x"));  // would need 49 bytes: refused
    QCOMPARE(e1->text(), QString(23, QChar(0x4E2D)) + "@.");
    QLineEdit* e2 = edit(p, "email2");
    e2->setFocus();
    typeText(e2, QStringLiteral("a@b.c") + QString::fromUtf8("\xF0\x9F\x98\x80"));  // no GBK byte form
    // The character with no GBK form makes the whole typed text refused, leaving the field empty.
    QCOMPARE(e2->text(), QString());

    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    // The stored length counts bytes: 48, not the 25 characters shown.
    QCOMPARE(r.uwRecpLen[2], std::uint16_t(48));
    QCOMPARE(setfile::recordText(r.szRecp[2]), ui::stdText(QString(23, QChar(0x4E2D)) + "@."));
}

void SendPageTest::chineseTextsAndMessages()
{
    Run& run = *m_run;
    // The recording platform reports a Chinese locale, and the pages opened after this show
    // Chinese texts.
    run.s.platform.locale = "zh_CN";
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpUser", "13800138000"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QString::fromUtf8("发送设置 — QOR-600-4G"));
    QCOMPARE(child<QGroupBox>(p, "destinationGroup")->title(), QString::fromUtf8("发往目的地"));
    QCOMPARE(shown(child<QCheckBox>(p, "noRemoteCmd22")), QString::fromUtf8("不使用遥控命令 - 22"));
    QCOMPARE(shown(child<QPushButton>(p, "previousPage")), QString::fromUtf8("上一页"));
    QCOMPARE(shown(child<QPushButton>(p, "generate")), QString::fromUtf8("生成配置"));
    QCOMPARE(entries(list(p, "lonDir")), QStringList({QString::fromUtf8("东"), QString::fromUtf8("西")}));
    QCOMPARE(entries(list(p, "latDir")), QStringList({QString::fromUtf8("北"), QString::fromUtf8("南")}));
    QCOMPARE(list(p, "remoteInterval")->itemText(0), QString::fromUtf8("关闭遥控"));
    QCOMPARE(list(p, "remoteInterval")->itemText(25), QString::fromUtf8("24小时"));
    QCOMPARE(list(p, "dailyTime")->itemText(23), QString::fromUtf8("23点钟"));
    QCOMPARE(list(p, "imageSize")->itemText(1), QString::fromUtf8("小图"));
    QCOMPARE(edit(p, "email1")->accessibleName(), QString::fromUtf8("邮件地址1"));
    // No label of the page keeps an English text.
    for (QLabel* l : p->findChildren<QLabel*>()) {
        const QString t = l->text();
        // Three or more Latin letters in a row count as English text.
        const bool english = t.contains(QRegularExpression("[A-Za-z]{3,}"));
        QVERIFY2(!english, qPrintable(t));
    }

    STEP(chooseEntry(list(p, "remoteInterval"), 2));
    STEP(userTypes(p, "remotePhone", "123"));
    STEP(click(p, "generate"));
    // The Chinese warning keeps the English layout: a headline, a CR LF, then the reason.
    QCOMPARE(qs(run.lastMessage()->text), QString::fromUtf8("未生成配置文件！\r\n请输入正确的遥控手机号码。"));
    QCOMPARE(qs(run.lastMessage()->caption), QString::fromUtf8("警告"));
    STEP(chooseEntry(list(p, "remoteInterval"), 0));
    STEP(click(p, "generate"));
    QCOMPARE(qs(run.lastMessage()->headline()), QString::fromUtf8("成功生成配置文件!"));
    QCOMPARE(qs(run.lastMessage()->caption), QString::fromUtf8("通知"));
}

void SendPageTest::closeReturnsToTheMainWindowAndEscapeAsksFirst()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // Escape is the close box: the sender typed on the wireless page is not on the card yet.
    run.s.platform.closeAnswers = {CloseAnswer::Cancel};
    QTest::keyClick(p, Qt::Key_Escape);
    QCOMPARE(run.s.platform.closeQuestions.size(), std::size_t(1));
    QCOMPARE(run.sendPage(), p);
    QVERIFY(p->isVisible());

    // A copy of the saved record, taken before the e-mail is typed. After closing without
    // Generate, the session's saved record must match it byte for byte.
    const S_SEND_SET savedBefore = run.nav.session().send.saved;
    STEP(userTypes(p, "email1", "unsaved@example.org"));
    QPointer<SendSettingsPage> gone(p);
    p->close();
    QVERIFY(qobject_cast<MainWindow*>(run.nav.currentPage()));
    QCOMPARE(visibleWindows().size(), std::size_t(1));
    QCOMPARE(std::memcmp(&run.nav.session().send.saved, &savedBefore, sizeof savedBefore), 0);
    QTRY_VERIFY(gone.isNull());
    QVERIFY(!run.cfgExists());
}

// After a successful Generate the pages, opened again in the same run, show what the card now
// holds; closing without Generate still keeps nothing.
void SendPageTest::generatedValuesComeBackAfterClosing()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kEmail));
    STEP(fillSender(w));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    STEP(userTypes(p, "email1", "ann@example.org"));
    STEP(chooseEntry(list(p, "remoteInterval"), 3));  // "02 Hours"
    STEP(userTypes(p, "remotePhone", "+4917012345"));
    STEP(userTypes(p, "remoteEmail", "boss@example.org"));
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    // Typed after Generate and never generated, so this address must not come back.
    STEP(userTypes(p, "email2", "not-generated@example.org"));
    p->close();
    auto* main = qobject_cast<MainWindow*>(run.nav.currentPage());
    QVERIFY(main);

    QTest::mouseClick(child<QPushButton>(main, "wirelessButton"), Qt::LeftButton);
    w = run.wireless();
    QVERIFY(w);
    // The wireless page reopened in the same run shows the sender that was generated.
    QCOMPARE(edit(w, "senderServer")->text(), QString("smtp.example.org"));
    p = run.next();
    QVERIFY(p);
    QCOMPARE(edit(p, "email1")->text(), QString("ann@example.org"));
    // The untyped-again second address is absent: pages reopen from what Generate wrote, not from
    // what was last typed.
    QCOMPARE(edit(p, "email2")->text(), QString());
    QCOMPARE(list(p, "remoteInterval")->currentIndex(), 3);
    QCOMPARE(edit(p, "remotePhone")->text(), QString("+4917012345"));
    QCOMPARE(edit(p, "remoteEmail")->text(), QString("boss@example.org"));

    // Generating again writes the same recipients.
    STEP(click(p, "generate"));
    CHECKED(expectSuccess(run));
    S_SEND_SET r;
    QVERIFY(run.readCfg(r));
    QCOMPARE(setfile::recordText(r.szRecp[2]), std::string("ann@example.org"));
    // Generating again writes an empty slot 3 with length 0.
    QCOMPARE(r.uwRecpLen[3], std::uint16_t(0));
    QCOMPARE(r.byRemoteInterval, std::uint8_t(2));
    QCOMPARE(setfile::recordText(r.szRemotePhoneNum), std::string("+4917012345"));
}

void SendPageTest::accessibleNamesAndKeyboard()
{
    Run& run = *m_run;
    WirelessPage* w = run.openWireless(kQor6004G);
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    STEP(userTypes(w, "ftpServer", "owner@example.org"));
    STEP(userTypes(w, "ftpUser", "13800138000"));
    SendSettingsPage* p = run.next();
    QVERIFY(p);
    // Entry 2 turns remote control on, so the checkbox and remote fields are enabled and take part
    // in the Tab order.
    STEP(chooseEntry(list(p, "remoteInterval"), 2));

    // Every input control is named after its label.
    const QList<QWidget*> inputs = [&] {
        QList<QWidget*> l;
        for (QWidget* c : p->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c))
                l << c;
        return l;
    }();
    // At least 18 line edits, lists and checkboxes must be found, so an empty or shrunken search
    // cannot pass the naming check by finding nothing.
    QVERIFY(inputs.size() >= 18);
    for (QWidget* c : inputs)
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    QCOMPARE(edit(p, "phone1")->accessibleName(), QString("Phone Number 1"));
    QCOMPARE(edit(p, "email2")->accessibleName(), QString("Email Address2"));
    QCOMPARE(edit(p, "lonMinute")->accessibleName(), QString("Longitude Minute"));
    QCOMPARE(list(p, "latDir")->accessibleName(), QString("Latitude Direction"));
    QCOMPARE(list(p, "remoteInterval")->accessibleName(), QString("Remote Interval"));
    QCOMPARE(edit(p, "remoteEmail")->accessibleName(), QString("Remote Receiver Email"));
    QCOMPARE(edit(p, "savePath")->accessibleName(), QString("Save Path"));
    QCOMPARE(edit(p, "maxNum")->accessibleName(), QString("Max Sent Num"));

    // Tab walks through every enabled control in page order and reaches the buttons.
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    list(p, "lonDir")->setFocus();
    QStringList visited;
    // Tab moves focus until a widget's name repeats or 40 presses have been made. The names
    // visited, in order, must begin with the expected list.
    for (int i = 0; i < 40 && !visited.contains(QApplication::focusWidget()->objectName()); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The phone, e-mail and maxNum fields are missing from this list because they are disabled on
    // the cloud channel, so Tab skips them.
    const QStringList expected{"lonDir",    "lonDegree",   "lonMinute",   "lonSecond",     "latDir",
                               "latDegree", "latMinute",   "latSecond",   "imageSize",     "remoteInterval",
                               "noRemoteCmd22", "remotePhone", "remoteEmail", "savePath", "browse",
                               "previousPage", "generate"};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(visited.value(i) == expected[i], qPrintable(visited.join(", ")));
}

// Builds the application object that widget tests need and runs the private slots in declaration
// order.
QTEST_MAIN(SendPageTest)
#include "send_settings_page_test.moc"
