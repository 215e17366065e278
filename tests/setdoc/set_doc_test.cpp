// The settings document: every list setting by its text both ways, the parser's errors, the
// environment secrets and the pages' checks as document issues.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "camsetup/cam_setup_enabling.h"
#include "camsetup/cam_setup_form.h"
#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"
#include "setdoc/set_doc_camera.h"
#include "setdoc/set_doc_run.h"
#include "setfile/menu_file.h"
#include "setfile/send_record.h"
#include "setfile/set_file.h"
#include "test_support.h"

namespace {

const LocalClock kNow{2026, 3, 4, 5, 6, 7};

// Builds the 16-bit model id with the offered series in the high byte and findModel's index in the
// low byte. For index 3 that is series * 256 + 3. The name must be one that findModel finds.
std::uint16_t modelId(const char* name)
{
    return static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + setdoc::findModel(name));
}

// Lists every model of the offered series, from index 0 to modelCount - 1, using the same
// high-byte/low-byte encoding as modelId.
std::vector<std::uint16_t> offeredModels()
{
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES); ++i)
        ids.push_back(static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i));
    return ids;
}

// Joins issues as one "path: message" line each. It is used for failure output and to search the
// whole issue text at once. No issues gives the empty string, which some checks compare against
// directly.
std::string lines(const SetDocIssues& issues)
{
    std::string out;
    for (const auto& i : issues)
        out += i.path + ": " + i.message + "\n";
    return out;
}

// The tests use the session, dir and cfgPath members of testsupport::CoreTest.
class SetDocTest : public testsupport::CoreTest {};

// The camera section through the record and back: overlay, the record the page writes, the
// form the page shows when it reads that record, the section again.
SetDocJson cameraRoundTrip(CameraSession& records, std::uint16_t model, const SetDocJson& camera, SetDocIssues& issues)
{
    // The record is reset to the model's defaults before every call, because the session is
    // shared. Each call therefore starts from the same record, whatever earlier calls wrote.
    const int layout = catalogue::menuLayoutOf(model);
    setfile::setMenuDefaults(records, layout, model);
    CamSetupForm form = camsetup::formFromRecord(records, model);
    // Problems with the given section go into issues under "/camera". The form is still written
    // back, so callers must check issues before trusting the result.
    setdoc::overlayCamera(SetDocObject(&camera, "/camera", issues), model, form);
    camsetup::formToRecord(records, model, form);
    // The section is rebuilt from a fresh read of the record, not from the form in memory, so the
    // result shows what the record actually stores.
    return setdoc::exportCamera(model, camsetup::formFromRecord(records, model));
}

}  // namespace

// Walks every offered model and every text-valued setting its exported camera section shows, then
// round-trips each entry of the list that setting uses, so one broken entry in any list fails with
// its model and label named.
TEST_F(SetDocTest, EveryEntryOfEveryCameraListMapsToItsRecordByteAndBack)
{
    // Each editable list of each offered model, each entry by its English text.
    int checked = 0;
    for (std::uint16_t model : offeredModels()) {
        // Defaults are written first so that the exported section lists the labels and starting
        // values this model's page shows.
        setfile::setMenuDefaults(session.camera, catalogue::menuLayoutOf(model), model);
        const SetDocJson shown = setdoc::exportCamera(model, camsetup::formFromRecord(session.camera, model));
        for (const auto& [label, value] : shown.items()) {
            // Only text values can be list entries. Interval is also a text, but it is read as an
            // interval rather than picked from a list, so it is left out here.
            if (!value.is_string() || label == "Interval")
                continue;
            // The list the label stands for: find it by trying every setting's entries.
            for (int s = 0; s <= static_cast<int>(CamSetting::LatDir); ++s) {
                const auto list = camsetup::optionList(static_cast<CamSetting>(s), model);
                const bool holds = std::any_of(list.begin(), list.end(), [&](const S_UI_STRING_SET& e) {
                    return e.text[UI_LANGUAGE_ENGLISH] == value.get<std::string>();
                });
                if (!holds)
                    continue;
                for (const S_UI_STRING_SET& e : list) {
                    const std::string text(e.text[UI_LANGUAGE_ENGLISH]);
                    SetDocIssues issues;
                    // The round trip sets only this one key, so every other setting keeps the
                    // model's defaults from cameraRoundTrip.
                    const SetDocJson back = cameraRoundTrip(session.camera, model, SetDocJson{{label, text}}, issues);
                    if (!issues.empty())
                        continue;  // the entry belongs to another list with the same texts
                    // model & 0xFF takes the index within the series back out of the id that
                    // offeredModels built, so the failure message can name the model.
                    EXPECT_EQ(back[label], text) << catalogue::modelName(CAM_OFFERED_SERIES, model & 0xFF) << " " << label;
                    ++checked;
                }
                // Only the first matching list is used, so an entry is never checked and counted
                // twice for the same label.
                break;
            }
        }
    }
    // The lower bound makes sure the loops really ran. If the export showed no lists, or no list
    // matched, the test would otherwise pass while checking nothing.
    EXPECT_GT(checked, 500);
}

