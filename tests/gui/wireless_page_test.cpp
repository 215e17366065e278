// The wireless parameter page, driven as a user would: channels, presets, fields, Next Page.

#include <QCollator>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <cstring>
#include <functional>

#include "app/main_window.h"
#include "app/navigator.h"
#include "catalogue/cam_model.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "wireless/wireless_page.h"
#include "wireless/operator_presets.h"
#include "wireless/wireless_page_actions.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

using namespace guitest;

namespace {

// Positions in the main window's model list.
const int kModelWifi = model("QOR-M1-WIFI");
// Looked up once, when the file's statics are set up. Tests tell the two apart only by comparing a
// model against kModelWifi, so that comparison is the whole of the WiFi flag passed to
// expectPageApplies and to the page's expectations.
const int kModel4G = model("QOR-600-4G");

// Looks the list up again by object name on every call rather than caching it, so each check reads
// the widget the page holds at that moment.
QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, name); }

// A CFG.BIN in the output folder for the selected model: the default record with changes.
void writeCfg(Navigator& nav, const std::function<void(S_SEND_SET&)>& change)
{
    // Zeroed first, so no member the defaults leave alone carries stray bytes into the file that
    // is written.
    S_SEND_SET record{};
    // The defaults depend on the model already chosen in the session, so every caller selects its
    // model before calling writeCfg.
    setfile::setSendDefaults(record, session::selectedModelId(nav.session().model));
    // Applied after the defaults, so each test's changes override them; an empty change writes the
    // plain default record.
    change(record);
    // The sandbox's folder, which the pages take as the output folder.
    QVERIFY(setfile::storeSendFile(record, setfile::sendPathIn(*ui::platform().currentDirectory())).ok);
}

// The page opened on its own (the main window is not involved).
WirelessPage* openPage(Navigator& nav)
{
    // The output folder is the sandbox's, as the main window would have set it.
    if (auto cwd = ui::platform().currentDirectory())
        nav.session().folder = *cwd;
    // The navigator makes the page and makes it current; the cast below yields null if the current
    // page is of another kind.
    nav.openWireless();
    auto* page = qobject_cast<WirelessPage*>(nav.currentPage());
    // Null when no WirelessPage opened or it never reached the screen; every caller follows with
    // QVERIFY(page), which stops that test.
    if (!page || !QTest::qWaitForWindowExposed(page))
        return nullptr;
    // Makes the page the active window, so keys sent later reach the focused field and not another
    // window.
    page->activateWindow();
    return page;
}

// Main window -> model -> wireless button.
WirelessPage* openFromMainWindow(Navigator& nav, int model)
{
    // Goes through the main window: pick the model and click its wireless button, as a user does.
    // Unlike openPage, this is the route that shows how the page opens in real use.
    return guitest::openFromMainWindow<WirelessPage>(nav, model, "wirelessButton");
}

// A real mouse press rather than calling the page's slot, so focus changes and button handling run
// as they would for a user.
void pressNextPage(QWidget* page) { QTest::mouseClick(child<QPushButton>(page, "nextPage"), Qt::LeftButton); }

// Applies "name=value" steps: a selector takes the entry at position value (in a list whose
// entries carry values, such as the countries, the entry carrying value), a field is retyped
// with value (an empty value empties it).
Step applySteps(QWidget* page, const QStringList& steps)
{
    // Steps run in order and stop at the first that fails, so later steps never act on a page left
    // in an unexpected state.
    for (const QString& step : steps) {
        // The name is everything before the first '='. For example, "ftpDir=/photos" gives
        // "ftpDir".
        const QString name = step.section(QLatin1Char('='), 0, 0);
        // Everything after the first '=', which may itself hold '='. "senderPort=" gives an empty
        // value, which empties the field.
        const QString value = step.section(QLatin1Char('='), 1);
        // Searches every descendant of the page by object name, so widgets inside group boxes are
        // found too.
        QWidget* w = page->findChild<QWidget*>(name);
        // An unknown name fails the step instead of being skipped, so a renamed widget shows up as
        // a failing test.
        if (!w)
            return Step::failed(QStringLiteral("there is no ") + name);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A list counts as value-carrying when its first entry has item data. In that case
            // "country=12" picks the entry whose data is 12, not row 12, which matters because the
            // country list is sorted for reading.
            const bool valued = c->count() > 0 && c->itemData(0).isValid();
            // value.toInt() gives 0 for text that is not a number, so a malformed step picks the
            // first entry or value 0 rather than failing here.
            if (Step s = valued ? chooseValue(c, value.toInt()) : chooseEntry(c, value.toInt()); !s)
                return s;
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A disabled field fails the step: keys sent to it would be dropped silently, and the
            // test would go on with a value it never set.
            if (!e->isEnabled())
                return Step::failed(name + QStringLiteral(" is disabled"));
            // Focus, select all, then Delete clears the field as a user would, so the page's
            // editing handlers and filters see every change; setText would bypass them.
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            // With an empty value the field is left emptied, for example to make the page report a
            // missing port.
            if (!value.isEmpty())
                QTest::keyClicks(e, value);
        }
    }
    // Reached once every step has applied. A name that finds a widget that is neither a list nor a
    // field does nothing.
    return Step::done();
}

// The page shows what wireless::enabling says for the record and the page state: every
// control's enabled, masked and label state, the send options entry and the FTP group.
void expectPageApplies(const Session& session, QWidget* page, bool wifi)
{
    // The expected state comes from the core rule wireless::enabling, fed with the session's
    // record, the page state, the WiFi flag and the session's noRemoteCmd22 setting. The page must
    // match it for every control.
    const S_WIRELESS_PAGE_ENABLING e =
        wireless::enabling(wireless::currentInputs(session.send.record, session.pages, {wifi, session.pages.noRemoteCmd22}));
    // The channel list must show the position the rule derives from the record.
    QCOMPARE(combo(page, "sendOptions")->currentIndex(), e.sendOptionPosition);
    // Walks every row of the control table, so a control added to the table is checked without
    // changing this function.
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        auto* w = child<QWidget>(page, row.objectName);
        QVERIFY2(w->isEnabled() == e[row.id].enabled, row.objectName);
        // Masked means password echo. A field the rule leaves unmasked must show plain text, and
        // the reverse.
        if (auto* field = qobject_cast<QLineEdit*>(w))
            QVERIFY2((field->echoMode() == QLineEdit::Password) == e[row.id].masked, row.objectName);
        // Labels are found by the naming pattern objectName + "Label". Controls without such a
        // label skip this check instead of failing.
        if (auto* label = page->findChild<QLabel*>(QString::fromLatin1(row.objectName) + QStringLiteral("Label")))
            QVERIFY2(label->isEnabled() == e[row.id].labelEnabled, row.objectName);
    }
    // isHidden reads the widget's own shown or hidden state, so the check holds whatever state the
    // window around it is in; isVisible would also depend on every ancestor.
    QCOMPARE(!child<QGroupBox>(page, "ftpGroup")->isHidden(), e.ftpGroupShown);
    // The FTP password field and the directory group both follow the single ftpAccountShown flag.
    QCOMPARE(!edit(page, "ftpPassword")->isHidden(), e.ftpAccountShown);
    QCOMPARE(!child<QGroupBox>(page, "ftpDirGroup")->isHidden(), e.ftpAccountShown);
    // Anything other than FTP use gives the second title, so the cloud use and any other value
    // share it.
    QCOMPARE(child<QGroupBox>(page, "ftpGroup")->title(),
             QString(e.ftpEditUse == FTP_EDIT_USE_FTP ? "FTP Settings" : "Derozo Vuzid Adurad Parameters"));
}

}  // namespace

// Qt Test runs each private slot as one test case. A slot named X_data fills a table, and X then
// runs once per row, reading the row through QFETCH.
class WirelessPageTest : public QObject {
    Q_OBJECT

private slots:
    // Declared with its _data partner; Qt Test pairs them by name, so renaming one without the
    // other leaves the test with no rows.
    void channelsEnableTheirControls_data();
    void channelsEnableTheirControls();
    void remoteControlEnablesSenderAndMms();
    void ftpGroupAppearsOnceAChannelShowedIt();
    void loadedChannelOpensWithItsLabelling();
    void wifiModelNeverListsFtp();
    void presetThenManualThenPresetLandsOnChinaUnicom();
    void operatorIndexFromFileOnReopening_data();
    void operatorIndexFromFileOnReopening();
    void countriesInTheOrderOfTheLanguage_data();
    void countriesInTheOrderOfTheLanguage();
    void typedCountryIsStoredByItsIndex_data();
    void typedCountryIsStoredByItsIndex();
    void typingNoCountryKeepsTheCountry();
    void newCardStartsOnTheSystemRegionsCountry_data();
    void newCardStartsOnTheSystemRegionsCountry();
    void directoryTypeRootAndSpecify();
    void senderAddressCopiesToAccount();
    void digitsOnlyFields_data();
    void digitsOnlyFields();
    void textsMustFitTheRecordCodePage_data();
    void textsMustFitTheRecordCodePage();
    void nextPageMessagesInOrder_data();
    void nextPageMessagesInOrder();
    void nextPageMessageShowsItsField_data();
    void nextPageMessageShowsItsField();
    void failedNextPageKeepsWhatWasTyped();
    void closingAndReopeningRestoresTheSavedCopy();
    void previousPageShowsThePageAgain();
    void previousPageIsAFreshOpening();
    void channelSwitchKeepsTypedTexts();
    void shownValuesAreFilteredLikeTypedOnes();
    void enterInAFieldPressesNothing();
    void nextPageByShortcutLeavesTheFieldFirst_data();
    void nextPageByShortcutLeavesTheFieldFirst();
    void portsShowTheirRange();
    void chineseTextsThroughout();
    void everyInputIsNamedByItsLabel_data();
    void everyInputIsNamedByItsLabel();
    void keyboardReachesEveryEnabledInput();
    void wifiThen4GWritesTheMobileStructFlag();
};

