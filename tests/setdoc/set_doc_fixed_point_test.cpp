// export then apply onto the same card writes the same bytes: cards written by the pages' logic
// (every channel, remote control on and off, the box "Do not use remote command - 22", each
// offered model) over a card that holds reserved bytes, phone numbers with separators, another
// channel's account and an operator whose name ends in a blank. And a document with remote
// control on applies to an empty folder as the pages write it (through Previous Page).

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <sstream>

#include "camsetup/cam_setup_form.h"
#include "catalogue/cam_model.h"
#include "fields/field_checks.h"
#include "sendset/generate_checks.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_form.h"
#include "setdoc/set_doc_run.h"
#include "setfile/menu_file.h"
#include "setfile/menu_records.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "shown_fields.h"
#include "test_support.h"
#include "wireless/next_page_checks.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_actions.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"

namespace {

// Every page run, Generate, check and apply gets this one clock, so the written bytes never depend
// on the wall clock.
const LocalClock kNow{2026, 7, 8, 9, 10, 11};

// The channel as the wireless page offers it; channelPosition turns it into the page's list
// position.
enum class Channel { Off, Email, Ftp, Cloud };
// One way the pages can write a card: the channel, whether remote control is chosen and whether
// the "no 22" box is ticked. noCmd22 is set only together with remote.
struct CardSetup {
    const char* name;
    Channel channel;
    bool remote;
    bool noCmd22;
};
// The test skips a setup a model cannot take: any channel but Off on a model without CFG.BIN, and
// FTP or remote control on a WiFi model.
const CardSetup kSetups[] = {
    {"Off", Channel::Off, false, false},
    {"Email", Channel::Email, false, false},
    {"Email, remote", Channel::Email, true, false},
    {"FTP", Channel::Ftp, false, false},
    {"FTP, remote", Channel::Ftp, true, false},
    {"FTP, remote, no 22", Channel::Ftp, true, true},
    {"cloud", Channel::Cloud, false, false},
    {"cloud, remote", Channel::Cloud, true, false},
    {"cloud, remote, no 22", Channel::Cloud, true, true},
};

// Returns the index of the first English country name that matches exactly, or -1 when none does.
// The test asserts the result is not negative before seeding with it.
int countryNamed(std::string_view name)
{
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c)
        if (wireless::countryName(UI_LANGUAGE_ENGLISH, c) == name)
            return c;
    return -1;
}

int sweden() { return countryNamed("Sweden"); }
// Operator index 2 under Sweden; the test asserts that its English name ends in a blank, so a
// trimmed name would not match it.
int tele2() { return 2; }  // "Tele2 ", with its trailing blank

// A card another program (or the camera) left: the reserved bytes set, phone numbers with
// separators, an FTP and a cloud account whatever the channel, the operator Sweden / "Tele2 ".
void seedCard(const std::filesystem::path& folder, std::uint16_t model)
{
    // A fresh session supplies defaults for the model; only the bytes set below differ from them.
    Session session;
    const int layout = catalogue::menuLayoutOf(model);
    setfile::setMenuDefaults(session.camera, layout, model);
    std::uint8_t* menu = setfile::menuRecord(session.camera, layout);
    // The offsets that get set depend on the layout: seven for the 60-byte layout, thirteen for
    // the 68-byte one and offset 41 for any other.
    const std::vector<int> reserved = layout == MENU_LAYOUT_60 ? std::vector<int>{15, 33, 34, 35, 36, 37, 49}
                                      : layout == MENU_LAYOUT_68
                                          ? std::vector<int>{41, 44, 45, 48, 59, 60, 61, 62, 63, 64, 65, 66, 67}
                                          : std::vector<int>{41};
    for (int at : reserved)
        menu[at] = static_cast<std::uint8_t>(0xA0 + at % 16);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(folder.string()), layout).ok);
    // A model without a send file stops after menu.dat.
    if (!catalogue::hasSendFile(model))
        return;
    setfile::setSendDefaults(session.send.record, model);
    S_SEND_SET& s = session.send.record;
    // The record is written through raw offsets: byte 9, and five bytes near 1240 that each get
    // the low byte of their offset (1240 & 0xFF = 0xD8).
    auto* bytes = reinterpret_cast<std::uint8_t*>(&s);
    bytes[9] = 0x5A;
    for (int at : {1240, 1241, 1243, 1250, 1255})
        bytes[at] = static_cast<std::uint8_t>(at & 0xFF);
    // The separators are what the page's phone filter strips. The stored length, 18, is the full
    // text's length with its blanks, brackets and hyphen.
    setfile::setRecordText(s.szRecp[0], "+44 (7700) 900-123");
    s.uwRecpLen[0] = 18;
    setfile::setRecordText(s.szRemotePhoneNum, "+44 7700-900");
    // FTP and cloud accounts are set whatever channel the pages later pick, so another channel's
    // account must survive export and apply.
    setfile::setRecordText(s.sFtpSet.szServer, "old.ftp.example.org");
    setfile::setRecordText(s.sFtpSet.szUserName, "olduser");
    setfile::setRecordText(s.sFtpSet.szPassword, "oldpw");
    s.sFtpSet.iPort = 2100;
    setfile::setRecordText(s.sVurAzidiSet.szAppKey, "old@example.org");
    setfile::setRecordText(s.sVurAzidiSet.szSimCardNum, "13900000000");
    setfile::setRecordText(s.sSmtpSet.szUserName, "legacy-account");
    // Only non-WiFi models keep an operator country and operator preset.
    if (!catalogue::isWifi(model)) {
        s.byOperatorCountry = static_cast<std::uint8_t>(sweden());
        s.byOperator = static_cast<std::uint8_t>(tele2());
    }
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(folder.string())).ok);
}