TEST_F(SetDocTest, CompoundCameraSettingsMapBothWays)
{
    // Each value sits at an edge: a leap-day clock, Timer2 running past midnight (23:00 to 01:59),
    // and a coordinate at W 180 and S 89 59 59.
    const std::uint16_t model = modelId("QOR-M1");
    const SetDocJson camera = {
        {"Interval", "45 Sec"},
        {"Set Clock", "Input"},
        {"Clock", "2028-02-29 23:59:58"},
        {"Timer1", {{"mode", "On"}, {"start", "06:05"}, {"end", "18:30"}}},
        {"Timer2", {{"mode", "Off"}, {"start", "23:00"}, {"end", "01:59"}}},
        {"Serial Number", {{"mode", "On"}, {"value", "Z9A0"}}},
        {"Time Lapse", {{"mode", "On"}, {"time", "01:02:03"}}},
        {"Time Zone", "UTC-05"},
        {"Coordinate", {{"longitude", "W 180 0 0"}, {"latitude", "S 89 59 59"}}},
    };
    SetDocIssues issues;
    const SetDocJson back = cameraRoundTrip(session.camera, model, camera, issues);
    // Asserting before the comparison loop keeps a rejected key from showing up as a confusing
    // value mismatch.
    ASSERT_TRUE(issues.empty()) << lines(issues);
    // Only the keys given are compared. Each must come back exactly as it went in, nested objects
    // included.
    for (const auto& [key, value] : camera.items())
        EXPECT_EQ(back[key], value) << key;
}