// ---- Channels ------------------------------------------------------------------------------

void WirelessPageTest::channelsEnableTheirControls_data()
{
    // The column name must match the QFETCH in the test exactly, or Qt Test fails when it fetches.
    QTest::addColumn<int>("model");
    // Each row runs the whole channel walk on one model: the 4G list has four channels and the
    // WiFi list three.
    QTest::newRow("4G") << kModel4G;
    QTest::newRow("WiFi") << kModelWifi;
}

// Which control each channel enables is wireless::enabling's (core tests); here, that the
// page applies it for every channel the list offers, picked as a user picks it.
void WirelessPageTest::channelsEnableTheirControls()
{
    QFETCH(int, model);
    // Declared before the navigator, so by C++ rules it is destroyed after it. Its platform also
    // records the message boxes that later checks read through s.platform.messages.
    Sandbox s;
    Navigator nav;
    // The model is chosen before the page opens, because the page builds its channel list from it.
    session::selectModel(nav.session().model, model);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // The same test that the core rule uses to pick its WiFi rows, so the page and the expectation
    // agree on the model.
    const bool wifi = model == kModelWifi;
    CHECKED(expectPageApplies(nav.session(), page, wifi));  // Email, as the defaults have it
    // Goes through 0, 1, 2 and 3, then back to 0, so the page is also checked after returning to
    // Off from a later channel. On WiFi, position 3 lies past the three entries and is skipped.
    for (int position : {0, 1, 2, 3, 0}) {
        if (position >= combo(page, "sendOptions")->count())
            continue;
        STEP(chooseEntry(combo(page, "sendOptions"), position));
        // The record's channel must be the one wireless::sendByFromComboIndex maps the picked row
        // to; the mapping differs between WiFi and 4G.
        QCOMPARE(int(nav.session().send.record.bySendBy), int(wireless::sendByFromComboIndex(position, wifi)));
        QCOMPARE(page->sendOptionPosition(), position);
        CHECKED(expectPageApplies(nav.session(), page, wifi));
        // Stops at the first channel that fails, so its failure is reported alone and not buried
        // under failures that follow from it.
        if (QTest::currentTestFailed())
            return;
        // On first showing, FTP fills in port 21 and the root directory "/", and names the server
        // field "Server".
        if (nav.session().send.record.bySendBy == SEND_BY_FTP) {
            QCOMPARE(edit(page, "ftpPort")->text(), QString("21"));
            QCOMPARE(edit(page, "ftpDir")->text(), QString("/"));
            QCOMPARE(edit(page, "ftpServer")->accessibleName(), QString("Server"));
        }
        // The cloud reuses the FTP fields under other names: the server field holds registered
        // mail and the user field the SIM number. The session records the cloud use.
        if (nav.session().send.record.bySendBy == SEND_BY_CLOUD) {
            QCOMPARE(edit(page, "ftpServer")->accessibleName(), QString("Registered mail"));
            QCOMPARE(edit(page, "ftpUser")->accessibleName(), QString("SIM card phone number"));
            QCOMPARE(nav.session().pages.ftpEditUse, FTP_EDIT_USE_CLOUD);
        }
    }
}

// Which fields remote control opens is wireless::enabling's (core tests); here, that the
// page opens with them as it says, and with the record's sender, MMS and preset values.
void WirelessPageTest::remoteControlEnablesSenderAndMms()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    // The record opens on FTP with remote control on, a country and operator for the preset, and a
    // sender server and port to show.
    writeCfg(nav, [&](S_SEND_SET& r) {
        r.bySendBy = SEND_BY_FTP;
        r.byRemoteInterval = 3;  // remote control on
        r.byOperatorCountry = 2;
        r.byOperator = 1;
        setfile::setRecordText(r.sSmtpSet.szServer, "smtp.example.com");
        r.sSmtpSet.iPort = 465;
    });
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // The file sets only the remote interval. After opening, the switch reads 1, as derived by the
    // page from that interval.
    QCOMPARE(int(nav.session().send.record.byRemoteSwitch), 1);
    // 4G model, so the WiFi flag is false.
    CHECKED(expectPageApplies(nav.session(), page, false));
    QVERIFY(edit(page, "senderServer")->isEnabled());
    // The sender fields show the file's server and port, so remote control's sender inputs are
    // filled from the record and not from defaults.
    QCOMPARE(edit(page, "senderServer")->text(), QString("smtp.example.com"));
    QCOMPARE(edit(page, "senderPort")->text(), QString("465"));
    // Preset mode: the network fields take Germany / T-Mobile's preset, shown in plain text
    // but for the passwords.
    QCOMPARE(edit(page, "netApn")->text(), qs(kNetPresets[2][1].apn));
    // Preset network and MMS values are shown in plain text, so the user can read them.
    QCOMPARE(edit(page, "netApn")->echoMode(), QLineEdit::Normal);
    QCOMPARE(edit(page, "mmsUrl")->echoMode(), QLineEdit::Normal);
    // Passwords stay masked even in preset mode.
    QCOMPARE(edit(page, "netPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(edit(page, "mmsPassword")->echoMode(), QLineEdit::Password);

    // Manual input opens the MMS fields.
    STEP(chooseEntry(combo(page, "operatorMode"), 1));
    // After the switch to manual input, the whole page must again match the core rule with the new
    // mode.
    CHECKED(expectPageApplies(nav.session(), page, false));
    QVERIFY(edit(page, "mmsUrl")->isEnabled());
}

void WirelessPageTest::ftpGroupAppearsOnceAChannelShowedIt()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    writeCfg(nav, [](S_SEND_SET& r) { r.bySendBy = SEND_BY_OFF; });
    // Opened through the main window, so the channel shown first is the one from the file.
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    auto* ftpGroup = child<QGroupBox>(page, "ftpGroup");
    QVERIFY(!ftpGroup->isVisible());  // Off is the first channel shown in this run
    // Entry 1 shows the group, as the assertion below expects.
    STEP(chooseEntry(combo(page, "sendOptions"), 1));
    QVERIFY(ftpGroup->isVisible());
    STEP(chooseEntry(combo(page, "sendOptions"), 0));
    // Back on Off the group stays shown, but its fields are disabled; once shown in a session, the
    // group is not hidden again.
    QVERIFY(ftpGroup->isVisible());
    QVERIFY(!edit(page, "ftpServer")->isEnabled());
    // The session's page state records that the group has been shown.
    QVERIFY(nav.session().pages.wirelessFtpGroupShown);
}

void WirelessPageTest::loadedChannelOpensWithItsLabelling()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    writeCfg(nav, [](S_SEND_SET& r) {
        r.bySendBy = SEND_BY_FTP;
        setfile::setRecordText(r.sFtpSet.szServer, "ftp.example.com");
        setfile::setRecordText(r.sFtpSet.szUserName, "user");
    });
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // FTP is position 2 in the 4G list: Off, Email, FTP, and the cloud.
    QCOMPARE(page->sendOptionPosition(), 2);
    QCOMPARE(child<QGroupBox>(page, "ftpGroup")->title(), QString("FTP Settings"));
    QVERIFY(edit(page, "ftpPassword")->isVisible());
    QVERIFY(child<QGroupBox>(page, "ftpDirGroup")->isVisible());
    QCOMPARE(edit(page, "ftpServer")->text(), QString("ftp.example.com"));
    // Port 21 is shown though the change set no port.
    QCOMPARE(edit(page, "ftpPort")->text(), QString("21"));
    // Opening on FTP sets the FTP use, which also selects the group's FTP title.
    QCOMPARE(nav.session().pages.ftpEditUse, FTP_EDIT_USE_FTP);

    // A loaded MMS channel is offered as Email.
    Sandbox s2;
    Navigator nav2;
    session::selectModel(nav2.session().model, kModel4G);
    writeCfg(nav2, [](S_SEND_SET& r) { r.bySendBy = SEND_BY_MMS; });
    WirelessPage* page2 = openPage(nav2);
    QVERIFY(page2);
    // A loaded MMS channel is shown as Email, position 1, and the record itself is changed to
    // Email.
    QCOMPARE(page2->sendOptionPosition(), 1);
    QCOMPARE(int(nav2.session().send.record.bySendBy), int(SEND_BY_EMAIL));
}

