/*
 * Tests mapping in both directions between send-option list positions and bySendBy channel codes,
 * and between remote-interval list positions and hour counts, for both list lengths. It also
 * covers how prepareRecord chooses the page's record: built defaults when there is no usable file,
 * the file when its flag word fits the selected model, or the copy saveRecord made. Each choice is
 * followed by clamping and forcing of values for that model. Fixture tests write a record as
 * CFG.BIN through writeScrambled and then call selectModel before prepareRecord, because the
 * selected model's id decides the expected flag word and the WiFi rules.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "catalogue/cam_model.h"
#include "sendset/remote_interval.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_state.h"

using testsupport::CoreTest;

namespace {

// Model numbers passed to selectModel: one WiFi model and one mobile model.
constexpr int kWifiModel = 2;    // QOR-M1-WIFI
constexpr int kMobileModel = 4;  // QOR-400-4G

// A list position and the bySendBy each model kind should give for it.
struct FromCase {
    int position;
    std::uint8_t mobile;
    std::uint8_t wifi;
};

// Positions -1 and 1000 give 0. Position 2 gives 3 on mobile but 4 on WiFi, so the two lists
// differ at that place while position 3 gives 4 on both.
constexpr FromCase kFromCases[] = {
    {-1, 0, 0}, {0, 0, 0}, {1, 2, 2}, {2, 3, 4}, {3, 4, 4}, {4, 0, 0}, {5, 1, 1}, {6, 0, 0}, {1000, 0, 0},
};

// A channel code and the list position each model kind should show for it.
struct ToCase {
    std::uint8_t bySendBy;
    int mobile;
    int wifi;
};

// Code 4 sits at position 3 on mobile and position 2 on WiFi. 0x83 gives 0 rather than code 3's
// position, so this mapping does not strip the 0x80 bit, and 255 gives 0 too.
constexpr ToCase kToCases[] = {
    {0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {4, 3, 2}, {5, 0, 0}, {0x83, 0, 0}, {255, 0, 0},
};

}  // namespace

TEST(SendOptions, ListPositionToChannel)
{
    for (const FromCase& c : kFromCases) {
        EXPECT_EQ(wireless::sendByFromComboIndex(c.position, false), c.mobile) << "position " << c.position;
        EXPECT_EQ(wireless::sendByFromComboIndex(c.position, true), c.wifi) << "position " << c.position;
    }
}

TEST(SendOptions, ChannelToListPosition)
{
    for (const ToCase& c : kToCases) {
        EXPECT_EQ(wireless::sendByToComboIndex(c.bySendBy, false), c.mobile) << "bySendBy " << int(c.bySendBy);
        EXPECT_EQ(wireless::sendByToComboIndex(c.bySendBy, true), c.wifi) << "bySendBy " << int(c.bySendBy);
    }
}

// Round-trips each listed position through its code and back. The mobile list has four entries and
// the WiFi list three.
TEST(SendOptions, EveryListedEntryMapsToTheChannelItNames)
{
    for (bool wifi : {false, true}) {
        const auto entries = wireless::sendOptionEntries(wifi);
        ASSERT_EQ(entries.size(), wifi ? 3u : 4u);
        for (int pos = 0; pos < static_cast<int>(entries.size()); ++pos) {
            const std::uint8_t by = wireless::sendByFromComboIndex(pos, wifi);
            EXPECT_EQ(wireless::sendByToComboIndex(by, wifi), pos) << "wifi " << wifi << " position " << pos;
        }
        // Both lists carry the cloud and email entries; text[1] holds the English text and text[0]
        // the Chinese.
        EXPECT_EQ(entries[wireless::sendByToComboIndex(SEND_BY_CLOUD, wifi)].text[1], "Derozo Vuzid Adurad");
        EXPECT_EQ(entries[wireless::sendByToComboIndex(SEND_BY_EMAIL, wifi)].text[0], "邮件");
    }
    EXPECT_EQ(wireless::sendOptionEntries(false)[wireless::sendByToComboIndex(SEND_BY_FTP, false)].text[1], "FTP");
    // The manual operator mode is labelled differently on a WiFi model than on a mobile one.
    EXPECT_EQ(wireless::operatorModeEntries(true)[OPERATOR_MODE_MANUAL].text[1], "No");
    EXPECT_EQ(wireless::operatorModeEntries(false)[OPERATOR_MODE_MANUAL].text[1], "Manual Input");
}

TEST(RemoteInterval, ListPositionsOfBothListLengths)
{
    // 26 entries: Remote Off, 0 Hours, 01 .. 24 Hours.
    EXPECT_EQ(sendset::remoteIntervalFromListIndex(0, 516), REMOTE_INTERVAL_OFF);
    // On model 516, position n above 0 is n - 1 hours, so position 25 is 24 hours.
    EXPECT_EQ(sendset::remoteIntervalFromListIndex(1, 516), 0);
    EXPECT_EQ(sendset::remoteIntervalFromListIndex(25, 516), 24);
    // A position past the last entry is read as remote off.
    EXPECT_EQ(sendset::remoteIntervalFromListIndex(26, 516), REMOTE_INTERVAL_OFF);
    EXPECT_EQ(sendset::remoteIntervalToListIndex(0, 516), 1);
    EXPECT_EQ(sendset::remoteIntervalToListIndex(24, 516), 25);
    // QOR-500-4G / -5G: no "0 Hours".
    for (std::uint16_t model : {517, 518}) {
        // These models list 25 entries, and each position equals its hour count.
        EXPECT_EQ(sendset::remoteIntervalCount(model), 25);
        EXPECT_EQ(sendset::remoteIntervalFromListIndex(1, model), 1);
        EXPECT_EQ(sendset::remoteIntervalFromListIndex(24, model), 24);
        // Zero hours has no entry on these models and lands on position 0.
        EXPECT_EQ(sendset::remoteIntervalToListIndex(0, model), 0);
        EXPECT_EQ(sendset::remoteIntervalToListIndex(7, model), 7);
    }
    // Hour counts outside the list, 25 on model 516 and 200 on 517, show as position 0.
    EXPECT_EQ(sendset::remoteIntervalToListIndex(25, 516), 0);
    EXPECT_EQ(sendset::remoteIntervalToListIndex(200, 517), 0);
    // A negative position is read as remote off.
    EXPECT_EQ(sendset::remoteIntervalFromListIndex(-1, 517), REMOTE_INTERVAL_OFF);
}

class WirelessPagePrepareTest : public CoreTest {
protected:
    // A record as the camera reads it, written as CFG.BIN.
    void writeFile(const S_SEND_SET& plain)
    {
        // Copies the record's raw bytes, laid out exactly as the struct sits in memory.
        std::vector<std::uint8_t> bytes(sizeof plain);
        std::memcpy(bytes.data(), &plain, sizeof plain);
        testsupport::writeScrambled(cfgPath(), bytes);
    }
    // The least a mobile file needs: the mobile flag word and remote off, with every other field
    // zero.
    static S_SEND_SET mobileRecord()
    {
        S_SEND_SET r{};
        r.StructFlag = STRUCT_FLAG_MOBILE;
        r.byRemoteInterval = REMOTE_INTERVAL_OFF;
        return r;
    }
};

TEST_F(WirelessPagePrepareTest, FirstOpeningWithoutFileBuildsTheDefaults)
{
    // The model must be selected first; its id decides the flag word and the defaults.
    session::selectModel(session.model, kMobileModel);
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::Defaults);
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_MOBILE);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_EMAIL);
    EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szFtpDir), "/");
    EXPECT_EQ(session.send.record.sFtpSet.iPort, 21);
    EXPECT_EQ(session.send.record.byRemoteInterval, REMOTE_INTERVAL_OFF);
    EXPECT_EQ(session.send.record.sLatitude.byDir, 1);
    EXPECT_EQ(session.pages.ftpEditUse, FTP_EDIT_USE_CLOUD);  // not FTP on the first opening
    // The flag is cleared, so later openings do not re-apply the first-opening labelling.
    EXPECT_FALSE(session.pages.wirelessFirstOpening);
}

// A new card starts on the country of the system's region, a WiFi model stays in manual input.
TEST_F(WirelessPagePrepareTest, DefaultsTakeTheSystemRegionsCountry)
{
    session::selectModel(session.model, kMobileModel);
    ASSERT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::Defaults);
    // A nonzero operator shows that setting the country resets the operator to 0.
    session.send.record.byOperator = 3;
    wireless::preselectCountry(session.send.record, "de_DE");
    EXPECT_EQ(session.send.record.byOperatorCountry, 2);
    EXPECT_EQ(session.send.record.byOperator, 0);
    // A region that matches no listed country yields OPERATOR_COUNTRY_DEFAULT.
    wireless::preselectCountry(session.send.record, "ja_JP");
    EXPECT_EQ(session.send.record.byOperatorCountry, OPERATOR_COUNTRY_DEFAULT);

    // Once the country is OTHERS, preselectCountry leaves it alone.
    session.send.record.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
    wireless::preselectCountry(session.send.record, "de_DE");
    EXPECT_EQ(session.send.record.byOperatorCountry, OPERATOR_COUNTRY_OTHERS);
}

TEST_F(WirelessPagePrepareTest, LoadedRecordIsClampedAndItsFtpChannelChoosesTheFtpLabelling)
{
    session::selectModel(session.model, kMobileModel);
    S_SEND_SET r = mobileRecord();
    // The 0x80 bit set on the channel is stripped when loading, leaving SEND_BY_FTP.
    r.bySendBy = 0x80 | SEND_BY_FTP;
    // Country 50 and operator 10 are out of range and both clamp to 0, and DebugFlag is cleared.
    r.byOperatorCountry = 50;
    r.byOperator = 10;
    r.DebugFlag = 1;
    writeFile(r);
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::File);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_FTP);
    EXPECT_EQ(session.send.record.byOperatorCountry, 0);
    EXPECT_EQ(session.send.record.byOperator, 0);
    EXPECT_EQ(session.send.record.DebugFlag, 0);
    EXPECT_EQ(session.pages.ftpEditUse, FTP_EDIT_USE_FTP);

    // Later openings restore the saved copy (not the file) and keep the labelling.
    session.send.record.bySendBy = SEND_BY_CLOUD;
    session.send.record.byOperatorCountry = 12;
    session.send.record.byOperator = 9;
    // Saves, then wipes the record, so the values that follow can only have come from the saved
    // copy.
    wireless::saveRecord(session.send);
    session.send.record = S_SEND_SET{};
    // The saved copy wins over the file on later openings.
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::SavedCopy);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_CLOUD);
    EXPECT_EQ(session.send.record.byOperatorCountry, 12);
    // Operator 9 survives under country 12, so the operator clamp depends on the chosen country's
    // operator count.
    EXPECT_EQ(session.send.record.byOperator, 9);  // Russia's tenth operator is valid
    // The labelling stays FTP although the channel is now cloud; only loading from the file chose
    // it.
    EXPECT_EQ(session.pages.ftpEditUse, FTP_EDIT_USE_FTP);
}

TEST_F(WirelessPagePrepareTest, MmsChannelBecomesEmailAndOthersStaysManual)
{
    session::selectModel(session.model, kMobileModel);
    S_SEND_SET r = mobileRecord();
    // An MMS channel is turned into email, and an OTHERS country is kept and means manual mode.
    r.bySendBy = SEND_BY_MMS;
    r.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
    writeFile(r);
    wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model));
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_EMAIL);
    EXPECT_EQ(session.send.record.byOperatorCountry, OPERATOR_COUNTRY_OTHERS);
    EXPECT_TRUE(wireless::isManualMode(session.send.record));
}

TEST_F(WirelessPagePrepareTest, UnknownChannelOpensAsOff)
{
    session::selectModel(session.model, kMobileModel);
    S_SEND_SET r = mobileRecord();
    // 9 is not a known channel once the 0x80 bit is stripped, so it opens as off while the source
    // is still the file.
    r.bySendBy = 0x80 | 9;
    writeFile(r);
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::File);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_OFF);
}

// The directory type list has Root (0) and Specify (1); the page opens the directory field for
// any other value, so the record says Specify and the list shows it, as the file will.
TEST_F(WirelessPagePrepareTest, DirectoryTypeOutsideTheListIsSpecify)
{
    session::selectModel(session.model, kMobileModel);
    // Pairs of stored and opened directory types; 7 and -1 both open as Specify (1).
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {7, 1}, {-1, 1}};
    for (const auto& [stored, opened] : cases) {
        // Each round starts from a default PageMemory, whose wirelessFirstOpening is true as the
        // last test shows.
        session.pages = PageMemory{};
        S_SEND_SET r = mobileRecord();
        r.bySendBy = SEND_BY_FTP;
        r.sFtpSet.iFtpDirType = stored;
        setfile::setRecordText(r.sFtpSet.szFtpDir, "/photos");
        writeFile(r);
        ASSERT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::File);
        EXPECT_EQ(session.send.record.sFtpSet.iFtpDirType, opened) << "stored " << stored;
        // The directory text is untouched by the type correction.
        EXPECT_EQ(setfile::recordText(session.send.record.sFtpSet.szFtpDir), "/photos");
    }
}

TEST_F(WirelessPagePrepareTest, WifiModelForcesManualInputNoFtpAndRemoteOff)
{
    session::selectModel(session.model, kWifiModel);
    S_SEND_SET r = mobileRecord();
    r.StructFlag = STRUCT_FLAG_WIFI;
    r.bySendBy = SEND_BY_FTP;
    r.byOperatorCountry = 3;
    // 5 would be a valid hour count, but a WiFi model forces the remote switch to 0 and the
    // interval to off.
    r.byRemoteInterval = 5;
    writeFile(r);
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::File);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_EMAIL);
    EXPECT_EQ(session.send.record.byOperatorCountry, OPERATOR_COUNTRY_OTHERS);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 0);
    EXPECT_EQ(session.send.record.byRemoteInterval, REMOTE_INTERVAL_OFF);
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_WIFI);
}

// The saved copy made with the WiFi model selected must not carry its flag word into a file
// written for a 4G model: the camera (and the read-back) would reject it.
TEST_F(WirelessPagePrepareTest, EveryOpeningStampsTheFlagOfTheSelectedModel)
{
    session::selectModel(session.model, kWifiModel);
    // With no file, the defaults are built carrying the WiFi flag word.
    wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model));
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_WIFI);
    wireless::saveRecord(session.send);

    session::selectModel(session.model, kMobileModel);
    // The saved copy is restored, but its flag word is restamped for the mobile model now
    // selected.
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::SavedCopy);
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_MOBILE);
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(session.folder)).ok);
    // Loading with the mobile model's expected flag succeeds, so the stored file carries the
    // mobile flag.
    EXPECT_TRUE(setfile::loadSendFile(session.send.record, setfile::sendPathIn(session.folder), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);

    session::selectModel(session.model, kWifiModel);
    wireless::saveRecord(session.send);
    // Switching back restamps the WiFi flag on the next opening.
    wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model));
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_WIFI);
}

TEST_F(WirelessPagePrepareTest, FileOfTheOtherModelKindGivesTheDefaultsOfTheSelectedOne)
{
    session::selectModel(session.model, kMobileModel);
    S_SEND_SET r = mobileRecord();
    r.StructFlag = STRUCT_FLAG_WIFI;
    r.bySendBy = SEND_BY_FTP;
    writeFile(r);
    // A file whose flag word belongs to the other model kind is not used; the mobile defaults
    // replace it, channel email included.
    EXPECT_EQ(wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model)), WirelessRecordSource::Defaults);
    EXPECT_EQ(session.send.record.StructFlag, STRUCT_FLAG_MOBILE);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_EMAIL);
}

TEST_F(WirelessPagePrepareTest, ANewSessionBringsBackTheFreshPageState)
{
    session::selectModel(session.model, kMobileModel);
    wireless::prepareRecord(session.send, session.pages, session.folder, session::selectedModelId(session.model));
    session.pages.wirelessFtpGroupShown = true;
    session.pages.ftpEditUse = FTP_EDIT_USE_CLOUD;
    // A new Session brings back fresh page memory. Its ftpEditUse default is FTP, unlike the cloud
    // labelling a first opening sets.
    session = Session{};
    EXPECT_TRUE(session.pages.wirelessFirstOpening);
    EXPECT_FALSE(session.pages.wirelessFtpGroupShown);
    EXPECT_EQ(session.pages.ftpEditUse, FTP_EDIT_USE_FTP);
}