// What the send settings page shows after its opening (phone numbers through its filter).
S_SEND_PAGE_VALUES shownValues(const Session& session, std::uint16_t model)
{
    // Rebuilds what the send settings page shows after opening. Recipients 0 and 1 and the remote
    // phone go through the phone filter, while recipients 2 and 3 are kept as stored. imageSize is
    // 1 only when the record byte is exactly 1, otherwise 0. The remote interval comes from the
    // list position that enabling computes.
    const S_SEND_SET& s = session.send.record;
    const bool wifi = catalogue::isWifi(model);
    S_SEND_PAGE_VALUES v;
    for (int i = 0; i < 4; ++i) {
        v.recipients[i] = setfile::fieldToUtf8(s.szRecp[i], sizeof s.szRecp[i]);
        if (i < 2)
            v.recipients[i] = fields::filterText(v.recipients[i], FIELD_CHARS_PHONE).text;
    }
    v.longitude = s.sLongitude;
    v.latitude = s.sLatitude;
    v.imageSize = s.bySendImgSize == 1 ? 1 : 0;
    v.remoteInterval = sendset::remoteIntervalFromListIndex(sendset::enabling(s, model, wifi, session.pages.ftpEditUse).remoteListPosition, model);
    v.remotePhone = fields::filterText(setfile::fieldToUtf8(s.szRemotePhoneNum, sizeof s.szRemotePhoneNum),
                                      FIELD_CHARS_PHONE).text;
    v.remoteEmail = setfile::fieldToUtf8(s.szRemoteEmail, sizeof s.szRemoteEmail);
    v.sendOptionPosition = wireless::sendByToComboIndex(s.bySendBy, wifi);
    return v;
}

// The user types what the channel (and remote control) asks for.
void type(S_WIRELESS_PAGE_FIELDS& f, const CardSetup& setup, bool wifi, bool senderEnabled)
{
    // Only the fields the setup needs are typed. Fields left untyped keep what
    // testsupport::shownWirelessFields read from the record.
    if (wifi) {
        f.netAccount = "farm-net";
        f.netPassword = "wifipw";
    }
    if (senderEnabled) {
        f.senderServer = "smtp.example.org";
        f.senderPort = "465";
        f.senderAddress = "cam@example.org";
        f.senderAccount = f.senderAddress;  // the page copies the address
        f.senderPassword = "pw";
    }
    if (setup.channel == Channel::Ftp) {
        f.ftpServer = "ftp.example.org";
        f.ftpPort = "21";
        f.ftpUser = "cam";
        f.ftpPassword = "ftppw";
    } else if (setup.channel == Channel::Cloud) {
        // The cloud channel reuses the FTP fields: the server holds the registered mail, the port
        // the login password and the user the SIM card number.
        f.ftpServer = "owner@example.org";
        f.ftpPort = "cloudpw";
        f.ftpUser = "13800138000";
    }
}

