// The Qt-free part of the send settings page: opening corrections, what each channel and
// model enables, Previous Page into the saved copy.

#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/cam_model.h"
#include "sendset/send_page_form.h"
#include "sendset/send_page_texts.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"
#include "wireless/wireless_page_state.h"

namespace {

using testsupport::CoreTest;
// Fixture for tests that need the CoreTest session with its send record, saved copy and page
// state.
class SendPageFormTest : public CoreTest {};

// A zeroed record with only the channel and the remote interval set, the two values the tables
// below vary.
S_SEND_SET recordWith(std::uint8_t sendBy, std::uint8_t interval)
{
    S_SEND_SET r{};
    r.bySendBy = sendBy;
    r.byRemoteInterval = interval;
    return r;
}

}  // namespace

TEST_F(SendPageFormTest, FirstOpeningKeepsTheRecordLaterOnesTakeTheSavedCopy)
{
    // The first opening keeps this record rather than the saved copy, so the saved copy's FTP
    // channel must not appear.
    session.send.record.bySendBy = SEND_BY_EMAIL;
    session.send.record.byDailySendTime = 30;
    session.send.record.bySendMode = 1;
    session.send.record.byRemoteInterval = 3;
    session.send.record.byRemoteSwitch = 0;
    session.send.saved.bySendBy = SEND_BY_FTP;
    // On the first opening, prepareRecord keeps the record's channel but clears the daily send
    // time and the send mode. It sets the remote switch from the interval (3 turns it on) and
    // clears sendFirstOpening, so later calls take the saved copy.
    sendset::prepareRecord(session.send, session.pages);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_EMAIL);
    EXPECT_EQ(session.send.record.byDailySendTime, 0);
    EXPECT_EQ(session.send.record.bySendMode, 0);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 1);
    EXPECT_FALSE(session.pages.sendFirstOpening);

    session.send.saved = recordWith(SEND_BY_OFF, 3);
    session.send.saved.byDailySendTime = 23;
    session.send.saved.byRemoteSwitch = 1;
    // Now the saved copy replaces the record; its daily time of 23 comes through, so only the
    // first opening cleared that value.
    sendset::prepareRecord(session.send, session.pages);
    EXPECT_EQ(session.send.record.bySendBy, SEND_BY_OFF);
    EXPECT_EQ(session.send.record.byDailySendTime, 23);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 0);  // the channel Off turns remote control off

    session.send.saved = recordWith(SEND_BY_FTP, 25);
    session.send.saved.byRemoteSwitch = 1;
    // Interval 25 is the remote-off entry, so the switch ends at 0 even though the saved copy had
    // 1.
    sendset::prepareRecord(session.send, session.pages);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 0);
}

TEST_F(SendPageFormTest, EnablingByChannelModelAndCloudLabelling)
{
    // One row per channel, interval and model. ftpEditUse is passed through to enabling, and
    // remotePosition is the index the remote interval list shows.
    struct Case {
        const char* what;
        std::uint8_t sendBy;
        std::uint8_t interval;
        std::uint16_t model;
        bool wifi;
        int ftpEditUse;
        bool emails, imageSize, coordShown, coordEnabled, coordBlock, remoteList, remoteLabels, remoteOn;
        int remotePosition;
    };
    // On models 519 and 521, interval n sits at n + 1 and 25 sits at 0, as in 5 -> 6. On models
    // 517 and 518 it sits at n, as in 24 -> 24, while interval 0 there gives position 0 with
    // remote still on. Cloud enables the coordinate inputs, but among these rows only model 519
    // shows them and keeps the coordinate block.
    const Case cases[] = {
        {"email 4G", SEND_BY_EMAIL, 25, 519, false, 0, true, true, false, false, true, true, true, false, 0},
        {"email remote 0h", SEND_BY_EMAIL, 0, 519, false, 0, true, true, false, false, true, true, true, true, 1},
        {"ftp", SEND_BY_FTP, 5, 521, false, 0, false, true, false, false, true, true, true, true, 6},
        {"cloud", SEND_BY_CLOUD, 25, 519, false, 1, false, true, true, true, true, true, true, false, 0},
        {"cloud QOR-400-4G", SEND_BY_CLOUD, 25, 516, false, 1, false, true, false, true, false, true, true, false, 0},
        {"cloud QOR-500-5G", SEND_BY_CLOUD, 24, 518, false, 1, false, true, false, true, false, true, true, true, 24},
        {"QOR-500-4G remote 0h", SEND_BY_FTP, 0, 517, false, 0, false, true, false, false, false, true, true, true, 0},
        {"off", SEND_BY_OFF, 3, 519, false, 0, false, false, false, false, true, false, true, false, 0},
        {"value above 4", 7, 25, 519, false, 0, false, true, false, false, true, true, true, false, 0},
        {"wifi cloud", SEND_BY_CLOUD, 25, 514, true, 1, false, false, false, false, false, false, false, false, 0},
        {"wifi email", SEND_BY_EMAIL, 25, 514, true, 0, true, false, false, false, false, false, false, false, 0},
    };
    // The WiFi rows (model 514, wifi true) turn off everything but the email addresses of the
    // email channel. Channel value 7 matches the FTP row in everything except what its interval
    // changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const S_SEND_PAGE_ENABLING e = sendset::enabling(recordWith(c.sendBy, c.interval), c.model, c.wifi, c.ftpEditUse);
        EXPECT_EQ(e.emails, c.emails);
        EXPECT_EQ(e.imageSize, c.imageSize);
        EXPECT_EQ(e.coordinateInputs.shown, c.coordShown);
        EXPECT_EQ(e.coordinateInputs.enabled, c.coordEnabled);
        EXPECT_EQ(e.coordinateBlock, c.coordBlock);
        EXPECT_EQ(e.remoteList, c.remoteList);
        EXPECT_EQ(e.remoteLabels, c.remoteLabels);
        EXPECT_EQ(e.remoteOn, c.remoteOn);
        EXPECT_EQ(e.remoteListPosition, c.remotePosition);
    }
}