TEST_F(SetDocTest, DocumentErrorsNameThePathAndWhatIsAllowed)
{
    struct Case {
        const char* doc;
        const char* path;
        const char* message;  // a part of it
    } cases[] = {
        {R"({"camera": {}})", "/model", "required"},
        {R"({"model": "QOR-M9"})", "/model", "unknown model \"QOR-M9\"; offered: \"QOR-M1\""},
        {R"({"model": "QOR-M1", "camera": {"Mode": "Movie"}})", "/camera/Mode",
         "\"Movie\" is not in the list; allowed: \"Camera\", \"Video\", \"Camera+Video\""},
        {R"({"model": "QOR-M1", "camera": {"Flash": "On"}})", "/camera/Flash", "unknown key"},
        {R"({"model": "QOR-M1", "camera": {"Mode": 1}})", "/camera/Mode", "must be a text"},
        {R"({"model": "QOR-M1", "camera": {"Side PIR": "On"}})", "/camera/Side PIR", "does not let the user change it"},
        {R"({"model": "QOR-M1", "camera": {"Set Clock": "Input", "Clock": "2015-01-01 00:00:00"}})", "/camera/Clock",
         "Input value error! The page corrects"},
        {R"({"model": "QOR-M1", "camera": {"Set Clock": "Input", "Clock": "2026-02-30 00:00:00"}})", "/camera/Clock",
         "to 2026-02-28"},
        {R"({"model": "QOR-M1", "camera": {"Coordinate": {"longitude": "E 180 1 0"}}})", "/camera/Coordinate/longitude",
         "The input is out of range!"},
        {R"({"model": "QOR-M1", "camera": {"Coordinate": {"latitude": "N 91 0 0"}}})", "/camera/Coordinate/latitude",
         "The input is out of range!"},
        {R"({"model": "QOR-M1", "camera": {"Timer1": {"start": "24:00"}}})", "/camera/Timer1/start", "out of range"},
        {R"({"model": "QOR-M1", "camera": {"Interval": "0 Min"}})", "/camera/Interval", "not an interval"},
        {R"({"model": "QOR-M1", "send": {}})", "/send", "sends nothing"},
        {R"({"model": "QOR-M2", "camera": {"Time Zone": "UTC+01"}})", "/camera/Time Zone", "unknown key"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Fax"}})", "/send/channel",
         "allowed: \"Off\", \"Email\", \"FTP\", \"Derozo Vuzid Adurad\""},
        {R"({"model": "QOR-600-4G", "send": {"operator": {"country": "Atlantis"}}})", "/send/operator/country",
         "not in the list"},
        {R"({"model": "QOR-600-4G", "send": {"sender": {"port": "4x5"}}})", "/send/sender/port", "whole number"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "ftp": {"server": "f"}}})", "/send/ftp",
         "ignored: the pages keep these fields disabled with channel Email"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "channel": "FTP"}})", "/send/channel",
         "the key is given more than once"},
        {R"({"model": "QOR-600-4G", "send": {"sender": {"port": 25}, "sender": {}}})", "/send/sender",
         "the key is given more than once"},
        // Numbers beyond a double, and nesting no settings document has, name where they stand.
        {R"({"model": "QOR-600-4G", "camera": {"Video Length": 1e400}})", "/camera/Video Length",
         "the number 1e400 is too large"},
        {R"({"model": "QOR-600-4G", "send": {"recipients": [0, -2e999]}})", "/send/recipients/1",
         "the number -2e999 is too large"},
        {R"({"model": "QOR-600-4G", "camera": {"Mode": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})",
         "/camera/Mode/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
         "nested more than 64 levels deep"},
        {R"({"model": "QOR-600-4G", "send": {"operator": {"manual": {"mms": {"port": "80a"}}}}})",
         "/send/operator/manual/mms/port", "digits only"},
        {R"({"model": "QOR-600-4G", "send": {"recipients": {"phone1": "12-34"}}})", "/send/recipients/phone1",
         "phone number"},
        {R"({"model": "QOR-M1-WIFI", "send": {"operator": {"manual": {}}}})", "/send/operator", "WiFi model"},
        // The pages' own checks, with their message texts.
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "sender": {"server": "s"}}})", "/send/sender/port",
         "Please enter sender port."},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "sender": {"server": "s", "port": 25,
            "address": "a@b.cn", "password": "p"}}})",
         "/send/recipients/email1", "Generate failed! Please enter at least one email address."},
        {R"({"model": "QOR-600-4G", "send": {"channel": "FTP", "operator": {"country": "China"}}})", "/send/ftp/server",
         "Generate failed! Please enter FTP server."},
        {R"({"model": "QOR-M1-WIFI", "send": {"channel": "Email"}})", "/send/wifi/ssid", "Please enter WiFi name(SSID)."},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "operator": {"manual": {"account": "a"}}}})",
         "/send/operator/manual/apn", "Please enter network APN."},
    };
    // Each case is a whole document text. It must produce an issue at the exact path whose message
    // contains the given fragment; any other issues are allowed.
    for (const Case& c : cases) {
        S_SET_DOC_PARSED parsed = setdoc::parseDocument(c.doc);
        // checkDocument runs only when parsing gave no issues. Limits such as nesting depth and
        // oversized numbers can therefore be reported by parseDocument before any settings are
        // looked at.
        const SetDocIssues issues = parsed.issues.empty() ? setdoc::checkDocument(parsed.doc, kNow) : parsed.issues;
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const S_SET_DOC_ISSUE& i) {
            return i.path == c.path && i.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.doc << "\n got:\n" << lines(issues);
    }
}

