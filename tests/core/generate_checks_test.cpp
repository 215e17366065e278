/*
 * Tests for send-set generation. sendset::prepareGeneration runs the page and record checks in a
 * fixed order, returns the first failing GenerateMessage, and on success copies page values into
 * the session record. sendset::generate also writes CFG.BIN into a folder and reads it back. It
 * reports an outcome, the message in two languages, and for write or read-back failures the path
 * and reason. The fixture selects the 4G model and fills a record on which every check passes.
 * kBreaks lists, in check order, how to break each check. The end-to-end tests drive the wireless
 * page first, then inspect bytes of the written file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/cam_model.h"
#include "sendset/generate_checks.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"
#include "wireless/next_page_checks.h"
#include "wireless/wireless_page_state.h"

using testsupport::CoreTest;

namespace {

constexpr int kWifiModel = 2;    // QOR-M1-WIFI
constexpr int kMobileModel = 4;  // QOR-400-4G
// Positions in the page's send-option list. On the WiFi model the cloud entry sits at 2, the value
// that means FTP on the 4G list.
constexpr int kPosOff = 0, kPosEmail = 1, kPosFtp = 2, kPosCloud = 3, kPosWifiCloud = 2;
constexpr std::uint8_t kRemoteOff = REMOTE_INTERVAL_OFF;
constexpr std::uint8_t kRemote5h = 5;
// A fixed clock keeps the file's time stamp predictable; 2026 is stored there as 26.
constexpr LocalClock kTime{2026, 3, 14, 15, 9, 26};

// Values of a send page on which every check passes.
S_SEND_PAGE_VALUES goodValues()
{
    // Recipient 0 is a phone number, 1 stays empty, and 2 and 3 are e-mail addresses; clearing
    // both of the last two is what triggers NoEmailAddress. Remote control is off, so the remote
    // phone and e-mail are checked only where a test turns it on.
    S_SEND_PAGE_VALUES v;
    v.recipients[0] = "+8613800000000";
    v.recipients[2] = "cam1@example.com";
    v.recipients[3] = "cam2@example.org";
    v.longitude = {1, 120, 30, 15};
    v.latitude = {0, 31, 12, 0};
    v.imageSize = 1;
    v.remoteInterval = kRemoteOff;
    v.remotePhone = "13800138000";
    v.remoteEmail = "remote@example.com";
    v.sendOptionPosition = kPosEmail;
    return v;
}

// A record on which every channel's settings are complete, in preset mode.
void fillRecord(Session& session)
{
    // Starting from an empty SendSession and the model's defaults keeps one row's breaks out of
    // the next. The defaults, including the structure flag, come from the model, so the model must
    // be selected first.
    session.send = SendSession{};
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    // Zero keeps the remote e-mail and mail-group checks active when remote control is on; the
    // box-ticked case sets it to 1.
    session.pages.noRemoteCmd22 = 0;
    S_SEND_SET& s = session.send.record;
    // setRecordText fills the record's fixed text arrays. The breaks empty a field by writing 0
    // into its first byte.
    setfile::setRecordText(s.sSmtpSet.szWLNetApN, "3gnet");
    setfile::setRecordText(s.sSmtpSet.szServer, "smtp.example.com");
    s.sSmtpSet.iPort = 25;
    setfile::setRecordText(s.sSmtpSet.szAddr, "cam@example.com");
    setfile::setRecordText(s.sSmtpSet.szUserName, "cam@example.com");
    setfile::setRecordText(s.sSmtpSet.szPassword, "secret");
    setfile::setRecordText(s.sMmsSet.szUrl, "http://mmsc.example.net");
    setfile::setRecordText(s.sMmsSet.szApn, "mms");
    setfile::setRecordText(s.sMmsSet.szGateway, "10.0.0.172");
    setfile::setRecordText(s.sFtpSet.szServer, "ftp.example.com");
    setfile::setRecordText(s.sFtpSet.szUserName, "user");
    setfile::setRecordText(s.sFtpSet.szPassword, "ftp-pass");
    setfile::setRecordText(s.sVurAzidiSet.szAppKey, "owner@example.com");
    setfile::setRecordText(s.sVurAzidiSet.szSimCardNum, "13800138000");
}

using Break = std::function<void(S_SEND_PAGE_VALUES&, S_SEND_SET&)>;

// Each check, and what breaks it; in the order the checks run.
const std::vector<std::pair<GenerateMessage, Break>> kBreaks = {
    {GenerateMessage::NoEmailAddress, [](S_SEND_PAGE_VALUES& v, S_SEND_SET&) { v.recipients[2].clear(); v.recipients[3].clear(); }},
    {GenerateMessage::EmailAddress1Error, [](S_SEND_PAGE_VALUES& v, S_SEND_SET&) { v.recipients[2] = "cam1.example@com"; }},
    {GenerateMessage::EmailAddress2Error, [](S_SEND_PAGE_VALUES& v, S_SEND_SET&) { v.recipients[3] = "nobody"; }},
    {GenerateMessage::RemotePhone, [](S_SEND_PAGE_VALUES& v, S_SEND_SET&) { v.remotePhone = "1380"; }},
    {GenerateMessage::RemoteEmail, [](S_SEND_PAGE_VALUES& v, S_SEND_SET&) { v.remoteEmail = "remote"; }},
    {GenerateMessage::MmsUrl, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sMmsSet.szUrl[0] = 0; }},
    {GenerateMessage::MmsApn, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sMmsSet.szApn[0] = 0; }},
    {GenerateMessage::MmsGateway, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sMmsSet.szGateway[0] = 0; }},
    {GenerateMessage::NetworkApn, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sSmtpSet.szWLNetApN[0] = 0; }},
    {GenerateMessage::OutboxServer, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sSmtpSet.szServer[0] = 0; }},
    {GenerateMessage::OutboxPort, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sSmtpSet.iPort = 0; }},
    {GenerateMessage::OutboxAddress,
     [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { setfile::setRecordText(record.sSmtpSet.szAddr, "cam.example@com"); }},
    {GenerateMessage::OutboxPassword, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sSmtpSet.szPassword[0] = 0; }},
    {GenerateMessage::FtpServer, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sFtpSet.szServer[0] = 0; }},
    {GenerateMessage::FtpPort, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sFtpSet.iPort = 0; }},
    {GenerateMessage::FtpAccount, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sFtpSet.szUserName[0] = 0; }},
    {GenerateMessage::FtpPassword, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sFtpSet.szPassword[0] = 0; }},
    {GenerateMessage::RegisteredMail, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sVurAzidiSet.szAppKey[0] = 0; }},
    {GenerateMessage::SimCardNumber, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sVurAzidiSet.szSimCardNum[0] = 0; }},
};

// Breaks the checks from `from` on (later ones first, so each check's own break wins).
void breakFrom(GenerateMessage from, S_SEND_PAGE_VALUES& v, S_SEND_SET& record)
{
    // Walks the table from its end and stops at the first entry below from, so it relies on
    // GenerateMessage values rising in table order. With from set to NoEmailAddress,
    // EmailAddress1Error first writes a bad recipient 2. NoEmailAddress then clears it, leaving
    // the first check to fail.
    for (auto it = kBreaks.rbegin(); it != kBreaks.rend() && it->first >= from; ++it)
        it->second(v, record);
}

}  // namespace

class GenerateTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The model is selected before fillRecord, which takes its defaults from it.
        session::selectModel(session.model, kMobileModel);
        fillRecord(session);
    }
};

// Each row breaks its own check and every check after it: its message shows that the check is
// reached on that path and that it runs before the later ones.
TEST_F(GenerateTest, EveryMessageInItsOrder)
{
    struct Case {
        GenerateMessage expected;
        // position, interval and manual pick a path on which the expected check runs. The MMS rows
        // need both manual operator input and remote control on, matching the manual-input case
        // that skips MMS when remote is off.
        int position;
        std::uint8_t interval;
        bool manual;
    };
    const Case cases[] = {
        {GenerateMessage::NoEmailAddress, kPosEmail, kRemoteOff, false},
        {GenerateMessage::EmailAddress1Error, kPosEmail, kRemoteOff, false},
        {GenerateMessage::EmailAddress2Error, kPosEmail, kRemoteOff, false},
        {GenerateMessage::RemotePhone, kPosEmail, kRemote5h, false},
        {GenerateMessage::RemoteEmail, kPosFtp, kRemote5h, false},
        {GenerateMessage::MmsUrl, kPosCloud, kRemote5h, true},
        {GenerateMessage::MmsApn, kPosEmail, kRemote5h, true},
        {GenerateMessage::MmsGateway, kPosFtp, kRemote5h, true},
        {GenerateMessage::NetworkApn, kPosEmail, kRemoteOff, false},
        {GenerateMessage::OutboxServer, kPosEmail, kRemoteOff, false},
        {GenerateMessage::OutboxPort, kPosFtp, kRemote5h, false},  // remote control brings the mail group
        {GenerateMessage::OutboxAddress, kPosCloud, kRemote5h, false},
        {GenerateMessage::OutboxPassword, kPosEmail, kRemoteOff, false},
        {GenerateMessage::FtpServer, kPosFtp, kRemoteOff, false},
        {GenerateMessage::FtpPort, kPosFtp, kRemoteOff, false},
        {GenerateMessage::FtpAccount, kPosFtp, kRemoteOff, false},
        {GenerateMessage::FtpPassword, kPosFtp, kRemoteOff, false},
        {GenerateMessage::RegisteredMail, kPosCloud, kRemoteOff, false},
        {GenerateMessage::SimCardNumber, kPosCloud, kRemoteOff, false},
    };
    // One row per break, so every check in the table is exercised.
    ASSERT_EQ(std::size(cases), kBreaks.size());
    for (const Case& c : cases) {
        SCOPED_TRACE("M" + std::to_string(static_cast<int>(c.expected)));
        fillRecord(session);
        // Set after fillRecord, which resets the record; OPERATOR_COUNTRY_OTHERS is the
        // manual-input setting.
        session.send.record.byOperatorCountry = c.manual ? OPERATOR_COUNTRY_OTHERS : 0;
        S_SEND_PAGE_VALUES v = goodValues();
        v.sendOptionPosition = c.position;
        v.remoteInterval = c.interval;
        breakFrom(c.expected, v, session.send.record);
        const S_GENERATE_RESULT r = sendset::generate(session.send, v, kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
        EXPECT_EQ(r.outcome, GenerateOutcome::CheckFailed);
        EXPECT_EQ(r.check, c.expected);
        // Both texts must equal the message set for the check: text[1] is the English message and
        // text[0] the Chinese one. rfind with position 0 is a starts-with test for the failure
        // heading.
        EXPECT_EQ(r.text[1], sendset::generateMessageSet(c.expected).text[1]);
        EXPECT_EQ(r.text[0], sendset::generateMessageSet(c.expected).text[0]);
        EXPECT_EQ(r.text[1].rfind("Generate failed!\r", 0), 0u) << r.text[1];
        EXPECT_EQ(r.text[0].rfind("未生成配置文件！\r\n", 0), 0u) << r.text[0];
    }
    // Checked once after all rows, since every row fails before anything is written.
    EXPECT_FALSE(std::filesystem::exists(cfgPath())) << "a failed check writes nothing";
}

TEST_F(GenerateTest, MessagesAreTheCamerasOwnTexts)
{
    // Texts are compared byte for byte, line-break characters included; None yields an empty text.
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::NoEmailAddress).text[1],
              "Generate failed!\r\nPlease enter at least one email address.");
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::NoEmailAddress).text[0], "未生成配置文件！\r\n请输入至少一个邮箱地址。");
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::NetworkApn).text[1], "Generate failed!\r\nPlease enter 4G network APN.");
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::FtpAccount).text[1], "Generate failed!\rFTP account error!");
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::FtpAccount).text[0], "未生成配置文件！\r\nFTP帐号错误!");
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::SimCardNumber).text[0], "未生成配置文件！\r\n请输入SIM卡电话号码。");
    EXPECT_EQ(sendset::generateMessageSet(GenerateMessage::None).text[1], "");
}

TEST_F(GenerateTest, WhichChecksRunForChannelRemoteControlAndModel)
{
    // Unlike breakFrom, this breaks only the listed checks, in the listed order. A row can thus
    // break checks that must be skipped on its path alongside one that must still run.
    const auto breaks = [](std::vector<GenerateMessage> checks) {
        return [checks = std::move(checks)](S_SEND_PAGE_VALUES& v, S_SEND_SET& record) {
            for (GenerateMessage m : checks)
                for (const auto& [message, apply] : kBreaks)
                    if (message == m)
                        apply(v, record);
        };
    };
    struct Case {
        const char* name;
        int position;
        std::uint8_t interval;
        int noCmd22;
        bool wifi;
        Break apply;
        GenerateMessage expected;
    };
    const Case cases[] = {
        // Also with a record that still has remote control on: the camera sends nothing.
        {"off: no check at all", kPosOff, kRemote5h, 0, false, [](S_SEND_PAGE_VALUES& v, S_SEND_SET& record) {
             breakFrom(GenerateMessage::NoEmailAddress, v, record);
             record.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
             record.byRemoteSwitch = 1;
         },
         GenerateMessage::None},
        {"only e-mail 2, valid", kPosEmail, kRemoteOff, 0, false,
         [](S_SEND_PAGE_VALUES& v, S_SEND_SET&) { v.recipients[2].clear(); }, GenerateMessage::None},
        {"box ticked: remote e-mail unchecked, no mail group, FTP group runs", kPosFtp, kRemote5h, 1, false,
         breaks({GenerateMessage::RemoteEmail, GenerateMessage::OutboxServer, GenerateMessage::OutboxPassword,
                 GenerateMessage::FtpPort}),
         GenerateMessage::FtpPort},
        {"FTP, remote on: the mail group instead of the FTP group", kPosFtp, kRemote5h, 0, false,
         breaks({GenerateMessage::FtpServer, GenerateMessage::FtpPassword}), GenerateMessage::None},
        {"manual input, remote off: no MMS check", kPosEmail, kRemoteOff, 0, false, [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) {
             record.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
             record.sMmsSet.szUrl[0] = 0;
             record.sMmsSet.szApn[0] = 0;
             record.sMmsSet.szGateway[0] = 0;
         },
         GenerateMessage::None},
        {"WiFi: no APN needed", kPosWifiCloud, kRemoteOff, 0, true, breaks({GenerateMessage::NetworkApn}),
         GenerateMessage::None},
        {"cloud: login password unchecked", kPosCloud, kRemoteOff, 0, false,
         [](S_SEND_PAGE_VALUES&, S_SEND_SET& record) { record.sVurAzidiSet.szAppSecret[0] = 0; }, GenerateMessage::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillRecord(session);
        // The box state is stored in the session and passed from there, as in the other tests.
        session.pages.noRemoteCmd22 = c.noCmd22;
        S_SEND_PAGE_VALUES v = goodValues();
        v.sendOptionPosition = c.position;
        v.remoteInterval = c.interval;
        // Applied after fillRecord and goodValues, so these breaks are the only faults in the row.
        c.apply(v, session.send.record);
        // prepareGeneration takes a WiFi flag where generate takes the model id.
        EXPECT_EQ(sendset::prepareGeneration(session.send, v, kTime, c.wifi, session.pages.noRemoteCmd22), c.expected);
    }
}

TEST_F(GenerateTest, RemotePhoneNeedsFiveCharacters)
{
    S_SEND_PAGE_VALUES v = goodValues();
    v.remoteInterval = kRemote5h;
    // Five characters pass, and the page's interval reaches the record with the switch set. Four
    // characters fail with RemotePhone. Once the interval is off the phone is not checked and the
    // switch is cleared.
    v.remotePhone = "12345";
    EXPECT_EQ(sendset::prepareGeneration(session.send, v, kTime, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 1);
    EXPECT_EQ(session.send.record.byRemoteInterval, kRemote5h);
    v.remotePhone = "1234";
    EXPECT_EQ(sendset::prepareGeneration(session.send, v, kTime, false, session.pages.noRemoteCmd22), GenerateMessage::RemotePhone);
    v.remoteInterval = kRemoteOff;
    EXPECT_EQ(sendset::prepareGeneration(session.send, v, kTime, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 0);
}

TEST_F(GenerateTest, OnlyTheCloudChannelStoresTheCoordinates)
{
    // Snapshot taken before preparing; on the FTP channel the coordinates must stay byte for byte
    // the same.
    const S_COORDINATE before = session.send.record.sLongitude;
    S_SEND_PAGE_VALUES v = goodValues();
    v.sendOptionPosition = kPosFtp;
    ASSERT_EQ(sendset::prepareGeneration(session.send, v, kTime, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    EXPECT_EQ(std::memcmp(&session.send.record.sLongitude, &before, sizeof before), 0);

    v.sendOptionPosition = kPosCloud;
    ASSERT_EQ(sendset::prepareGeneration(session.send, v, kTime, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    EXPECT_EQ(session.send.record.sLongitude.byDir, 1);
    EXPECT_EQ(session.send.record.sLongitude.byDeg, 120);
    EXPECT_EQ(session.send.record.sLongitude.byMin, 30);
    EXPECT_EQ(session.send.record.sLatitude.byDeg, 31);
    EXPECT_EQ(session.send.record.sLatitude.byMin, 12);

    // With remote control on the mail group runs instead of the cloud group; the coordinates
    // typed on the page are stored all the same.
    fillRecord(session);
    v.remoteInterval = kRemote5h;
    v.longitude = {0, 7, 8, 9};
    ASSERT_EQ(sendset::prepareGeneration(session.send, v, kTime, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    const S_COORDINATE lon{0, 7, 8, 9};
    EXPECT_EQ(std::memcmp(&session.send.record.sLongitude, &lon, sizeof lon), 0);
    EXPECT_EQ(session.send.record.sLatitude.byDeg, 31);
}

TEST_F(GenerateTest, TimeStampYearsAndTheLastGenerationTime)
{
    S_SEND_PAGE_VALUES v = goodValues();
    // The year is kept as its last two digits: 1999 gives 99, 2024 gives 24. lastGenTime holds the
    // same six values, year first.
    ASSERT_EQ(sendset::prepareGeneration(session.send, v, {1999, 12, 31, 23, 59, 58}, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    EXPECT_EQ(session.send.record.sTime.byYear, 99);
    const std::uint8_t expected[6] = {99, 12, 31, 23, 59, 58};
    EXPECT_EQ(std::memcmp(session.send.lastGenTime.data(), expected, 6), 0);
    ASSERT_EQ(sendset::prepareGeneration(session.send, v, {2024, 2, 29, 0, 0, 1}, false, session.pages.noRemoteCmd22), GenerateMessage::None);
    EXPECT_EQ(session.send.record.sTime.byYear, 24);
    EXPECT_EQ(session.send.lastGenTime[2], 29);
}

TEST_F(GenerateTest, ATextThePageCannotStoreStopsGenerateAndNamesItsField)
{
    // Windows-1252 cannot hold the Chinese characters of the remote e-mail. Generate fails with
    // FieldText, names the field by the address of its name object, and puts the field's label
    // into both texts.
    setfile::setRecordCodePage(RecordCodePage::Windows1252);
    S_SEND_PAGE_VALUES v = goodValues();
    v.remoteEmail = "遥控@example.com";
    S_GENERATE_RESULT r = sendset::generate(session.send, v, kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    EXPECT_EQ(r.outcome, GenerateOutcome::CheckFailed);
    EXPECT_EQ(r.check, GenerateMessage::FieldText);
    EXPECT_EQ(r.fieldText.field, &SendFieldName::kRemoteEmail);
    EXPECT_EQ(r.text[1].rfind("Generate failed!\r\n", 0), 0u);
    EXPECT_NE(r.text[1].find("Remote Receiver Email"), std::string::npos) << r.text[1];
    EXPECT_NE(r.text[0].find("遥控接收邮箱"), std::string::npos) << r.text[0];

    // Under GBK the address encodes but does not fit the recipient field, so the problem is
    // TooLong and nothing is written.
    setfile::setRecordCodePage(RecordCodePage::Gbk);
    v = goodValues();
    v.recipients[3] = std::string(24, 'a') + "@" + std::string(24, 'b') + ".cn";  // 52 bytes in a 48-byte field
    r = sendset::generate(session.send, v, kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    EXPECT_EQ(r.check, GenerateMessage::FieldText);
    EXPECT_EQ(r.fieldText.field, &SendFieldName::kRecipients[3]);
    EXPECT_EQ(r.fieldText.problem, FieldTextProblem::TooLong);
    EXPECT_FALSE(std::filesystem::exists(cfgPath()));
}

// The whole wireless setup: the wireless page opens, Next Page passes, Generate writes the
// file, and the camera's view of the file holds what the pages set.
TEST_F(GenerateTest, EmailChannelEndToEnd)
{
    // A fresh session in the test folder. The record starts from defaults, and Next Page must fill
    // the wireless fields before generate.
    session = Session{};
    session.folder = dir.string();
    session::selectModel(session.model, kMobileModel);
    ASSERT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::Defaults);
    S_WIRELESS_PAGE_FIELDS f;
    f.netApn = "3gnet";
    f.senderServer = "smtp.example.com";
    f.senderPort = "465";
    f.senderAddress = "cam@example.com";
    f.senderAccount = "cam@example.com";
    f.senderPassword = "secret";
    // false selects the 4G path rather than WiFi.
    ASSERT_TRUE(wireless::runNextPage(session.send, f, false, session.pages.noRemoteCmd22).ok());

    S_SEND_PAGE_VALUES v = goodValues();
    const S_GENERATE_RESULT r = sendset::generate(session.send, v, kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    ASSERT_EQ(r.outcome, GenerateOutcome::Success) << r.text[1];
    EXPECT_EQ(r.text[1], "Generate Success!");
    EXPECT_EQ(r.text[0], "成功生成配置文件!");
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_EMAIL);

    // unscrambled reads the file back as plain bytes. 16-bit values are little-endian, so the port
    // 465 is b[24] plus b[25] shifted left by 8.
    const auto b = testsupport::unscrambled(cfgPath());
    ASSERT_EQ(b.size(), 1320u);
    // The top bit is set together with the channel value.
    EXPECT_EQ(b[0], 0x80 | SEND_BY_EMAIL);
    EXPECT_EQ(b[1], 0);   // send mode
    EXPECT_EQ(b[2], 1);   // thumbnail
    EXPECT_EQ(b[4], 25);  // remote off
    EXPECT_EQ(b[7], 24);  // daily send time while sending immediately
    EXPECT_EQ(b[8], 0);
    EXPECT_EQ(b[10] | (b[11] << 8), 0);
    EXPECT_EQ(b[12] | (b[13] << 8), STRUCT_FLAG_MOBILE);
    // kTime, with the year cut to 26.
    const std::uint8_t stamp[6] = {26, 3, 14, 15, 9, 26};
    EXPECT_EQ(std::memcmp(&b[14], stamp, 6), 0);
    EXPECT_EQ(b[20], 0);
    EXPECT_EQ(b[24] | (b[25] << 8), 465);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[28])), "3gnet");
    // Length of the first recipient, whose text starts at 570.
    EXPECT_EQ(b[562] | (b[563] << 8), 14);  // "+8613800000000"
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[570])), "+8613800000000");
    // Recipients lie 49 bytes apart, so index 2 starts at 570 + 98 = 668.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[570 + 2 * 49])), "cam1@example.com");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[766])), "DCIM\\100IMA3G\\IMAG0001.JPG");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[914])), "remote@example.com");
}

TEST_F(GenerateTest, WifiCloudChannelEndToEnd)
{
    session = Session{};
    session.folder = dir.string();
    session::selectModel(session.model, kWifiModel);
    wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model));
    // The channel is set on the record before Next Page runs with the WiFi flag true.
    session.send.record.bySendBy = SEND_BY_CLOUD;
    S_WIRELESS_PAGE_FIELDS f;
    // On the cloud channel the page's FTP boxes carry the cloud values. The server and user texts
    // turn up at offsets 963 and 1029.
    f.netAccount = "MyWifi";
    f.netPassword = "wifi-pass";
    f.ftpServer = "owner@example.com";
    f.ftpPort = "cloud-secret";
    f.ftpUser = "13800138000";
    ASSERT_TRUE(wireless::runNextPage(session.send, f, true, session.pages.noRemoteCmd22).ok());

    S_SEND_PAGE_VALUES v = goodValues();
    v.sendOptionPosition = kPosWifiCloud;
    const S_GENERATE_RESULT r = sendset::generate(session.send, v, kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    ASSERT_EQ(r.outcome, GenerateOutcome::Success) << r.text[1];

    const auto b = testsupport::unscrambled(cfgPath());
    ASSERT_EQ(b.size(), 1320u);
    EXPECT_EQ(b[0], 0x80 | SEND_BY_CLOUD);
    EXPECT_EQ(b[5], OPERATOR_COUNTRY_OTHERS);
    EXPECT_EQ(b[12] | (b[13] << 8), STRUCT_FLAG_WIFI);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[89])), "MyWifi");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[963])), "owner@example.com");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1029])), "13800138000");
    // goodValues' longitude, then its latitude, stored because the channel is cloud.
    const std::uint8_t coordinates[8] = {1, 120, 30, 15, 0, 31, 12, 0};
    EXPECT_EQ(std::memcmp(&b[1232], coordinates, 8), 0);
}

TEST_F(GenerateTest, OffChannelWritesAtOnce)
{
    S_SEND_PAGE_VALUES v = goodValues();
    v.sendOptionPosition = kPosOff;
    // Every check is broken; the off channel must still write the file.
    breakFrom(GenerateMessage::NoEmailAddress, v, session.send.record);
    // A record loaded with remote control every 3 hours; the page shows "Remote Off" on this
    // channel, and the file says the same.
    session.send.record.byRemoteInterval = 3;
    session.send.record.byRemoteSwitch = 1;
    v.remoteInterval = kRemoteOff;
    const S_GENERATE_RESULT r = sendset::generate(session.send, v, kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    ASSERT_EQ(r.outcome, GenerateOutcome::Success) << r.text[1];
    const auto b = testsupport::unscrambled(cfgPath());
    // Only the top bit, with no channel value.
    EXPECT_EQ(b[0], 0x80);
    EXPECT_EQ(b[3], 0) << "byRemoteSwitch";
    EXPECT_EQ(b[4], REMOTE_INTERVAL_OFF) << "byRemoteInterval";
    // The session record is updated as well, not only the file.
    EXPECT_EQ(session.send.record.byRemoteSwitch, 0) << "read back";
}

TEST_F(GenerateTest, VanishedFolderGivesTheWriteFailureWithPathAndReason)
{
    // A folder that does not exist; generate must not create it.
    const std::filesystem::path gone = dir / "gone";
    const S_GENERATE_RESULT r = sendset::generate(session.send, goodValues(), kTime, gone.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    ASSERT_EQ(r.outcome, GenerateOutcome::WriteFailed);
    // The path is the folder joined with CFG.BIN. It appears in both texts, while the reason is
    // checked only in the English one.
    EXPECT_EQ(r.path, (gone / "CFG.BIN").string());
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(r.text[1].rfind("Generate failed!\r\n", 0), 0u) << r.text[1];
    EXPECT_EQ(r.text[0].rfind("未生成配置文件！\r\n", 0), 0u) << r.text[0];
    EXPECT_NE(r.text[1].find(r.reason), std::string::npos);
    EXPECT_NE(r.text[1].find(r.path), std::string::npos);
    EXPECT_NE(r.text[0].find(r.path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_FALSE(std::filesystem::exists(cfgPath()));
}

// A record that still carries the WiFi model's flag word is written, but the read-back for the
// 4G model rejects it: Generate says so, with the reason and the file.
TEST_F(GenerateTest, ReadBackFailureIsReportedWithItsReason)
{
    // Filling under the WiFi model leaves the WiFi structure flag in the record. Switching to 4G
    // afterwards does not change it.
    session::selectModel(session.model, kWifiModel);
    fillRecord(session);
    ASSERT_EQ(session.send.record.StructFlag, STRUCT_FLAG_WIFI);
    session::selectModel(session.model, kMobileModel);
    const S_GENERATE_RESULT r = sendset::generate(session.send, goodValues(), kTime, dir.string(), session::selectedModelId(session.model), session.pages.noRemoteCmd22);
    // The file is written, so the path is set, but the 4G read-back rejects the flag and the
    // reason names it.
    ASSERT_EQ(r.outcome, GenerateOutcome::ReadBackFailed);
    EXPECT_EQ(r.path, cfgPath().string());
    EXPECT_NE(r.reason.find("structure flag"), std::string::npos) << r.reason;
    EXPECT_EQ(r.text[1].rfind("Generate failed!\r\n", 0), 0u);
    EXPECT_NE(r.text[1].find(r.path), std::string::npos);
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_MOBILE);
    EXPECT_EQ(session.send.record.bySendBy, 0);
}
