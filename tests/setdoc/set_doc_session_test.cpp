// Templates: a settings document written from a session's records and read back into them, the
// way the main window saves and loads one, against what the CLI's export and apply do with a
// card; and the fields of a document named as the pages label them.

#include <gtest/gtest.h>

#include <cstring>

#include "camsetup/cam_setup_state.h"
#include "catalogue/cam_model.h"
#include "session/session.h"
#include "setdoc/set_doc_labels.h"
#include "setdoc/set_doc_run.h"
#include "setfile/menu_file.h"
#include "test_support.h"

namespace {

const LocalClock kNow{2026, 3, 4, 5, 6, 7};

std::uint16_t modelId(const char* name)
{
    return static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + setdoc::findModel(name));
}

std::string lines(const SetDocIssues& issues)
{
    std::string out;
    for (const auto& i : issues)
        out += i.path + ": " + i.message + "\n";
    return out;
}

// One document per kind of page run: camera only, e-mail, FTP with a manual operator, cloud
// with coordinates, WiFi, and a model whose layout another model shares.
const char* const kDocuments[] = {
    R"({"model": "QOR-M1", "camera": {"Mode": "Video", "Sense Level": "Low", "Serial Number": {"mode": "On", "value": "CA03"}}})",
    R"({"model": "QOR-600-4G", "camera": {"Mode": "Video"}, "send": {"channel": "Email",
        "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
        "recipients": {"email1": "me@example.org"}, "imageSize": "Thumbnail"}})",
    R"({"model": "QOR-700-4G", "send": {"channel": "FTP",
        "operator": {"manual": {"apn": "internet", "account": "u", "password": "p"}},
        "ftp": {"server": "ftp.example.org", "port": 2121, "user": "cam", "password": "pw", "directoryType": "Specify",
                "directory": "cams/a"}}})",
    R"({"model": "QOR-M1-WIFI", "send": {"channel": "Email", "wifi": {"ssid": "farm-net", "password": "wifipw"},
        "sender": {"server": "smtp.example.org", "port": 25, "address": "cam@example.org", "password": "pw"},
        "recipients": {"email2": "me@example.org"}}})",
    R"({"model": "QOR-500-4G", "send": {"channel": "Off"}})",
};

class SetDocSessionTest : public testsupport::CoreTest {};

}  // namespace

TEST_F(SetDocSessionTest, ALoadedTemplateIsWhatApplyWritesAndSavesAsExportReadsTheCard)
{
    for (const char* text : kDocuments) {
        SCOPED_TRACE(text);
        const SetDocJson doc = SetDocJson::parse(text);
        const std::uint16_t model = setdoc::modelOf(doc);
        // The CLI: apply onto a card from the defaults, export it.
        ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string(), SetDocStart::Defaults), "");
        const S_SET_DOC_EXPORT card = setdoc::exportDocument(dir.string(), model, true);
        ASSERT_EQ(card.error, "");

        // The main window: a session on another folder (no card there) loads, then saves.
        Session pages;
        pages.folder = (dir / "elsewhere").string();
        const S_SET_DOC_LOADED loaded = setdoc::loadIntoSession(doc, kNow, pages);
        ASSERT_TRUE(loaded.loaded) << lines(loaded.issues);
        EXPECT_EQ(session::selectedModelId(pages.model), model);
        const SetDocJson saved = setdoc::exportSession(pages, model, kNow, true);
        EXPECT_EQ(saved.dump(1), card.doc.dump(1));
        EXPECT_TRUE(setdoc::checkDocument(saved, kNow).empty()) << lines(setdoc::checkDocument(saved, kNow));

        // What the session saved loads to the same records.
        Session again;
        again.folder = pages.folder;
        ASSERT_TRUE(setdoc::loadIntoSession(saved, kNow, again).loaded);
        const int layout = catalogue::menuLayoutOf(model);
        EXPECT_EQ(0, std::memcmp(setfile::menuRecord(again.camera, layout), setfile::menuRecord(pages.camera, layout),
                                 static_cast<std::size_t>(setfile::menuRecordSize(layout))));
        EXPECT_EQ(0, std::memcmp(&again.send.saved, &pages.send.saved, sizeof pages.send.saved));
        std::filesystem::remove(menuPath());
        std::filesystem::remove(cfgPath());
    }
}

TEST_F(SetDocSessionTest, ASessionSavesWhatItsPagesShowAndAnExportLoadsIntoIt)
{
    // A card written by the CLI, a session on it whose pages have not opened: the template is the card's.
    const SetDocJson doc = SetDocJson::parse(kDocuments[1]);
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string()), "");
    const S_SET_DOC_EXPORT card = setdoc::exportDocument(dir.string(), setdoc::modelOf(doc), false);
    ASSERT_EQ(card.error, "");
    session.model = ModelChoice{CAM_OFFERED_SERIES, setdoc::findModel("QOR-600-4G")};
    const Session before = session;
    EXPECT_EQ(setdoc::exportSession(session, setdoc::modelOf(doc), kNow, false).dump(1), card.doc.dump(1));
    // Saving opens no page: the session still reads the card at the pages' first opening.
    EXPECT_EQ(session.camera.loadedModels, before.camera.loadedModels);
    EXPECT_TRUE(session.pages.wirelessFirstOpening);

    // The CLI's export (passwords named by variables that are not set) loads into a session
    // on the defaults of another model; the password fields are left for the user.
    testsupport::unsetEnv("TRAILCFG_SENDER_PASSWORD");
    Session other;
    other.folder = (dir / "elsewhere").string();
    const S_SET_DOC_LOADED loaded = setdoc::loadIntoSession(card.doc, kNow, other);
    ASSERT_TRUE(loaded.loaded) << lines(loaded.issues);
    EXPECT_EQ(loaded.unfilled, std::vector<std::string>{"/send/sender/password"});
    EXPECT_EQ(std::string(other.send.saved.sSmtpSet.szPassword), "");
    EXPECT_EQ(std::string(other.send.saved.sSmtpSet.szServer), "smtp.example.org");
    EXPECT_EQ(std::string(other.send.saved.szRecp[2]), "me@example.org");
    EXPECT_EQ(session::selectedModelId(other.model), modelId("QOR-600-4G"));
}