void WirelessPageTest::wifiModelNeverListsFtp()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModelWifi);
    // The file asks for a channel the WiFi model does not offer.
    writeCfg(nav, [](S_SEND_SET& r) { r.bySendBy = SEND_BY_FTP; });  // a WiFi camera cannot use FTP
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // Only three channels; FTP is absent.
    QCOMPARE(entries(combo(page, "sendOptions")), QStringList({"Off", "Email", "Derozo Vuzid Adurad"}));
    // The loaded FTP channel falls back to Email, position 1.
    QCOMPARE(page->sendOptionPosition(), 1);
    // WiFi has no operator presets: the mode is fixed on its second entry and disabled.
    QCOMPARE(entries(combo(page, "operatorMode")), QStringList({"Select Operator", "No"}));
    QCOMPARE(combo(page, "operatorMode")->currentIndex(), 1);
    QVERIFY(!combo(page, "operatorMode")->isEnabled());
    // The country list holds only Others.
    QCOMPARE(entries(combo(page, "country")), QStringList({"Others"}));
    // The APN row is relabelled "WiFi" and disabled.
    QCOMPARE(shown(child<QLabel>(page, "netApnLabel")), QString("WiFi"));
    QVERIFY(!child<QLabel>(page, "netApnLabel")->isEnabled());
    // The account field becomes the network name. Its label and its accessible name change
    // together, and the field shows plain text.
    QCOMPARE(shown(child<QLabel>(page, "netAccountLabel")), QString("Name(SSID)"));
    QCOMPARE(edit(page, "netAccount")->accessibleName(), QString("Name(SSID)"));
    QCOMPARE(edit(page, "netAccount")->echoMode(), QLineEdit::Normal);

    // On WiFi, position 2 is the cloud, not FTP.
    STEP(chooseEntry(combo(page, "sendOptions"), 2));
    QCOMPARE(int(nav.session().send.record.bySendBy), int(SEND_BY_CLOUD));
    QCOMPARE(page->sendOptionPosition(), 2);
    QCOMPARE(child<QGroupBox>(page, "ftpGroup")->title(), QString("Derozo Vuzid Adurad Parameters"));
    QVERIFY(edit(page, "ftpServer")->isEnabled());
    // Choosing the cloud on WiFi keeps the country at Others and remote control off.
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
    QCOMPARE(int(nav.session().send.record.byRemoteInterval), int(REMOTE_INTERVAL_OFF));
}

// ---- Presets -------------------------------------------------------------------------------

void WirelessPageTest::presetThenManualThenPresetLandsOnChinaUnicom()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    QComboBox* mode = combo(page, "operatorMode");
    QComboBox* country = combo(page, "country");
    QComboBox* op = combo(page, "operator");
    // The 4G model lists the whole catalogue of countries.
    QCOMPARE(country->count(), OPERATOR_COUNTRY_COUNT);

    STEP(chooseValue(country, 12));  // Russia
    // Country 12 has ten operators, rows 0 to 9.
    QCOMPARE(entries(op).size(), 10);
    // A new country starts on its first operator.
    QCOMPARE(op->currentIndex(), 0);
    // Row 9 is the last of the ten.
    STEP(chooseEntry(op, 9));
    QCOMPARE(op->currentText(), QString("Velcom"));
    // The preset fills both the record and the field from kNetPresets[country][operator], here
    // [12][9].
    QCOMPARE(setfile::recordText(nav.session().send.record.sSmtpSet.szWLNetApN), std::string(kNetPresets[12][9].apn));
    QCOMPARE(edit(page, "netApn")->text(), qs(kNetPresets[12][9].apn));

    STEP(chooseEntry(mode, 1));  // manual input starts empty, in plain text
    // Manual input moves the record to Others, collapses the country list to that one entry and
    // disables it.
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), int(OPERATOR_COUNTRY_OTHERS));
    QCOMPARE(entries(country), QStringList({"Others"}));
    QVERIFY(!country->isEnabled());
    // Manual input empties the network APN and the MMS URL in the record, not only in the fields.
    QCOMPARE(setfile::recordText(nav.session().send.record.sSmtpSet.szWLNetApN), std::string());
    QCOMPARE(setfile::recordText(nav.session().send.record.sMmsSet.szUrl), std::string());
    QVERIFY(edit(page, "netApn")->text().isEmpty());
    QVERIFY(edit(page, "netApn")->isEnabled());
    QCOMPARE(edit(page, "netApn")->echoMode(), QLineEdit::Normal);
    // Text typed in manual mode, which the return to presets below must replace.
    QTest::keyClicks(edit(page, "netApn"), "my.apn");

    // Back in preset mode the page lands on country 0 and operator 0, not on the country chosen
    // before manual input, and the typed APN is overwritten.
    STEP(chooseEntry(mode, 0));
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), 0);
    QCOMPARE(int(nav.session().send.record.byOperator), 0);
    QCOMPARE(country->currentText(), QString("China"));
    QCOMPARE(op->currentText(), QString("China Unicom"));
    // Both the network and the MMS presets come from the [0][0] entries.
    QCOMPARE(setfile::recordText(nav.session().send.record.sSmtpSet.szWLNetApN), std::string(kNetPresets[0][0].apn));
    QCOMPARE(setfile::recordText(nav.session().send.record.sMmsSet.szUrl), std::string(kMmsPresets[0][0].url));
    QCOMPARE(edit(page, "netApn")->text(), qs(kNetPresets[0][0].apn));
    QCOMPARE(edit(page, "mmsUrl")->text(), qs(kMmsPresets[0][0].url));
    QCOMPARE(edit(page, "netApn")->echoMode(), QLineEdit::Normal);
    QCOMPARE(edit(page, "mmsUrl")->echoMode(), QLineEdit::Normal);
    // The MMS password stays masked while the preset texts show plainly.
    QCOMPARE(edit(page, "mmsPassword")->echoMode(), QLineEdit::Password);
    // In preset mode the APN can only come from the preset, so its field is disabled.
    QVERIFY(!edit(page, "netApn")->isEnabled());

    // The same mode again changes nothing.
    STEP(chooseEntry(mode, 0));
    // Picking the current mode again leaves the country as it was.
    QCOMPARE(country->currentText(), QString("China"));
}

// stored is the operator index written to the file, shown the row expected on the page, and name
// that row's text.
void WirelessPageTest::operatorIndexFromFileOnReopening_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("Velcom") << 9 << 9 << "Velcom";
    // Index 10 lies past country 12's ten operators (0 to 9), so the page is expected to fall back
    // to row 0.
    QTest::newRow("beyond the slots") << 10 << 0 << "A Mobile";
}

void WirelessPageTest::operatorIndexFromFileOnReopening()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(QString, name);
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    writeCfg(nav, [&](S_SEND_SET& r) {
        r.byOperatorCountry = 12;
        // The column is an int; the record field is a byte.
        r.byOperator = static_cast<std::uint8_t>(stored);
    });
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    QCOMPARE(combo(page, "operator")->currentIndex(), shown);
    QCOMPARE(combo(page, "operator")->currentText(), name);
    // Closed and opened again: the record the page closed with.
    page->close();
    // Reopening must show the same operator as the first opening; for the out-of-range row that is
    // the corrected row 0, not index 10.
    page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    QCOMPARE(combo(page, "country")->currentText(), QString("Russia"));
    QCOMPARE(combo(page, "operator")->currentText(), name);
}

// ---- Countries -----------------------------------------------------------------------------

void WirelessPageTest::countriesInTheOrderOfTheLanguage_data()
{
    // The language the session is set to before the page opens.
    QTest::addColumn<int>("language");
    // Neighbours in the list, in order.
    QTest::addColumn<QStringList>("inOrder");
    // Each row names a run of neighbours that must appear together and in this order somewhere in
    // the list.
    QTest::newRow("English") << int(UI_LANGUAGE_ENGLISH)
                             << QStringList({"Australia", "Austria", "Belgium", "Brazil", "Bulgaria"});
    QTest::newRow("English, G") << int(UI_LANGUAGE_ENGLISH) << QStringList({"France", "Germany", "Greece", "Hungary"});
    QTest::newRow("English, C") << int(UI_LANGUAGE_ENGLISH)
                                << QStringList({"Croatia", "Cyprus", "Czech Republic", "Denmark"});
    // Pinyin, character by character: ao (奥 before 澳), ba, bao, bi, bo; zhi before zhong.
    QTest::newRow("Chinese") << int(UI_LANGUAGE_CHINESE)
                             << QString::fromUtf8("奥地利 澳大利亚 巴西 保加利亚 比利时 波兰").split(' ');
    // Pinyin zhi comes before zhong.
    QTest::newRow("Chinese, Z") << int(UI_LANGUAGE_CHINESE) << QString::fromUtf8("智利 中国").split(' ');
}