TEST_F(SetDocTest, TextsComeFromTheEnvironmentAndAMissingVariableIsNamed)
{
    // The port and the password are given as {"env": NAME} objects, not as texts. checkDocument
    // reads the variables when it runs.
    const auto doc = SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"channel": "Email",
        "sender": {"server": "s", "port": {"env": "SETDOC_TEST_PORT"}, "address": "a@b.cn",
                   "password": {"env": "SETDOC_TEST_PASSWORD"}},
        "recipients": {"email1": "c@d.cn"}}})");
    // The password variable is removed first so that the first check has exactly one issue, while
    // the port variable is set and resolves.
    testsupport::unsetEnv("SETDOC_TEST_PASSWORD");
    testsupport::setEnv("SETDOC_TEST_PORT", "587");
    SetDocIssues issues = setdoc::checkDocument(doc, kNow);
    // The single issue names the missing password variable. This shows the port, read as the text
    // "587", passed as a number.
    ASSERT_EQ(issues.size(), 1u) << lines(issues);
    EXPECT_EQ(issues[0].path, "/send/sender/password");
    EXPECT_EQ(issues[0].message, "environment variable SETDOC_TEST_PASSWORD is not set");

    testsupport::setEnv("SETDOC_TEST_PASSWORD", "s3cret");
    EXPECT_TRUE(setdoc::checkDocument(doc, kNow).empty());
    // applyDocument returns an empty string on success and writes the files into dir.
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string()), "");
    // With reveal set to true, the export gives back the resolved password and the port as the
    // number 587.
    const S_SET_DOC_EXPORT out = setdoc::exportDocument(dir.string(), modelId("QOR-600-4G"), true);
    EXPECT_EQ(out.doc["send"]["sender"]["password"], "s3cret");
    EXPECT_EQ(out.doc["send"]["sender"]["port"], 587);
    // Without reveal the password is a placeholder, never the text.
    const S_SET_DOC_EXPORT hidden = setdoc::exportDocument(dir.string(), modelId("QOR-600-4G"), false);
    // Without reveal, the placeholder names TRAILCFG_SENDER_PASSWORD, not the variable the
    // document used.
    EXPECT_EQ(hidden.doc["send"]["sender"]["password"], SetDocJson({{"env", "TRAILCFG_SENDER_PASSWORD"}}));
    // The whole dumped document is searched, so the secret must not appear anywhere in the export.
    EXPECT_EQ(hidden.doc.dump().find("s3cret"), std::string::npos);
    // The variables are removed so that later tests do not see them.
    testsupport::unsetEnv("SETDOC_TEST_PASSWORD");
    testsupport::unsetEnv("SETDOC_TEST_PORT");
}

TEST_F(SetDocTest, AValueFromTheEnvironmentIsNeverQuotedInAMessage)
{
    // Every case below reads the same variable into a different kind of field, and each check must
    // fail without quoting the variable's text.
    testsupport::setEnv("SETDOC_TEST_SECRET", "hunter2");
    struct Case {
        const char* doc;
        const char* path;
        const char* message;
    } cases[] = {
        {R"({"model": {"env": "SETDOC_TEST_SECRET"}})", "/model", "unknown model the value of SETDOC_TEST_SECRET; offered"},
        {R"({"model": "QOR-M1", "camera": {"Mode": {"env": "SETDOC_TEST_SECRET"}}})", "/camera/Mode",
         "the value of SETDOC_TEST_SECRET is not in the list"},
        {R"({"model": "QOR-M1", "camera": {"Timer1": {"start": {"env": "SETDOC_TEST_SECRET"}}}})", "/camera/Timer1/start",
         "the value of SETDOC_TEST_SECRET is not a time"},
        {R"({"model": "QOR-M1", "camera": {"Set Clock": "Input", "Clock": {"env": "SETDOC_TEST_SECRET"}}})",
         "/camera/Clock", "the value of SETDOC_TEST_SECRET is not a date and time"},
        {R"({"model": "QOR-M1", "camera": {"Interval": {"env": "SETDOC_TEST_SECRET"}}})", "/camera/Interval",
         "the value of SETDOC_TEST_SECRET is not an interval"},
        {R"({"model": "QOR-M1", "camera": {"Coordinate": {"latitude": {"env": "SETDOC_TEST_SECRET"}}}})",
         "/camera/Coordinate/latitude", "the value of SETDOC_TEST_SECRET is not a coordinate"},
        {R"({"model": "QOR-M1", "camera": {"Serial Number": {"value": {"env": "SETDOC_TEST_SECRET"}}}})",
         "/camera/Serial Number/value", "the value of SETDOC_TEST_SECRET is not four characters"},
    };
    for (const Case& c : cases) {
        // The documents go straight through SetDocJson::parse into checkDocument, so only the
        // checks' messages are under test, not the parser's.
        const SetDocIssues issues = setdoc::checkDocument(SetDocJson::parse(c.doc), kNow);
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const S_SET_DOC_ISSUE& i) {
            return i.path == c.path && i.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.doc << "\n got:\n" << lines(issues);
        // All issue lines are searched, not just the matching one, so no other message may quote
        // the secret either.
        EXPECT_EQ(lines(issues).find("hunter2"), std::string::npos) << lines(issues);
    }
    // The same texts written into the document are quoted.
    const SetDocIssues quoted = setdoc::checkDocument(SetDocJson::parse(R"({"model": "QOR-M1", "camera": {"Mode": "hunter2"}})"), kNow);
    EXPECT_NE(lines(quoted).find("\"hunter2\" is not in the list"), std::string::npos) << lines(quoted);
    testsupport::unsetEnv("SETDOC_TEST_SECRET");
}

