// The deployment record: appended to, never damaged, and read back by column name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "setdoc/deploy_log.h"
#include "test_support.h"

namespace {

// Tests the deployment record file. appendDeployLog adds rows under a single header, however many
// times it is called. readDeployLog reads the file and parseDeployLog reads its text, finding each
// field by its header name, so moved or extra columns still read. deployLogTime formats a clock
// with its UTC offset. The helpers read a whole file as bytes and build a row whose values hold
// the last four characters of the card name.
std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

S_DEPLOY_LOG_ROW row(const std::string& card, const std::string& result)
{
    return {"2026-12-13T14:02:43+01:00", card, "1A2B-3C4D", "/media/u/" + card, "QOR-600-4G", "site.json",
            "{\"camera/Serial Number/value\":\"" + card.substr(card.size() - 4) + "\"}", std::string(64, 'a'),
            std::string(64, 'b'), result};
}

class DeployLog : public testsupport::CoreTest {};

}  // namespace

TEST_F(DeployLog, TimeCarriesItsOffset)
{
    // The last field is the offset in seconds: 3600 gives +01:00, -(3·3600 + 30·60) = -12600 gives
    // -03:30, and 0 gives +00:00 rather than Z.
    EXPECT_EQ(setdoc::deployLogTime({2026, 12, 13, 14, 2, 43, 3600}), "2026-12-13T14:02:43+01:00");
    EXPECT_EQ(setdoc::deployLogTime({2027, 1, 2, 3, 4, 5, -(3 * 3600 + 30 * 60)}), "2027-01-02T03:04:05-03:30");
    EXPECT_EQ(setdoc::deployLogTime({2027, 1, 2, 3, 4, 5, 0}), "2027-01-02T03:04:05+00:00");
}

TEST_F(DeployLog, AppendsUnderOneHeaderAndReadsBack)
{
    const std::string path = (dir / "deploy.csv").string();
    ASSERT_EQ(setdoc::appendDeployLog(path, {row("CAM01", "ok")}), "");
    ASSERT_EQ(setdoc::appendDeployLog(path, {row("CAM02", "ok"), row("CAM03", "menu.dat: the card is full")}), "");
    const std::string text = readAll(path);
    EXPECT_EQ(text.find("time,card,serial,folder,model,document,values,menu.dat,CFG.BIN,result\r\n"), 0u);
    // Searching from index 1 skips the header at 0, so a second header anywhere would be found.
    EXPECT_EQ(text.find("time,", 1), std::string::npos) << "one header only";

    const S_DEPLOY_LOG log = setdoc::readDeployLog(path);
    ASSERT_EQ(log.error, "");
    ASSERT_EQ(log.rows.size(), 3u);
    EXPECT_EQ(log.rows[0].card, "CAM01");
    // row() takes the last four characters of the card name, so CAM02 gives AM02; it needs a name
    // of at least four characters.
    EXPECT_EQ(log.rows[1].values, "{\"camera/Serial Number/value\":\"AM02\"}");
    EXPECT_EQ(log.rows[2].result, "menu.dat: the card is full");
    EXPECT_EQ(log.rows[2].cfgSha256, std::string(64, 'b'));
}

TEST_F(DeployLog, AnUnfinishedLastLineNeverSwallowsTheNextRow)
{
    const std::filesystem::path path = dir / "deploy.csv";
    ASSERT_EQ(setdoc::appendDeployLog(path.string(), {row("CAM01", "ok")}), "");
    // A run that died half-way through a line.
    std::ofstream(path, std::ios::binary | std::ios::app) << "2026-12-13T15:00:00+01:00,CAM02";
    ASSERT_EQ(setdoc::appendDeployLog(path.string(), {row("CAM03", "ok")}), "");
    const S_DEPLOY_LOG log = setdoc::readDeployLog(path.string());
    ASSERT_EQ(log.error, "");
    ASSERT_EQ(log.rows.size(), 3u);
    EXPECT_EQ(log.rows[1].card, "CAM02");
    EXPECT_EQ(log.rows[2].card, "CAM03");
    EXPECT_EQ(log.rows[2].result, "ok");
}

TEST_F(DeployLog, ReadsColumnsByNameAndRefusesWhatIsNoRecord)
{
    // A spreadsheet moved the columns and added one of its own.
    S_DEPLOY_LOG log = setdoc::parseDeployLog("result,notes,folder,time\r\nok,blue box,/media/a,2026-12-13T14:02:43+01:00\r\n,,,\r\n", "moved.csv");
    ASSERT_EQ(log.error, "");
    ASSERT_EQ(log.rows.size(), 1u) << "a blank row is skipped";
    EXPECT_EQ(log.rows[0].folder, "/media/a");
    // A column the header lacks reads as empty rather than failing, as card does here; the unknown
    // notes column is ignored.
    EXPECT_EQ(log.rows[0].card, "");

    // A file without the time and result columns is refused, and the error names the missing
    // columns.
    EXPECT_EQ(setdoc::parseDeployLog("folder,card\r\n/media/a,A\r\n", "cards.csv").error,
              "cards.csv: not a deployment record (no column time, result)");
    EXPECT_EQ(setdoc::parseDeployLog("", "empty.csv").error, "empty.csv: empty; a deployment record starts with its header row");
    // CSV errors keep their row number, prefixed with the file's name.
    EXPECT_EQ(setdoc::parseDeployLog("time,folder,result\n\"x", "bad.csv").error, "bad.csv: row 2: a quoted field is never closed");
    EXPECT_EQ(setdoc::readDeployLog("/nonexistent/deploy.csv").error, "/nonexistent/deploy.csv: no such file");
}
