// apply writes what the pages write: the same documents typed into the pages' logic the way
// the pages drive it (camera setup page, wireless page actions and Next Page, send settings
// page and Generate) give the same bytes; and export of those files gives the document back.

#include <gtest/gtest.h>

#include "camsetup/cam_setup_form.h"
#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"
#include "sendset/generate_checks.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_form.h"
#include "setdoc/set_doc_run.h"
#include "setfile/menu_file.h"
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

// One clock for the camera page, Generate, check and apply, so the written bytes match.
const LocalClock kNow{2026, 7, 8, 9, 10, 11};

// The series times 256 plus the name's index among the offered models.
std::uint16_t modelId(const char* name)
{
    return static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + setdoc::findModel(name));
}

// What a user does on the pages, as the pages hand it to their logic.
struct PageSession {
    const char* model;
    // camera setup page
    void (*camera)(CamSetupForm&);
    // wireless page: picks, then the typed fields
    int channel = -1;
    // The operator is picked only when a country is.
    int country = -1, op = -1;  // preset picks
    bool manual = false;
    int dirType = -1;
    void (*typed)(S_WIRELESS_PAGE_FIELDS&) = nullptr;
    // send settings page
    void (*sendPage)(S_SEND_PAGE_VALUES&) = nullptr;
    const char* document;
};

// The pages read from the folder empty, which holds no files, so they start from defaults. Their
// files are written to out.
void runPages(const PageSession& p, const std::filesystem::path& empty, const std::filesystem::path& out)
{
    Session session;
    const std::uint16_t model = modelId(p.model);
    session.camera.layout = camsetup::prepareRecord(session.camera, empty.string(), model);
    CamSetupForm form = camsetup::formFromRecord(session.camera, model);
    form.clock = camsetup::openingClockTexts(form.setClock, kNow);
    p.camera(form);
    // The opening clock texts filled from kNow are dropped when the session turns Set Clock off.
    if (form.setClock == SET_CLOCK_OFF)
        form.clock = {};
    camsetup::applyGenerate(session.camera, model, form);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(out.string()), session.camera.layout).ok);
    if (!catalogue::hasSendFile(model))
        return;

    const bool wifi = catalogue::isWifi(model);
    wireless::prepareRecord(session.send, session.pages, empty.string(), model);
    // The context carries the "no 22" choice prepareRecord left, and Next Page and Generate get
    // the same value.
    const S_WIRELESS_PAGE_CONTEXT ctx{wifi, session.pages.noRemoteCmd22};
    wireless::pageOpened(session.send.record, session.pages, ctx);
    if (p.channel >= 0)
        wireless::chooseSendOption(session.send.record, session.pages, ctx, p.channel);
    // Manual operator mode is chosen before any country, in the order the page's actions are
    // called.
    if (p.manual)
        wireless::chooseOperatorMode(session.send.record, session.pages, ctx, OPERATOR_MODE_MANUAL);
    if (p.country >= 0) {
        wireless::chooseCountry(session.send.record, session.pages, ctx, p.country);
        wireless::chooseOperator(session.send.record, p.op);
    }
    if (p.dirType >= 0)
        wireless::chooseDirType(session.send.record, p.dirType);
    // The fields show the record where the page filled them; the user types over some.
    S_WIRELESS_PAGE_FIELDS fields = testsupport::shownWirelessFields(session);
    if (p.typed)
        p.typed(fields);
    const S_NEXT_PAGE_RESULT next = wireless::runNextPage(session.send, fields, wifi, session.pages.noRemoteCmd22);
    ASSERT_TRUE(next.ok()) << next.text[1];
    sendset::prepareRecord(session.send, session.pages);
    const S_SEND_SET& s = session.send.record;
    S_SEND_PAGE_VALUES v;
    // Unlike the fixed-point test's shownValues, recipients are taken unfiltered, and the remote
    // phone, email and image size stay as constructed unless sendPage sets them.
    for (int i = 0; i < 4; ++i)
        v.recipients[i] = setfile::fieldToUtf8(s.szRecp[i], sizeof s.szRecp[i]);
    v.longitude = s.sLongitude;
    v.latitude = s.sLatitude;
    v.remoteInterval = sendset::remoteIntervalFromListIndex(sendset::enabling(s, model, wifi, session.pages.ftpEditUse).remoteListPosition, model);
    v.sendOptionPosition = wireless::sendByToComboIndex(s.bySendBy, wifi);
    if (p.sendPage)
        p.sendPage(v);
    const S_GENERATE_RESULT r = sendset::generate(session.send, v, kNow, out.string(), model, session.pages.noRemoteCmd22);
    ASSERT_TRUE(r.ok()) << r.text[1];
}