// The list is sorted for reading; each entry still stands for the index CFG.BIN stores.
void WirelessPageTest::countriesInTheOrderOfTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, inOrder);
    Sandbox s;
    Navigator nav;
    // Set in the session before the page opens.
    nav.session().language = static_cast<std::uint8_t>(language);
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    QComboBox* country = combo(page, "country");
    // Sorting for reading must neither drop nor add a country.
    QCOMPARE(country->count(), OPERATOR_COUNTRY_COUNT);
    const QStringList shown = entries(country);
    // The whole list in the order of the language's collation, as the system collates it.
    QCollator collator(language == UI_LANGUAGE_CHINESE ? QLocale(QLocale::Chinese, QLocale::China)
                                                       : QLocale(QLocale::English));
    // Case is ignored, so capitals alone cannot make a pair look out of order.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Checks each adjacent pair, starting with rows 0 and 1; if every pair is in order, the whole
    // list is.
    for (qsizetype row = 1; row < shown.size(); ++row)
        QVERIFY2(collator.compare(shown[row - 1], shown[row]) <= 0, qPrintable(shown[row - 1] + " > " + shown[row]));
    // Neighbours as a reader expects them. A system without pinyin collation (Wine's Chinese
    // locale data) orders Chinese its own way; the order above still holds there.
    if (language == UI_LANGUAGE_CHINESE && collator.compare(QString::fromUtf8("巴西"), QString::fromUtf8("澳大利亚")) < 0) {
        qInfo("this system does not collate Chinese by pinyin");
        return;
    }
    // Returns -1 when the first neighbour is missing, which the next check reports with the whole
    // list.
    const qsizetype first = shown.indexOf(inOrder[0]);
    QVERIFY2(first >= 0, qPrintable(shown.join(", ")));
    // mid takes inOrder.size() entries from that row; equality means the neighbours follow one
    // another with nothing between them.
    QCOMPARE(shown.mid(first, inOrder.size()), inOrder);
    // Every row's text must be the catalogue name of the index the row carries, so sorting moved
    // texts and indices together.
    for (int row = 0; row < country->count(); ++row)
        QCOMPARE(country->itemText(row),
                 qs(wireless::countryName(static_cast<std::uint8_t>(language), country->itemData(row).toInt())));
    // The record's country is shown, whatever its row.
    const int stored = nav.session().send.record.byOperatorCountry;
    // The selected row carries the record's country index, wherever sorting put it.
    QCOMPARE(country->currentData().toInt(), stored);
    QCOMPARE(country->currentText(), qs(wireless::countryName(static_cast<std::uint8_t>(language), stored)));
}

// typed is what the user types, and stored is the catalogue index expected in the record and in
// CFG.BIN afterwards.
void WirelessPageTest::typedCountryIsStoredByItsIndex_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("Ger") << int(UI_LANGUAGE_ENGLISH) << "Ger" << 2;
    // A part in the middle of a name also matches.
    QTest::newRow("many: a part inside the name") << int(UI_LANGUAGE_ENGLISH) << "many" << 2;
    // Lower-case letters still match.
    QTest::newRow("switzerland, in small letters") << int(UI_LANGUAGE_ENGLISH) << "switzerland" << 9;
    QTest::newRow("德") << int(UI_LANGUAGE_CHINESE) << QString::fromUtf8("德") << 2;
    QTest::newRow("俄罗斯") << int(UI_LANGUAGE_CHINESE) << QString::fromUtf8("俄罗斯") << 12;
}

// Typing part of a name and Enter chooses the country; Generate writes its catalogue index.
void WirelessPageTest::typedCountryIsStoredByItsIndex()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Sandbox s;
    Navigator nav;
    nav.session().language = static_cast<std::uint8_t>(language);
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // Keys only reach the field once the window is active, so the test waits for that.
    QVERIFY(QTest::qWaitForWindowActive(page));
    QComboBox* country = combo(page, "country");
    // Typing requires an editable list; without one there would be no line edit to type into.
    QVERIFY(country->isEditable());
    QLineEdit* field = country->lineEdit();
    field->setFocus();
    field->selectAll();
    // Latin text goes through key clicks, Chinese through the shared typeText helper.
    if (language == UI_LANGUAGE_ENGLISH)
        QTest::keyClicks(field, typed);
    else
        typeText(field, typed);
    // Enter goes where the keyboard is: the completion's list when it shows.
    QAbstractItemView* completion = country->completer()->popup();
    // Waits for the completion list to appear. If it never does, qWaitFor gives up after its
    // default timeout and the test fails here.
    QVERIFY(QTest::qWaitFor([&] { return completion->isVisible(); }));
    // Return is sent to the completion list, which holds the keyboard while it is shown.
    QTest::keyClick(completion, Qt::Key_Return);
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), stored);
    QCOMPARE(country->currentText(), qs(wireless::countryName(static_cast<std::uint8_t>(language), stored)));
    // The chosen country starts on its first operator, and the APN follows that operator's preset.
    QCOMPARE(combo(page, "operator")->currentIndex(), 0);
    QCOMPARE(edit(page, "netApn")->text(), qs(kNetPresets[stored][0].apn));

    // A complete, valid sender, so Next Page has nothing to report and moves on.
    STEP(applySteps(page, {"senderServer=smtp.mail.com", "senderPort=465", "senderAddress=me@mail.com",
                           "senderPassword=secret"}));
    pressNextPage(page);
    // No message box means the checks passed.
    QCOMPARE(s.platform.messages.size(), std::size_t(0));
    auto* sendPage = qobject_cast<SendSettingsPage*>(nav.currentPage());
    QVERIFY(sendPage);
    (void)QTest::qWaitForWindowExposed(sendPage);
    // One recipient is enough for Generate to write the file.
    STEP(applySteps(sendPage, {"email1=you@mail.com"}));
    QTest::mouseClick(child<QPushButton>(sendPage, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    // An information box is the success outcome of Generate.
    QCOMPARE(s.platform.messages[0].icon, UiIcon::Information);

    S_SEND_SET r{};
    // Reads back the file Generate wrote in the session's folder, expecting the mobile structure.
    QVERIFY(setfile::loadSendFile(r, setfile::sendPathIn(nav.session().folder), nullptr, STRUCT_FLAG_MOBILE).ok);
    // The file stores the catalogue index, not the row the sorted list showed.
    QCOMPARE(int(r.byOperatorCountry), stored);
    QCOMPARE(int(r.byOperator), 0);
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetApN), std::string(kNetPresets[stored][0].apn));
}

// A name that is no country gives way to the country chosen before; the record keeps it.
void WirelessPageTest::typingNoCountryKeepsTheCountry()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    writeCfg(nav, [](S_SEND_SET& r) {
        r.byOperatorCountry = 5;  // Sweden
        r.byOperator = 1;
    });
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowActive(page));
    QComboBox* country = combo(page, "country");
    QLineEdit* field = country->lineEdit();
    field->setFocus();
    field->selectAll();
    // Text that matches no country.
    QTest::keyClicks(field, "Atlantis");
    // Tab leaves the field. The list goes back to the country chosen before, and the record never
    // changed.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(country->currentText(), QString("Sweden"));
    QCOMPARE(country->currentData().toInt(), 5);
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), 5);
    // The operator is untouched as well: still index 1.
    QCOMPARE(combo(page, "operator")->currentText(), QString("Telia"));
    QCOMPARE(int(nav.session().send.record.byOperator), 1);

    // Emptied and left: the same.
    field->setFocus();
    field->selectAll();
    // An emptied field left with Return behaves like unmatched text: the country stays.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(country->currentText(), QString("Sweden"));
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), 5);
}

void WirelessPageTest::newCardStartsOnTheSystemRegionsCountry_data()
{
    // A region name in the form the sandbox's platform reports.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("cardCountry");  // -1: no CFG.BIN on the card
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("shown");
    QTest::newRow("de_DE, no CFG.BIN") << "de_DE" << -1 << kModel4G << 2;
    QTest::newRow("en_GB, no CFG.BIN") << "en_GB" << -1 << kModel4G << 3;
    // A region with no listed country starts on row 0.
    QTest::newRow("ja_JP (not listed), no CFG.BIN") << "ja_JP" << -1 << kModel4G << 0;
    QTest::newRow("de_DE, CFG.BIN of Sweden") << "de_DE" << 5 << kModel4G << 5;
    // A file naming country 0 keeps it even though the region would give another.
    QTest::newRow("de_DE, CFG.BIN of China") << "de_DE" << 0 << kModel4G << 0;
    // WiFi has only Others, whatever the region.
    QTest::newRow("de_DE, WiFi model") << "de_DE" << -1 << kModelWifi << int(OPERATOR_COUNTRY_OTHERS);
}

// Without CFG.BIN the page starts on the country of the system's region and its first
// operator; a card's CFG.BIN keeps its own country.
void WirelessPageTest::newCardStartsOnTheSystemRegionsCountry()
{
    QFETCH(QString, locale);
    QFETCH(int, cardCountry);
    QFETCH(int, model);
    QFETCH(int, shown);
    Sandbox s;
    // Set on the sandbox's platform before the navigator and page exist, so the page reads this
    // region when it opens.
    s.platform.locale = locale.toStdString();
    Navigator nav;
    session::selectModel(nav.session().model, model);
    // Rows with -1 write no file, which takes the page down its new-card path.
    if (cardCountry >= 0)
        writeCfg(nav, [&](S_SEND_SET& r) { r.byOperatorCountry = static_cast<std::uint8_t>(cardCountry); });
    WirelessPage* page = openFromMainWindow(nav, model);
    QVERIFY(page);
    // In every row the operator is 0: the region gives its country's first operator, and a file
    // row sets only the country.
    QCOMPARE(int(nav.session().send.record.byOperatorCountry), shown);
    QCOMPARE(int(nav.session().send.record.byOperator), 0);
    QCOMPARE(combo(page, "country")->currentData().toInt(), shown);
    // Others has no catalogue name or operator to compare, so only its index is checked.
    if (shown != OPERATOR_COUNTRY_OTHERS) {
        QCOMPARE(combo(page, "country")->currentText(), qs(wireless::countryName(UI_LANGUAGE_ENGLISH, shown)));
        QCOMPARE(combo(page, "operator")->currentText(), qs(wireless::operatorNames(UI_LANGUAGE_ENGLISH, shown)[0]));
    }
}

