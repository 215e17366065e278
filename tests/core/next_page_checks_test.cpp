/*
 * Tests what happens when the wireless page moves on: runNextPage copies the page fields into
 * session.send.record, keeps a copy in session.send.saved, then runs its checks in a fixed order
 * and returns the first message that fails, with its text in two languages. Which checks run
 * depends on the send channel, the remote switch, whether the model is WiFi and the no-command-22
 * flag passed in. Each test starts from freshRecord's default record in manual operator mode and
 * builds its fields from goodFields, so only the field it breaks on purpose can fail. The email
 * address rule used by the sender checks is tested on its own first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/cam_model.h"
#include "fields/email_address.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"
#include "wireless/next_page_checks.h"
#include "wireless/operator_presets.h"
#include "wireless/wireless_page_state.h"

using testsupport::CoreTest;

// A text is valid only when some full stop follows an earlier at sign: a@b. passes, a.b@c fails,
// and in the four-byte case the terminator after a@ ends the text before its full stop.
TEST(EmailAddressRule, AFullStopMustFollowAnEarlierAtSign)
{
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"cam@example.com", true}, {"first.last@example.com", true}, {"@.", true}, {"a@.b", true},
        {"a@b.", true},            {"a.b@c", false},                 {"abc", false}, {"a@b", false},
        {"", false},               {".@", false},                    {std::string_view("a@\0.", 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields::isValidEmailAddress(c.text), c.valid) << c.text;

    // A record field without its terminator is read up to its end and no further.
    const char unterminated[4] = {'a', '@', 'b', '.'};
    EXPECT_TRUE(fields::isValidEmailAddress(unterminated));
    const char noDot[4] = {'a', '@', 'b', 'c'};
    EXPECT_FALSE(fields::isValidEmailAddress(noDot));
}

namespace {

// Fields of a page on which every check passes.
S_WIRELESS_PAGE_FIELDS goodFields()
{
    // Every text fits its record field, the address passes the email rule and the ports are
    // numbers, so any message in a test comes from what that test changes.
    S_WIRELESS_PAGE_FIELDS f;
    f.mmsUrl = "http://mmsc.example.net";
    f.mmsApn = "mms";
    f.mmsGateway = "10.0.0.172";
    f.mmsPort = "80";
    f.netApn = "internet";
    f.netAccount = "MyWifi";
    f.netPassword = "wifi-pass";
    f.senderServer = "smtp.example.com";
    f.senderPort = "25";
    f.senderAddress = "cam@example.com";
    f.senderAccount = "cam@example.com";
    f.senderPassword = "secret";
    f.ftpServer = "ftp.example.com";
    f.ftpPort = "21";
    f.ftpUser = "user";
    f.ftpPassword = "ftp-pass";
    f.ftpDirType = 1;
    f.ftpDir = "/pictures";
    return f;
}

using Break = std::function<void(S_WIRELESS_PAGE_FIELDS&)>;

// One row of EveryMessageInItsOrder: the channel and remote switch decide which checks run, and
// expected is both the message wanted and the earliest kBreaks entry the row applies.
struct CheckCase {
    const char* name;
    bool wifi;
    std::uint8_t sendBy;
    std::uint8_t remoteSwitch;
    int noRemoteCmd22;
    NextPageMessage expected;
};

// Each check, and what breaks it; in the order the checks run.
const std::vector<std::pair<NextPageMessage, Break>> kBreaks = {
    {NextPageMessage::WifiName, [](S_WIRELESS_PAGE_FIELDS& f) { f.netAccount.clear(); }},
    {NextPageMessage::WifiPassword, [](S_WIRELESS_PAGE_FIELDS& f) { f.netPassword.clear(); }},
    {NextPageMessage::NetworkApn, [](S_WIRELESS_PAGE_FIELDS& f) { f.netApn.clear(); }},
    {NextPageMessage::SenderServer, [](S_WIRELESS_PAGE_FIELDS& f) { f.senderServer.clear(); }},
    {NextPageMessage::SenderPort, [](S_WIRELESS_PAGE_FIELDS& f) { f.senderPort.clear(); }},
    {NextPageMessage::SenderAddressMissing, [](S_WIRELESS_PAGE_FIELDS& f) { f.senderAddress.clear(); }},
    {NextPageMessage::SenderAddressError, [](S_WIRELESS_PAGE_FIELDS& f) { f.senderAddress = "cam.example@com"; }},
    {NextPageMessage::SenderPassword, [](S_WIRELESS_PAGE_FIELDS& f) { f.senderPassword.clear(); }},
};

}  // namespace

class NextPageTest : public CoreTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, since freshRecord reads the session's selected model.
        CoreTest::SetUp();
        freshRecord();
    }
    // The default record in manual mode, as each case starts from.
    void freshRecord()
    {
        // Replacing the whole send session clears the record and its saved copy before the
        // defaults are written.
        session.send = SendSession{};
        setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
        // With operator country OTHERS the APN and MMS values come from the page fields rather
        // than kNetPresets and kMmsPresets, as the preset test below shows by contrast.
        session.send.record.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        session.pages.noRemoteCmd22 = 0;
    }
    void setChannel(std::uint8_t sendBy, std::uint8_t remoteSwitch, int noCmd22 = 0)
    {
        session.send.record.bySendBy = sendBy;
        session.send.record.byRemoteSwitch = remoteSwitch;
        // This sets only the session's copy; runNextPage reads the flag from its own argument,
        // which tests pass from session.pages or set apart on purpose.
        session.pages.noRemoteCmd22 = noCmd22;
    }
};

// Each row breaks its own check and every check after it, so the row's message shows both that
// the check is reached and that it comes before the later ones.
TEST_F(NextPageTest, EveryMessageInItsOrder)
{
    // Each row's channel lets its check run at all: FTP with the switch off reaches only the APN
    // check, so the sender rows use email, or FTP or cloud with the switch on.
    const CheckCase cases[] = {
        {"WiFi name", true, SEND_BY_EMAIL, 0, 0, NextPageMessage::WifiName},
        {"WiFi password", true, SEND_BY_CLOUD, 0, 0, NextPageMessage::WifiPassword},
        {"network APN", false, SEND_BY_FTP, 0, 0, NextPageMessage::NetworkApn},
        {"sender server", false, SEND_BY_EMAIL, 0, 0, NextPageMessage::SenderServer},
        {"sender port", false, SEND_BY_EMAIL, 0, 0, NextPageMessage::SenderPort},
        {"sender address missing", false, SEND_BY_EMAIL, 0, 0, NextPageMessage::SenderAddressMissing},
        {"sender address error", false, SEND_BY_FTP, 1, 0, NextPageMessage::SenderAddressError},
        {"sender password", false, SEND_BY_CLOUD, 1, 0, NextPageMessage::SenderPassword},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshRecord();
        setChannel(c.sendBy, c.remoteSwitch, c.noRemoteCmd22);
        S_WIRELESS_PAGE_FIELDS f = goodFields();
        // kBreaks is walked from its end while the message is not before the expected one, which
        // relies on NextPageMessage values rising in kBreaks order; applied last to first, an
        // earlier check's break wins on a shared field, as when SenderAddressMissing clears the
        // address SenderAddressError just made invalid.
        for (auto it = kBreaks.rbegin(); it != kBreaks.rend() && it->first >= c.expected; ++it)
            if (!(c.wifi && it->first == NextPageMessage::NetworkApn))  // WiFi models have no APN
                it->second(f);
        // The APN check is for mobile models; breaking the WiFi fields must not stop them.
        if (!c.wifi && c.expected > NextPageMessage::NetworkApn) {
            f.netAccount.clear();
            f.netPassword.clear();
        }
        const S_NEXT_PAGE_RESULT r = wireless::runNextPage(session.send, f, c.wifi, session.pages.noRemoteCmd22);
        EXPECT_EQ(r.message, c.expected);
        // The texts must be those of the message's own set; text[1] is the English one, as the
        // port test's strings show.
        const S_UI_STRING_SET& set = wireless::nextPageMessageSet(c.expected);
        EXPECT_EQ(r.text[0], set.text[0]);
        EXPECT_EQ(r.text[1], set.text[1]);
        EXPECT_FALSE(set.text[1].empty());
    }
}

TEST_F(NextPageTest, WhichChecksRunForChannelAndRemoteControl)
{
    // With the server and password cleared, any run that reaches the sender checks stops at
    // SenderServer, so that message shows those checks ran.
    S_WIRELESS_PAGE_FIELDS noSender = goodFields();
    noSender.senderServer.clear();
    noSender.senderPassword.clear();
    struct Case {
        const char* name;
        std::uint8_t sendBy;
        std::uint8_t remoteSwitch;
        int noCmd22;
        bool clearApn;
        NextPageMessage expected;
    };
    // Off runs no check, FTP runs the sender checks only with the remote switch on and the
    // no-command-22 flag clear, and email runs them even with the flag set; rows with clearApn
    // show the APN check is skipped for Off but not for FTP.
    const Case cases[] = {
        // Channel Off sends nothing: no check at all, with remote control on or off.
        {"off", SEND_BY_OFF, 0, 0, true, NextPageMessage::None},
        {"off, remote on", SEND_BY_OFF, 1, 0, true, NextPageMessage::None},
        {"FTP, remote off: only the APN", SEND_BY_FTP, 0, 0, false, NextPageMessage::None},
        {"FTP, remote off, no APN", SEND_BY_FTP, 0, 0, true, NextPageMessage::NetworkApn},
        {"FTP, remote on", SEND_BY_FTP, 1, 0, false, NextPageMessage::SenderServer},
        {"FTP, remote on, no command 22", SEND_BY_FTP, 1, 1, false, NextPageMessage::None},
        {"cloud, remote on", SEND_BY_CLOUD, 1, 0, false, NextPageMessage::SenderServer},
        {"email, box ticked all the same", SEND_BY_EMAIL, 0, 1, false, NextPageMessage::SenderServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRecord();
        // The box's state comes from the page; the session says the opposite.
        setChannel(c.sendBy, c.remoteSwitch, c.noCmd22 == 1 ? 0 : 1);
        S_WIRELESS_PAGE_FIELDS f = noSender;
        if (c.clearApn)
            f.netApn.clear();
        EXPECT_EQ(wireless::runNextPage(session.send, f, false, c.noCmd22).message, c.expected);
    }
}

TEST_F(NextPageTest, TransferAndSavedCopyHappenBeforeTheChecks)
{
    setChannel(SEND_BY_EMAIL, 0);
    session.send.record.sSmtpSet.iPort = 587;
    S_WIRELESS_PAGE_FIELDS f = goodFields();
    f.senderPort.clear();  // an emptied port is stored as 0, whatever the record held
    const S_NEXT_PAGE_RESULT r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
    EXPECT_EQ(r.message, NextPageMessage::SenderPort);
    EXPECT_EQ(session.send.record.sSmtpSet.iPort, 0);
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szServer), "smtp.example.com");
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szGateway), "10.0.0.172");
    // The saved copy equals the record byte for byte even though a check failed.
    EXPECT_EQ(std::memcmp(&session.send.record, &session.send.saved, sizeof session.send.record), 0);
}

TEST_F(NextPageTest, FtpFieldsAreStoredWholeAndCloudReusesTheGroup)
{
    setChannel(SEND_BY_FTP, 0);
    S_WIRELESS_PAGE_FIELDS f = goodFields();
    f.ftpUser = std::string(48, 'u');  // the field takes 48 characters and the record holds them
    f.ftpPort = "2121";
    f.ftpDirType = 0;
    f.ftpDir = "/";
    ASSERT_TRUE(wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22).ok());
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szUserName), std::string(48, 'u'));
    EXPECT_EQ(session.send.record.sFtpSet.iPort, 2121);
    EXPECT_EQ(session.send.record.sFtpSet.iFtpDirType, 0);
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szFtpDir), "/");
    // The saved copy holds the same full-length name.
    EXPECT_EQ(setfile::recordText(session.send.saved.sFtpSet.szUserName), std::string(48, 'u'));

    freshRecord();
    setChannel(SEND_BY_CLOUD, 0);
    f = goodFields();
    // On the cloud channel the FTP group fills sVurAzidiSet: server into szAppKey, port into
    // szAppSecret and user into szSimCardNum, so a port field that is not a number is accepted
    // here.
    f.ftpServer = "owner@example.com";
    f.ftpPort = "cloud-secret";
    f.ftpUser = "+861380013800000";  // 16 characters, all kept
    ASSERT_TRUE(wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22).ok());
    EXPECT_EQ(setfile::recordText(session.send.record.sVurAzidiSet.szAppKey), "owner@example.com");
    EXPECT_EQ(setfile::recordText(session.send.record.sVurAzidiSet.szAppSecret), "cloud-secret");
    EXPECT_EQ(setfile::recordText(session.send.record.sVurAzidiSet.szSimCardNum), "+861380013800000");
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szServer), "");  // the FTP account is not touched
}

TEST_F(NextPageTest, PresetModeTakesTheSelectedOperatorsValuesNotTheMmsFields)
{
    setChannel(SEND_BY_FTP, 0);
    session.send.record.byOperatorCountry = 12;  // Russia, Velcom
    session.send.record.byOperator = 9;
    S_WIRELESS_PAGE_FIELDS f = goodFields();
    // Texts in the page fields that the preset values must replace in the record.
    f.netApn = "stale text of the disabled field";
    f.mmsUrl = "typed but not read";
    ASSERT_TRUE(wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22).ok());
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szWLNetApN), kNetPresets[12][9].apn);
    EXPECT_EQ(setfile::recordText(session.send.record.sMmsSet.szUrl), kMmsPresets[12][9].url);
}

TEST_F(NextPageTest, OffChannelWithRemoteOffLeavesTheSenderAccountAlone)
{
    setChannel(SEND_BY_OFF, 0);
    // With the channel Off and remote off the sender group is not copied from the page, so the
    // record keeps this server and the typed one is dropped.
    setfile::setRecordText(session.send.record.sSmtpSet.szServer, "kept.example.com");
    S_WIRELESS_PAGE_FIELDS f = goodFields();
    f.senderServer = "typed.example.com";
    ASSERT_TRUE(wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22).ok());
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szServer), "kept.example.com");
}

// The record holds bytes of the PC's code page: a GBK Chinese character takes two of them,
// and a text that does not fit is reported, never cut.
TEST_F(NextPageTest, TextLimitsCountBytesAndTooLongOrUnencodableTextsAreReported)
{
    // The code page is set apart from the session and decides how many bytes each character takes;
    // it is switched to Windows-1252 further down.
    setfile::setRecordCodePage(RecordCodePage::Gbk);
    setChannel(SEND_BY_EMAIL, 0);
    std::string fits;
    for (int i = 0; i < 24; ++i)
        fits += "汉";  // 48 bytes: exactly what szAddr holds for text
    S_WIRELESS_PAGE_FIELDS f = goodFields();
    // A Chinese password GBK can store, so it is saved even when the account is refused below.
    f.senderPassword = "密码";
    f.senderAccount = fits;
    S_NEXT_PAGE_RESULT r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
    EXPECT_NE(r.message, NextPageMessage::FieldText);
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szUserName), fits);

    f.senderAccount = fits + "汉";  // 50 bytes
    // The same fields run again, on the record left by the first run.
    r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
    ASSERT_EQ(r.message, NextPageMessage::FieldText);
    // bytes counts the encoded text, 25 characters at two bytes each, against the field's 48-byte
    // capacity.
    EXPECT_EQ(r.fieldText.problem, FieldTextProblem::TooLong);
    EXPECT_EQ(r.fieldText.field, &WirelessFieldName::kSenderAccount);
    EXPECT_EQ(r.fieldText.bytes, 50u);
    EXPECT_EQ(r.fieldText.capacity, 48u);
    // The message names the field and its capacity in both languages; text[0] is the Chinese one.
    EXPECT_NE(r.text[1].find("Sender Settings - Account"), std::string::npos) << r.text[1];
    EXPECT_NE(r.text[1].find("48"), std::string::npos) << r.text[1];
    EXPECT_NE(r.text[0].find("发件箱设置 - 帐号"), std::string::npos) << r.text[0];
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szUserName), fits) << "the field keeps its earlier text";
    EXPECT_EQ(setfile::recordText(session.send.saved.sSmtpSet.szPassword), "密码") << "the other fields are stored";

    setfile::setRecordCodePage(RecordCodePage::Windows1252);
    f = goodFields();
    // These characters have no Windows-1252 byte, and badChar is the first of them.
    f.netApn = "网络";
    r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
    ASSERT_EQ(r.message, NextPageMessage::FieldText);
    EXPECT_EQ(r.fieldText.problem, FieldTextProblem::NotEncodable);
    EXPECT_EQ(r.fieldText.badChar, "网");
    EXPECT_NE(r.text[1].find("Network Settings - APN"), std::string::npos) << r.text[1];
    EXPECT_NE(r.text[1].find("Windows-1252"), std::string::npos) << r.text[1];

    f = goodFields();
    // A port with a trailing letter is refused as NotANumber rather than read as 25.
    f.senderPort = "25x";
    r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
    ASSERT_EQ(r.message, NextPageMessage::FieldText);
    EXPECT_EQ(r.fieldText.problem, FieldTextProblem::NotANumber);
    EXPECT_EQ(r.fieldText.field, &WirelessFieldName::kSenderPort);
}

TEST_F(NextPageTest, PortsAboveTheLastPortAreRefusedNamingTheField)
{
    struct Case {
        std::uint8_t channel;
        // Pointer to the page field each row sets, so one loop tests both the sender and the FTP
        // port.
        std::string S_WIRELESS_PAGE_FIELDS::*port;
        const char* text;
        bool refused;
        const S_UI_STRING_SET* field;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {SEND_BY_EMAIL, &S_WIRELESS_PAGE_FIELDS::senderPort, "65535", false, nullptr, "", ""},
        {SEND_BY_EMAIL, &S_WIRELESS_PAGE_FIELDS::senderPort, "65536", true, &WirelessFieldName::kSenderPort,
         "\"Sender Settings - Port\" must be a port number from 1 to 65535.", "“发件箱设置 - 端口”必须是1到65535之间的端口号。"},
        {SEND_BY_EMAIL, &S_WIRELESS_PAGE_FIELDS::senderPort, "99999", true, &WirelessFieldName::kSenderPort,
         "\"Sender Settings - Port\" must be a port number from 1 to 65535.", "“发件箱设置 - 端口”必须是1到65535之间的端口号。"},
        {SEND_BY_FTP, &S_WIRELESS_PAGE_FIELDS::ftpPort, "21", false, nullptr, "", ""},
        {SEND_BY_FTP, &S_WIRELESS_PAGE_FIELDS::ftpPort, "70000", true, &WirelessFieldName::kFtpPort,
         "\"FTP Settings - Port\" must be a port number from 1 to 65535.", "“FTP设置 - 端口”必须是1到65535之间的端口号。"},
    };
    for (const Case& c : cases) {
        // The remote switch is on so that FTP rows also run the sender checks.
        setChannel(c.channel, 1);
        S_WIRELESS_PAGE_FIELDS f = goodFields();
        f.*c.port = c.text;
        // Taken before the run to show that a refused sender port is not stored.
        const std::int32_t before = session.send.record.sSmtpSet.iPort;
        const S_NEXT_PAGE_RESULT r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
        // For accepted ports only the range problem is ruled out; other messages are allowed.
        if (!c.refused) {
            EXPECT_NE(r.fieldText.problem, FieldTextProblem::PortOutOfRange) << c.text;
            continue;
        }
        ASSERT_EQ(r.message, NextPageMessage::FieldText) << c.text;
        EXPECT_EQ(r.fieldText.problem, FieldTextProblem::PortOutOfRange) << c.text;
        EXPECT_EQ(r.fieldText.field, c.field) << c.text;
        // The full texts, English in text[1] and Chinese in text[0], each name the field and the
        // range 1 to 65535.
        EXPECT_EQ(r.text[1], c.english);
        EXPECT_EQ(r.text[0], c.chinese);
        if (c.port == &S_WIRELESS_PAGE_FIELDS::senderPort) {
            EXPECT_EQ(session.send.record.sSmtpSet.iPort, before) << "the record keeps its port";
        }
    }
}

TEST_F(NextPageTest, TheFirstFieldThatCannotBeStoredIsTheOneReported)
{
    setfile::setRecordCodePage(RecordCodePage::Windows1252);
    setChannel(SEND_BY_FTP, 1);
    S_WIRELESS_PAGE_FIELDS f = goodFields();
    // Two fields cannot be stored here, a 61-character MMS URL and an FTP server Windows-1252
    // cannot encode; the MMS URL is the one reported, so it is checked before the FTP group.
    f.mmsUrl = std::string(61, 'u');
    f.ftpServer = "服务器";
    const S_NEXT_PAGE_RESULT r = wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22);
    ASSERT_EQ(r.message, NextPageMessage::FieldText);
    EXPECT_EQ(r.fieldText.field, &WirelessFieldName::kMmsUrl);
    // Text for the Chinese language gives text[0].
    EXPECT_EQ(r.Text(UI_LANGUAGE_CHINESE), r.text[0]);
}