// A row lists the model, the camera edit, the channel, country, operator, manual flag, directory
// type, typed fields, send page edits and document. kDocuments holds the document for each row
// whose own is null, with placeholders the test fills in.
const PageSession kSessions[] = {
    // A camera without CFG.BIN: lists, Set Clock Input with a typed clock, the timers.
    {"QOR-M1",
     [](CamSetupForm& f) {
         // In the document these read as Mode "Camera+Video", Photo Size "30 MP" and Sense Level
         // "Low".
         f.capMode = 2;
         f.imgSize = 0;
         f.senseLevel = 2;
         f.setClock = SET_CLOCK_INPUT;
         f.clock = {"2027", "12", "31", "23", "59", "58"};
         f.timer1Mode = 1;
         f.timer1 = {6, 0, 18, 30};
         f.extra1 = 20;  // UTC+08
         // lonDir 1 reads as "W" in the longitude.
         f.lonDir = 1;
         f.lon = {"116", "23", "29"};
     },
     -1, -1, -1, false, -1, nullptr, nullptr,
     R"({"model": "QOR-M1", "camera": {"Mode": "Camera+Video", "Photo Size": "30 MP", "Sense Level": "Low",
        "Set Clock": "Input", "Clock": "2027-12-31 23:59:58", "Timer1": {"mode": "On", "start": "06:00", "end": "18:30"},
        "Time Zone": "UTC+08", "Coordinate": {"longitude": "W 116 23 29"}}})"},
    // The 60-byte record, Set Clock Off.
    {"QOR-M2", [](CamSetupForm& f) { f.setClock = SET_CLOCK_OFF; f.extra2 = 2; f.language = 5; },
     -1, -1, -1, false, -1, nullptr, nullptr,
     R"({"model": "QOR-M2", "camera": {"Set Clock": "Off", "BW Photo EV": "Low", "Language": "Czech"}})"},
    // Email with an operator preset and remote control.
    {"QOR-600-4G", [](CamSetupForm& f) { f.capMode = 1; },
     1, 2, 1, false, -1,
     [](S_WIRELESS_PAGE_FIELDS& f) {
         f.senderServer = "smtp.example.org";
         f.senderPort = "465";
         f.senderAddress = "cam@example.org";
         f.senderAccount = f.senderAddress;  // the page copies the address
         f.senderPassword = "pw";
     },
     [](S_SEND_PAGE_VALUES& v) {
         v.recipients[2] = "me@example.org";
         // imageSize 1 reads as "Thumbnail"; remoteInterval 3 is the entry that fills $REMOTE.
         v.imageSize = 1;
         v.remoteInterval = 3;
         v.remotePhone = "+447700900124";
         v.remoteEmail = "remote@example.org";
     },
     nullptr},
    // FTP with manual network values and a directory.
    {"QOR-700-4G", [](CamSetupForm&) {},
     2, -1, -1, true, FTP_DIR_TYPE_SPECIFY,
     [](S_WIRELESS_PAGE_FIELDS& f) {
         f.netApn = "internet";
         f.netAccount = "u";
         f.netPassword = "p";
         f.ftpServer = "ftp.example.org";
         f.ftpPort = "2121";
         f.ftpUser = "cam";
         f.ftpPassword = "pw";
         f.ftpDirType = FTP_DIR_TYPE_SPECIFY;
         f.ftpDir = "cams/a";
     },
     nullptr, nullptr},
    // The cloud channel with coordinates.
    {"QOR-600-5G", [](CamSetupForm&) {},
     3, 0, 0, false, -1,
     [](S_WIRELESS_PAGE_FIELDS& f) {
         f.ftpServer = "owner@example.org";
         f.ftpPort = "cloudpw";
         f.ftpUser = "13800138000";
     },
     [](S_SEND_PAGE_VALUES& v) {
         // The first member is the direction: 1 reads "W" for longitude and 0 reads "N" for
         // latitude.
         v.longitude = {1, 116, 23, 29};
         v.latitude = {0, 39, 54, 27};
     },
     nullptr},
    // A WiFi model on Email.
    {"QOR-M1-WIFI", [](CamSetupForm&) {},
     1, -1, -1, false, -1,
     [](S_WIRELESS_PAGE_FIELDS& f) {
         f.netAccount = "farm-net";
         f.netPassword = "wifipw";
         f.senderServer = "smtp.example.org";
         f.senderPort = "25";
         f.senderAddress = "cam@example.org";
         f.senderAccount = f.senderAddress;  // the page copies the address
         f.senderPassword = "pw";
     },
     [](S_SEND_PAGE_VALUES& v) { v.recipients[3] = "me@example.org"; },
     nullptr},
    // The channel Off.
    {"QOR-500-4G", [](CamSetupForm&) {}, 0, -1, -1, false, -1, nullptr, nullptr, nullptr},
};