TEST_F(SetDocSessionTest, ATemplateWithErrorsChangesNothing)
{
    const SetDocJson good = SetDocJson::parse(kDocuments[0]);
    ASSERT_TRUE(setdoc::loadIntoSession(good, kNow, session).loaded);
    const Session before = session;
    const struct {
        const char* doc;
        const char* path;
    } cases[] = {
        {R"({"model": "QOR-600-4G", "camera": {"Mode": "Sideways"}})", "/camera/Mode"},
        {R"({"model": "NO-SUCH"})", "/model"},
        {R"({"model": "QOR-600-4G", "send": {"channel": "Email", "recipients": {"email1": "me@example.org"}}})",
         "/send/sender/server"},
        {R"([1, 2])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        const S_SET_DOC_LOADED loaded = setdoc::loadIntoSession(SetDocJson::parse(c.doc), kNow, session);
        EXPECT_FALSE(loaded.loaded);
        ASSERT_FALSE(loaded.issues.empty());
        EXPECT_EQ(loaded.issues[0].path, c.path) << lines(loaded.issues);
        EXPECT_EQ(session.model.index, before.model.index);
        EXPECT_EQ(0, std::memcmp(&session.camera.data60, &before.camera.data60, sizeof before.camera.data60));
        EXPECT_EQ(0, std::memcmp(&session.camera.data68, &before.camera.data68, sizeof before.camera.data68));
        EXPECT_EQ(0, std::memcmp(&session.send.saved, &before.send.saved, sizeof before.send.saved));
        EXPECT_EQ(session.camera.loadedModels, before.camera.loadedModels);
    }
}

TEST_F(SetDocSessionTest, AnotherModelsEditsOfTheSameLayoutAreKept)
{
    // Two offered models on one layout (camera settings only).
    std::uint16_t a = 0, b = 0;
    for (int i = 0; i < catalogue::modelCount(CAM_OFFERED_SERIES) && !b; ++i)
        for (int j = i + 1; j < catalogue::modelCount(CAM_OFFERED_SERIES) && !b; ++j)
            if (catalogue::menuLayoutOf(CAM_OFFERED_SERIES * 256 + i) == catalogue::menuLayoutOf(CAM_OFFERED_SERIES * 256 + j) &&
                !catalogue::hasSendFile(CAM_OFFERED_SERIES * 256 + i) && !catalogue::hasSendFile(CAM_OFFERED_SERIES * 256 + j)) {
                a = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + i);
                b = static_cast<std::uint16_t>(CAM_OFFERED_SERIES * 256 + j);
            }
    ASSERT_NE(b, 0);
    const auto named = [](std::uint16_t m, const char* mode) {
        return SetDocJson::parse(std::string(R"({"model": ")") + std::string(catalogue::modelNameOf(m)) +
                                 R"(", "camera": {"Mode": ")" + mode + "\"}}");
    };
    const S_SET_DOC_LOADED first = setdoc::loadIntoSession(named(a, "Video"), kNow, session);
    ASSERT_TRUE(first.loaded) << lines(first.issues);
    const S_SET_DOC_LOADED second = setdoc::loadIntoSession(named(b, "Camera"), kNow, session);
    ASSERT_TRUE(second.loaded) << lines(second.issues);
    EXPECT_EQ(setdoc::exportSession(session, a, kNow, false)["camera"]["Mode"], "Video");
    EXPECT_EQ(setdoc::exportSession(session, b, kNow, false)["camera"]["Mode"], "Camera");
}

TEST_F(SetDocSessionTest, IssuesNameTheFieldByThePagesLabelInTheInterfaceLanguage)
{
    const std::uint16_t model = modelId("QOR-600-4G");
    const struct {
        const char* path;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"/camera/Mode", "Mode", "模式"},
        {"/send/recipients/email1", "Email Address1", "邮件地址1"},
        {"/send/remote/phone", "Remote Phone Number", "遥控手机号码"},
        {"/send/nothing", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setdoc::fieldLabel(c.path, model, UI_LANGUAGE_ENGLISH), c.english) << c.path;
        EXPECT_EQ(setdoc::fieldLabel(c.path, model, UI_LANGUAGE_CHINESE), c.chinese) << c.path;
    }
    EXPECT_EQ(setdoc::fieldLabel("/send/sender/password", model, UI_LANGUAGE_ENGLISH), "Sender Settings - Password");
    EXPECT_EQ(setdoc::fieldLabel("/send/sender/password", model, UI_LANGUAGE_CHINESE), "发件箱设置 - 密码");
    EXPECT_EQ(setdoc::issueLine("/send/nothing", "unknown key", model, UI_LANGUAGE_ENGLISH), "send/nothing: unknown key");
    EXPECT_EQ(setdoc::issueLine("", "not JSON", model, UI_LANGUAGE_ENGLISH), "not JSON");
}