// One object of many keys: the time to parse grows with the keys, not with their square (80 000
// keys took over a minute). Four times the keys may take at most ten times as long; the best of
// three runs each keeps a busy machine from deciding.
TEST_F(SetDocTest, ParseTimeGrowsWithTheDocumentNotItsSquare)
{
    // Builds one flat object of numbered keys. For keys = 2 it gives {"k0":0,"k1":0}.
    const auto objectOf = [](int keys) {
        std::string text = "{";
        for (int i = 0; i < keys; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        return text + "}";
    };
    // Times three parses with steady_clock and keeps the fastest, so one slow run caused by other
    // load does not decide the result.
    const auto bestOfThree = [](const std::string& text) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const S_SET_DOC_PARSED parsed = setdoc::parseDocument(text);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            EXPECT_TRUE(parsed.issues.empty());
            best = std::min(best, took.count());
        }
        return best;
    };
    const std::string small = objectOf(20000), large = objectOf(80000);
    // The larger text must stay under the byte limit, or parseDocument would refuse it by size and
    // no parsing time would be measured.
    ASSERT_LT(large.size(), SET_DOC_MAX_BYTES);
    const double tSmall = bestOfThree(small), tLarge = bestOfThree(large);
    // Linear growth gives about 4 times the small time and quadratic growth about 16 times, so the
    // bound of 10 separates the two. The floor of 0.001 s keeps the bound from shrinking toward
    // zero. For example, a small time of 0.0002 s still allows up to 0.01 s for the large parse.
    EXPECT_LT(tLarge, 10 * std::max(tSmall, 0.001)) << "20 000 keys: " << tSmall << " s, 80 000 keys: " << tLarge << " s";
    // An absolute cap catches a parse that is slow at both sizes, which the ratio test alone would
    // accept.
    EXPECT_LT(tLarge, 20.0) << "80 000 keys";
    // The members keep the document's order.
    const S_SET_DOC_PARSED parsed = setdoc::parseDocument(R"({"b": 1, "a": [2, {"d": 3, "c": null}]})");
    // dump() prints without blanks. The members must keep their document order (b before a, d
    // before c), not a sorted order.
    EXPECT_EQ(parsed.doc.dump(), R"({"b":1,"a":[2,{"d":3,"c":null}]})");
}

TEST_F(SetDocTest, ADocumentOverAMegabyteIsRefusedBeforeItIsParsed)
{
    struct Case {
        std::size_t size;
        const char* message;  // empty: parsed
    } cases[] = {
        {SET_DOC_MAX_BYTES, ""},
        {SET_DOC_MAX_BYTES + 1, "settings documents are small; this one is 1.1 MB"},
        {5 * SET_DOC_MAX_BYTES / 2, "settings documents are small; this one is 2.5 MB"},
    };
    for (const Case& c : cases) {
        // Blanks and an object: valid JSON of any size.
        std::string text(c.size - 2, ' ');
        text += "{}";
        const S_SET_DOC_PARSED parsed = setdoc::parseDocument(text);
        // An empty expected message means the text must parse. Exactly SET_DOC_MAX_BYTES is
        // accepted, and one byte more is refused.
        if (*c.message) {
            ASSERT_EQ(parsed.issues.size(), 1u) << c.size;
            // The size issue concerns the whole document, so its path is the empty string.
            EXPECT_EQ(parsed.issues[0].path, "");
            EXPECT_EQ(parsed.issues[0].message, c.message);
        } else {
            EXPECT_TRUE(parsed.issues.empty()) << c.size << "\n" << lines(parsed.issues);
        }
    }
}