// ---- Fields --------------------------------------------------------------------------------

void WirelessPageTest::directoryTypeRootAndSpecify()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // Position 2 is FTP on 4G.
    STEP(chooseEntry(combo(page, "sendOptions"), 2));
    QLineEdit* dir = edit(page, "ftpDir");
    // Directory type 0 keeps the directory field disabled.
    QVERIFY(!dir->isEnabled());
    STEP(chooseEntry(combo(page, "ftpDirType"), 1));
    // Type 1 enables the field, showing "/", and stores the type in the record right away.
    QVERIFY(dir->isEnabled());
    QCOMPARE(dir->text(), QString("/"));
    QCOMPARE(nav.session().send.record.sFtpSet.iFtpDirType, 1);
    STEP(applySteps(page, {"ftpDir=/photos"}));
    // Back to type 0, the typed directory is dropped from both the field and the record, and "/"
    // returns.
    STEP(chooseEntry(combo(page, "ftpDirType"), 0));
    QVERIFY(!dir->isEnabled());
    QCOMPARE(dir->text(), QString("/"));
    QCOMPARE(setfile::recordText(nav.session().send.record.sFtpSet.szFtpDir), std::string("/"));
}

void WirelessPageTest::senderAddressCopiesToAccount()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    QLineEdit* address = edit(page, "senderAddress");
    QLineEdit* account = edit(page, "senderAccount");
    address->setFocus();
    // Each key in the address is copied to the account field as it is typed.
    QTest::keyClicks(address, "me@mail.com");
    QCOMPARE(account->text(), QString("me@mail.com"));
    // Deleting one character follows as well.
    QTest::keyClick(address, Qt::Key_Backspace);
    QCOMPARE(account->text(), QString("me@mail.co"));
    address->selectAll();
    QTest::keyClick(address, Qt::Key_Delete);  // emptied: the account keeps its text
    QCOMPARE(account->text(), QString("me@mail.co"));
}

void WirelessPageTest::digitsOnlyFields_data()
{
    QTest::addColumn<int>("position");  // send options
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Which field takes digits under which labelling is the control table's (core tests);
    // here, that the page filters a field always, and one by the labelling it shows.
    QTest::newRow("sender port") << 1 << false << "senderPort" << "4a6-5" << "465";
    QTest::newRow("FTP user takes letters") << 2 << false << "ftpUser" << "ab1" << "ab1";
    // The cloud relabels the user field as the SIM number, which is then filtered to digits,
    // dropping the plus sign and the space.
    QTest::newRow("SIM card number") << 3 << false << "ftpUser" << "+86 139" << "86139";
}

void WirelessPageTest::digitsOnlyFields()
{
    QFETCH(int, position);
    QFETCH(bool, manual);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    // When set, writes a file with country Others and remote interval 0 before opening.
    if (manual)
        writeCfg(nav, [](S_SEND_SET& r) {
            r.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
            r.byRemoteInterval = 0;  // MMS fields are open with remote control on
        });
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // Picks the channel only when the page did not already open on it.
    if (page->sendOptionPosition() != position)
        STEP(chooseEntry(combo(page, "sendOptions"), position));
    // The temporary from qPrintable lives until the end of this full expression, long enough for
    // the lookup.
    QLineEdit* e = edit(page, qPrintable(field));
    QVERIFY(e->isEnabled());
    e->setFocus();
    // Cleared first, so the check compares only what the filter kept of the typed text.
    e->clear();
    QTest::keyClicks(e, typed);
    // For example "4a6-5" keeps "465".
    QCOMPARE(e->text(), kept);
}

void WirelessPageTest::textsMustFitTheRecordCodePage_data()
{
    // Chooses the code page records are encoded in: GBK when true, Windows-1252 otherwise.
    QTest::addColumn<bool>("gbk");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Text the tooltip must contain after the refused character.
    QTest::addColumn<QString>("hint");
    // Sixteen Chinese characters. The row name says they fill 32 bytes, so a seventeenth is
    // refused as too long.
    const QString zh16 = QString::fromUtf8("相机相机相机相机相机相机相机相机");
    // A Chinese character has no Windows-1252 encoding, so it is refused and the two Latin letters
    // are kept.
    QTest::newRow("Chinese cannot go into a Western record")
        << false << "netPassword" << QString::fromUtf8("pw中") << "pw" << "cannot hold";
    QTest::newRow("16 Chinese characters fill 32 bytes")
        << true << "netPassword" << zh16 + QString::fromUtf8("相") << zh16 << "too long";
    // The fifth digit is refused with a too-long hint.
    QTest::newRow("ASCII to the limit") << false << "mmsPort" << "12345" << "1234" << "too long";
}

void WirelessPageTest::textsMustFitTheRecordCodePage()
{
    QFETCH(bool, gbk);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    Sandbox s;
    // Set before the navigator and page exist, so their length and encoding checks use this code
    // page.
    setfile::setRecordCodePage(gbk ? RecordCodePage::Gbk : RecordCodePage::Windows1252);
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    // Manual input with remote interval 0; both tested fields are then enabled, as the check below
    // confirms.
    writeCfg(nav, [](S_SEND_SET& r) {
        r.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        r.byRemoteInterval = 0;
    });
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    QLineEdit* e = edit(page, qPrintable(field));
    QVERIFY(e->isEnabled());
    // Clears any tooltip left from before, so the check at the end sees only the one this typing
    // raised.
    QToolTip::hideText();
    e->setFocus();
    for (const QChar c : typed)
        typeText(e, QString(c));  // one character at a time, as a user types
    // The refused character is missing; everything typed before it stays.
    QCOMPARE(e->text(), kept);
    // The tooltip names the reason. On failure its whole text is printed.
    QVERIFY2(QToolTip::text().contains(hint), qPrintable(QToolTip::text()));
}

// ---- Next Page -----------------------------------------------------------------------------

// On a screen where the page scrolls, the field a message names is brought into view and has
// the focus once the box is answered, whichever end of the page it stands at.
void WirelessPageTest::nextPageMessageShowsItsField_data()
{
    // model, the steps that leave exactly one problem, and the field that problem's message names.
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");

    // No steps: the empty sender server is the first problem.
    QTest::newRow("sender server") << kModel4G << QStringList{} << "senderServer";
    QTest::newRow("sender port") << kModel4G << QStringList{"senderServer=smtp.mail.com", "senderPort="} << "senderPort";
    QTest::newRow("sender address error")
        << kModel4G << QStringList{"senderServer=smtp.mail.com", "senderPort=465", "senderAddress=me.you@mail"}
        << "senderAddress";
    // Manual input with no APN; the APN field is named.
    QTest::newRow("network APN") << kModel4G << QStringList{"operatorMode=1"} << "netApn";
    // On WiFi with a complete sender, the empty network name is what remains.
    QTest::newRow("WiFi name") << kModelWifi
                               << QStringList{"senderServer=smtp.mail.com", "senderPort=465",
                                              "senderAddress=me@mail.com", "senderPassword=secret"}
                               << "netAccount";
}

void WirelessPageTest::nextPageMessageShowsItsField()
{
    QFETCH(int, model);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    // Each row runs in both languages, each in a fresh sandbox and session.
    for (const std::uint8_t language : {UI_LANGUAGE_ENGLISH, UI_LANGUAGE_CHINESE}) {
        Sandbox s;
        Navigator nav;
        session::selectModel(nav.session().model, model);
        // An unchanged default record is written, so the page opens from a file.
        writeCfg(nav, [](S_SEND_SET&) {});
        // Set after the file is written and before the page opens, so the page's texts are in this
        // language.
        nav.session().language = language;
        WirelessPage* page = openFromMainWindow(nav, model);
        QVERIFY(page);
        STEP(applySteps(page, steps));
        page->activateWindow();  // again, after a list's popup
        // Keys and focus checks need the page active again.
        QVERIFY(QTest::qWaitForWindowActive(page));
        QLineEdit* target = edit(page, qPrintable(field));
        auto* next = child<QPushButton>(page, "nextPage");
        // Scrolls the page until the target field is out of view while the Next Page button stays
        // reachable.
        STEP(scrollAwayFrom(page, target, next));
        pressNextPage(page);
        // Exactly one message box, for the one problem the row leaves.
        QCOMPARE(s.platform.messages.size(), std::size_t(1));
        QVERIFY2(inView(page, target), qPrintable(field));
        // After the box, the keyboard is in the field the message named.
        QCOMPARE(QApplication::focusWidget(), target);
    }
}

