// The deployment record of the program's own Generate: one row per Generate, the settings of
// the files written by their document path, each file's SHA-256, never a password.

#include <gtest/gtest.h>

#include "base/sha256.h"
#include "session/session.h"
#include "setdoc/deploy_generate.h"
#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_run.h"
#include "test_support.h"

namespace {

// Tests the deployment row for the program's own Generate. A document is loaded into the session
// and written into the folder as menu.dat and CFG.BIN. logGenerate then appends one row per call,
// with the files written, the card's label and serial, and a digest of each file, and
// readDeployLog reads the rows back. The row's values are the session's settings as one flat JSON
// object keyed by document path, with passwords as (set), on a single line, and covering only the
// files written. documentValues does the same flattening for a document.
const LocalClock kNow{2026, 3, 4, 5, 6, 7};

// Holds the password pw so the test can show the record never carries it.
const char* const kDocument = R"({"model": "QOR-600-4G", "camera": {"Mode": "Video"}, "send": {"channel": "Email",
    "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "pw"},
    "recipients": {"email1": "me@example.org"}, "imageSize": "Thumbnail"}})";

class DeployGenerateTest : public testsupport::CoreTest {};

}  // namespace

TEST_F(DeployGenerateTest, GenerateLogsEverySettingWrittenWithTheFilesHashesAndNoPassword)
{
    const SetDocJson doc = SetDocJson::parse(kDocument);
    ASSERT_TRUE(setdoc::loadIntoSession(doc, kNow, session).loaded);
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string(), SetDocStart::Defaults), "");
    const std::string log = (dir / "deploy.csv").string();
    const std::vector<std::string> written = {menuPath().string(), cfgPath().string()};
    // The written list decides which digests are filled in; the pair gives the card's label and
    // serial.
    ASSERT_EQ(setdoc::logGenerate(log, session, written, {"CAM03", "1A2B-3C4D"}, kNow), "");
    // The camera setup page's Generate writes menu.dat alone.
    ASSERT_EQ(setdoc::logGenerate(log, session, {menuPath().string()}, {}, kNow), "");

    const S_DEPLOY_LOG read = setdoc::readDeployLog(log);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), 2u);
    const S_DEPLOY_LOG_ROW& row = read.rows[0];
    EXPECT_EQ(row.time, setdoc::deployLogTime(kNow));
    EXPECT_EQ(row.card, "CAM03");
    EXPECT_EQ(row.serial, "1A2B-3C4D");
    EXPECT_EQ(row.folder, dir.string());
    EXPECT_EQ(row.model, "QOR-600-4G");
    // Empty: the settings came from the session, not from a named document file.
    EXPECT_EQ(row.document, "");
    EXPECT_EQ(row.result, "ok");
    const auto bytes = [](const std::filesystem::path& p) {
        const auto b = testsupport::readBytes(p);
        // Hashes the bytes on disk, so the recorded digest must be of the files as they were
        // finally written.
        return base::sha256Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    };
    EXPECT_EQ(row.menuSha256, bytes(menuPath()));
    EXPECT_EQ(row.cfgSha256, bytes(cfgPath()));
    const SetDocJson values = SetDocJson::parse(row.values);
    EXPECT_EQ(values["camera/Mode"], "Video");
    EXPECT_EQ(values["send/sender/server"], "smtp.example.org");
    EXPECT_EQ(values["send/sender/password"], "(set)");
    EXPECT_EQ(row.values.find("\"pw\""), std::string::npos);
    // No line break in values, so each record stays one physical line of the CSV.
    EXPECT_EQ(row.values.find('\n'), std::string::npos);

    // A Generate that writes menu.dat alone leaves the CFG.BIN digest empty and leaves the send
    // settings out of values.
    EXPECT_EQ(read.rows[1].cfgSha256, "");
    const SetDocJson cameraOnly = SetDocJson::parse(read.rows[1].values);
    EXPECT_TRUE(cameraOnly.contains("camera/Mode"));
    EXPECT_FALSE(cameraOnly.contains("send/sender/server"));

    // A log that cannot be written says so, naming it.
    const std::string blocked = (dir / "no-such-folder" / "deploy.csv").string();
    EXPECT_NE(setdoc::logGenerate(blocked, session, written, {}, kNow).find(blocked), std::string::npos);
}

TEST_F(DeployGenerateTest, ValuesAreEveryLeafByItsPathAndPasswordsReadSet)
{
    const SetDocJson doc = SetDocJson::parse(R"({"model": "X", "camera": {"Timer1": {"mode": "On", "start": "06:00"}},
        "send": {"sender": {"password": {"env": "TRAILCFG_SENDER_PASSWORD"}, "port": 25}}})");
    // Nested objects flatten to slash-joined paths in the document's order. A password given as an
    // env reference also reads (set), and a number stays a number.
    EXPECT_EQ(setdoc::documentValues(doc),
              R"j({"model":"X","camera/Timer1/mode":"On","camera/Timer1/start":"06:00","send/sender/password":"(set)","send/sender/port":25})j");
    EXPECT_EQ(setdoc::documentValues(SetDocJson::object()), "{}");
}