TEST_F(SetDocTest, ValuesForFieldsThePagesKeepDisabledAreWarningsNamingTheirPath)
{
    struct Case {
        const char* doc;
        const char* path;  // "": no issue at all
        const char* message;
    } cases[] = {
        {R"({"model": "QOR-600-4G", "send": {"channel": "Off", "recipients": {"email1": "me@example.org"}}})",
         "/send/recipients/email1", "ignored: the pages keep this field disabled with channel Off"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "FTP", "operator": {"country": "China"},
            "ftp": {"server": "f", "port": 21, "user": "u", "password": "p"}, "sender": {"server": "smtp.example.org"}}})",
         "/send/sender/server", "ignored: the pages keep this field disabled with channel FTP, an operator preset, remote control off"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Off", "operator": {"country": "Sweden"}}})", "/send/operator",
         "disabled with channel Off"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Off", "imageSize": "Thumbnail"}})", "/send/imageSize",
         "disabled with channel Off"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "noRemoteCommand22": true, "sender": {"server": "s",
            "port": 25, "address": "a@b.cn", "password": "p"}, "recipients": {"email1": "c@d.cn"}}})",
         "/send/noRemoteCommand22", "remote control off"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "recipients": {"phone1": "+4412", "email1": "c@d.cn"},
            "sender": {"server": "s", "port": 25, "address": "a@b.cn", "password": "p"}}})",
         "/send/recipients/phone1", "never let the user change this field"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "recipients": {"email1": "c@d.cn"},
            "sender": {"server": "s", "port": 25, "address": "a@b.cn", "user": "someone", "password": "p"}}})",
         "/send/sender/user", "fills this field with the sender address"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "coordinate": {"longitude": "E 1 2 3"},
            "recipients": {"email1": "c@d.cn"}, "sender": {"server": "s", "port": 25, "address": "a@b.cn", "password": "p"}}})",
         "/send/coordinate", "disabled with channel Email"},
        // What the disabled field shows anyway is no warning.
        {R"({"model": "QOR-600-4G", "send": {"channel": "Off", "remote": {"interval": "Remote Off"}, "imageSize": "Full Image"}})",
         "", ""},
    };
    for (const Case& c : cases) {
        const SetDocIssues issues = setdoc::checkDocument(SetDocJson::parse(c.doc), kNow);
        // Every case here holds only warnings. A value for a disabled field must never make the
        // document fail.
        EXPECT_FALSE(setdoc::hasErrors(issues)) << c.doc << "\n" << lines(issues);
        // An empty path marks a case that must produce no issue at all, because the values match
        // what the disabled fields show anyway.
        if (!*c.path) {
            EXPECT_TRUE(issues.empty()) << c.doc << "\n" << lines(issues);
            continue;
        }
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const S_SET_DOC_ISSUE& i) {
            // The issue must be flagged as a warning, and the message names what disables the
            // field.
            return i.warning && i.path == c.path && i.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.doc << "\n got:\n" << lines(issues);
    }
    // The value is left out: a recipient of channel Off is not written.
    const auto doc = SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"channel": "Off", "recipients": {"email1": "me@example.org"}}})");
    SetDocIssues warnings;
    // Applying with the card start and a warnings list succeeds with the one warning, and the
    // disabled recipient is left out rather than stored.
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string(), SetDocStart::Card, &warnings), "");
    EXPECT_EQ(warnings.size(), 1u) << lines(warnings);
    EXPECT_FALSE(setdoc::exportDocument(dir.string(), modelId("QOR-600-4G"), true).doc["send"]["recipients"].contains("email1"));
    // The file itself is checked, unscrambled, not only the export. The byte at that position
    // stays zero.
    EXPECT_EQ(testsupport::unscrambled(cfgPath())[570 + 2 * 49], 0);
}

TEST_F(SetDocTest, AnOmittedSenderAccountIsTheAddressThePageCopiesIntoIt)
{
    const auto doc = SetDocJson::parse(R"({"model": "QOR-M1-WIFI", "send": {"channel": "Email",
        "wifi": {"ssid": "farm-net", "password": "w"}, "recipients": {"email1": "me@example.org"},
        "sender": {"server": "smtp.example.org", "port": 587, "address": "camera@example.org", "password": "p"}}})");
    // An omitted sender account is not an issue. The WiFi model's document passes with no
    // warnings.
    ASSERT_TRUE(setdoc::checkDocument(doc, kNow).empty()) << lines(setdoc::checkDocument(doc, kNow));
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string()), "");
    const auto plain = testsupport::unscrambled(cfgPath());
    // The unscrambled file holds the sender address there as a zero-terminated text, and the
    // export returns the same text as the user.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&plain[265])), "camera@example.org");
    EXPECT_EQ(setdoc::exportDocument(dir.string(), modelId("QOR-M1-WIFI"), true).doc["send"]["sender"]["user"], "camera@example.org");
}