void WirelessPageTest::nextPageMessagesInOrder_data()
{
    QTest::addColumn<int>("model");
    // 3 turns remote control on in these rows.
    QTest::addColumn<int>("remoteInterval");  // in the loaded file; 25 = off
    // Copied into the session's page state before opening; 1 removes the sender checks under
    // remote control.
    QTest::addColumn<int>("noRemoteCmd22");
    QTest::addColumn<QStringList>("steps");
    // The expected text of the single warning.
    QTest::addColumn<QString>("message");  // empty: the send settings page opens

    // The loaded record holds sender port 25; the fields show it.
    const QStringList sender{"senderServer=smtp.mail.com", "senderPort=465", "senderAddress=me@mail.com",
                             "senderPassword=secret"};
    // Manual input with no APN reports the APN first, ahead of the empty sender fields, so the
    // network is checked before the sender.
    QTest::newRow("Email, manual, no APN") << kModel4G << 25 << 0 << QStringList{"operatorMode=1"}
                                           << "Please enter network APN.";
    QTest::newRow("Email, no server") << kModel4G << 25 << 0 << QStringList{} << "Please enter sender server.";
    QTest::newRow("Email, port emptied") << kModel4G << 25 << 0
                                         << QStringList{"senderServer=smtp.mail.com", "senderPort="}
                                         << "Please enter sender port.";
    QTest::newRow("Email, no address") << kModel4G << 25 << 0 << sender.mid(0, 2)
                                       << "Please enter sender email address.";
    // A full stop before the at sign and none after it is an address error.
    QTest::newRow("Email, full stop before the at sign")
        << kModel4G << 25 << 0 << sender.mid(0, 2) + QStringList{"senderAddress=me.you@mail"}
        << "Sender email address error!";
    // A full stop after the at sign passes the address check, so the next check, the password,
    // reports.
    QTest::newRow("Email, at sign then full stop")
        << kModel4G << 25 << 0 << sender.mid(0, 2) + QStringList{"senderAddress=me.you@.mail"}
        << "Please enter sender password.";
    QTest::newRow("Email, no password") << kModel4G << 25 << 0 << sender.mid(0, 3)
                                        << "Please enter sender password.";
    // A complete sender passes and opens the send settings page.
    QTest::newRow("Email, complete") << kModel4G << 25 << 0 << sender << "";
    // On WiFi the network name is checked after the sender.
    QTest::newRow("WiFi, no name") << kModelWifi << 25 << 0 << sender << "Please enter WiFi name(SSID).";
    QTest::newRow("WiFi, no password") << kModelWifi << 25 << 0 << sender + QStringList{"netAccount=Home"}
                                       << "Please enter WiFi password.";
    QTest::newRow("WiFi, complete")
        << kModelWifi << 25 << 0 << sender + QStringList{"netAccount=Home", "netPassword=pw"} << "";
    // Off skips every check.
    QTest::newRow("Off: no checks") << kModel4G << 25 << 0 << QStringList{"sendOptions=0"} << "";
    // Remote control on does not bring back the sender checks when the channel is Off.
    QTest::newRow("Off with remote control: no sender checks")
        << kModel4G << 3 << 0 << QStringList{"sendOptions=0"} << "";
    // FTP with the preset network needs nothing more to pass.
    QTest::newRow("FTP: network only") << kModel4G << 25 << 0 << QStringList{"sendOptions=2"} << "";
    QTest::newRow("FTP, manual: APN") << kModel4G << 25 << 0 << QStringList{"sendOptions=2", "operatorMode=1"}
                                      << "Please enter network APN.";
    // FTP with remote control checks the sender.
    QTest::newRow("FTP with remote control: sender")
        << kModel4G << 3 << 0 << QStringList{"sendOptions=2"} << "Please enter sender server.";
    // Set in the page state, noRemoteCmd22 removes that sender check.
    QTest::newRow("FTP with remote control, no command 22")
        << kModel4G << 3 << 1 << QStringList{"sendOptions=2"} << "";
    // The cloud on WiFi checks the network name.
    QTest::newRow("cloud on WiFi: WiFi name") << kModelWifi << 25 << 0 << QStringList{"sendOptions=2"}
                                              << "Please enter WiFi name(SSID).";
}

void WirelessPageTest::nextPageMessagesInOrder()
{
    QFETCH(int, model);
    QFETCH(int, remoteInterval);
    QFETCH(int, noRemoteCmd22);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, model);
    writeCfg(nav, [&](S_SEND_SET& r) {
        r.byRemoteInterval = static_cast<std::uint8_t>(remoteInterval);
        // A port written to the file, so the "port emptied" row truly empties a filled field.
        r.sSmtpSet.iPort = 25;  // a port held before
    });
    // Stored before the page opens, so the page and its checks see it.
    nav.session().pages.noRemoteCmd22 = noRemoteCmd22;
    WirelessPage* page = openFromMainWindow(nav, model);
    QVERIFY(page);
    STEP(applySteps(page, steps));
    // Stops if the steps failed, so Next Page is not pressed on a page left half set up.
    if (QTest::currentTestFailed())
        return;
    pressNextPage(page);
    if (message.isEmpty()) {
        QVERIFY(s.platform.messages.empty());
        QVERIFY(qobject_cast<SendSettingsPage*>(nav.currentPage()));
        QVERIFY(!page->isVisible());  // hidden, still there for the send settings page
        // The send settings page is linked to the wireless page that opened it.
        QCOMPARE(nav.opener(nav.currentPage()), page);
    } else {
        QCOMPARE(s.platform.messages.size(), std::size_t(1));
        QCOMPARE(qs(s.platform.messages[0].text), message);
        // The caption and icon mark it as a warning, not an information box.
        QCOMPARE(s.platform.messages[0].caption, std::string("Warning"));
        QVERIFY(s.platform.messages[0].icon == UiIcon::Warning);
        // After a warning the page stays current and shown.
        QCOMPARE(nav.currentPage(), page);
        QVERIFY(page->isVisible());
        // The fields were stored and saved before the checks ran.
        QCOMPARE(std::memcmp(&nav.session().send.record, &nav.session().send.saved, sizeof nav.session().send.record), 0);
    }
}

void WirelessPageTest::failedNextPageKeepsWhatWasTyped()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // A long FTP user name is stored whole.
    const QString user(48, QLatin1Char('u'));
    // FTP with every field filled and directory type 1. The user name is 48 characters long.
    STEP(applySteps(page, {"sendOptions=2", "ftpServer=ftp.example.com", QStringLiteral("ftpUser=") + user,
                           "ftpPassword=pw", "ftpDirType=1", "ftpDir=/cam"}));
    // Picking the channel already shown, or another operator mode, keeps what was typed in
    // the FTP group.
    STEP(chooseEntry(combo(page, "sendOptions"), 2));
    // Picking the channel already shown leaves the server text in place.
    QCOMPARE(edit(page, "ftpServer")->text(), QString("ftp.example.com"));
    STEP(applySteps(page, {"operatorMode=1"}));  // manual: no APN yet
         // The long user name is still whole after the mode change.
         QCOMPARE(edit(page, "ftpUser")->text(), user);
    QVERIFY(edit(page, "ftpDir")->isEnabled());
    pressNextPage(page);
    // The single message comes from the empty APN of manual input.
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(edit(page, "ftpServer")->text(), QString("ftp.example.com"));
    // Even though the checks failed, the saved copy holds everything typed, including the whole
    // user name.
    QCOMPARE(setfile::recordText(nav.session().send.saved.sFtpSet.szServer), std::string("ftp.example.com"));
    QCOMPARE(setfile::recordText(nav.session().send.saved.sFtpSet.szUserName), user.toStdString());
    QCOMPARE(setfile::recordText(nav.session().send.saved.sFtpSet.szFtpDir), std::string("/cam"));
    QCOMPARE(nav.session().send.saved.sFtpSet.iFtpDirType, 1);
    // The FTP port filled in on first showing is saved as 21.
    QCOMPARE(nav.session().send.saved.sFtpSet.iPort, 21);
}

// ---- Opening and closing -------------------------------------------------------------------

void WirelessPageTest::closingAndReopeningRestoresTheSavedCopy()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    writeCfg(nav, [](S_SEND_SET& r) {
        r.bySendBy = SEND_BY_EMAIL;
        r.byOperatorCountry = 2;
        setfile::setRecordText(r.sSmtpSet.szServer, "from.file");
    });
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    QCOMPARE(edit(page, "senderServer")->text(), QString("from.file"));
    // Picking a country changes the record at once, with no Next Page needed.
    STEP(chooseValue(combo(page, "country"), 3));           // changes the record at once
    STEP(applySteps(page, {"senderServer=typed.only"}));  // not stored: no Next Page
         // Closed without Next Page: the typed server is dropped, but the country already in the
         // record stays.
         page->close();
    QVERIFY(qobject_cast<MainWindow*>(nav.currentPage()));

    // The file is not read again.
    writeCfg(nav, [](S_SEND_SET& r) { r.byOperatorCountry = 5; });
    // Reopened: the page shows the session's record, not the file just rewritten with country 5.
    page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // Country 3, chosen before closing.
    QCOMPARE(combo(page, "country")->currentText(), QString("United Kingdom"));
    // The server from the first file; the typed text was never stored.
    QCOMPARE(edit(page, "senderServer")->text(), QString("from.file"));
}