// The documents of the sessions without one of their own.
const char* kDocuments[] = {
    nullptr,
    nullptr,
    R"({"model": "QOR-600-4G", "camera": {"Mode": "Video"}, "send": {"channel": "Email",
        "operator": {"country": "$COUNTRY", "operator": "$OP"},
        "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
        "recipients": {"email1": "me@example.org"}, "imageSize": "Thumbnail",
        "remote": {"interval": "$REMOTE", "phone": "+447700900124", "email": "remote@example.org"}}})",
    R"({"model": "QOR-700-4G", "send": {"channel": "FTP",
        "operator": {"manual": {"apn": "internet", "account": "u", "password": "p"}},
        "ftp": {"server": "ftp.example.org", "port": 2121, "user": "cam", "password": "pw", "directoryType": "Specify",
                "directory": "cams/a"}}})",
    R"({"model": "QOR-600-5G", "send": {"channel": "Derozo Vuzid Adurad", "operator": {"country": "China", "operator": "$OP0"},
        "cloud": {"registeredMail": "owner@example.org", "loginPassword": "cloudpw", "simCardNumber": "13800138000"},
        "coordinate": {"longitude": "W 116 23 29", "latitude": "N 39 54 27"}}})",
    R"({"model": "QOR-M1-WIFI", "send": {"channel": "Email", "wifi": {"ssid": "farm-net", "password": "wifipw"},
        "sender": {"server": "smtp.example.org", "port": 25, "address": "cam@example.org", "password": "pw"},
        "recipients": {"email2": "me@example.org"}}})",
    R"({"model": "QOR-500-4G", "send": {"channel": "Off"}})",
};

std::string replaceAll(std::string s, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is never matched again.
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

class SetDocPagesTest : public testsupport::CoreTest {};

}  // namespace

TEST_F(SetDocPagesTest, ApplyWritesTheBytesThePagesWriteAndExportGivesTheDocumentBack)
{
    for (std::size_t i = 0; i < std::size(kSessions); ++i) {
        const PageSession& p = kSessions[i];
        std::string text = p.document ? p.document : kDocuments[i];
        const std::uint16_t model = modelId(p.model);
        // "$OP0" is replaced before "$OP", which is its prefix; the other order would leave the
        // operator name followed by "0".
        text = replaceAll(text, "$COUNTRY", std::string(wireless::countryName(UI_LANGUAGE_ENGLISH, 2)));
        text = replaceAll(text, "$OP0", std::string(wireless::operatorNames(UI_LANGUAGE_ENGLISH, 0)[0]));
        text = replaceAll(text, "$OP", std::string(wireless::operatorNames(UI_LANGUAGE_ENGLISH, 2)[1]));
        text = replaceAll(text, "$REMOTE",
                          std::string(sendset::remoteIntervalEntries(model)[static_cast<std::size_t>(
                                          sendset::remoteIntervalToListIndex(3, model))]->text[1]));
        SCOPED_TRACE(p.model + std::string(" ") + text);
        const SetDocJson doc = SetDocJson::parse(text);

        // Each session gets four folders: the files-free one the pages read, the pages' output,
        // apply's output and the re-apply of the export.
        const auto empty = dir / ("empty" + std::to_string(i));
        const auto byPages = dir / ("pages" + std::to_string(i));
        const auto byApply = dir / ("apply" + std::to_string(i));
        const auto again = dir / ("again" + std::to_string(i));
        for (const auto& d : {empty, byPages, byApply, again})
            std::filesystem::create_directories(d);
        runPages(p, empty, byPages);
        if (HasFatalFailure())
            return;

        // Each document must pass the checks without any issue before it is applied.
        ASSERT_TRUE(setdoc::checkDocument(doc, kNow).empty());
        ASSERT_EQ(setdoc::applyDocument(doc, kNow, byApply.string()), "");
        for (const char* file : {"menu.dat", "CFG.BIN"}) {
            // Each file must exist in both folders or in neither, so a model without a send file
            // gets no CFG.BIN from either path.
            ASSERT_EQ(std::filesystem::exists(byPages / file), std::filesystem::exists(byApply / file)) << file;
            if (std::filesystem::exists(byPages / file)) {
                EXPECT_EQ(testsupport::readBytes(byPages / file), testsupport::readBytes(byApply / file)) << file;
            }
        }

        // export of what apply wrote holds every setting of the document, and applying the
        // export writes the same files again.
        const S_SET_DOC_EXPORT out = setdoc::exportDocument(byApply.string(), model, true);
        ASSERT_EQ(out.error, "");
        // Flattening maps each pointer path to its value. Every document setting but the model
        // must come back with the same value, while export may add settings of its own.
        const SetDocJson flatDoc = doc.flatten(), flatOut = out.doc.flatten();
        for (const auto& [path, value] : flatDoc.items()) {
            if (path == "/model")
                continue;
            // A path missing from the export yields null, which fails against the document's
            // value.
            EXPECT_EQ(flatOut.value(path, SetDocJson()), value) << path;
        }
        for (const S_SET_DOC_ISSUE& issue : setdoc::checkDocument(out.doc, kNow))
            ADD_FAILURE() << "export: " << issue.path << ": " << issue.message << "\n" << out.doc.dump(1);
        // The export applied into a fresh folder must write the same files, and exporting those
        // must give exactly the same document.
        ASSERT_EQ(setdoc::applyDocument(out.doc, kNow, again.string()), "");
        for (const char* file : {"menu.dat", "CFG.BIN"})
            if (std::filesystem::exists(byApply / file)) {
                EXPECT_EQ(testsupport::readBytes(byApply / file), testsupport::readBytes(again / file)) << file;
            }
        EXPECT_EQ(setdoc::exportDocument(again.string(), model, true).doc, out.doc);
    }
}