int channelPosition(Channel c, bool wifi)
{
    // On a WiFi model the cloud takes position 2, the position FTP has elsewhere. The test never
    // pairs FTP with WiFi, so the two never clash.
    switch (c) {
    case Channel::Off: return 0;
    case Channel::Email: return 1;
    case Channel::Ftp: return 2;
    case Channel::Cloud: return wifi ? 2 : 3;
    }
    // Reached only by a value outside the enum; such a value falls back to Off.
    return 0;
}

// The camera setup page and the two wireless pages on the card in folder, as a user drives them:
// remote control is chosen on the send settings page, then Previous Page, the sender typed on
// the wireless page and Next Page again.
void pagesWrite(const std::filesystem::path& folder, std::uint16_t model, const CardSetup& setup)
{
    Session session;
    // The camera page opens on the record read from the card, shows an opening clock built from
    // kNow and writes menu.dat on Generate.
    session.camera.layout = camsetup::prepareRecord(session.camera, folder.string(), model);
    CamSetupForm form = camsetup::formFromRecord(session.camera, model);
    form.clock = camsetup::openingClockTexts(form.setClock, kNow);
    camsetup::applyGenerate(session.camera, model, form);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(folder.string()), session.camera.layout).ok);
    if (!catalogue::hasSendFile(model))
        return;

    const bool wifi = catalogue::isWifi(model);
    // The wireless page is then opened and the channel chosen before the fields are read, so the
    // fields show what that choice filled in.
    wireless::prepareRecord(session.send, session.pages, folder.string(), model);
    S_WIRELESS_PAGE_CONTEXT ctx{wifi, 0};
    wireless::pageOpened(session.send.record, session.pages, ctx);
    wireless::chooseSendOption(session.send.record, session.pages, ctx, channelPosition(setup.channel, wifi));
    S_WIRELESS_PAGE_FIELDS fields = testsupport::shownWirelessFields(session);
    // On this first pass the sender is typed only for Email.
    type(fields, setup, wifi, setup.channel == Channel::Email);
    S_NEXT_PAGE_RESULT next = wireless::runNextPage(session.send, fields, wifi, 0);
    // Next Page must pass; on failure its message is streamed.
    ASSERT_TRUE(next.ok()) << next.text[1];
    sendset::prepareRecord(session.send, session.pages);
    S_SEND_PAGE_VALUES v = shownValues(session, model);
    // On Email the page needs a recipient, so one is given in the first email slot.
    if (setup.channel == Channel::Email)
        v.recipients[2] = "me@example.org";
    // With remote control, the values are entered on the send page and saveToCopy, expected to
    // return false, keeps them. The wireless page is then reopened (Previous Page) with the "no
    // 22" choice in its context.
    if (setup.remote) {
        v.remoteInterval = 3;
        v.remotePhone = "+447700900124";
        session.pages.noRemoteCmd22 = setup.noCmd22 ? 1 : 0;
        // The remote email is entered only while command 22 stays in use.
        if (!setup.noCmd22)
            v.remoteEmail = "remote@example.org";
        ASSERT_FALSE(sendset::saveToCopy(session.send, v));
        wireless::prepareRecord(session.send, session.pages, folder.string(), model);
        ctx.noRemoteCmd22 = session.pages.noRemoteCmd22;
        wireless::pageOpened(session.send.record, session.pages, ctx);
        fields = testsupport::shownWirelessFields(session);
        // On the second pass the sender is typed for Email, and also whenever command 22 stays in
        // use, since remote control then needs one.
        type(fields, setup, wifi, setup.channel == Channel::Email || !setup.noCmd22);
        // Next Page now receives the "no 22" choice, so its checks match what the send page set.
        next = wireless::runNextPage(session.send, fields, wifi, session.pages.noRemoteCmd22);
        ASSERT_TRUE(next.ok()) << next.text[1];
        sendset::prepareRecord(session.send, session.pages);
        // The send page reopens on the record as Next Page left it.
        v = shownValues(session, model);
    }
    // Generate writes CFG.BIN with the shared clock and the "no 22" choice.
    const S_GENERATE_RESULT r = sendset::generate(session.send, v, kNow, folder.string(), model, session.pages.noRemoteCmd22);
    ASSERT_TRUE(r.ok()) << r.text[1];
}