// With remote control off, no field is enabled; with it on and a second argument of 0, all three
// are; a second argument of 1 disables only the email field.
TEST(SendPageForm, RemoteFieldRule)
{
    const S_REMOTE_FIELDS off = sendset::remoteFields(false, 0);
    EXPECT_FALSE(off.phone || off.noCmd22 || off.email);
    const S_REMOTE_FIELDS on = sendset::remoteFields(true, 0);
    EXPECT_TRUE(on.phone && on.noCmd22 && on.email);
    const S_REMOTE_FIELDS no22 = sendset::remoteFields(true, 1);
    EXPECT_TRUE(no22.phone && no22.noCmd22);
    EXPECT_FALSE(no22.email);
}

TEST(SendPageForm, RemoteIntervalEntriesOfBothLists)
{
    // Model 519 gets the full 26-entry list, with 0 Hours at index 1 and 24 Hours at the end.
    // Models 517 and 518 get 25 entries: Remote Off first, then 01 to 24 hours as two-digit text.
    // text[0] holds the Chinese label and text[1] the English one.
    const auto full = sendset::remoteIntervalEntries(519);
    ASSERT_EQ(full.size(), 26u);
    EXPECT_EQ(full[1]->text[1], "0 Hours");
    EXPECT_EQ(full[25]->text[1], "24 Hours");
    for (std::uint16_t model : {517, 518}) {
        const auto shorter = sendset::remoteIntervalEntries(model);
        ASSERT_EQ(shorter.size(), 25u);
        EXPECT_EQ(shorter[0]->text[1], "Remote Off");
        EXPECT_EQ(shorter[1]->text[1], "01 Hours");
        EXPECT_EQ(shorter[1]->text[0], "01小时");
        EXPECT_EQ(shorter[24]->text[1], "24 Hours");
    }
}

TEST(SendPageForm, CoordinatesFromTheFieldsAndBack)
{
    // The arguments are the direction index, then the degree, minute and second texts, then
    // whether this is a latitude; longitude degrees are read in full, so 179 stays 179.
    const S_COORDINATE lon = sendset::coordinateFromTexts(1, {"179", "59", "7"}, false);
    EXPECT_EQ(lon.byDir, 1);
    EXPECT_EQ(lon.byDeg, 179);
    EXPECT_EQ(lon.byMin, 59);
    EXPECT_EQ(lon.bySec, 7);
    // A latitude degree is read with two digits, a missing direction as the first entry.
    const S_COORDINATE lat = sendset::coordinateFromTexts(-1, {"123", "", "x"}, true);
    EXPECT_EQ(lat.byDir, 0);
    EXPECT_EQ(lat.byDeg, 12);
    // Empty and non-numeric texts both read as 0.
    EXPECT_EQ(lat.byMin, 0);
    EXPECT_EQ(lat.bySec, 0);
    // coordinateTexts turns the numbers back into plain decimal texts with no padding: minute 0
    // gives "0" and second 5 gives "5".
    const CoordTexts texts = sendset::coordinateTexts({1, 180, 0, 5});
    EXPECT_EQ(texts[0], "180");
    EXPECT_EQ(texts[1], "0");
    EXPECT_EQ(texts[2], "5");
}