TEST_F(SetDocTest, ListEntriesMatchAndPrintWithoutTheirSurroundingBlanks)
{
    // Sweden's third operator is "Tele2 " in the preset table.
    for (const char* given : {"Tele2", "tele2", " Tele2 "}) {
        const auto doc = SetDocJson::parse(std::string(R"({"model": "QOR-600-4G", "send": {"channel": "Off",
            "operator": {"country": "Sweden", "operator": ")") + given + R"("}}})");
        // The card starts on Sweden's first operator; the warning of channel Off does not matter here.
        const SetDocIssues issues = setdoc::checkDocument(doc, kNow);
        EXPECT_FALSE(setdoc::hasErrors(issues)) << given << "\n" << lines(issues);
    }
    // An operator name not in the country's list is an error, and its message lists the allowed
    // entries.
    const SetDocIssues issues = setdoc::checkDocument(SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"operator":
        {"country": "Sweden", "operator": "Tele3"}}})"), kNow);
    ASSERT_FALSE(issues.empty());
    // The allowed entries are printed trimmed, with each closing quote right after the text.
    EXPECT_NE(issues[0].message.find("\"Telia\", \"Tele2\""), std::string::npos) << lines(issues);
    // The entry must not be printed with its trailing blank.
    EXPECT_EQ(issues[0].message.find("Tele2 \""), std::string::npos) << lines(issues);
}

// The country list gives English names now; a document written when it said "Deutschland" still
// reads, and stores the same index. An export names the country in English.
TEST_F(SetDocTest, CountriesReadByTheirEnglishAndTheirFormerNames)
{
    // The English name, a lower-case form, the former name and the former name with blanks and
    // lower case must all be accepted.
    for (const char* given : {"Germany", "germany", "Deutschland", " deutschland "}) {
        const auto doc = SetDocJson::parse(std::string(R"({"model": "QOR-600-4G", "send": {"channel": "Email",
            "operator": {"country": ")") + given + R"(", "operator": "O2"}, "recipients": {"email1": "me@example.org"},
            "sender": {"server": "smtp.example.org", "port": 587, "address": "camera@example.org", "password": "p"}}})");
        ASSERT_TRUE(setdoc::checkDocument(doc, kNow).empty()) << given << "\n" << lines(setdoc::checkDocument(doc, kNow));
        ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string()), "") << given;
        const auto plain = testsupport::unscrambled(cfgPath());
        // Every spelling must store the same country and operator bytes in the record.
        EXPECT_EQ(plain[offsetof(S_SEND_SET, byOperatorCountry)], 2) << given;
        EXPECT_EQ(plain[offsetof(S_SEND_SET, byOperator)], 3) << given;
        // Whichever name was given, the export names the country in English.
        EXPECT_EQ(setdoc::exportDocument(dir.string(), modelId("QOR-600-4G"), true).doc["send"]["operator"]["country"],
                  "Germany");
    }
    // A prefix of a name does not match. The refusal lists the English name among the allowed
    // entries.
    const SetDocIssues issues = setdoc::checkDocument(SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"operator":
        {"country": "Deutsch"}}})"), kNow);
    ASSERT_FALSE(issues.empty());
    EXPECT_NE(issues[0].message.find("\"Germany\""), std::string::npos) << lines(issues);
}

TEST_F(SetDocTest, ModelNamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(setdoc::findModel("qor-m1-wifi"), setdoc::findModel("QOR-M1-WIFI"));
    EXPECT_GE(setdoc::findModel("Qor-600-4g"), 0);
    EXPECT_EQ(setdoc::findModel("QOR-100A"), -1);  // in the catalogue, not offered
}

