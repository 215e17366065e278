/*
 * Checks reading and writing the send settings file at cfgPath: defaults, the struct flag for a
 * model's wireless kind, the marker bit that exists only in the file, and the corrections made on
 * load. It also covers reserved bytes and the failures for a wrong flag, a wrong size and a
 * changed generation time. Test files are built from a record's raw bytes with writeScrambled and
 * read back with unscrambled, so assertions compare plain bytes. Each test selects a model first,
 * because loadSendFile takes the expected flag derived from the selected model.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/cam_model.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"

using testsupport::CoreTest;

namespace {

// The record's raw bytes, used as the plain file image: loads of this image succeed, and the store
// test finds the file to be 1320 bytes, the size a load requires.
std::vector<std::uint8_t> plainOf(const S_SEND_SET& s)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&s);
    return {p, p + sizeof s};
}

// A zeroed record with the given flag and the remote interval set to off, so a load meets no
// interval correction unless a case sets one.
S_SEND_SET recordWithFlag(std::uint16_t flag)
{
    S_SEND_SET s{};
    s.StructFlag = flag;
    s.byRemoteInterval = REMOTE_INTERVAL_OFF;
    return s;
}

// These select a WiFi model and a mobile-network model by their catalogue names.
void selectWifiModel(ModelChoice& model) { session::selectModel(model, catalogue::findOfferedModel("QOR-M1-WIFI")); }
void selectMobileModel(ModelChoice& model) { session::selectModel(model, catalogue::findOfferedModel("QOR-600-4G")); }

}  // namespace

class SendSetTest : public CoreTest {};

TEST_F(SendSetTest, ExpectedFlagFollowsTheWirelessKind)
{
    selectWifiModel(session.model);
    EXPECT_EQ(setfile::expectedStructFlag(session::selectedModelId(session.model)), STRUCT_FLAG_WIFI);
    selectMobileModel(session.model);
    EXPECT_EQ(setfile::expectedStructFlag(session::selectedModelId(session.model)), STRUCT_FLAG_MOBILE);
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-700-WIFI"));  // a mobile-network model despite its name
    EXPECT_EQ(setfile::expectedStructFlag(session::selectedModelId(session.model)), STRUCT_FLAG_MOBILE);
}

TEST_F(SendSetTest, DefaultRecord)
{
    selectWifiModel(session.model);
    // Filling with 0x55 first shows that setSendDefaults writes every byte: each field not set
    // below must come out zero.
    std::memset(&session.send.record, 0x55, sizeof session.send.record);
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    S_SEND_SET expected{};
    expected.StructFlag = 0x2000;
    expected.bySendBy = 2;
    expected.sFtpSet.szFtpDir[0] = '/';
    expected.byRemoteInterval = 25;
    expected.sFtpSet.iPort = 21;
    expected.sLatitude.byDir = 1;
    // Comparing the whole record byte for byte makes reserved bytes count too.
    EXPECT_EQ(plainOf(session.send.record), plainOf(expected));
}

TEST_F(SendSetTest, StoreSetsTheMarkerBitOnlyInTheFile)
{
    selectMobileModel(session.model);
    session.send.record = recordWithFlag(STRUCT_FLAG_MOBILE);
    session.send.record.bySendBy = SEND_BY_FTP;
    // The marker bit is added only to the bytes written; the record in memory still holds 3
    // afterwards.
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, cfgPath().string()).ok);
    EXPECT_EQ(session.send.record.bySendBy, 3);
    const auto plain = testsupport::unscrambled(cfgPath());
    ASSERT_EQ(plain.size(), 1320u);
    // The file's first byte is channel 3 with the top bit set, 0x80 | 3; loading clears the bit
    // again.
    EXPECT_EQ(plain[0], 0x83);
    ASSERT_TRUE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
    EXPECT_EQ(session.send.record.bySendBy, 3);
}

TEST_F(SendSetTest, LoadCorrections)
{
    selectMobileModel(session.model);
    struct Case {
        const char* what;
        void (*prepare)(S_SEND_SET&);
        void (*check)(const S_SEND_SET&);
    };
    // File count 7 resets to 0 while 4 stays, and interval 30 becomes 0. The switch follows the
    // interval: on for 0 and 3, off for 25. The send mode and the picture limit are cleared, and
    // bit 0x80 is removed from the channel.
    const Case cases[] = {
        {"file count 7 -> 0", [](S_SEND_SET& s) { s.bySendFileNum = 7; }, [](const S_SEND_SET& s) { EXPECT_EQ(s.bySendFileNum, 0); }},
        {"file count 4 stays", [](S_SEND_SET& s) { s.bySendFileNum = 4; }, [](const S_SEND_SET& s) { EXPECT_EQ(s.bySendFileNum, 4); }},
        {"interval 30 -> 0, switch on", [](S_SEND_SET& s) { s.byRemoteInterval = 30; s.byRemoteSwitch = 0; },
         [](const S_SEND_SET& s) { EXPECT_EQ(s.byRemoteInterval, 0); EXPECT_EQ(s.byRemoteSwitch, 1); }},
        {"interval 25 -> switch off", [](S_SEND_SET& s) { s.byRemoteInterval = 25; s.byRemoteSwitch = 1; },
         [](const S_SEND_SET& s) { EXPECT_EQ(s.byRemoteInterval, 25); EXPECT_EQ(s.byRemoteSwitch, 0); }},
        {"interval 3 -> switch on", [](S_SEND_SET& s) { s.byRemoteInterval = 3; s.byRemoteSwitch = 0; },
         [](const S_SEND_SET& s) { EXPECT_EQ(s.byRemoteInterval, 3); EXPECT_EQ(s.byRemoteSwitch, 1); }},
        {"send mode and picture limit cleared", [](S_SEND_SET& s) { s.bySendMode = 2; s.uwMaxSendImgNum = 100; },
         [](const S_SEND_SET& s) { EXPECT_EQ(s.bySendMode, 0); EXPECT_EQ(s.uwMaxSendImgNum, 0); }},
        {"marker bit cleared", [](S_SEND_SET& s) { s.bySendBy = 0x84; }, [](const S_SEND_SET& s) { EXPECT_EQ(s.bySendBy, 4); }},
    };
    for (const Case& c : cases) {
        S_SEND_SET s = recordWithFlag(STRUCT_FLAG_MOBILE);
        c.prepare(s);
        // Each case writes a fresh file from its own record and loads it into the session record.
        testsupport::writeScrambled(cfgPath(), plainOf(s));
        ASSERT_TRUE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok) << c.what;
        SCOPED_TRACE(c.what);
        c.check(session.send.record);
    }
}

TEST_F(SendSetTest, ReservedBytesComeBackUnchanged)
{
    selectMobileModel(session.model);
    S_SEND_SET s = recordWithFlag(STRUCT_FLAG_MOBILE);
    // Offset 9, offsets 1240 and 1241, and the 13 bytes from 1243 are reserved; a load followed by
    // a store must carry them through unchanged.
    s.byReserved9 = 0xA9;
    s.abyReserved1240[0] = 0x12;
    s.abyReserved1240[1] = 0x41;
    for (int i = 0; i < 13; ++i)
        s.abyReserved1243[i] = static_cast<std::uint8_t>(0xC0 + i);
    testsupport::writeScrambled(cfgPath(), plainOf(s));
    ASSERT_TRUE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, cfgPath().string()).ok);
    auto plain = testsupport::unscrambled(cfgPath());
    EXPECT_EQ(plain[9], 0xA9);
    EXPECT_EQ(plain[1240], 0x12);
    EXPECT_EQ(plain[1241], 0x41);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(plain[1243 + i], 0xC0 + i);
}

TEST_F(SendSetTest, FlagMismatchClearsTheRecordForTheSelectedKind)
{
    struct Case { bool wifiSelected; std::uint16_t fileFlag; std::uint16_t after; };
    const Case cases[] = {
        {false, STRUCT_FLAG_WIFI, STRUCT_FLAG_MOBILE},
        {true, STRUCT_FLAG_MOBILE, STRUCT_FLAG_WIFI},
        {false, 0, STRUCT_FLAG_MOBILE},  // a file of stored zeros
        {true, 0, STRUCT_FLAG_WIFI},
    };
    for (const Case& c : cases) {
        c.wifiSelected ? selectWifiModel(session.model) : selectMobileModel(session.model);
        S_SEND_SET s = recordWithFlag(c.fileFlag);
        setfile::setRecordText(s.sSmtpSet.szServer, "smtp.example.org");
        testsupport::writeScrambled(cfgPath(), plainOf(s));
        // The 0x66 filler shows that a mismatch rewrites the whole record: everything becomes zero
        // except the flag of the selected kind, and the SMTP server text from the file is dropped.
        std::memset(&session.send.record, 0x66, sizeof session.send.record);
        EXPECT_FALSE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
        S_SEND_SET expected{};
        expected.StructFlag = c.after;
        EXPECT_EQ(plainOf(session.send.record), plainOf(expected));
    }
}

TEST_F(SendSetTest, WrongSizeLeavesTheRecordUntouched)
{
    selectMobileModel(session.model);
    for (int size : {0, 1319, 1321}) {
        // Files of 0, 1319 and 1321 bytes are all rejected. The record keeps its 0x66 filler, so a
        // failed size check writes nothing.
        testsupport::writeScrambled(cfgPath(), std::vector<std::uint8_t>(static_cast<std::size_t>(size), 0));
        std::memset(&session.send.record, 0x66, sizeof session.send.record);
        EXPECT_FALSE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
        EXPECT_EQ(session.send.record.bySendBy, 0x66) << size;
        EXPECT_EQ(session.send.record.StructFlag, 0x6666) << size;
    }
}

TEST_F(SendSetTest, VerifyComparesTheGenerationTimeStamp)
{
    selectMobileModel(session.model);
    S_SEND_SET s = recordWithFlag(STRUCT_FLAG_MOBILE);
    s.sTime = {26, 12, 12, 13, 14, 15};
    s.bySendMode = 3;
    testsupport::writeScrambled(cfgPath(), plainOf(s));

    const std::uint8_t same[6] = {26, 12, 12, 13, 14, 15};
    std::memcpy(session.send.lastGenTime.data(), same, 6);
    // A lastGenTime equal to the file's sTime makes the load succeed.
    EXPECT_TRUE(setfile::loadSendFile(session.send.record, cfgPath().string(), &session.send.lastGenTime, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);

    session.send.lastGenTime[5] = 16;
    // A difference of one second fails the check, but the content is still loaded and corrected;
    // passing nullptr skips the comparison and succeeds.
    EXPECT_FALSE(setfile::loadSendFile(session.send.record, cfgPath().string(), &session.send.lastGenTime, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
    EXPECT_EQ(session.send.record.sTime.bySecond, 15) << "the file's content is loaded all the same";
    EXPECT_EQ(session.send.record.bySendMode, 0) << "and corrected";
    EXPECT_TRUE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
}

// A text field read from a file may lack its zero: reads stop at the field's end.
TEST_F(SendSetTest, UnterminatedTextFieldsAreReadWithinTheirField)
{
    selectMobileModel(session.model);
    S_SEND_SET s = recordWithFlag(STRUCT_FLAG_MOBILE);
    // Both text fields and the record's last field are filled to their full size without a zero.
    std::memset(s.sSmtpSet.szServer, 'S', sizeof s.sSmtpSet.szServer);
    std::memset(s.sSmtpSet.szAddr, 'A', sizeof s.sSmtpSet.szAddr);
    std::memset(s.DebugUrl, 'D', sizeof s.DebugUrl);  // the last field of the record
    testsupport::writeScrambled(cfgPath(), plainOf(s));
    ASSERT_TRUE(setfile::loadSendFile(session.send.record, cfgPath().string(), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
    // 61 'S' bytes means the read stopped at the end of szServer instead of running into the 'A'
    // bytes of szAddr; DebugUrl stops at the record's end.
    EXPECT_EQ(setfile::recordText(session.send.record.sSmtpSet.szServer), std::string(61, 'S'));
    EXPECT_EQ(setfile::recordText(session.send.record.DebugUrl), std::string(62, 'D'));
}