TEST_F(SendPageFormTest, PreviousPageFillsTheSavedCopyOnly)
{
    session.send.record.bySendBy = SEND_BY_FTP;
    session.send.record.byDailySendTime = 7;
    const S_SEND_SET before = session.send.record;
    // Page values as Previous Page collects them; recipient 1 is left empty.
    S_SEND_PAGE_VALUES v;
    v.recipients[0] = "+4912345";
    v.recipients[2] = "ann@example.org";
    v.longitude = {1, 12, 34, 56};
    v.latitude = {0, 45, 0, 0};
    v.imageSize = 1;
    v.remoteInterval = 0;
    v.remotePhone = "5551234";
    v.remoteEmail = "r@x.y";
    // saveToCopy returns a failure value that converts to false when every text was stored.
    EXPECT_FALSE(sendset::saveToCopy(session.send, v));

    const S_SEND_SET& s = session.send.saved;
    EXPECT_EQ(setfile::recordText(s.szRecp[0]), "+4912345");
    // uwRecpLen holds the stored byte length: 8 for the phone number, 15 for the email recipient
    // and 0 for the empty recipient.
    EXPECT_EQ(s.uwRecpLen[0], 8);
    EXPECT_EQ(s.uwRecpLen[1], 0);
    EXPECT_EQ(setfile::recordText(s.szRecp[2]), "ann@example.org");
    EXPECT_EQ(s.uwRecpLen[2], 15);
    EXPECT_EQ(s.sLongitude.byDir, 1);
    EXPECT_EQ(s.sLongitude.bySec, 56);
    EXPECT_EQ(s.sLatitude.byDeg, 45);
    EXPECT_EQ(s.bySendImgSize, 1);
    // The send mode is stored as 0, and the record's daily send time of 7 reaches the copy.
    EXPECT_EQ(s.bySendMode, 0);
    EXPECT_EQ(s.byDailySendTime, 7);
    EXPECT_EQ(s.byRemoteInterval, 0);
    // Remote interval 0 is an active interval, so the switch is 1.
    EXPECT_EQ(s.byRemoteSwitch, 1);
    EXPECT_EQ(setfile::recordText(s.szRemotePhoneNum), "5551234");
    EXPECT_EQ(setfile::recordText(s.szRemoteEmail), "r@x.y");

    // session.send.record takes the remote switch and nothing else.
    S_SEND_SET expected = before;
    expected.byRemoteSwitch = 1;
    // The memcmp covers the whole record, so any other field that saveToCopy wrote into the record
    // would show here.
    EXPECT_EQ(std::memcmp(&session.send.record, &expected, sizeof expected), 0);

    // Remote Off, or the channel Off, gives the switch 0.
    v.remoteInterval = REMOTE_INTERVAL_OFF;
    sendset::saveToCopy(session.send, v);
    EXPECT_EQ(session.send.saved.byRemoteSwitch, 0);
    // REMOTE_INTERVAL_OFF is stored as 25, with the switch at 0.
    EXPECT_EQ(session.send.saved.byRemoteInterval, 25);
    v.remoteInterval = 4;
    // The channel is read from the record, not from the page values, so Off there overrides
    // interval 4 in both the copy and the record.
    session.send.record.bySendBy = SEND_BY_OFF;
    sendset::saveToCopy(session.send, v);
    EXPECT_EQ(session.send.saved.byRemoteSwitch, 0);
    EXPECT_EQ(session.send.record.byRemoteSwitch, 0);
}

TEST_F(SendPageFormTest, PreviousPageNamesATextTheRecordCannotHold)
{
    // Windows-1252 cannot hold the Chinese character in recipient 3, so that store fails.
    setfile::setRecordCodePage(RecordCodePage::Windows1252);
    setfile::setRecordText(session.send.saved.szRecp[3], "old@x.y");
    S_SEND_PAGE_VALUES v;
    v.recipients[3] = "名@x.y";
    v.remotePhone = "12345";
    // The failure names the field by a pointer into SendFieldName::kRecipients and says why. The
    // failed field keeps its old text, while the remote phone is still stored.
    const S_FIELD_TEXT_FAILURE f = sendset::saveToCopy(session.send, v);
    ASSERT_TRUE(f);
    EXPECT_EQ(f.problem, FieldTextProblem::NotEncodable);
    EXPECT_EQ(f.field, &SendFieldName::kRecipients[3]);
    EXPECT_EQ(setfile::recordText(session.send.saved.szRecp[3]), "old@x.y");
    EXPECT_EQ(setfile::recordText(session.send.saved.szRemotePhoneNum), "12345");  // the rest is stored
}

TEST_F(SendPageFormTest, RemoteEmailLeavingTheFieldStoresTheWholeText)
{
    const std::string full(48, 'a');
    // 48 bytes is the most szRemoteEmail takes here; the text is stored whole or not at all, never
    // cut.
    sendset::remoteEmailLeft(session.send.record, full);
    EXPECT_EQ(setfile::recordText(session.send.record.szRemoteEmail), full);
    sendset::remoteEmailLeft(session.send.record, full + "b");  // cannot be held: the record keeps what it had
    EXPECT_EQ(setfile::recordText(session.send.record.szRemoteEmail), full);
}