// Returns an empty string when the files match. Files of different sizes give only the two sizes.
// Otherwise it lists the differing offsets, so differences at offsets 3 and 7 give "bytes 3,7".
std::string differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return "size " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            out += (out.empty() ? "bytes " : ",") + std::to_string(i);
    return out;
}

// The fixture supplies dir, under which each case gets its own folder.
class SetDocFixedPointTest : public testsupport::CoreTest {};

}  // namespace

TEST_F(SetDocFixedPointTest, ExportThenApplyOntoTheSameCardWritesTheSameBytes)
{
    // These two assertions guard what seedCard assumes about the operator presets.
    ASSERT_GE(sweden(), 0);
    ASSERT_EQ(wireless::operatorNames(UI_LANGUAGE_ENGLISH, sweden())[tele2()], "Tele2 ");
    // A per-model summary is printed at the end, whether or not any case fails.
    std::ostringstream table;
    int n = 0;
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i) {
        // A model id is the series times 256 plus the model's index in that series.
        const auto model = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i);
        const bool sends = catalogue::hasSendFile(model), wifi = catalogue::isWifi(model);
        table << catalogue::modelName(CAM_OFFERED_SERIES, i) << ":";
        for (const CardSetup& setup : kSetups) {
            if (!sends && setup.channel != Channel::Off)
                continue;
            if (wifi && (setup.channel == Channel::Ftp || setup.remote))
                continue;
            SCOPED_TRACE(std::string(catalogue::modelName(CAM_OFFERED_SERIES, i)) + ", " + setup.name);
            // n counts across all models, so no two cases share a card folder.
            const auto card = dir / ("card" + std::to_string(n++));
            std::filesystem::create_directories(card);
            seedCard(card, model);
            // An ASSERT inside a helper returns only from the helper; HasFatalFailure stops the
            // test as well.
            if (HasFatalFailure())
                return;
            pagesWrite(card, model, setup);
            if (HasFatalFailure())
                return;
            const auto menuBefore = testsupport::readBytes(card / "menu.dat");
            // A model without a send file is compared on menu.dat alone.
            const auto cfgBefore = sends ? testsupport::readBytes(card / "CFG.BIN") : std::vector<std::uint8_t>{};

            const S_SET_DOC_EXPORT out = setdoc::exportDocument(card.string(), model, true);
            ASSERT_EQ(out.error, "");
            const std::string doc = out.doc.dump();
            // Checking a card's own export may raise warnings, but never an error.
            for (const S_SET_DOC_ISSUE& issue : setdoc::checkDocument(out.doc, kNow))
                EXPECT_TRUE(issue.warning) << issue.path << ": " << issue.message << "\n" << out.doc.dump(1);
            SetDocIssues warnings;
            // The document is applied onto the card it came from, starting from what the card
            // holds. An empty result means success, and no warning may be raised.
            ASSERT_EQ(setdoc::applyDocument(out.doc, kNow, card.string(), SetDocStart::Card, &warnings), "") << doc;
            for (const S_SET_DOC_ISSUE& w : warnings)
                ADD_FAILURE() << "applied to its own card: " << w.path << ": " << w.message << "\n" << doc;

            // The report names each file that changed, joined by "; ", for example "menu.dat bytes
            // 15; CFG.BIN size 10 / 12".
            std::string diff = differences(menuBefore, testsupport::readBytes(card / "menu.dat"));
            if (!diff.empty())
                diff = "menu.dat " + diff;
            if (sends) {
                const std::string d = differences(cfgBefore, testsupport::readBytes(card / "CFG.BIN"));
                if (!d.empty())
                    diff += (diff.empty() ? "" : "; ") + std::string("CFG.BIN ") + d;
            }
            EXPECT_EQ(diff, "") << doc;
            // Each setup adds "identical" or its difference report to the model's row; a model
            // without CFG.BIN is tagged as such.
            table << " [" << (sends ? setup.name : "no CFG.BIN") << ": " << (diff.empty() ? "identical" : diff) << "]";
        }
        table << "\n";
    }
    std::cout << table.str();
}