TEST_F(SetDocTest, CoordinatesInDecimalDegreesAsMapsGiveThem)
{
    // The camera page's latitude list is S, N: the direction goes by its letter, not its place.
    const std::uint16_t model = modelId("QOR-M1");
    struct Case {
        SetDocJson coordinate;
        const char* longitude;
        const char* latitude;
    };
    // Decimal degrees become degrees, minutes and rounded seconds. For -0.1278: 0.1278 * 60 =
    // 7.668, giving 7 minutes, and 0.668 * 60 = 40.08, giving 40 seconds, so W 0 7 40. For
    // 179.99999 the seconds round to 60, which carries into the minutes and degrees and gives E
    // 180 0 0.
    const Case cases[] = {
        {{{"longitude", "-0.1278"}, {"latitude", "51.5074"}}, "W 0 7 40", "N 51 30 27"},
        {{{"longitude", 151.2153}, {"latitude", -33.8568}}, "E 151 12 55", "S 33 51 24"},  // JSON numbers
        {{{"longitude", "0.1278° W"}, {"latitude", " +51.5 "}}, "W 0 7 40", "N 51 30 0"},
        {{{"longitude", "179.99999"}, {"latitude", "-90"}}, "E 180 0 0", "S 90 0 0"},  // carried, in range
    };
    for (const Case& c : cases) {
        SetDocIssues issues;
        const SetDocJson back = cameraRoundTrip(session.camera, model, {{"Coordinate", c.coordinate}}, issues);
        ASSERT_TRUE(issues.empty()) << c.coordinate.dump() << "\n" << lines(issues);
        EXPECT_EQ(back["Coordinate"]["longitude"], c.longitude) << c.coordinate.dump();
        EXPECT_EQ(back["Coordinate"]["latitude"], c.latitude) << c.coordinate.dump();
    }

    // The send page's lists are N, S and E, W; the file holds what the page would store.
    const SetDocJson doc = SetDocJson::parse(std::string(R"({"model": "QOR-600-5G", "send": {
        "channel": "Derozo Vuzid Adurad", "operator": {"manual": {"apn": "internet"}},
        "cloud": {"registeredMail": "owner@example.org", "loginPassword": "cloudpw", "simCardNumber": "13800138000"},
        "coordinate": {"longitude": "-0.1278", "latitude": "-33.8568"}}})"));
    // Comparing the joined issues with the empty string shows every issue in the failure, not just
    // a count.
    ASSERT_EQ(lines(setdoc::checkDocument(doc, kNow)), "");
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string()), "");
    // The record is loaded raw, so the stored bytes are compared directly rather than a re-export.
    S_SEND_SET r{};
    ASSERT_TRUE(setfile::loadRecord(cfgPath().string(), &r, sizeof r).ok);
    // The first field is the index in the send page's list: 1 is W in E, W and S in N, S. Then
    // come degrees, minutes and seconds: -33.8568 gives 33, 0.8568 * 60 = 51.408 → 51, and 0.408 *
    // 60 = 24.48 → 24.
    const S_COORDINATE lon{1, 0, 7, 40};   // W
    const S_COORDINATE lat{1, 33, 51, 24};  // S
    EXPECT_EQ(std::memcmp(&r.sLongitude, &lon, sizeof lon), 0);
    EXPECT_EQ(std::memcmp(&r.sLatitude, &lat, sizeof lat), 0);
}

TEST_F(SetDocTest, DecimalDegreesOutOfRangeOrUnreadableAreRefused)
{
    struct Case {
        SetDocJson coordinate;
        const char* path;
        const char* message;
    } cases[] = {
        {{{"latitude", "91.5"}}, "/camera/Coordinate/latitude",
         "The input is out of range! (\"91.5\"; latitude -90 to 90 degrees)"},
        {{{"longitude", "-180.5"}}, "/camera/Coordinate/longitude", "out of range! (\"-180.5\"; longitude -180 to 180"},
        {{{"longitude", 181}}, "/camera/Coordinate/longitude", "out of range! (\"181\""},
        {{{"latitude", "51,5074"}}, "/camera/Coordinate/latitude",
         "\"51,5074\" is not a coordinate (direction, degrees, minutes, seconds: \"N 39 54 27\"; or decimal degrees: "
         "\"39.9075\")"},
        {{{"latitude", "0.1278 W"}}, "/camera/Coordinate/latitude", "is not a coordinate"},
        {{{"longitude", "51.5074, -0.1278"}}, "/camera/Coordinate/longitude", "is not a coordinate"},
    };
    for (const Case& c : cases) {
        // Each coordinate goes into a camera-only document for one model, so any issue comes from
        // the coordinate alone.
        const SetDocJson doc = {{"model", "QOR-M1"}, {"camera", {{"Coordinate", c.coordinate}}}};
        const SetDocIssues issues = setdoc::checkDocument(doc, kNow);
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const S_SET_DOC_ISSUE& i) {
            // Each case must be an error at that path, not a warning. The message quotes the
            // input, with a JSON number such as 181 shown as "181".
            return i.path == c.path && i.message.find(c.message) != std::string::npos && !i.warning;
        });
        EXPECT_TRUE(found) << c.coordinate.dump() << "\n got:\n" << lines(issues);
    }
}