void WirelessPageTest::previousPageShowsThePageAgain()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // The cloud channel. ftpPort holds the cloud's login password here, and ftpUser the SIM
    // number.
    STEP(applySteps(page, {"sendOptions=3", "ftpServer=me@cloud.com", "ftpPort=pw", "ftpUser=139"}));
    pressNextPage(page);
    QVERIFY(s.platform.messages.empty());
    // QPointer becomes null when its dialog is deleted, so the test can wait for the deletions
    // below.
    QPointer<QDialog> sendPage = nav.currentPage();
    QVERIFY(qobject_cast<SendSettingsPage*>(sendPage));
    QPointer<QDialog> before = page;
    // Going back from the send settings page.
    QTest::mouseClick(child<QPushButton>(sendPage, "previousPage"), Qt::LeftButton);
    // A new opening of the page, as closing it and opening it again.
    page = qobject_cast<WirelessPage*>(nav.currentPage());
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // Polls until both the send settings page and the old wireless page are gone, since their
    // deletion need not happen at once.
    QTRY_VERIFY(!sendPage && !before);  // both deleted
    // The new page shows the saved record: the cloud, its texts, and its title.
    QCOMPARE(page->sendOptionPosition(), 3);
    QCOMPARE(edit(page, "ftpServer")->text(), QString("me@cloud.com"));
    QCOMPARE(edit(page, "ftpUser")->text(), QString("139"));
    QCOMPARE(child<QGroupBox>(page, "ftpGroup")->title(), QString("Derozo Vuzid Adurad Parameters"));
    // Forward again keeps everything.
    pressNextPage(page);
    // Forward again passes without a message, so the reopened page kept everything the checks
    // need.
    QVERIFY(qobject_cast<SendSettingsPage*>(nav.currentPage()));
    // The cloud's fields are stored in its own structure: the server field as the app key, and the
    // user field as the SIM number.
    QCOMPARE(setfile::recordText(nav.session().send.saved.sVurAzidiSet.szAppKey), std::string("me@cloud.com"));
    QCOMPARE(setfile::recordText(nav.session().send.saved.sVurAzidiSet.szSimCardNum), std::string("139"));
}

// Previous Page and closing then opening again give the same page: a sender server typed on
// Email but not stored (the FTP channel was chosen at Next Page) does not come back.
void WirelessPageTest::previousPageIsAFreshOpening()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // The server is typed under Email, but FTP is the channel when Next Page is pressed.
    STEP(applySteps(page, {"sendOptions=1", "senderServer=smtp.example.org", "sendOptions=2", "ftpServer=ftp.example.org",
                           "ftpPort=21", "ftpUser=u", "ftpPassword=p"}));
    pressNextPage(page);
    QVERIFY(s.platform.messages.empty());
    // Back from the send settings page to a freshly opened wireless page.
    QTest::mouseClick(child<QPushButton>(nav.currentPage(), "previousPage"), Qt::LeftButton);
    page = qobject_cast<WirelessPage*>(nav.currentPage());
    QVERIFY(page);
    STEP(applySteps(page, {"sendOptions=1"}));
    // The Email server typed before was never stored, so it does not come back.
    QCOMPARE(edit(page, "senderServer")->text(), QString());
    pressNextPage(page);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    // The empty server is the message Next Page gives, as after closing and reopening.
    QCOMPARE(s.platform.messages.back().text, std::string("Please enter sender server."));
}

// Typed texts survive a change of channel: Email -> Off -> Email keeps the whole sender, and
// FTP -> cloud -> FTP keeps the FTP account, the cloud labelling showing its own texts.
void WirelessPageTest::channelSwitchKeepsTypedTexts()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // Email filled in full, then Off, then Email again.
    STEP(applySteps(page, {"sendOptions=1", "senderServer=smtp.example.org", "senderPort=465",
                           "senderAddress=cam@example.org", "senderPassword=secret", "sendOptions=0", "sendOptions=1"}));
    // All four sender texts survived the trip through Off.
    QCOMPARE(edit(page, "senderServer")->text(), QString("smtp.example.org"));
    QCOMPARE(edit(page, "senderPort")->text(), QString("465"));
    QCOMPARE(edit(page, "senderAddress")->text(), QString("cam@example.org"));
    QCOMPARE(edit(page, "senderPassword")->text(), QString("secret"));

    // FTP server and port typed, then a switch to the cloud.
    STEP(applySteps(page, {"sendOptions=2", "ftpServer=ftp.example.org", "ftpPort=2121", "sendOptions=3"}));
    // Under the cloud labelling the same field shows the cloud's own text, empty so far.
    QCOMPARE(edit(page, "ftpServer")->text(), QString());  // the cloud's registered mail
    STEP(applySteps(page, {"ftpServer=owner@example.org", "sendOptions=2"}));
    // Back on FTP, its server and port return.
    QCOMPARE(edit(page, "ftpServer")->text(), QString("ftp.example.org"));
    QCOMPARE(edit(page, "ftpPort")->text(), QString("2121"));
    STEP(applySteps(page, {"sendOptions=3"}));
    // The cloud's text typed before returns as well.
    QCOMPARE(edit(page, "ftpServer")->text(), QString("owner@example.org"));

    // What Next Page stores is what the channel chosen then needs.
    STEP(applySteps(page, {"sendOptions=1"}));
    // Next Page under Email stores the sender kept from earlier.
    pressNextPage(page);
    QVERIFY(s.platform.messages.empty());
    QCOMPARE(setfile::recordText(nav.session().send.saved.sSmtpSet.szServer), std::string("smtp.example.org"));
    QCOMPARE(nav.session().send.saved.sSmtpSet.iPort, 465);
}

// The digit filter also cleans values shown from a file.
void WirelessPageTest::shownValuesAreFilteredLikeTypedOnes()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    writeCfg(nav, [](S_SEND_SET& r) {
        r.bySendBy = SEND_BY_CLOUD;
        r.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        r.byRemoteSwitch = 1;
        r.byRemoteInterval = 3;
        // A port with a letter inside.
        setfile::setRecordText(r.sMmsSet.szPort, "80a8");
        // A SIM number with a plus sign, a space and a dash.
        setfile::setRecordText(r.sVurAzidiSet.szSimCardNum, "+86 139-0000");
    });
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // "80a8" shows as "808", and the SIM number keeps only its digits.
    QCOMPARE(edit(page, "mmsPort")->text(), QString("808"));
    QCOMPARE(edit(page, "ftpUser")->text(), QString("861390000"));
}

// Enter in a field does not press Next Page; the focused button answers Enter. (Escape closes
// the page as its close box does: see the close tests.)
void WirelessPageTest::enterInAFieldPressesNothing()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // Off, so a real press of Next Page would pass and leave the page.
    STEP(applySteps(page, {"sendOptions=0"}));
    QLineEdit* apn = edit(page, "netApn");
    apn->setFocus();
    // Return in a text field.
    QTest::keyClick(apn, Qt::Key_Return);
    // Gives a delayed press 50 ms to happen before the check.
    QTest::qWait(50);
    // Still on the wireless page: Return in a field pressed no button.
    QCOMPARE(nav.currentPage(), static_cast<QDialog*>(page));
    auto* next = child<QPushButton>(page, "nextPage");
    next->setFocus();
    // Return on the focused Next Page button presses it.
    QTest::keyClick(next, Qt::Key_Return);
    // Polls until the send settings page is current.
    QTRY_VERIFY(qobject_cast<SendSettingsPage*>(nav.currentPage()));
}

void WirelessPageTest::nextPageByShortcutLeavesTheFieldFirst_data()
{
    QTest::addColumn<QString>("field");
    // One row for each FTP field.
    for (const char* field : {"ftpServer", "ftpPort", "ftpUser", "ftpPassword"})
        QTest::newRow(field) << field;
}

// Alt + Next Page's letter while typing in a field: the field is left before the page moves on,
// as with Tab or the mouse, and what was typed goes with it.
void WirelessPageTest::nextPageByShortcutLeavesTheFieldFirst()
{
    QFETCH(QString, field);
    Sandbox s;
    Navigator nav;
    // No model was chosen before; openFromMainWindow picks it.
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // By keyboard: a list's popup closing would hand the focus back to the page late.
    QComboBox* channel = combo(page, "sendOptions");
    channel->setFocus();
    // Down moves one entry at a time until position 2, FTP.
    while (channel->currentIndex() < 2)  // FTP
        QTest::keyClick(channel, Qt::Key_Down);
    STEP(applySteps(page, {"ftpServer=ftp.example.org", "ftpPort=21", "ftpUser=u", "ftpPassword=p"}));
    // Kept in a named array, so the pointer from constData stays valid while it is used.
    const QByteArray name = field.toLatin1();
    QLineEdit* e = edit(page, name.constData());
    // Appends a 9 to the field's text through the typing steps, leaving the keyboard in the field.
    STEP(applySteps(page, {field + "=" + e->text() + "9"}));
    QVERIFY(e->hasFocus());
    const QString typed = e->text();
    // Records, in order, the field losing focus and the button's events, from here on.
    LeaveOrder order(e, child<QAbstractButton>(page, "nextPage"));
    // Presses the Next Page shortcut.
    STEP(pressShortcut(page, "nextPage"));
    if (QTest::currentTestFailed())
        return;
    // The field must be left before anything else happens. value(0) gives an empty string when
    // nothing was recorded, so that case also fails, with the list printed.
    QVERIFY2(order.events.value(0) == "left", qPrintable(order.events.join(QLatin1Char(' '))));
    QVERIFY(qobject_cast<SendSettingsPage*>(nav.currentPage()));
    // The typed text is kept after the move.
    QCOMPARE(e->text(), typed);
}