// Three hand-written documents with remote control must write exactly the bytes the pages write
// when driven through Previous Page.
TEST_F(SetDocFixedPointTest, RemoteControlOnTheFtpAndCloudChannelsAppliesAsThePagesWriteIt)
{
    // The pages reach these through Previous Page: remote control chosen on the send settings
    // page, the sender typed on the wireless page afterwards.
    struct Case {
        const char* model;
        CardSetup setup;
        const char* document;
    } cases[] = {
        {"QOR-700-WIFI", {"FTP, remote", Channel::Ftp, true, false},
         R"({"model": "QOR-700-WIFI", "send": {"channel": "FTP", "operator": {"country": "Sweden", "operator": "Tele2"},
            "ftp": {"server": "ftp.example.org", "port": 21, "user": "cam", "password": "ftppw"},
            "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
            "remote": {"interval": "$REMOTE", "phone": "+447700900124", "email": "remote@example.org"}}})"},
        {"QOR-600-4G", {"cloud, remote", Channel::Cloud, true, false},
         R"({"model": "QOR-600-4G", "send": {"channel": "Derozo Vuzid Adurad", "operator": {"country": "Sweden", "operator": " tele2 "},
            "cloud": {"registeredMail": "owner@example.org", "loginPassword": "cloudpw", "simCardNumber": "13800138000"},
            "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
            "remote": {"interval": "$REMOTE", "phone": "+447700900124", "email": "remote@example.org"}}})"},
        {"QOR-700-4G", {"FTP, remote, no 22", Channel::Ftp, true, true},
         R"({"model": "QOR-700-4G", "send": {"channel": "FTP", "operator": {"country": "Sweden", "operator": "Tele2"},
            "ftp": {"server": "ftp.example.org", "port": 21, "user": "cam", "password": "ftppw"},
            "remote": {"interval": "$REMOTE", "phone": "+447700900124"}, "noRemoteCommand22": true}})"},
    };
    int n = 0;
    // The second document spells the operator in lower case with blanks on both sides, and must
    // still write the bytes of the preset whose name ends in a blank.
    for (const Case& c : cases) {
        const auto model = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + setdoc::findModel(c.model));
        std::string text = c.document;
        // $REMOTE becomes the English text of the list entry for interval 3, the value pagesWrite
        // enters. The 7 passed to replace is the length of "$REMOTE".
        const std::string remote(sendset::remoteIntervalEntries(model)[static_cast<std::size_t>(
                                     sendset::remoteIntervalToListIndex(3, model))]->text[UI_LANGUAGE_ENGLISH]);
        text.replace(text.find("$REMOTE"), 7, remote);
        SCOPED_TRACE(text);
        const auto byPages = dir / ("pages" + std::to_string(n));
        const auto byApply = dir / ("apply" + std::to_string(n++));
        std::filesystem::create_directories(byPages);
        std::filesystem::create_directories(byApply);
        // The pages: the operator picked on a card without files.
        session = Session{};
        {
            // pagesWrite picks the operator the card holds; give the empty card's pages Sweden.
            setfile::setSendDefaults(session.send.record, model);
            // Both folders start from the same CFG.BIN holding Sweden's preset. pagesWrite keeps
            // the operator the card holds, so this is how the pages pick it.
            session.send.record.byOperatorCountry = static_cast<std::uint8_t>(sweden());
            session.send.record.byOperator = static_cast<std::uint8_t>(tele2());
            ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(byPages.string())).ok);
            std::filesystem::copy_file(setfile::sendPathIn(byPages.string()), setfile::sendPathIn(byApply.string()));
        }
        pagesWrite(byPages, model, c.setup);
        if (HasFatalFailure())
            return;
        const SetDocJson doc = SetDocJson::parse(text);
        // A hand-written document must raise no issue at all, not even a warning.
        const SetDocIssues issues = setdoc::checkDocument(doc, kNow);
        for (const S_SET_DOC_ISSUE& i : issues)
            ADD_FAILURE() << i.path << ": " << i.message;
        // Here apply runs with its default start, onto the folder that holds only the copied
        // CFG.BIN.
        ASSERT_EQ(setdoc::applyDocument(doc, kNow, byApply.string()), "");
        for (const char* file : {"menu.dat", "CFG.BIN"})
            EXPECT_EQ(differences(testsupport::readBytes(byPages / file), testsupport::readBytes(byApply / file)), "")
                << file;
    }
}