void WirelessPageTest::portsShowTheirRange()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    STEP(applySteps(page, {"sendOptions=2"}));
    // Both port fields give their range in their tooltips.
    QCOMPARE(edit(page, "senderPort")->toolTip(), QString::fromUtf8("1–65535"));
    QCOMPARE(edit(page, "ftpPort")->toolTip(), QString::fromUtf8("1–65535"));
    STEP(applySteps(page, {"sendOptions=3"}));  // the field is the cloud's login password now
         // Under the cloud labelling this field has no range tooltip.
         QCOMPARE(edit(page, "ftpPort")->toolTip(), QString());
}

void WirelessPageTest::chineseTextsThroughout()
{
    Sandbox s;
    s.platform.locale = "zh_CN";  // a new card starts on China
    Navigator nav;
    nav.session().language = UI_LANGUAGE_CHINESE;
    session::selectModel(nav.session().model, kModel4G);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // The title joins the page's name and the model's name.
    QCOMPARE(page->windowTitle(), QString::fromUtf8("无线参数设置 — QOR-600-4G"));
    // The four channels in Chinese.
    QCOMPARE(entries(combo(page, "sendOptions")), QString::fromUtf8("关闭 邮件 FTP 相机云系统").split(' '));
    QCOMPARE(combo(page, "country")->currentText(), QString::fromUtf8("中国"));
    QCOMPARE(combo(page, "operator")->currentText(), QString::fromUtf8("中国联通"));
    QCOMPARE(shown(child<QPushButton>(page, "nextPage")), QString::fromUtf8("下一页"));
    QCOMPARE(edit(page, "senderAddress")->accessibleName(), QString::fromUtf8("邮件地址"));
    STEP(chooseEntry(combo(page, "sendOptions"), 3));
    QCOMPARE(child<QGroupBox>(page, "ftpGroup")->title(), QString::fromUtf8("相机云系统参数"));
    QCOMPARE(edit(page, "ftpUser")->accessibleName(), QString::fromUtf8("SIM卡电话号码"));
    // Manual input, so Next Page stops on the APN.
    STEP(applySteps(page, {"operatorMode=1"}));
    pressNextPage(page);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(qs(s.platform.messages[0].text), QString::fromUtf8("请输入网络设置APN。"));
    // The caption is translated as well.
    QCOMPARE(qs(s.platform.messages[0].caption), QString::fromUtf8("警告"));
}

// ---- Accessibility and keyboard ------------------------------------------------------------

void WirelessPageTest::everyInputIsNamedByItsLabel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("language");
    QTest::newRow("4G English") << kModel4G << 1;
    QTest::newRow("4G Chinese") << kModel4G << 0;
    QTest::newRow("WiFi English") << kModelWifi << 1;
}

void WirelessPageTest::everyInputIsNamedByItsLabel()
{
    QFETCH(int, model);
    QFETCH(int, language);
    Sandbox s;
    Navigator nav;
    nav.session().language = static_cast<std::uint8_t>(language);
    session::selectModel(nav.session().model, model);
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    // Each channel the list offers, since channels relabel and show different fields.
    for (int pos = 0; pos < combo(page, "sendOptions")->count(); ++pos) {
        STEP(chooseEntry(combo(page, "sendOptions"), pos));
        int labelled = 0;
        // Labels without a buddy name no input and are passed over.
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->buddy())
                continue;
            ++labelled;
            // Each input's accessible name is its label's text as shown.
            QCOMPARE(label->buddy()->accessibleName(), shown(label));
        }
        // The count is fixed at 21 for every channel and row, so adding or removing a labelled
        // input changes this number.
        QCOMPARE(labelled, 21);
        // The MMS APN field is also checked by name here.
        QCOMPARE(edit(page, "mmsApn")->accessibleName(), QString("APN"));
        // Every field and list must have a name, including inputs without a label, such as the
        // editable country list's own line edit.
        for (QWidget* w : page->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
}

void WirelessPageTest::keyboardReachesEveryEnabledInput()
{
    Sandbox s;
    Navigator nav;
    session::selectModel(nav.session().model, kModel4G);
    // FTP, manual input, remote interval 0 and directory type 1, a state in which every input in
    // the expected order below is enabled.
    writeCfg(nav, [](S_SEND_SET& r) {
        r.bySendBy = SEND_BY_FTP;
        r.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        r.byRemoteInterval = 0;
        r.sFtpSet.iFtpDirType = 1;
    });
    WirelessPage* page = openPage(nav);
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowActive(page));
    combo(page, "sendOptions")->setFocus();
    QStringList visited;
    // At most 40 presses. The walk stops when a widget comes round a second time, so a full cycle
    // is recorded once.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Widgets are told apart by object name.
        if (visited.contains(focus->objectName()))
            break;
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The Tab order the page must give, ending with its two buttons.
    const QStringList expected{"sendOptions", "operatorMode", "mmsUrl",       "mmsApn",        "mmsGateway",
                               "mmsPort",     "mmsAccount",   "mmsPassword",  "ftpServer",     "ftpPort",
                               "ftpUser",     "ftpPassword",  "ftpDirType",   "ftpDir",        "netApn",
                               "netAccount",  "netPassword",  "senderServer", "senderPort",    "senderAddress",
                               "senderPassword", "nextPage", "close"};
    QCOMPARE(visited, expected);
    // Keys alone pick a channel.
    combo(page, "sendOptions")->setFocus();
    // The page opened on FTP, position 2, so one Down moves to position 3, the cloud, with no
    // popup.
    QTest::keyClick(combo(page, "sendOptions"), Qt::Key_Down);
    QCOMPARE(int(nav.session().send.record.bySendBy), int(SEND_BY_CLOUD));
}

// ---- The whole flow ------------------------------------------------------------------------

void WirelessPageTest::wifiThen4GWritesTheMobileStructFlag()
{
    Sandbox s;
    Navigator nav;
    // The WiFi model first, in the same session as the 4G model that follows.
    WirelessPage* page = openFromMainWindow(nav, kModelWifi);
    QVERIFY(page);
    // Fills the network name and password, then closes without Next Page.
    STEP(applySteps(page, {"netAccount=Home", "netPassword=pw"}));
    page->close();
    QVERIFY(qobject_cast<MainWindow*>(nav.currentPage()));

    page = openFromMainWindow(nav, kModel4G);
    QVERIFY(page);
    // On switching to 4G, the record takes the mobile structure flag.
    QCOMPARE(nav.session().send.record.StructFlag, STRUCT_FLAG_MOBILE);
    QCOMPARE(combo(page, "operatorMode")->currentIndex(), 1);  // the WiFi record was manual
    // country=12 picks by catalogue value, then operator row 9 and a complete sender.
    STEP(applySteps(page, {"operatorMode=0", "country=12", "operator=9", "senderServer=smtp.mail.com",
                           "senderPort=465", "senderAddress=me@mail.com", "senderPassword=secret"}));
    pressNextPage(page);
    QVERIFY(s.platform.messages.empty());
    auto* sendPage = qobject_cast<SendSettingsPage*>(nav.currentPage());
    QVERIFY(sendPage);
    (void)QTest::qWaitForWindowExposed(sendPage);
    STEP(applySteps(sendPage, {"email1=you@mail.com"}));
    QTest::mouseClick(child<QPushButton>(sendPage, "generate"), Qt::LeftButton);
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    // Generate wrote CFG.BIN.
    QCOMPARE(s.platform.messages[0].headline(), std::string("Generate Success!"));

    // CFG.BIN as the camera reads it.
    nav.session().send = SendSession{};
    // Clears the session's send state, then reads the file back with the structure flag the model
    // expects, as a camera would.
    QVERIFY(setfile::loadSendFile(nav.session().send.record, setfile::sendPathIn(nav.session().folder), nullptr, setfile::expectedStructFlag(session::selectedModelId(nav.session().model))).ok);
    const S_SEND_SET& r = nav.session().send.record;
    QCOMPARE(r.StructFlag, STRUCT_FLAG_MOBILE);
    QCOMPARE(int(r.bySendBy), int(SEND_BY_EMAIL));
    QCOMPARE(int(r.byOperatorCountry), 12);
    QCOMPARE(int(r.byOperator), 9);
    // The APN and MMS URL come from the presets for [12][9], not from the WiFi values typed
    // earlier.
    QCOMPARE(setfile::recordText(r.sSmtpSet.szWLNetApN), std::string(kNetPresets[12][9].apn));
    QCOMPARE(setfile::recordText(r.sMmsSet.szUrl), std::string(kMmsPresets[12][9].url));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szServer), std::string("smtp.mail.com"));
    QCOMPARE(r.sSmtpSet.iPort, 465);
    QCOMPARE(setfile::recordText(r.sSmtpSet.szAddr), std::string("me@mail.com"));
    // The account was copied from the sender address.
    QCOMPARE(setfile::recordText(r.sSmtpSet.szUserName), std::string("me@mail.com"));
    QCOMPARE(setfile::recordText(r.sSmtpSet.szPassword), std::string("secret"));
    // The recipient typed as email1 is stored in slot 2.
    QCOMPARE(setfile::recordText(r.szRecp[2]), std::string("you@mail.com"));
}

QTEST_MAIN(WirelessPageTest)
#include "wireless_page_test.moc"
