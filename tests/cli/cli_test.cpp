/*
 * Runs the built command-line program as a child process through the shell and checks what a user
 * sees. It checks exit codes (2 for a bad command line, 1 for a file, document or card problem, 0
 * for success), the wording on standard output and standard error, and the bytes left in card
 * folders. Every run goes through CliTest::cli, which puts an environment string before the
 * program path, captures standard output with popen and standard error through a file, and returns
 * both with the exit status. Several tests also build the same files in process with the setfile,
 * camsetup and session calls and compare bytes. Tests that need root, setpriv, tmpfs mounts, FUSE
 * or exFAT tools skip themselves elsewhere.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sys/mount.h>

#include "camsetup/cam_setup_form.h"
#include "base/sha256.h"
#include "catalogue/cam_model.h"
#include "setdoc/deploy_log.h"
#include "setfile/menu_file.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "test_support.h"

namespace {

// Result of one run: exitCode stays -1 when popen fails or when the child did not exit normally,
// for example when a signal ended it; out is all of standard output and err all of standard error.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Wraps a string in single quotes for a POSIX shell, inside which no character is special; an
// embedded quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'. Paths
// with spaces, quotes or control characters thus reach the program byte for byte, which the
// escaping tests rely on.
std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Reads a whole file as text; a file that cannot be opened gives an empty string rather than an
// exception, which the polling loops rely on while a child's output file does not exist yet.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CliTest : public testsupport::CoreTest {
protected:
    // env is spliced in unquoted before the program path, so besides assignments it can carry more
    // words or a pipe, as callers do with "timeout 5", setpriv, "umask 022;" or a pipeline ending
    // in "| TZ=UTC0". args is unquoted too, so callers quote paths themselves and may append
    // redirections such as >/dev/full or >&-. The default TZ=UTC0 pins the zone that clock bytes
    // depend on.
    CliRun cli(const std::string& args, const std::string& env = "TZ=UTC0")
    {
        const auto errFile = dir / ".stderr";
        // popen captures only standard output, so standard error goes to a file in the fixture
        // folder; its redirection comes last, so it still applies to the program when args add
        // redirections of their own.
        const std::string cmd = env + " " + TRAILCFG_CLI_PATH + " " + args + " 2>" + quote(errFile.string());
        CliRun r{-1, {}, {}};
        std::FILE* p = ::popen(cmd.c_str(), "r");
        if (!p)
            return r;
        char buf[4096];
        std::size_t n;
        // Reading to end of file before pclose lets the child finish even when it writes more than
        // the pipe holds; a child blocked on a full pipe would never exit.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.out.append(buf, n);
        // pclose returns the shell's wait status; when the shell died from a signal WIFEXITED is
        // false and -1 is kept, so no test mistakes a signal for an exit code.
        const int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The error file is read, then removed, so the next run starts empty and no stray file is
        // left in dir, which one test uses as a card folder.
        r.err = slurp(errFile);
        std::filesystem::remove(errFile);
        return r;
    }
    // Returns dir/name after creating it and any missing parents; an existing folder is left as it
    // is, so loops that reuse a name such as "zone" or "coord" remove_all it at the end of each
    // pass.
    std::filesystem::path sub(const char* name)
    {
        auto p = dir / name;
        std::filesystem::create_directories(p);
        return p;
    }
};

}  // namespace

// Every command line here is wrong before any file is touched, so each must exit with 2 and
// explain itself on standard error; /tmp and /tmp/x only complete the lines.
TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    // The --clock cases reject each near miss of YYYY-MM-DDTHH:MM:SS: missing seconds, a zone
    // suffix, a space for T, a one-digit month, a sign, a letter, month 13, day 0, hour 24, minute
    // 60, 29 February of 2025 and year 0. With the zone test accepting 2016 and 2099, the 2015 and
    // 2100 cases bound the year on both sides.
    const char* cases[] = {
        "",                                                    // no verb
        "frobnicate",                                          // unknown verb
        "defaults /tmp",                                       // --model missing
        "defaults --model QOR-M9 /tmp",                        // unknown model
        "defaults --model QOR-M1 --clock 2026-02-30T10:00:00 /tmp",
        "defaults --model QOR-M1 --clock yesterday /tmp",
        // --clock is exactly YYYY-MM-DDTHH:MM:SS with a real date and time
        "defaults --model QOR-M1 --clock 2026-12-12T08:30 /tmp",
        "defaults --model QOR-M1 --clock 2026-12-12T08:30:00Z /tmp",
        "defaults --model QOR-M1 --clock '2026-12-12 08:30:00' /tmp",
        "defaults --model QOR-M1 --clock 2026-1-12T08:30:00 /tmp",
        "defaults --model QOR-M1 --clock +026-12-12T08:30:00 /tmp",
        "defaults --model QOR-M1 --clock 2026-12-12T08:3a:00 /tmp",
        "defaults --model QOR-M1 --clock 2026-13-01T00:00:00 /tmp",
        "defaults --model QOR-M1 --clock 2026-12-00T00:00:00 /tmp",
        "defaults --model QOR-M1 --clock 2026-12-12T24:00:00 /tmp",
        "defaults --model QOR-M1 --clock 2026-12-12T23:60:00 /tmp",
        "defaults --model QOR-M1 --clock 2025-02-29T00:00:00 /tmp",
        "defaults --model QOR-M1 --clock 0000-01-01T00:00:00 /tmp",
        // the years the camera's clock takes, as the page's year edit
        "defaults --model QOR-M1 --clock 2015-12-31T23:59:59 /tmp",
        "defaults --model QOR-M1 --clock 2100-01-01T00:00:00 /tmp",
        "show",                                                // FILE missing
        "show --model QOR-M9 /tmp/x",
    };
    // Arguments and standard error go into each failure message, so a case that succeeds or exits
    // with 1 is found at once.
    for (const char* args : cases) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}

// models --json lists the catalogue in order, and the expected count is kept as a sum of three
// group sizes, eleven, three and six. Index 0 is QOR-M1 with code 512 and layout 2; index 10, the
// last of the first eleven, is QOR-700-WIFI; index 11, the first after them, has series 0 and
// layout 0.
TEST_F(CliTest, ModelsListsSeriesTwoFirst)
{
    const CliRun r = cli("models --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j.size(), 11u + 3u + 6u);
    EXPECT_EQ(j[0]["name"], "QOR-M1");
    EXPECT_EQ(j[0]["code"], 512);
    EXPECT_EQ(j[0]["layout"], 2);
    EXPECT_EQ(j[1]["layout"], 1);
    EXPECT_EQ(j[2]["capability"], 1);
    EXPECT_EQ(j[10]["name"], "QOR-700-WIFI");
    EXPECT_EQ(j[10]["capability"], 4);
    EXPECT_EQ(j[11]["series"], 0);
    EXPECT_EQ(j[11]["layout"], 0);
}

// The CLI must write exactly what the camera setup page's Default button writes.
TEST_F(CliTest, DefaultsMatchTheDefaultButtonForEveryOfferedModel)
{
    // The in-process calls below read this process's time zone, so it is set to the CST-8 the
    // program gets in its environment; otherwise the zone byte of the two menu.dat files could
    // differ. It is set back to UTC0 after the loop.
    testsupport::setTimeZone("CST-8");
    // The same pos gives the model name passed to the program and the model selected in the
    // session, so each pass compares one offered model both ways.
    for (int pos = 0; pos < catalogue::modelCount(CAM_OFFERED_SERIES); ++pos) {
        const std::string name(catalogue::modelName(CAM_OFFERED_SERIES, pos));
        const auto out = sub(("cli-" + std::to_string(pos)).c_str());
        // Each model writes into its own cli-N folder; the clock 2026-12-12T08:09:10 matches the
        // clockTexts values handed to the Default button below, field for field.
        const CliRun r = cli("defaults --model " + name + " --clock 2026-12-12T08:09:10 " + quote(out.string()), "TZ=CST-8");
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;

        // A fresh Session drops what the previous pass set; the steps then follow the page: select
        // the model, take its menu layout, take the zone from the computer, press Default, and
        // write menu.dat with that layout.
        session = Session{};
        session::selectModel(session.model, pos);
        session.camera.layout = session::menuLayout(session.model);
        setfile::timeZoneFromPc(session.camera);
        camsetup::applyDefaultButton(session.camera, session::selectedModelId(session.model), camsetup::clockTexts({2026, 12, 12, 8, 9, 10}));
        const auto page = sub(("page-" + std::to_string(pos)).c_str());
        // The page's file goes into a separate page-N folder so the two files can be compared byte
        // for byte.
        ASSERT_TRUE(setfile::writeMenuFile(session.camera, (page / "menu.dat").string(), session.camera.layout).ok);
        EXPECT_EQ(testsupport::readBytes(out / "menu.dat"), testsupport::readBytes(page / "menu.dat")) << name;

        // CFG.BIN must exist exactly when the model's wireless kind is not 0. Its unscrambled form
        // is 1320 bytes, and bytes 12 and 13 hold the flag little-endian: bytes 0x16 and 0x00 give
        // 0x0016, which must equal expectedStructFlag for the selected model.
        const bool wireless = session::selectedWirelessKind(session.model) != 0;
        EXPECT_EQ(std::filesystem::exists(out / "CFG.BIN"), wireless) << name;
        if (wireless) {
            const auto plain = testsupport::unscrambled(out / "CFG.BIN");
            ASSERT_EQ(plain.size(), 1320u);
            EXPECT_EQ(plain[0], 0x82) << "Email with the marker bit";
            EXPECT_EQ(plain[12] | (plain[13] << 8), setfile::expectedStructFlag(session::selectedModelId(session.model))) << name;
        }
    }
    testsupport::setTimeZone("UTC0");
}

// Writes a QOR-600-4G card under TZ=CST-8, then decodes its menu.dat with show. The zone byte
// holds the high bit plus the zone number shifted left by two: zone 20 gives 0x80 | 0x50 = 0xD0,
// and show also reports 20 alone. The clock fields follow --clock, as bySecond 5 from 03:04:05.
TEST_F(CliTest, ShowDecodesAMenuFileAndItsClockZone)
{
    const auto out = sub("card");
    ASSERT_EQ(cli("defaults --model QOR-600-4G --clock 2026-01-02T03:04:05 " + quote(out.string()), "TZ=CST-8").exitCode, 0);
    const CliRun r = cli("show --model QOR-600-4G " + quote((out / "menu.dat").string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["layout"], 2);
    EXPECT_EQ(j["record"]["uwYear"], 2026);
    EXPECT_EQ(j["record"]["bySecond"], 5);
    EXPECT_EQ(j["record"]["uwFlag1"], 0x8083);
    EXPECT_EQ(j["record"]["byReset"], 1);
    EXPECT_EQ(j["record"]["byClockZone"], 0x80 | (20 << 2));
    EXPECT_EQ(j["timeZone"], 20);

    // The same file read as a QOR-M2 fits no file of that model: show exits with 1, a file problem
    // rather than a usage error, and names menu.dat.
    const CliRun wrongModel = cli("show --model QOR-M2 " + quote((out / "menu.dat").string()));
    EXPECT_EQ(wrongModel.exitCode, 1);
    EXPECT_NE(wrongModel.err.find("menu.dat"), std::string::npos) << wrongModel.err;
}

// A leap day and 23:59:59 are the edges the clock check lets through; the trip through defaults
// and show must keep each field as given. Here show runs without --model.
TEST_F(CliTest, ClockTakesALeapDayAndTheLastSecond)
{
    const auto out = sub("leap");
    const CliRun r = cli("defaults --model QOR-M1 --clock 2024-02-29T23:59:59 " + quote(out.string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(cli("show " + quote((out / "menu.dat").string())).out);
    EXPECT_EQ(j["record"]["uwYear"], 2024);
    EXPECT_EQ(j["record"]["byMonth"], 2);
    EXPECT_EQ(j["record"]["byDay"], 29);
    EXPECT_EQ(j["record"]["byHour"], 23);
    EXPECT_EQ(j["record"]["byMinute"], 59);
    EXPECT_EQ(j["record"]["bySecond"], 59);
}

TEST_F(CliTest, DefaultsClockTakesTheYearsOfThePageAndTheZoneInForceAtThatClock)
{
    // The zone written beside the clock is the one in force at that local time, also on the
    // days the clocks change (London's day began at UTC+00; at 16:00 it is UTC+01).
    struct Case { const char* tz; const char* clock; int zone; };
    // In these cases the zone number is twelve plus the offset from UTC in hours: London's change
    // day goes from 12 to 13, Los Angeles on its change day goes from 5 at UTC-07 to 4 at UTC-08,
    // and UTC stays 12, so byte 13 reads 0x80 | (12 << 2) = 0xB0. The UTC cases also show that
    // 2016 and 2099 pass the clock check.
    const Case cases[] = {
        {"Europe/London", "2026-03-29T00:30:00", 12}, {"Europe/London", "2026-03-29T16:00:00", 13},
        {"America/Los_Angeles", "2026-11-01T00:30:00", 5}, {"America/Los_Angeles", "2026-11-01T12:00:00", 4},
        {"UTC0", "2016-01-01T00:00:00", 12}, {"UTC0", "2099-12-31T23:59:59", 12},
    };
    for (const Case& c : cases) {
        // All cases share one "zone" folder, emptied by remove_all at the end of each pass so no
        // file from an earlier zone remains.
        const auto out = sub("zone");
        const CliRun r = cli(std::string("defaults --model QOR-M1-WIFI --clock ") + c.clock + " " + quote(out.string()),
                             std::string("TZ=") + c.tz);
        ASSERT_EQ(r.exitCode, 0) << c.tz << " " << c.clock << ": " << r.err;
        EXPECT_EQ(testsupport::unscrambled(out / "menu.dat")[13], 0x80 | (c.zone << 2)) << c.tz << " " << c.clock;
        std::filesystem::remove_all(out);
    }
}

TEST_F(CliTest, ShowWarnsAboutCoordinatesOutOfRange)
{
    struct Case { const char* model; std::size_t lonDegree; };
    // For each model a fresh card first shows no warnings; then seven bytes go in at that model's
    // own offset, 52 for QOR-M1-WIFI and 53 for QOR-M2, and the file is scrambled again. The
    // warnings quote the first three as longitude 200 75' 99" and the last three as latitude 100
    // 60' 61", each with the value the pages would show and write instead.
    for (const Case& c : {Case{"QOR-M1-WIFI", 52}, Case{"QOR-M2", 53}}) {
        const auto out = sub("coord");
        ASSERT_EQ(cli(std::string("defaults --clock 2026-01-01T00:00:00 --model ") + c.model + " " + quote(out.string())).exitCode, 0);
        const auto menu = out / "menu.dat";
        // An empty warnings array before the bytes change shows that the warnings below come from
        // those bytes alone.
        EXPECT_EQ(nlohmann::json::parse(cli("show " + quote(menu.string())).out)["warnings"], nlohmann::json::array());
        std::vector<std::uint8_t> plain = testsupport::unscrambled(menu);
        const std::uint8_t coord[] = {200, 75, 99, 1, 100, 60, 61};
        std::copy(std::begin(coord), std::end(coord), plain.begin() + static_cast<std::ptrdiff_t>(c.lonDegree));
        testsupport::writeScrambled(menu, plain);
        const CliRun r = cli(std::string("show --model ") + c.model + " " + quote(menu.string()));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto warnings = nlohmann::json::parse(r.out)["warnings"];
        EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                            "the longitude 200 75' 99\" is out of range: the pages show and write 180 0' 0\""),
                  warnings.end()) << c.model << warnings.dump();
        EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                            "the latitude 100 60' 61\" is out of range: the pages show and write 90 0' 0\""),
                  warnings.end()) << c.model << warnings.dump();
        std::filesystem::remove_all(out);
    }

    // Second half, a CFG.BIN written with storeSendFile: longitude {1, 180, 30, 0} has 180 degrees
    // and 30 minutes, so it lies past 180 0' 0" and is warned about; latitude {0, 45, 30, 15} is
    // within range and must bring no latitude warning.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    session.send.record.sLongitude = {1, 180, 30, 0};
    session.send.record.sLatitude = {0, 45, 30, 15};
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, cfgPath().string()).ok);
    const CliRun r = cli("show " + quote(cfgPath().string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto warnings = nlohmann::json::parse(r.out)["warnings"];
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "the longitude 180 30' 0\" is out of range: the pages show and write 180 0' 0\""),
              warnings.end()) << warnings.dump();
    EXPECT_EQ(warnings.dump().find("latitude"), std::string::npos) << "45 30' 15\" is in range";
}

// Passwords in a CFG.BIN show as "***" unless --reveal is given. The raw output is searched, not
// just the password fields, so the text may appear nowhere; the server and FTP folder show as
// stored.
TEST_F(CliTest, ShowHidesPasswordsUnlessRevealed)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    setfile::setRecordText(session.send.record.sSmtpSet.szPassword, "hunter2");
    setfile::setRecordText(session.send.record.sFtpSet.szPassword, "ftp-secret");
    setfile::setRecordText(session.send.record.sSmtpSet.szServer, "smtp.example.org");
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, cfgPath().string()).ok);

    const CliRun masked = cli("show " + quote(cfgPath().string()));
    ASSERT_EQ(masked.exitCode, 0) << masked.err;
    EXPECT_EQ(masked.out.find("hunter2"), std::string::npos);
    EXPECT_EQ(masked.out.find("ftp-secret"), std::string::npos);
    const auto j = nlohmann::json::parse(masked.out);
    EXPECT_EQ(j["record"]["sSmtpSet"]["szPassword"], "***");
    EXPECT_EQ(j["record"]["sSmtpSet"]["szServer"], "smtp.example.org");
    EXPECT_EQ(j["record"]["sFtpSet"]["szFtpDir"], "/");
    // The same output carries the StructFlag of this model's CFG.BIN and the marker bit as a
    // separate field.
    EXPECT_EQ(j["record"]["StructFlag"], 0x16);
    EXPECT_EQ(j["markerBit"], 1);

    const CliRun shown = cli("show --reveal " + quote(cfgPath().string()));
    ASSERT_EQ(shown.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(shown.out)["record"]["sSmtpSet"]["szPassword"], "hunter2");
}

// Each case is a file problem: exit 1, a message naming the file or its trouble, exactly one line
// on standard error and nothing on standard output. short.dat's size is quoted as "61 bytes"; a
// folder given to show is called a folder; the QOR-600-4G CFG.BIN read as QOR-M1-WIFI is refused
// by its StructFlag, printed with four hex digits.
TEST_F(CliTest, FileProblemsExitWithOneAndNameTheFile)
{
    testsupport::writeBytes(dir / "short.dat", std::vector<std::uint8_t>(61, 0xBB));
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, cfgPath().string()).ok);
    testsupport::writeBytes(dir / "garbage.bin", std::vector<std::uint8_t>(1320, 0xBB));  // StructFlag 0

    struct Case { std::string args; std::string mustMention; };
    const Case cases[] = {
        {"show " + quote((dir / "short.dat").string()), "61 bytes"},
        {"show " + quote((dir / "missing.dat").string()), "missing.dat"},
        {"show " + quote(dir.string()), "folder"},
        {"show --model QOR-M1-WIFI " + quote(cfgPath().string()), "StructFlag 0x0016"},
        {"show " + quote((dir / "garbage.bin").string()), "StructFlag 0x0000"},
        {"defaults --model QOR-M1 " + quote((dir / "nowhere").string()), "nowhere"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mustMention), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

TEST_F(CliTest, DefaultsIntoAFolderThatCannotTakeTheFileKeepsTheOldOne)
{
    // A folder standing where menu.dat should be: the write fails and says so.
    std::filesystem::create_directory(dir / "menu.dat");
    // A folder already named menu.dat cannot be replaced by the file: defaults exits with 1, says
    // why, and the folder is still there afterwards.
    const CliRun r = cli("defaults --model QOR-M1 " + quote(dir.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("menu.dat: not written: is a directory"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "menu.dat"));
}

// ---- Issue 10: never hang, never surprise on a card.

namespace {

// Sorted names of a folder's entries, leaving out those that start with a dot, so comparisons
// against fixed vectors do not depend on listing order; directory_iterator never yields an empty
// file name, so reading its first character is in range.
std::vector<std::string> folderEntries(const std::filesystem::path& d)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(d))
        if (e.path().filename().string()[0] != '.')
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The FIFO has no writer, so a program that opened it to read would wait for ever; /dev/null is a
// character device. Both must be refused at once as not regular files, and "timeout 5" turns a
// hang into timeout's own exit status so the test fails instead of waiting.
TEST_F(CliTest, ShowRefusesAFifoOrDeviceAtOnce)
{
    ASSERT_EQ(::mkfifo((dir / "menu.dat").c_str(), 0644), 0);
    for (const std::string& file : std::vector<std::string>{(dir / "menu.dat").string(), "/dev/null"}) {
        const CliRun r = cli("show " + quote(file), "TZ=UTC0 timeout 5");
        EXPECT_EQ(r.exitCode, 1) << file << "\n" << r.err;
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
}

// A regular file given as the card folder, a folder that does not exist and a 300-character name
// each get their own reason. The long name exceeds the 255-byte limit most Linux file systems set
// on one name, and defaults and show must both say so rather than report a missing file.
TEST_F(CliTest, MessagesSayTheRealReason)
{
    testsupport::writeBytes(dir / "card", {1, 2, 3});
    const CliRun file = cli("defaults --model QOR-M1 " + quote((dir / "card").string()));
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_NE(file.err.find("is a file, not a folder"), std::string::npos) << file.err;

    const CliRun missing = cli("defaults --model QOR-M1 " + quote((dir / "nowhere").string()));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no such folder"), std::string::npos) << missing.err;

    const std::string longName = (dir / std::string(300, 'x')).string();
    const CliRun tooLong = cli("defaults --model QOR-M1 " + quote(longName));
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_NE(tooLong.err.find("file name too long"), std::string::npos) << tooLong.err;
    const CliRun showLong = cli("show " + quote(longName));
    EXPECT_NE(showLong.err.find("file name too long"), std::string::npos) << showLong.err;
}

TEST_F(CliTest, PermissionErrorIsNotNoSuchFile)
{
    // Only root can switch users here. setpriv runs the program as user and group 65534 with no
    // extra groups, so it cannot enter the fixture folder. The file has 68 bytes, the QOR-M1
    // menu.dat size checked later in this file, so access is the only reason left to fail.
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and setpriv to run the CLI as an unprivileged user";
    // The test folder is 0700 and root's: nobody cannot reach into it.
    testsupport::writeBytes(dir / "menu.dat", std::vector<std::uint8_t>(68, 0xBB));
    const CliRun r = cli("show " + quote((dir / "menu.dat").string()),
                         "TZ=UTC0 setpriv --reuid=65534 --regid=65534 --clear-groups");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("permission denied"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no such file"), std::string::npos) << r.err;
}

TEST_F(CliTest, WriteProtectedFilesStayAndTheMessageSaysSo)
{
    // A read-only menu.dat makes defaults exit with 1 and say write-protected; the file keeps its
    // 68 bytes of 0x42 and no other visible entry is left in the folder.
    const auto card = sub("card");
    testsupport::writeBytes(card / "menu.dat", std::vector<std::uint8_t>(68, 0x42));
    ASSERT_EQ(::chmod((card / "menu.dat").c_str(), 0444), 0);
    const CliRun r = cli("defaults --model QOR-M1 " + quote(card.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("write-protected"), std::string::npos) << r.err;
    EXPECT_EQ(testsupport::readBytes(card / "menu.dat"), std::vector<std::uint8_t>(68, 0x42));
    EXPECT_EQ(folderEntries(card), std::vector<std::string>{"menu.dat"});

    // A write-protected CFG.BIN: the pair is refused before menu.dat is touched.
    const auto pair = sub("pair");
    // With both files present, CFG.BIN's protection is found before menu.dat is touched: one
    // message per file, and both files keep their bytes.
    testsupport::writeBytes(pair / "menu.dat", std::vector<std::uint8_t>(68, 0x42));
    testsupport::writeBytes(pair / "CFG.BIN", std::vector<std::uint8_t>(1320, 0x11));
    ASSERT_EQ(::chmod((pair / "CFG.BIN").c_str(), 0444), 0);
    const CliRun p = cli("defaults --model QOR-600-4G " + quote(pair.string()));
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_NE(p.err.find("CFG.BIN: not written: the file is write-protected"), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("menu.dat: left as it was"), std::string::npos) << p.err;
    EXPECT_EQ(testsupport::readBytes(pair / "menu.dat"), std::vector<std::uint8_t>(68, 0x42));
    EXPECT_EQ(testsupport::readBytes(pair / "CFG.BIN"), std::vector<std::uint8_t>(1320, 0x11));
}

// A card that flips a bit of what it is given (the write() shim preloaded into the CLI): the
// verb fails on standard error with the card's message, and the card keeps what it held.
TEST_F(CliTest, ACardThatDoesNotKeepTheBytesFailsApplyAndDefaults)
{
    // A document with only a model is enough for apply; QOR-M1 writes menu.dat alone, so the file
    // the shim matches is the only one written.
    const auto doc = dir / "m1.json";
    std::ofstream(doc) << R"({"model": "QOR-M1"})";
    struct Case {
        const char* name;
        std::string args;
        bool oldFile;
    };
    // Both verbs run over a card holding an old menu.dat and over an empty one, covering both
    // outcomes: the old file kept, or nothing left at all.
    const Case cases[] = {
        {"defaults over an old file", "defaults --model QOR-M1", true},
        {"defaults, no file yet", "defaults --model QOR-M1", false},
        {"apply over an old file", "apply --clock 2026-05-06T07:08:09 " + quote(doc.string()), true},
        {"apply, no file yet", "apply --clock 2026-05-06T07:08:09 " + quote(doc.string()), false},
    };
    // (Under AddressSanitizer the preloaded shim comes before its runtime, which it allows when told.)
    const std::string env = std::string("TZ=UTC0 ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" LD_PRELOAD=") +
                            quote(TRAILCFG_WRITE_FLIP_PATH) +
                            " WRITEFLIP_BYTE=5 WRITEFLIP_COUNT=1 WRITEFLIP_MATCH=menu.dat";
    // Sixty-eight bytes of 0x42 stand for an earlier menu.dat; after the failed write the file
    // must hold exactly these.
    const std::vector<std::uint8_t> old(68, 0x42);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cardN folder per case keeps a leftover of one case from affecting the next.
        const auto card = sub(("card" + std::to_string(n++)).c_str());
        if (c.oldFile)
            testsupport::writeBytes(card / "menu.dat", old);
        const CliRun r = cli(c.args + " " + quote(card.string()), env);
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        // ("The" or "the": the reason as each verb words it but for its first letter.)
        const std::string said = (card / "menu.dat").string() + ": not written: ";
        const std::string reason =
            "he card did not keep what was written (byte 5 differs). The card may be failing: try another card.";
        const std::size_t at = r.err.find(said);
        ASSERT_NE(at, std::string::npos) << r.err;
        // The reason is compared from one character after "not written: ", skipping the first
        // letter, so "The card did not…" and "the card did not…" both match "he card did not…".
        // The byte named, 5, is the one set by WRITEFLIP_BYTE.
        EXPECT_EQ(r.err.substr(at + said.size() + 1, reason.size()), reason) << r.err;
        // apply's card line names the file that failed; defaults says nothing on standard output.
        if (c.args.rfind("apply", 0) == 0) {
            // apply's card line gives the position and total, the card's label or - when there is
            // none, the folder, the outcome and the failing file with its reason; only the start
            // is compared, and the end must say the card is as it was, then give the totals.
            const std::string line = "[1/1] -  " + card.string() + "  failed  " + (card / "menu.dat").string() + ": ";
            EXPECT_EQ(r.out.substr(0, line.size()), line) << r.out;
            EXPECT_TRUE(r.out.ends_with(" (the card is as it was)\n0 written, 1 failed\n")) << r.out;
        } else {
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
        // Counting names that do not start with a dot, the card holds the old menu.dat unchanged,
        // or nothing when there was no file before.
        if (c.oldFile) {
            EXPECT_EQ(folderEntries(card), std::vector<std::string>{"menu.dat"});
            EXPECT_EQ(testsupport::readBytes(card / "menu.dat"), old);
        } else {
            EXPECT_TRUE(folderEntries(card).empty());
        }
    }
}

namespace {

// What a folder holds: each entry's name and kind, a regular file's bytes.
std::map<std::string, std::string> folderState(const std::filesystem::path& d)
{
    // Unlike folderEntries, every entry counts here, dot names included, so a leftover temporary
    // file would change the map. symlink_status describes a link itself rather than its target;
    // the kind is kept as its enum number, so a FIFO, a folder and a file of the same name all
    // differ, and only a regular file adds its bytes.
    std::map<std::string, std::string> state;
    for (const auto& e : std::filesystem::directory_iterator(d)) {
        const auto st = std::filesystem::symlink_status(e.path());
        std::string what = std::to_string(static_cast<int>(st.type())) + ":";
        if (st.type() == std::filesystem::file_type::regular) {
            const auto bytes = testsupport::readBytes(e.path());
            what.append(bytes.begin(), bytes.end());
        }
        state[e.path().filename().string()] = what;
    }
    return state;
}

}  // namespace

// menu.dat and CFG.BIN go onto a card together or not at all: when CFG.BIN cannot be written,
// menu.dat holds exactly what it held before (or is not there, as before), nothing else is
// left on the card, and each file's state is named on standard error; apply and defaults alike.
TEST_F(CliTest, APairThatCannotBeWrittenWholeLeavesTheCardAsItWas)
{
    // Each case blocks CFG.BIN for a model that writes both files; menu.dat is missing, holds 60
    // bytes or is empty, and both apply and defaults run.
    const auto doc = dir / "doc.json";
    std::ofstream(doc) << R"({"model": "QOR-600-4G", "send": {"channel": "Off"}})";
    // Only root may mount the small tmpfs card.
    const bool canMount = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path&)> obstruct;  // false: cannot be made here
        const char* cfgLine;
    };
    // The write-protected CFG.BIN holds these bytes, which the folderState comparison then
    // requires to be unchanged.
    const std::vector<std::uint8_t> oldCfg(1320, 0x11);
    const Case cases[] = {
        {"CFG.BIN write-protected",
         [&](const std::filesystem::path& card) {
             testsupport::writeBytes(card / "CFG.BIN", oldCfg);
             return ::chmod((card / "CFG.BIN").c_str(), 0444) == 0;
         },
         "CFG.BIN: not written: the file is write-protected"},
        {"a FIFO named CFG.BIN",
         [](const std::filesystem::path& card) { return ::mkfifo((card / "CFG.BIN").c_str(), 0644) == 0; },
         "CFG.BIN: not written: not a regular file"},
        {"a folder named CFG.BIN",
         [](const std::filesystem::path& card) { return std::filesystem::create_directory(card / "CFG.BIN"); },
         "CFG.BIN: not written: is a directory"},
        {"a folder named CFG.BIN.tmp",
         [](const std::filesystem::path& card) { return std::filesystem::create_directories(card / "CFG.BIN.tmp" / "x"); },
         "CFG.BIN: not written: a folder \"CFG.BIN.tmp\" is in the way of the temporary file"},
        // A card with room for one page of data: menu.dat takes it, CFG.BIN finds none.
        {"no room for CFG.BIN",
         [&](const std::filesystem::path& card) {
             // A 4k tmpfs is mounted over the card folder; the expected message counts 1320 bytes
             // needed and none free. Without root the lambda returns false and the case is
             // skipped.
             return canMount && ::mount("tmpfs", card.c_str(), "tmpfs", 0, "size=4k") == 0;
         },
         "CFG.BIN: not written: the card is full: 1320 bytes are needed, 0 bytes are free. Delete files from the "
         "card or use another card."},
    };
    // An empty menu.dat takes no room on the small card, so it can stand there too.
    const std::vector<std::optional<std::vector<std::uint8_t>>> menus = {
        std::nullopt, std::vector<std::uint8_t>(60, 0x42), std::vector<std::uint8_t>()};
    // n gives each run a new folder; ran counts the runs that reached the checks.
    int n = 0, ran = 0;
    for (const Case& c : cases) {
        for (const auto& menu : menus) {
            // Iterating the literals into a const std::string makes each a string, so verb ==
            // "apply" compares contents rather than pointers.
            for (const std::string verb : {"apply", "defaults"}) {
                const std::string label = std::string(c.name) + ", menu.dat " +
                                          (menu ? std::to_string(menu->size()) + " bytes" : "missing") + ", " + verb;
                SCOPED_TRACE(label);
                const auto card = sub(("card" + std::to_string(n++)).c_str());
                // umount2 is still called when the obstacle could not be made; nothing is mounted
                // then, and its result is ignored.
                if (!c.obstruct(card)) {
                    ::umount2(card.c_str(), MNT_DETACH);
                    continue;  // the small card needs root
                }
                // Only the tmpfs case is mounted, and only it needs unmounting after its run.
                const bool mounted = std::string(c.name) == "no room for CFG.BIN";
                if (menu && mounted && !menu->empty())
                    continue;  // a full card cannot hold an old menu.dat of data (the core tests inject it)
                if (menu)
                    testsupport::writeBytes(card / "menu.dat", *menu);
                // The folder's full state is taken after the old menu.dat is in place, so
                // afterwards it must match exactly.
                const auto before = folderState(card);
                const CliRun r = verb == "apply"
                                     ? cli("apply --clock 2026-05-06T07:08:09 " + quote(doc.string()) + " " + quote(card.string()))
                                     : cli("defaults --model QOR-600-4G " + quote(card.string()));
                EXPECT_EQ(r.exitCode, 1) << r.err;
                // menu.dat's line depends on whether it was there: "left as it was" or "not on the
                // card, as before"; both lines carry the "trailcfg-cli: " prefix.
                const std::string menuLine = (card / "menu.dat").string() + (menu ? ": left as it was\n" : ": not on the card, as before\n");
                EXPECT_NE(r.err.find("trailcfg-cli: " + menuLine), std::string::npos) << r.err;
                // Joining card with cfgLine gives the full path of CFG.BIN followed by the reason,
                // since every cfgLine starts with the file name.
                EXPECT_NE(r.err.find("trailcfg-cli: " + (card / c.cfgLine).string()), std::string::npos) << r.err;
                // apply adds the card's own line on standard output, naming the file that failed.
                const bool apply = verb == "apply";
                // Exactly two lines on standard error for both verbs, menu.dat's state and
                // CFG.BIN's reason; apply's card line goes to standard output instead.
                EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
                if (apply) {
                    const std::string line = "[1/1] -  " + card.string() + "  failed  " + (card / "CFG.BIN").string() + ": ";
                    EXPECT_EQ(r.out.substr(0, line.size()), line) << r.out;
                    EXPECT_TRUE(r.out.ends_with(" (the card is as it was)\n0 written, 1 failed\n")) << r.out;
                } else {
                    EXPECT_EQ(r.out, "");
                }
                // Same names, kinds and bytes as before: nothing added, removed or changed.
                EXPECT_EQ(folderState(card), before) << "menu.dat's bytes, CFG.BIN, no temporary file";
                // MNT_DETACH detaches the tmpfs lazily, so a busy mount is still taken away.
                if (mounted)
                    ::umount2(card.c_str(), MNT_DETACH);
                // Per verb, four obstacles meet three menu.dat states, twelve runs, and the small
                // card adds two, fourteen; both verbs give 28 as root and 24 without the small
                // card.
                ++ran;
            }
        }
    }
    // Each verb: four obstacles with three menu.dat each, and on a small card two.
    EXPECT_EQ(ran, canMount ? 28 : 24);
}

TEST_F(CliTest, TwentyConcurrentWritersNeverReadBackEachOthersFile)
{
    // Twenty defaults runs start at once against one folder, cycling through three models so that
    // menu.dat sizes and CFG.BIN flags differ between writers.
    const auto card = sub("card");
    // Models with different menu.dat sizes and CFG.BIN flags, all into one folder.
    const char* models[] = {"QOR-M2", "QOR-M1-WIFI", "QOR-600-4G"};
    std::string script;
    // A failing run echoes F on the shared pipe and appends its standard error to .errors for the
    // failure message; the program's own output goes to /dev/null so only F markers reach the
    // test, and the final wait keeps the pipe open until all twenty end.
    for (int i = 0; i < 20; ++i)
        script += std::string(TRAILCFG_CLI_PATH) + " defaults --model " + models[i % 3] + " " + quote(card.string()) +
                  " >/dev/null 2>>" + quote((dir / ".errors").string()) + " || echo F &\n";
    script += "wait\n";
    // Three rounds, since any clash between writers depends on timing.
    for (int round = 0; round < 3; ++round) {
        std::FILE* p = ::popen(script.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[256];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
        EXPECT_EQ(out.find('F'), std::string::npos) << slurp(dir / ".errors");
    }
    // Whatever the order of the writers, the folder ends with the two files and no visible
    // temporary.
    EXPECT_EQ(folderEntries(card), (std::vector<std::string>{"CFG.BIN", "menu.dat"}));
}

TEST_F(CliTest, CfgBinIsPrivate)
{
    const auto card = sub("card");
    // The shell sets umask 022 before the program starts; CFG.BIN must still be 0600, readable and
    // writable by its owner only, while menu.dat gets 0644 under that umask.
    ASSERT_EQ(cli("defaults --model QOR-600-4G " + quote(card.string()), "umask 022; TZ=UTC0").exitCode, 0);
    struct stat st {};
    ASSERT_EQ(::stat((card / "CFG.BIN").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((card / "menu.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(CliTest, OutputThatCannotBeWrittenIsAnError)
{
    const auto card = sub("card");
    ASSERT_EQ(cli("defaults --model QOR-M1 " + quote(card.string())).exitCode, 0);
    const std::string menu = quote((card / "menu.dat").string());
    // /dev/full fails every write for lack of space and >&- closes standard output; models and
    // show must notice either and exit with 1, saying standard output cannot be written.
    for (const std::string& args : std::vector<std::string>{"models >/dev/full", "models --json >&-", "show " + menu + " >/dev/full",
                                   "show " + menu + " >&-"}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_NE(r.err.find("standard output: cannot write"), std::string::npos) << args << "\n" << r.err;
    }
    // Closed standard output: the files are written as always, no path ends up in them.
    const CliRun closed = cli("defaults --model QOR-600-4G " + quote(card.string()) + " >&-");
    EXPECT_EQ(closed.exitCode, 1) << closed.err;
    EXPECT_NE(closed.err.find("standard output"), std::string::npos) << closed.err;
    EXPECT_EQ(testsupport::readBytes(card / "menu.dat").size(), 68u);
    EXPECT_EQ(testsupport::readBytes(card / "CFG.BIN").size(), 1320u);
    EXPECT_EQ(cli("show " + menu).exitCode, 0);
}

TEST_F(CliTest, VerboseLinesEscapeTextsFromTheCard)
{
    // --verbose shows the file code's lines (the files it opened), not the record dumps; a
    // card's folder name with control characters shows escaped.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    // Twenty-one is the text's length without its terminating NUL: an escape, "[2J", a newline and
    // "trailcfg-cli: ok". The same text goes into the server field and into the folder name.
    std::memcpy(session.send.record.sSmtpSet.szServer, "\x1b[2J\ntrailcfg-cli: ok", 21);
    const auto card = sub("card\x1b[2J\ntrailcfg-cli: ok");
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(card.string())).ok);
    // With --verbose before the verb, standard error must hold no raw escape, must show the folder
    // with \x1b and \n written out, and must not dump the record, where the server text would
    // appear.
    const CliRun r = cli("--verbose show " + quote(setfile::sendPathIn(card.string())));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_NE(r.err.find("card\\x1b[2J\\ntrailcfg-cli: ok"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("szServer"), std::string::npos) << r.err;
}

// Each catalogue entry that models --json marks as not offered is tried with defaults: exit 2 with
// "not offered by this program" and never "unknown", so the user learns that the model exists.
TEST_F(CliTest, HiddenCatalogueModelsAreNotOfferedRatherThanUnknown)
{
    const CliRun list = cli("models --json");
    ASSERT_EQ(list.exitCode, 0);
    const auto j = nlohmann::json::parse(list.out);
    for (const auto& m : j) {
        if (m["offered"])
            continue;
        const CliRun r = cli("defaults --model " + quote(m["name"].get<std::string>()) + " " + quote(dir.string()));
        EXPECT_EQ(r.exitCode, 2) << m["name"];
        EXPECT_NE(r.err.find("not offered by this program"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("unknown"), std::string::npos) << r.err;
    }
    const CliRun table = cli("models");
    EXPECT_NE(table.out.find("offered"), std::string::npos);
}

// ---- The settings document verbs and the conventions ------------------------------------

namespace {

// Lowercase model name, and the password given as {"env": …}: the document holds only the
// variable's name, so each test decides by its environment whether the password is there.
const char* kEmailDoc = R"({"model": "qor-600-4g", "camera": {"Mode": "Video"}, "send": {"channel": "Email",
  "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org",
             "password": {"env": "CLI_TEST_SMTP_PASSWORD"}},
  "recipients": {"email1": "me@example.org"}}})";

}  // namespace

// check prints each problem on standard output with its JSON pointer path: a value outside its
// list together with the allowed ones, an unknown key, and a missing sender port with the page's
// own prompt.
TEST_F(CliTest, CheckNamesEveryFailureByItsPathAndExitsWithOne)
{
    const auto doc = dir / "doc.json";
    std::ofstream(doc) << R"({"model": "QOR-600-4G", "camera": {"Mode": "Movie", "Bogus": 1},
        "send": {"channel": "Email", "sender": {"server": "s"}}})";
    const CliRun r = cli("check " + quote(doc.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("/camera/Mode: \"Movie\" is not in the list; allowed: \"Camera\", \"Video\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/camera/Bogus: unknown key"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/send/sender/port: Please enter sender port."), std::string::npos) << r.out;

    // With kEmailDoc and no variable set, the missing password is the only problem, named by its
    // variable, on exactly one line.
    std::ofstream(doc, std::ios::trunc) << kEmailDoc;
    const CliRun missing = cli("check " + quote(doc.string()));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "/send/sender/password: environment variable CLI_TEST_SMTP_PASSWORD is not set\n");
    // - reads the document from standard input; with the variable set, check succeeds and prints
    // nothing.
    const CliRun ok = cli("check - < " + quote(doc.string()), "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=pw");
    EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
    EXPECT_EQ(ok.out, "");
}

TEST_F(CliTest, ApplyWritesEveryFolderCarriesOnPastAFailingOneAndExportGivesTheDocumentBack)
{
    const auto doc = dir / "doc.json";
    std::ofstream(doc) << kEmailDoc;
    const auto a = sub("a"), b = sub("b");
    const std::string env = "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=s3cret";
    // apply carries on past the missing folder in the middle and writes the two others, so the run
    // exits with 1 while standard error stays empty, each outcome being on its card's line.
    const CliRun r = cli("apply --clock 2026-05-06T07:08:09 " + quote(doc.string()) + " " + quote(a.string()) + " " +
                             quote((dir / "missing").string()) + " " + quote(b.string()),
                         env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "[1/3] -  " + a.string() + "  ok  menu.dat CFG.BIN\n" + "[2/3] -  " + (dir / "missing").string() +
                         "  failed  no such folder (create it first)\n" + "[3/3] -  " + b.string() +
                         "  ok  menu.dat CFG.BIN\n2 written, 1 failed\n");
    EXPECT_EQ(r.err, "");
    // The same document and the same --clock give the same bytes in every folder.
    EXPECT_EQ(testsupport::readBytes(a / "menu.dat"), testsupport::readBytes(b / "menu.dat"));
    EXPECT_EQ(testsupport::readBytes(a / "CFG.BIN"), testsupport::readBytes(b / "CFG.BIN"));

    // The password never shows without --reveal; with it, the export applies to the same bytes.
    const CliRun hidden = cli("export --model QOR-600-4G " + quote(a.string()));
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err;
    EXPECT_EQ(hidden.out.find("s3cret"), std::string::npos);
    EXPECT_NE(hidden.out.find(R"("env": "TRAILCFG_SENDER_PASSWORD")"), std::string::npos);
    const CliRun shown = cli("export --reveal --model qor-600-4G " + quote(a.string()));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto exported = dir / "exported.json";
    std::ofstream(exported) << shown.out;
    const auto c = sub("c");
    ASSERT_EQ(cli("apply --clock 2026-05-06T07:08:09 " + quote(exported.string()) + " " + quote(c.string())).exitCode, 0);
    EXPECT_EQ(testsupport::readBytes(a / "menu.dat"), testsupport::readBytes(c / "menu.dat"));
    EXPECT_EQ(testsupport::readBytes(a / "CFG.BIN"), testsupport::readBytes(c / "CFG.BIN"));

    // A document with errors writes nothing.
    const auto d = sub("d");
    // Without the password variable the document has an error, so apply writes nothing and d stays
    // empty.
    const CliRun bad = cli("apply " + quote(doc.string()) + " " + quote(d.string()));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("CLI_TEST_SMTP_PASSWORD is not set"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(d));
}

TEST_F(CliTest, ApplyKeepsWhatTheCardHoldsUnlessFreshAndWarningsDoNotFail)
{
    // A card with a recipient e-mail; the document turns the channel Off and names an e-mail
    // the page keeps disabled then.
    const auto card = sub("card"), fresh = sub("fresh");
    const auto first = dir / "first.json";
    std::ofstream(first) << R"({"model": "QOR-600-4G", "send": {"channel": "Email", "recipients": {"email1": "kept@example.org"},
        "sender": {"server": "s", "port": 25, "address": "a@b.cn", "password": "p"}}})";
    ASSERT_EQ(cli("apply --clock 2026-05-06T07:08:09 " + quote(first.string()) + " " + quote(card.string()) + " " +
                  quote(fresh.string()))
                  .exitCode,
              0);
    const auto off = dir / "off.json";
    // The second document turns the channel Off yet names a recipient; check reports only a
    // warning, on standard output, and exits with 0.
    std::ofstream(off) << R"({"model": "QOR-600-4G", "send": {"channel": "Off", "recipients": {"email1": "new@example.org"}}})";
    const CliRun check = cli("check " + quote(off.string()));
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out,
              "/send/recipients/email1: warning: ignored: the pages keep this field disabled with channel Off\n");

    // Applied over card, the exit stays 0; the warning goes to standard error after the card
    // folder's name.
    const CliRun kept = cli("apply --clock 2026-05-06T07:08:09 " + quote(off.string()) + " " + quote(card.string()));
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(kept.err.find(card.string() + ": /send/recipients/email1: warning: ignored"), std::string::npos) << kept.err;
    const CliRun cleared = cli("apply --fresh --clock 2026-05-06T07:08:09 " + quote(off.string()) + " " + quote(fresh.string()));
    EXPECT_EQ(cleared.exitCode, 0) << cleared.err;
    // The card keeps its recipient (the page shows it, disabled); --fresh starts from nothing.
    EXPECT_EQ(testsupport::unscrambled(card / "CFG.BIN")[570 + 2 * 49], 'k');
    // Offset 570 + 2 * 49 = 668 of the unscrambled CFG.BIN holds 'k', the first letter of the kept
    // recipient, on card, and 0 on the folder written with --fresh.
    EXPECT_EQ(testsupport::unscrambled(fresh / "CFG.BIN")[570 + 2 * 49], 0);

    // A key given twice is an error naming it.
    const auto twice = dir / "twice.json";
    // The same key twice, with different models, must be an error naming /model rather than one
    // value quietly chosen.
    std::ofstream(twice) << R"({"model": "QOR-600-4G", "model": "QOR-M1"})";
    const CliRun dup = cli("check " + quote(twice.string()));
    EXPECT_EQ(dup.exitCode, 1);
    EXPECT_NE(dup.out.find("/model: the key is given more than once"), std::string::npos) << dup.out << dup.err;
}

TEST_F(CliTest, ConventionsANewUserTries)
{
    // --version starts with the program name; each verb answers --help with exit 0 and its usage
    // line; an unknown command exits 2 and lists the commands.
    const CliRun version = cli("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("trailcfg-cli ", 0), 0u) << version.out;

    for (const char* verb : {"models", "defaults", "show", "export", "check", "apply"}) {
        const CliRun help = cli(std::string(verb) + " --help");
        EXPECT_EQ(help.exitCode, 0) << verb;
        EXPECT_NE(help.out.find(std::string("Usage: trailcfg-cli ") + verb), std::string::npos) << verb << help.out;
    }
    const CliRun bogus = cli("bogus");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.err.find("unknown command 'bogus'; commands: models defaults show export check apply"),
              std::string::npos) << bogus.err;

    const auto out = sub("out");
    // A lowercase model and --verbose after the folder are accepted; standard error then shows the
    // file lines, "Open file - " among them, and no "Y:", which the test takes as the sign of a
    // record dump.
    const CliRun lower = cli("defaults --clock 2026-01-01T00:00:00 --model qor-m1 " + quote(out.string()) + " --verbose");
    EXPECT_EQ(lower.exitCode, 0) << lower.err;
    // --verbose after the verb: the file code's lines only, no record dump.
    EXPECT_NE(lower.err.find("Open file - "), std::string::npos) << lower.err;
    EXPECT_EQ(lower.err.find("Y:"), std::string::npos) << lower.err;
}

TEST_F(CliTest, ShowReadsStandardInputAndWarnsAboutImpossibleBytes)
{
    const auto out = sub("out");
    ASSERT_EQ(cli("defaults --clock 2026-01-01T00:00:00 --model QOR-M1 " + quote(out.string())).exitCode, 0);
    // show - reads menu.dat from standard input; a file just written by defaults brings no
    // warnings.
    const CliRun good = cli("show - < " + quote((out / "menu.dat").string()));
    ASSERT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(nlohmann::json::parse(good.out)["warnings"], nlohmann::json::array());

    // Bytes 14 to 21 and byte 0 of the unscrambled file get values those fields cannot hold; show
    // still exits with 0 and reports an impossible date and a value outside its list as warnings.
    std::vector<std::uint8_t> plain = testsupport::unscrambled(out / "menu.dat");
    std::fill(plain.begin() + 14, plain.begin() + 22, 0xEE);  // the clock and what follows
    plain[0] = 0x77;                                          // the capture mode
    testsupport::writeScrambled(out / "menu.dat", plain);
    const CliRun bad = cli("show --model QOR-M1 " + quote((out / "menu.dat").string()));
    ASSERT_EQ(bad.exitCode, 0) << bad.err;
    const auto warnings = nlohmann::json::parse(bad.out)["warnings"].dump();
    EXPECT_NE(warnings.find("is not a real date and time"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("is outside its list"), std::string::npos) << warnings;
}

// A card pulled out of the reader while apply reads its document leaves its empty mount folder
// on the computer's own disk: apply refuses that folder and writes the others. The card is a
// small tmpfs mount, which needs root (CI runs as root); elsewhere the test skips.
TEST_F(CliTest, ApplyRefusesAFolderWhoseCardWasPulledOut)
{
    const auto doc = dir / "doc.json";
    std::ofstream(doc) << R"({"model": "QOR-M1"})";
    // A tmpfs mounted on a folder named CAMERA stands for the card; when mounting fails the test
    // is skipped.
    const auto card = sub("CAMERA"), other = sub("other");
    if (std::system(("mount -t tmpfs -o size=64k tmpfs " + quote(card.string()) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a card here; needs root";
    // The card goes while apply waits for its document on standard input.
    const std::string pulled = "(sleep 1; umount " + quote(card.string()) + "; cat " + quote(doc.string()) + ") | TZ=UTC0";
    const CliRun r = cli("apply - " + quote(card.string()) + " " + quote(other.string()), pulled);
    // Unmounts again in case the pipeline's umount did not run; errors are silenced since usually
    // nothing is mounted any more.
    std::system(("umount " + quote(card.string()) + " 2>/dev/null").c_str());
    EXPECT_EQ(r.exitCode, 1);
    // The card line names the card by the folder's last component, CAMERA, and says nothing was
    // written, while the other folder is still written: 1 written, 1 failed.
    EXPECT_NE(r.out.find("[1/2] -  " + card.string() +
                         "  failed  The card CAMERA is no longer in the reader. Insert it and run apply again. (nothing written)\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(card)) << "nothing written into the empty mount folder";
    EXPECT_TRUE(std::filesystem::exists(other / "menu.dat")) << "the other folder is written";
    EXPECT_NE(r.out.find("[2/2] -  " + other.string() + "  ok  menu.dat\n1 written, 1 failed\n"), std::string::npos) << r.out;

    // A card that stays in the reader is written.
    ASSERT_EQ(std::system(("mount -t tmpfs -o size=64k tmpfs " + quote(card.string())).c_str()), 0);
    const CliRun stays = cli("apply " + quote(doc.string()) + " " + quote(card.string()));
    EXPECT_EQ(stays.exitCode, 0) << stays.err;
    EXPECT_TRUE(std::filesystem::exists(card / "menu.dat"));
    std::system(("umount " + quote(card.string()) + " 2>/dev/null").c_str());
}

// ---- Any document, any argument: a message and an exit code, never an abort or a raw control
// character on the terminal; nothing left behind.

namespace {

// What a message must never carry to the terminal.
bool hasRawControl(const std::string& text)
{
    // Bytes below 0x20 other than the newline, and 0x7F, count as raw: a tab would fail the check,
    // while bytes of 0x80 and above, as in UTF-8 text, pass.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\n') || b == 0x7F;
    });
}

// Waits up to ten seconds for what() to hold.
template <typename F>
bool within10s(F what)
{
    // One thousand tries 10 ms apart make the ten seconds; it returns true as soon as what() holds
    // and false if it never does.
    for (int i = 0; i < 1000; ++i) {
        if (what())
            return true;
        ::usleep(10000);
    }
    return false;
}

}  // namespace

// Each document hits a limit of the reader: 1e400 and -1e999 lie beyond the range of a double, the
// array nests 100000 deep against a 64-level limit, and 18446744073709551616 is 2 to the 64th, one
// past the largest 64-bit unsigned value. check and apply must both exit with 1 naming the place,
// and apply must also say nothing was written.
TEST_F(CliTest, NoDocumentAbortsCheckOrApply)
{
    struct Case {
        std::string doc;
        std::string mustSay;
    } cases[] = {
        {R"({"model":"QOR-600-4G","camera":{"Video Length":1e400}})", "/camera/Video Length: the number 1e400 is too large"},
        {R"({"model":"QOR-600-4G","camera":{"Mode":[-1e999]}})", "/camera/Mode/0: the number -1e999 is too large"},
        {R"({"model":"QOR-600-4G","camera":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested more than 64 levels deep"},
        {R"({"model":"QOR-600-4G","camera":{"Video Length":18446744073709551616}})", "/camera/Video Length: must be"},
    };
    const auto card = sub("card");
    for (const Case& c : cases) {
        const auto doc = dir / "doc.json";
        std::ofstream(doc, std::ios::trunc) << c.doc;
        const CliRun check = cli("check " + quote(doc.string()));
        EXPECT_EQ(check.exitCode, 1) << c.doc.substr(0, 80) << "\n" << check.err;
        EXPECT_NE(check.out.find(c.mustSay), std::string::npos) << check.out.substr(0, 300) << check.err;
        const CliRun apply = cli("apply " + quote(doc.string()) + " " + quote(card.string()));
        EXPECT_EQ(apply.exitCode, 1) << c.doc.substr(0, 80) << "\n" << apply.err;
        EXPECT_NE(apply.err.find(c.mustSay), std::string::npos) << apply.err.substr(0, 300);
        EXPECT_NE(apply.err.find("nothing written"), std::string::npos) << apply.err.substr(0, 300);
        // All cases share one card folder, which must still be empty after each.
        EXPECT_TRUE(std::filesystem::is_empty(card));
    }
}

// A document may name secrets in the environment: check and apply never leave a core file, set
// before the document is read (here: while apply waits for it on standard input).
TEST_F(CliTest, CheckAndApplyTurnCoreFilesOffBeforeReadingTheDocument)
{
    // Skipped when the hard limit is already 0, since then no process could turn core files on and
    // the test would prove nothing.
    rlimit core{};
    if (::getrlimit(RLIMIT_CORE, &core) != 0 || core.rlim_max == 0)
        GTEST_SKIP() << "core files are off for every process here already";
    const auto card = sub("card");
    // Both verbs wait on standard input, check with - and apply with - and a card, so the limit
    // can be read while the document is not yet there.
    for (const std::string& verb : {std::string("check -"), "apply - " + quote(card.string())}) {
        const auto fifo = dir / "doc.fifo";
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The shell sets the core limit to its current hard limit so the program starts with core
        // files allowed, pipes the FIFO into it in the background and prints $!, which for a
        // background pipeline is the process id of its last command. cat blocks on the FIFO until
        // the test opens it for writing.
        const std::string script = "ulimit -c $(ulimit -H -c); cat " + quote(fifo.string()) + " | " + TRAILCFG_CLI_PATH + " " +
                                   verb + " >/dev/null 2>&1 & echo $!; wait";
        std::FILE* p = ::popen(script.c_str(), "r");
        ASSERT_NE(p, nullptr);
        int pid = -1;
        ASSERT_EQ(std::fscanf(p, "%d", &pid), 1);
        const std::string limits = "/proc/" + std::to_string(pid) + "/limits";
        // Polls /proc/<pid>/limits for the "Max core file size" line; substr(18) skips exactly
        // those 18 characters, leaving the soft and hard limits as the first two words, both of
        // which must be 0.
        const bool off = within10s([&] {
            std::istringstream l(slurp(limits));
            for (std::string line; std::getline(l, line);) {
                if (line.rfind("Max core file size", 0) != 0)
                    continue;
                std::istringstream words(line.substr(18));
                std::string soft, hard;
                words >> soft >> hard;
                return soft == "0" && hard == "0";
            }
            return false;
        });
        EXPECT_TRUE(off) << verb << "\n" << slurp(limits);
        // Opening the FIFO for writing releases cat, the document reaches the program and it
        // finishes; pclose then waits for the shell's wait.
        std::ofstream(fifo) << R"({"model": "QOR-M1"})";
        ::pclose(p);
    }
}

TEST_F(CliTest, ADocumentOverAMegabyteIsRefusedBeforeItIsRead)
{
    // Over a megabyte of spaces comes before a valid object, so only the size can be the reason
    // for refusal; the same refusal must come from a named file, standard input, apply, and
    // /dev/zero, which never ends.
    const auto doc = dir / "big.json";
    std::ofstream(doc) << std::string(1100000, ' ') << R"({"model": "QOR-M1"})";
    const auto card = sub("card");
    struct Case {
        std::string args;
        std::string mustSay;
    } cases[] = {
        {"check " + quote(doc.string()), doc.string() + ": settings documents are small; this one is 1.1 MB"},
        {"check - < " + quote(doc.string()), "standard input: settings documents are small; this one is 1.1 MB"},
        {"apply " + quote(doc.string()) + " " + quote(card.string()), "settings documents are small; this one is 1.1 MB"},
        {"check - < /dev/zero", "standard input: settings documents are small; this one is 1024.0 MB"},
    };
    for (const Case& c : cases) {
        // timeout 60 makes a run that tried to read all of /dev/zero fail instead of hang.
        const CliRun r = cli(c.args, "TZ=UTC0 timeout 60");
        EXPECT_EQ(r.exitCode, 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mustSay), std::string::npos) << c.args << "\n" << r.err;
    }
    // No case gets far enough to write into the card.
    EXPECT_TRUE(std::filesystem::is_empty(card));
}

TEST_F(CliTest, MessagesShowControlCharactersEscaped)
{
    // esc mixes terminal escape sequences, a bell byte and DEL; shown is how messages must print
    // them, each byte as \x followed by two hex digits.
    const std::string esc = "\x1b]0;owned\x07\x1b[2J\x7f";
    const std::string shown = "\\x1b]0;owned\\x07\\x1b[2J\\x7f";
    const auto card = sub("card");
    const auto doc = dir / "doc.json";
    std::ofstream(doc) << R"({"model": "QOR-M1", "camera": {"Mode": "\u001b]0;owned\u0007\u001b[2J\u007f",
                              "ab\u0000cd": 1}})";
    const auto good = dir / "good.json";
    std::ofstream(good) << R"({"model": "QOR-M1"})";
    // A real folder whose name holds esc: writing there succeeds, and its path must be printed
    // escaped.
    const auto oddCard = sub(("card" + esc).c_str());
    struct Case {
        std::string args;
        int exitCode;
        std::string mustSay;  // on standard output or error
    } cases[] = {
        {"check " + quote(doc.string()), 1, "/camera/Mode: \"" + shown + "\" is not in the list"},
        // A NUL inside a key is part of the path, not its end.
        {"check " + quote(doc.string()), 1, "/camera/ab\\x00cd: unknown key"},
        {"apply " + quote(doc.string()) + " " + quote(card.string()), 1, "/camera/Mode: \"" + shown + "\""},
        {"check " + quote((dir / ("no" + esc)).string()), 1, "no" + shown + ": no such file"},
        {"show " + quote((dir / ("no" + esc)).string()), 1, "no" + shown + ": no such file"},
        {"defaults --model " + quote("QOR" + esc) + " " + quote(card.string()), 2, "unknown model \"QOR" + shown + "\""},
        {"show --model " + quote("QOR" + esc) + " x", 2, "unknown model \"QOR" + shown + "\""},
        {"defaults --model QOR-M1 --clock " + quote(esc) + " " + quote(card.string()), 2, "--clock \"" + shown + "\""},
        {"check --clock " + quote(esc) + " " + quote(good.string()), 2, "--clock \"" + shown + "\""},
        {"defaults --model QOR-M1 " + quote((dir / ("no" + esc)).string()), 1, "no" + shown + ": no such folder"},
        {"defaults --model QOR-M1 " + quote(oddCard.string()), 0, "card" + shown + "/menu.dat"},
        {"apply " + quote(good.string()) + " " + quote(oddCard.string()), 0, "card" + shown + "  ok  menu.dat"},
        {"export " + quote((dir / ("no" + esc)).string()), 1, "no" + shown + ": no such folder"},
        {quote("frob" + esc), 2, "unknown command 'frob" + shown + "'"},
        {"show " + quote("--x" + esc) + " y", 2, "--x" + shown},
        // A backslash is no control character: a folder named as on Windows reads as typed.
        {"export " + quote((dir / "no\\card").string()), 1, "no\\card: no such folder"},
    };
    // The cases cover each source of text in a message: document values and keys, file and folder
    // names, --model and --clock values, an unknown command and an unknown option. Each must give
    // its exit code and the escaped text, and neither stream may carry a raw control byte.
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_NE((r.out + r.err).find(c.mustSay), std::string::npos) << c.args << "\n" << r.out << r.err;
        EXPECT_FALSE(hasRawControl(r.err)) << c.args << "\n" << r.err;
        EXPECT_FALSE(hasRawControl(r.out)) << c.args << "\n" << r.out;
    }
}

TEST_F(CliTest, ASecretFromTheEnvironmentIsNeverShown)
{
    const auto doc = dir / "doc.json";
    // The variable's value stands where a Mode is expected and is not in the list: the message
    // names the variable and must never print its value, for check and apply alike.
    std::ofstream(doc) << R"({"model": "QOR-600-4G", "camera": {"Mode": {"env": "TRAILCFG_SENDER_PASSWORD"}}})";
    const auto card = sub("card");
    for (const std::string& args : {"check " + quote(doc.string()), "apply " + quote(doc.string()) + " " + quote(card.string())}) {
        const CliRun r = cli(args, "TZ=UTC0 TRAILCFG_SENDER_PASSWORD=hunter2");
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_NE((r.out + r.err).find("/camera/Mode: the value of TRAILCFG_SENDER_PASSWORD is not in the list"),
                  std::string::npos) << r.out << r.err;
        EXPECT_EQ((r.out + r.err).find("hunter2"), std::string::npos) << r.out << r.err;
    }
}

// show - copies standard input into a temporary file: killed while it reads, it leaves none.
TEST_F(CliTest, ShowFromStandardInputLeavesNoTemporaryFileWhenKilled)
{
    // TMPDIR points at a fixture folder and /tmp is searched too, so a temporary file is found
    // wherever the program puts it.
    const auto tmp = sub("tmp");
    // Sorted names starting with trailcfg-show- in both folders, compared before and after each
    // signal.
    const auto leftovers = [&] {
        std::vector<std::string> found;
        for (const auto& folder : {std::filesystem::path("/tmp"), tmp})
            for (const auto& e : std::filesystem::directory_iterator(folder))
                if (e.path().filename().string().rfind("trailcfg-show-", 0) == 0)
                    found.push_back(e.path().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = leftovers();
    for (int sig : {SIGTERM, SIGHUP}) {
        // sleep 60 holds standard input open without sending anything, so show - stays reading;
        // echo $! prints the program's process id, and redirecting its output lets popen reach end
        // of file once the shell has echoed.
        const std::string script = "sleep 60 | TMPDIR=" + quote(tmp.string()) + " " + TRAILCFG_CLI_PATH +
                                   " show - >/dev/null 2>&1 & echo $!";
        std::FILE* p = ::popen(script.c_str(), "r");
        ASSERT_NE(p, nullptr);
        int pid = -1;
        ASSERT_EQ(std::fscanf(p, "%d", &pid), 1);
        ::pclose(p);
        // Killed once it holds its temporary file open.
        const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
        // Polls the program's open descriptors until one points into /tmp/ or the fixture's tmp
        // folder, showing that its temporary file exists, before the signal is sent.
        const bool holds = within10s([&] {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(fds, ec)) {
                const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
                if (target.rfind("/tmp/", 0) == 0 || target.rfind(tmp.string(), 0) == 0)
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(holds) << sig;
        ::kill(pid, sig);
        // The program is not a child of this process, so its /proc entry goes away once it has
        // exited and been reaped by the process that inherited it; only then are the folders
        // compared.
        EXPECT_TRUE(within10s([&] { return !std::filesystem::exists("/proc/" + std::to_string(pid)); })) << sig;
        EXPECT_EQ(leftovers(), before) << sig;
    }
}

// Without --model, export must work out the model from the folder: an empty folder and a 50-byte
// menu.dat give one message, a 44-byte menu.dat another, all with exit 1.
TEST_F(CliTest, ExportWithoutAModelExitsWithOneForFilesItCannotUse)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> menu;  // empty: no menu.dat
        int exitCode;
        const char* mustSay;
    } cases[] = {
        {"empty", {}, 1, "has no menu.dat this program can read"},
        {"wrong-size", std::vector<std::uint8_t>(50, 0xBB), 1, "has no menu.dat this program can read"},
        // A 44-byte menu.dat belongs to no offered model.
        {"no-model", std::vector<std::uint8_t>(44, 0xBB), 1, "its files fit no offered model"},
    };
    for (const Case& c : cases) {
        const auto card = sub(c.name);
        if (!c.menu.empty())
            testsupport::writeBytes(card / "menu.dat", c.menu);
        const CliRun r = cli("export " + quote(card.string()));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mustSay), std::string::npos) << c.name << "\n" << r.err;
    }
    // A folder of a menu.dat that is a folder: not a file the program can read.
    const auto odd = sub("odd");
    // A folder named menu.dat is no file export can read, so it too exits with 1.
    std::filesystem::create_directory(odd / "menu.dat");
    EXPECT_EQ(cli("export " + quote(odd.string())).exitCode, 1);
}

// apply --each-card finds its cards itself; Ctrl-C or kill ends its wait with the summary and 0.
TEST_F(CliTest, EachCardWaitsForACardAndStopsCleanlyOnASignal)
{
    const auto doc = dir / "doc.json";
    std::ofstream(doc) << kEmailDoc;
    const std::string env = "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=s3cret";
    // --each-card together with a folder is a usage error, and so is apply with neither folders
    // nor a card table; both exit with 2.
    const CliRun withDir = cli("apply --each-card " + quote(doc.string()) + " " + quote(sub("a").string()), env);
    EXPECT_EQ(withDir.exitCode, 2);
    EXPECT_NE(withDir.err.find("--each-card finds its cards itself: give no DIR"), std::string::npos) << withDir.err;
    const CliRun noDir = cli("apply " + quote(doc.string()), env);
    EXPECT_EQ(noDir.exitCode, 2);
    EXPECT_NE(noDir.err.find("name the card folders (DIR ...) or a card table (--cards)"), std::string::npos) << noDir.err;

    for (int sig : {SIGINT, SIGTERM}) {
        const auto out = dir / ("loop" + std::to_string(sig) + ".txt");
        // Started with fork and exec so that the test holds the program's own process id and can
        // signal it directly.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Both streams go to one file that the polling reads. SIGINT is reset to its default
            // because a signal ignored here would stay ignored across exec, and the program's own
            // handling of Ctrl-C is what is tested.
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::signal(SIGINT, SIG_DFL);
            ::setenv("TZ", "UTC0", 1);
            ::setenv("CLI_TEST_SMTP_PASSWORD", "s3cret", 1);
            ::execl(TRAILCFG_CLI_PATH, TRAILCFG_CLI_PATH, "apply", "--each-card", doc.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waiting: it said what to do (no card here, or cards that were in before it started).
        EXPECT_TRUE(within10s([&] {
            // slurp gives an empty string while the file has no text yet, so early polls simply
            // fail.
            const std::string said = slurp(out);
            return said.find("Insert a card\n") != std::string::npos ||
                   said.find("Remove the card, insert the next\n") != std::string::npos;
        })) << slurp(out);
        ::kill(pid, sig);
        int status = -1;
        // WNOHANG returns the pid once the child has exited, so waitpid is polled rather than
        // blocked on; the exit must be normal with status 0 and the output must end with the empty
        // totals.
        EXPECT_TRUE(within10s([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) << sig;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sig << " " << status;
        EXPECT_NE(slurp(out).find("0 written, 0 failed\n"), std::string::npos) << slurp(out);
    }
}

TEST_F(CliTest, ReportPrintsTheRecordAsOnePageOrWritesItWhole)
{
    const auto doc = dir / "site.json";
    std::ofstream(doc) << kEmailDoc;
    const auto log = dir / "deploy.csv";
    const std::vector<S_DEPLOY_LOG_ROW> rows = {
        {"2026-12-13T14:02:43+01:00", "CAM<01>", "1A2B-3C4D", "/media/u/CAM01", "QOR-600-4G", doc.string(),
         R"({"camera/Serial Number/value":"CA01","camera/Coordinate/latitude":"51.5037"})", std::string(64, 'a'),
         std::string(64, 'b'), "ok"},
        {"2026-12-13T14:05:10+01:00", "CAM02", "", "/media/u/CAM02", "QOR-600-4G", doc.string(), "", "", "",
         "menu.dat: cannot be written: read-only card"},
    };
    // appendDeployLog returns an empty string on success. The first row has a card name with angle
    // brackets and a JSON values column; the second is a failed card without digests.
    ASSERT_EQ(setdoc::appendDeployLog(log.string(), rows), "");

    // report without -o prints a whole HTML page: the title names the record's file, the period
    // runs from the first row's time to the last's, and text from the record is HTML-escaped.
    const CliRun r = cli("report " + quote(log.string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(r.out.find("<title>Deployment record deploy.csv</title>"), std::string::npos);
    EXPECT_NE(r.out.find("2026-12-13T14:02:43+01:00 to 2026-12-13T14:05:10+01:00"), std::string::npos);
    EXPECT_NE(r.out.find("CAM&lt;01&gt;"), std::string::npos);
    // One table, a row per card, its values as the pages show them.
    EXPECT_NE(r.out.find("<table class=\"cards\">"), std::string::npos);
    EXPECT_NE(r.out.find("Serial Number: CA01</div>"), std::string::npos);
    // 51.5037 degrees shows as the pages show it: 0.5037 × 60 = 30.222 minutes and 0.222 × 60 ≈
    // 13.3 seconds, so N 51 30 13.
    EXPECT_NE(r.out.find("Coordinate latitude: N 51 30 13</div>"), std::string::npos);
    EXPECT_NE(r.out.find("Failed:</span> menu.dat: cannot be written: read-only card</td>"), std::string::npos);
    // The document it names, its password as the variable it comes from.
    EXPECT_NE(r.out.find("<td>Mode <span class=\"path\">/camera/Mode</span></td><td>Video</td>"), std::string::npos);
    EXPECT_NE(r.out.find("from $CLI_TEST_SMTP_PASSWORD"), std::string::npos);
    EXPECT_EQ(r.out.find("<script"), std::string::npos);

    // -o writes the same page, replacing an older one.
    const auto page = dir / "report.html";
    // An older file at the -o path is replaced by exactly the page printed above, and standard
    // output stays empty.
    std::ofstream(page) << "old";
    const CliRun o = cli("report -o " + quote(page.string()) + " " + quote(log.string()));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(slurp(page), r.out);
}

TEST_F(CliTest, ReportRefusesARecordItCannotReadNamingIt)
{
    const auto bad = dir / "bad.csv";
    // bad.csv opens a quote on its second row and never closes it, so the message points at row 2;
    // notlog.csv is valid CSV but not a deployment record; missing.csv does not exist. Each gives
    // exit 1, no output, and the file's name on standard error.
    std::ofstream(bad) << "time,card,folder,result\r\n2026,\"CAM01,/m,ok\r\n";
    const auto notLog = dir / "notlog.csv";
    std::ofstream(notLog) << "a,b\r\n1,2\r\n";
    for (const auto& file : {bad, notLog, dir / "missing.csv"}) {
        const CliRun r = cli("report " + quote(file.string()));
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_EQ(r.out, "") << file;
        EXPECT_NE(r.err.find(file.string() + ": "), std::string::npos) << r.err;
    }
    EXPECT_NE(cli("report " + quote(bad.string())).err.find("row 2"), std::string::npos);
    // With no record named, report is a usage error.
    EXPECT_EQ(cli("report").exitCode, 2);
}

TEST_F(CliTest, DiffComparesFoldersAndDocumentsNeverShowingAPassword)
{
    const auto doc = dir / "site.json";
    std::ofstream(doc) << kEmailDoc;
    const auto a = sub("a"), b = sub("b"), c = sub("c"), d = sub("d");
    // a and c get the same document, clock and password; b gets the same document with Mode Camera
    // and another password; d gets a different model's defaults.
    ASSERT_EQ(cli("apply --clock 2026-05-06T07:08:09 " + quote(doc.string()) + " " + quote(a.string()) + " " +
                      quote(c.string()),
                  "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=s3cret-one")
                  .exitCode,
              0);
    const auto doc2 = dir / "site2.json";
    std::string other = kEmailDoc;
    // 7 is the length of "Video" with its two quotes, so only that value is replaced.
    other.replace(other.find("\"Video\""), 7, "\"Camera\"");
    std::ofstream(doc2) << other;
    ASSERT_EQ(cli("apply --clock 2026-05-06T07:08:09 " + quote(doc2.string()) + " " + quote(b.string()),
                  "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=s3cret-two")
                  .exitCode,
              0);
    ASSERT_EQ(cli("defaults --model QOR-500-4G " + quote(d.string())).exitCode, 0);
    // Folders are read with this model; given once, it applies to both operands.
    const std::string m = "--model QOR-600-4G ";

    // The same card twice: nothing, exit 0.
    const CliRun same = cli("diff " + m + quote(a.string()) + " " + quote(c.string()));
    // Identical cards: exit 0 and no output.
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // Two cards: each setting that differs, both values; the password only said to differ.
    const CliRun two = cli("diff " + m + quote(a.string()) + " " + quote(b.string()));
    // Differing cards: exit 1, one line per setting with its path, label and both values; for the
    // password only the word differs.
    EXPECT_EQ(two.exitCode, 1) << two.err;
    EXPECT_EQ(two.out, "/camera/Mode  Mode: Video \xE2\x86\x92 Camera\n"
                       "/send/sender/password  Sender Settings - Password: differs\n");
    EXPECT_EQ(two.err, "");

    // A document against a card: its password as the environment holds it; what it leaves out is
    // "(not set)".
    const CliRun mixed = cli("diff " + m + quote(doc.string()) + " " + quote(a.string()),
                             "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=s3cret-one");
    // Document against card with the same password in the environment: no password line, and a
    // setting the document leaves out shows as (not set) against the card's 8 MP.
    EXPECT_EQ(mixed.exitCode, 1) << mixed.err;
    EXPECT_EQ(mixed.out.find("password"), std::string::npos) << mixed.out;
    EXPECT_NE(mixed.out.find("/camera/Photo Size  Photo Size: (not set) \xE2\x86\x92 8 MP\n"), std::string::npos);
    // The document from standard input with another password in the environment: now the password
    // differs.
    const CliRun wrong = cli("diff " + m + "- " + quote(a.string()) + " < " + quote(doc.string()),
                             "TZ=UTC0 CLI_TEST_SMTP_PASSWORD=s3cret-two");
    EXPECT_NE(wrong.out.find("/send/sender/password  Sender Settings - Password: differs\n"), std::string::npos);
    // Neither password value appears in any of the three runs' output.
    for (const CliRun& r : {two, mixed, wrong})
        EXPECT_EQ((r.out + r.err).find("s3cret"), std::string::npos);

    // Another model says so first.
    const CliRun models = cli("diff --model QOR-600-4G --model QOR-500-4G " + quote(a.string()) + " " + quote(d.string()));
    EXPECT_EQ(models.exitCode, 1) << models.err;
    EXPECT_EQ(models.out.rfind("Different models: QOR-600-4G \xE2\x86\x92 QOR-500-4G\n", 0), 0u) << models.out;
}

TEST_F(CliTest, DiffTroubleExitsWithTwo)
{
    const auto doc = dir / "site.json";
    std::ofstream(doc) << kEmailDoc;
    const auto bad = dir / "bad.json";
    std::ofstream(bad) << "{not json";
    const auto empty = sub("empty");
    const std::string d = quote(doc.string());
    // Exit 2 means the comparison could not be made: too few operands, standard input twice, a
    // missing folder, a document that is not JSON, an empty folder, an unknown model, or more
    // --model options than operands; each says why and prints nothing on standard output.
    const std::string cases[] = {
        "diff",
        "diff " + d,
        "diff - -",
        "diff " + d + " " + quote((dir / "missing").string()),
        "diff " + quote(bad.string()) + " " + d,
        "diff " + d + " " + quote(empty.string()),
        "diff --model QOR-M9 " + d + " " + d,
        "diff --model QOR-M1 --model QOR-M1 --model QOR-M1 " + d + " " + d,
    };
    for (const std::string& args : cases) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    // The same document twice compares equal with 0, and the help text lists 2 as trouble.
    EXPECT_EQ(cli("diff " + d + " " + d).exitCode, 0);
    EXPECT_NE(cli("diff --help").out.find("2 trouble"), std::string::npos);
}

// ---- A card table: each card its own values, one line per card, and the deployment record.

namespace {

// The password is written into the document itself, so the tests can check that it never reaches
// the deployment record.
const char* kSiteDoc = R"({"model": "QOR-600-4G", "send": {"channel": "Email",
  "sender": {"server": "smtp.example.org", "port": 465, "address": "cam@example.org", "password": "doc-secret"},
  "recipients": {"email1": "office@example.org"}}})";

// A table as a spreadsheet saves it: a byte-order mark, CRLF line ends, quoted cells.
std::string spreadsheet(const std::vector<std::string>& lines)
{
    // Every line, the last included, ends in CR LF; an empty string in lines adds a blank line, as
    // at the end of the good table further down.
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace

TEST_F(CliTest, ApplyWithACardTableGivesEachCardItsValuesAndRecordsEachCard)
{
    const auto doc = dir / "site.json";
    std::ofstream(doc) << kSiteDoc;
    const auto a = sub("a"), b = sub("b"), c = sub("c");
    const auto table = dir / "cards.csv";
    // The folder column names each card. Row 2 has quoted cells with commas; row 3 leaves cells
    // empty, which keep the document's values; row 4 names a missing folder; row 5 has a latitude
    // with a decimal comma. The header counts as row 1, so c is row 5 in the messages.
    std::ofstream(table, std::ios::binary) << spreadsheet({
        "folder,camera/Serial Number/value,camera/Coordinate/latitude,send/recipients/email1,send/sender/password",
        a.string() + ",CA01,N 51 30 26,\"Ann, field <ann@example.org>\",\"pa,ss\"",
        b.string() + ",CA02,,,",
        (dir / "gone").string() + ",CA03,,,",
        // One bad value among good ones: the row fails alone, its column named.
        c.string() + ",CA04,\"51,5\",,",
    });
    const auto log = dir / "deploy.csv";
    // --cards takes the place of folder operands, and --log appends a row per card to deploy.csv.
    const CliRun r = cli("apply --clock 2026-05-06T07:08:09 --cards " + quote(table.string()) + " --log " +
                         quote(log.string()) + " " + quote(doc.string()));
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    const std::string badCoordinate = table.string() + " row 5, column camera/Coordinate/latitude: \"51,5\" is not a coordinate";
    const std::vector<std::string> lines = {
        "[1/4] -  " + a.string() + "  ok  menu.dat CFG.BIN",
        "[2/4] -  " + b.string() + "  ok  menu.dat CFG.BIN",
        "[3/4] -  " + (dir / "gone").string() + "  failed  no such folder (create it first)",
        "[4/4] -  " + c.string() + "  failed  " + badCoordinate,
        "2 written, 2 failed",
    };
    // Each expected line is compared as a prefix of the matching output line, since a failure may
    // add detail after it.
    std::istringstream out(r.out);
    for (const std::string& want : lines) {
        std::string got;
        std::getline(out, got);
        EXPECT_EQ(got.substr(0, want.size()), want) << r.out;
    }
    EXPECT_EQ(r.err, "") << "a single problem of a row is said once, on its line";
    EXPECT_FALSE(std::filesystem::exists(c / "menu.dat")) << "a row in error writes nothing";

    // Each card got its row's values; an empty cell kept the document's.
    const auto exported = [&](const std::filesystem::path& card) {
        return nlohmann::json::parse(cli("export --reveal --model QOR-600-4G " + quote(card.string())).out);
    };
    // Exporting with --reveal reads each card back with its passwords, so the per-row values can
    // be checked.
    const auto ja = exported(a), jb = exported(b);
    EXPECT_EQ(ja["camera"]["Serial Number"]["value"], "CA01");
    EXPECT_EQ(jb["camera"]["Serial Number"]["value"], "CA02");
    EXPECT_EQ(ja["camera"]["Coordinate"]["latitude"], "N 51 30 26");
    EXPECT_NE(jb["camera"]["Coordinate"]["latitude"], "N 51 30 26");
    EXPECT_EQ(ja["send"]["recipients"]["email1"], "Ann, field <ann@example.org>");
    EXPECT_EQ(jb["send"]["recipients"]["email1"], "office@example.org");
    EXPECT_EQ(ja["send"]["sender"]["password"], "pa,ss");
    EXPECT_EQ(jb["send"]["sender"]["password"], "doc-secret");

    // One row per card, in order, with the files' digests as they are on the card.
    const S_DEPLOY_LOG record = setdoc::readDeployLog(log.string());
    // readDeployLog reports problems in error, which is empty when the record was read cleanly.
    ASSERT_EQ(record.error, "");
    ASSERT_EQ(record.rows.size(), 4u);
    // Hex SHA-256 of a file's bytes as they are on the card, compared with the digests in the
    // record.
    const auto digest = [](const std::filesystem::path& p) {
        const auto bytes = testsupport::readBytes(p);
        return base::sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    const S_DEPLOY_LOG_ROW& first = record.rows[0];
    // The row's time is the --clock value with the offset of TZ=UTC0, +00:00.
    EXPECT_EQ(first.time, "2026-05-06T07:08:09+00:00");
    EXPECT_EQ(first.folder, a.string());
    EXPECT_EQ(first.model, "QOR-600-4G");
    EXPECT_EQ(first.document, doc.string());
    EXPECT_EQ(first.menuSha256, digest(a / "menu.dat"));
    EXPECT_EQ(first.cfgSha256, digest(a / "CFG.BIN"));
    EXPECT_EQ(first.result, "ok");
    // values holds only the cells the row filled, with a password replaced by "(set)"; parsing
    // both sides makes key order and spacing irrelevant. Row b filled only its serial number.
    EXPECT_EQ(nlohmann::json::parse(first.values),
              nlohmann::json::parse(R"j({"camera/Serial Number/value": "CA01", "camera/Coordinate/latitude": "N 51 30 26",
                                         "send/recipients/email1": "Ann, field <ann@example.org>",
                                         "send/sender/password": "(set)"})j"));
    EXPECT_EQ(record.rows[1].values, R"({"camera/Serial Number/value":"CA02"})");
    EXPECT_EQ(record.rows[1].menuSha256, digest(b / "menu.dat"));
    EXPECT_NE(record.rows[0].menuSha256, record.rows[1].menuSha256);
    // The missing folder and the bad coordinate have no digests and a result other than ok; the
    // bad coordinate's result starts with the text of its card line.
    for (const std::size_t failed : {2u, 3u}) {
        EXPECT_EQ(record.rows[failed].menuSha256, "");
        EXPECT_EQ(record.rows[failed].cfgSha256, "");
        EXPECT_NE(record.rows[failed].result, "ok");
    }
    EXPECT_EQ(record.rows[3].result.rfind(badCoordinate, 0), 0u) << record.rows[3].result;
    // The record holds neither the table's password nor the document's.
    EXPECT_EQ(slurp(log).find("pa,ss"), std::string::npos) << "never a password in the record";
    EXPECT_EQ(slurp(log).find("doc-secret"), std::string::npos);

    // A second run appends: the header once, the rows after the first run's.
    ASSERT_EQ(cli("apply --clock 2026-05-06T07:08:09 --log " + quote(log.string()) + " " + quote(doc.string()) + " " +
                  quote(b.string()))
                  .exitCode,
              0);
    // A second apply, with a folder instead of a table, appends one row after the four earlier
    // ones, and without a table its values column is "{}".
    const S_DEPLOY_LOG again = setdoc::readDeployLog(log.string());
    ASSERT_EQ(again.rows.size(), 5u);
    EXPECT_EQ(again.rows[4].values, "{}");
    EXPECT_EQ(again.rows[4].cfgSha256, digest(b / "CFG.BIN"));
}

// apply --each-card with a card table: the rows in error are named before any card is asked
// for; with none left to write the loop does not wait, writes nothing and fails.
TEST_F(CliTest, EachCardNamesTheRowsInErrorFirst)
{
    const auto doc = dir / "site.json";
    std::ofstream(doc) << kSiteDoc;
    const auto table = dir / "cards.csv";
    std::ofstream(table, std::ios::binary) << spreadsheet({
        "card,camera/Serial Number/value,camera/Coordinate/latitude",
        "CAM01,CA01,\"51,5\"",
    });
    const auto log = dir / "deploy.csv";
    const CliRun r = cli("apply --each-card --clock 2026-05-06T07:08:09 --cards " + quote(table.string()) + " --log " +
                         quote(log.string()) + " " + quote(doc.string()));
    // The table names cards by a card column, and its only row has a bad latitude; the message
    // also gives both accepted coordinate forms, and with no row left the loop ends at once.
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_EQ(r.out, "Skipped: " + table.string() +
                         " row 2, column camera/Coordinate/latitude: \"51,5\" is not a coordinate (direction, degrees, "
                         "minutes, seconds: \"N 39 54 27\"; or decimal degrees: \"39.9075\")\n"
                         "No row of " + table.string() + " can be written\n"
                         "0 written, 1 failed\n");
    EXPECT_FALSE(std::filesystem::exists(log)) << "no card, no record";
}

TEST_F(CliTest, ACardTableIsCheckedRowByRowAndAnUnknownColumnStopsEverything)
{
    const auto doc = dir / "site.json";
    std::ofstream(doc) << kSiteDoc;
    const auto a = sub("a");
    const auto table = dir / "cards.csv";
    // A boolean column is added. Row 2 is good; row 3 has a too-long serial and a value neither
    // true nor false; row 4 has a port that is no number; row 5 has both a long serial and a bad
    // port.
    std::ofstream(table, std::ios::binary) << spreadsheet({
        "folder,camera/Serial Number/value,send/sender/port,send/noRemoteCommand22",
        a.string() + ",CA01,587,",
        "x,TOOLONG,,maybe",
        "y,,smtp,",
        "z,TOOLONG,smtp,",
    });
    // check reports each problem on standard output by row and column; a good row prints nothing.
    const CliRun check = cli("check --clock 2026-05-06T07:08:09 --cards " + quote(table.string()) + " " + quote(doc.string()));
    EXPECT_EQ(check.exitCode, 1) << check.err;
    const std::string at = table.string() + " row ";
    EXPECT_NE(check.out.find(at + "3, column send/noRemoteCommand22: \"maybe\" is neither true nor false\n"), std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find(at + "4, column send/sender/port: must be a whole number"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find(at + "2"), std::string::npos) << "a good row says nothing: " << check.out;
    // apply: the first problem on the card's line, every one on standard error when there are more.
    const CliRun apply = cli("apply --cards " + quote(table.string()) + " " + quote(doc.string()));
    EXPECT_EQ(apply.exitCode, 1);
    // Row 5 has two problems: the first goes on its card line with a count of the rest, and each
    // goes to standard error. Row 4 has one, said only on its line; only folder a is written.
    EXPECT_NE(apply.out.find("[4/4] -  z  failed  " + at + "5, column camera/Serial Number/value: \"TOOLONG\" is not four "
                             "characters 0-9 or A-Z (and 1 more on standard error)\n1 written, 3 failed\n"),
              std::string::npos)
        << apply.out;
    EXPECT_NE(apply.err.find("trailcfg-cli: " + at + "5, column send/sender/port: must be a whole number"), std::string::npos)
        << apply.err;
    EXPECT_NE(apply.err.find("trailcfg-cli: " + at + "5, column camera/Serial Number/value"), std::string::npos) << apply.err;
    EXPECT_EQ(apply.err.find(at + "4"), std::string::npos) << "one problem is said once: " << apply.err;

    // The good row alone passes.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << spreadsheet({
        "folder,camera/Serial Number/value,send/sender/port,send/noRemoteCommand22", a.string() + ",CA01,587,", ""});
    // The table cut to the good row, with a trailing blank line, passes check silently.
    const CliRun good = cli("check --cards " + quote(table.string()) + " " + quote(doc.string()));
    EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
    EXPECT_EQ(good.out, "");

    // A misspelt column: the whole table is refused, naming what comes close, before any card.
    const auto untouched = sub("untouched");
    // A misspelt column and a column naming a group make check and apply refuse the whole table
    // with exit 1 before any card; the message suggests the closest real column, and the valid
    // email1 column is not mentioned.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << spreadsheet({
        "folder,camera/Serial Numbr/value,send/recipients/email1,camera/Coordinate", untouched.string() + ",CA01,x@example.org,x"});
    for (const std::string verb : {"check", "apply"}) {
        const CliRun r = cli(verb + " --cards " + quote(table.string()) + " " + quote(doc.string()));
        EXPECT_EQ(r.exitCode, 1) << verb;
        const std::string said = r.out + r.err;
        EXPECT_NE(said.find(table.string() + ": unknown column \"camera/Serial Numbr/value\": the document has no \"Serial "
                                             "Numbr\" in /camera; the closest is \"camera/Serial Number/value\""),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("unknown column \"camera/Coordinate\": names a group of settings"), std::string::npos) << said;
        EXPECT_EQ(said.find("email1"), std::string::npos) << said;
    }
    // untouched, the table's only folder, stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(untouched));

    // The table names the folders: none may be given beside it; nor may both be missing.
    EXPECT_EQ(cli("apply --cards " + quote(table.string()) + " " + quote(doc.string()) + " " + quote(a.string())).exitCode, 2);
    EXPECT_EQ(cli("apply " + quote(doc.string())).exitCode, 2);
}

TEST_F(CliTest, ARecordThatCannotBeWrittenFailsTheRunButNotTheCards)
{
    const auto doc = dir / "m1.json";
    std::ofstream(doc) << R"({"model": "QOR-M1"})";
    // The record path is a folder, so the record cannot be written: both cards are still written
    // and counted, but the run exits with 1 with one line naming the record.
    const auto a = sub("a"), b = sub("b"), record = sub("record-is-a-folder");
    const CliRun r = cli("apply --log " + quote(record.string()) + " " + quote(doc.string()) + " " + quote(a.string()) + " " +
                         quote(b.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(std::filesystem::exists(a / "menu.dat"));
    EXPECT_TRUE(std::filesystem::exists(b / "menu.dat"));
    EXPECT_TRUE(r.out.ends_with("2 written, 0 failed\n")) << r.out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("trailcfg-cli: " + record.string()), std::string::npos) << r.err;
}

// Cards named by their labels: exFAT card images on loop devices, mounted as older systems mount
// them (needs root, FUSE and the exFAT tools; skipped elsewhere).
TEST_F(CliTest, ACardTableFindsCardsByTheirLabels)
{
    // Skipped unless running as root with /dev/fuse and the tools for exFAT images, loop devices
    // and FUSE mounts.
    if (::geteuid() != 0 || !std::filesystem::exists("/dev/fuse") ||
        std::system("(command -v mkfs.exfat && command -v losetup && command -v mount.exfat-fuse) >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root, FUSE and the exFAT tools";
    // Labels no other card of the machine has.
    const std::string tag = std::to_string(::getpid() % 100000);
    const std::string one = "TA" + tag, two = "TB" + tag;
    // Each mounted card's folder and loop device, so unmountAll can undo all of them, also after a
    // partial setup.
    std::vector<std::pair<std::filesystem::path, std::string>> mounted;  // folder, loop device
    const auto unmountAll = [&]() {
        for (const auto& [root, loop] : mounted)
            std::system(("umount " + quote(root.string()) + "; losetup -d " + loop + " 2>/dev/null").c_str());
    };
    // Builds a 16 MB exFAT image with the label, attaches it to the first free loop device, whose
    // name losetup --show prints, trims the trailing newline and mounts it with FUSE on a fixture
    // folder. It returns false at the first failing step, detaching the loop device when only the
    // mount failed.
    const auto mountCard = [&](const std::string& name, const std::string& label) {
        const auto image = dir / (name + ".img");
        const auto root = sub(name.c_str());
        if (std::system(("truncate -s 16M " + quote(image.string()) + " && mkfs.exfat -n " + label + " " +
                         quote(image.string()) + " >/dev/null 2>&1")
                            .c_str()) != 0)
            return false;
        std::string loop;
        if (FILE* p = ::popen(("losetup -f --show " + quote(image.string()) + " 2>/dev/null").c_str(), "r")) {
            char device[64] = {};
            if (std::fgets(device, sizeof device, p))
                loop = device;
            ::pclose(p);
        }
        while (!loop.empty() && (loop.back() == '\n' || loop.back() == ' '))
            loop.pop_back();
        if (loop.empty())
            return false;
        if (std::system(("mount.exfat-fuse " + loop + " " + quote(root.string()) + " >/dev/null 2>&1").c_str()) != 0) {
            std::system(("losetup -d " + loop).c_str());
            return false;
        }
        mounted.emplace_back(root, loop);
        return true;
    };
    // Two cards with distinct labels and two sharing one label; if any mount fails, what was
    // mounted is undone and the test skips.
    if (!mountCard("first", one) || !mountCard("second", two) || !mountCard("twin1", "TW" + tag) ||
        !mountCard("twin2", "TW" + tag)) {
        unmountAll();
        GTEST_SKIP() << "cannot mount card images here";
    }
    const auto doc = dir / "m1.json";
    std::ofstream(doc) << R"({"model": "QOR-M1"})";
    const auto table = dir / "cards.csv";
    // Row 2 matches one card exactly, row 3 matches both twins and must be refused as ambiguous,
    // row 4 matches none, and row 5 names the second card in lower case and must find it.
    std::ofstream(table, std::ios::binary) << spreadsheet({"card,camera/Serial Number/value", one + ",CA01",
                                                           "tw" + tag + ",CA02", "NO" + tag + ",CA03",
                                                           // a label is matched as FAT does: case ignored
                                                           "tb" + tag + ",CA04"});
    const auto log = dir / "deploy.csv";
    const CliRun r = cli("apply --cards " + quote(table.string()) + " --log " + quote(log.string()) + " " + quote(doc.string()));
    // The export, the record and the first card's file are read before unmountAll, since
    // afterwards the folders are empty.
    const CliRun exported = cli("export --model QOR-M1 " + quote((dir / "second").string()));
    const S_DEPLOY_LOG record = setdoc::readDeployLog(log.string());
    const bool firstWritten = std::filesystem::exists(dir / "first" / "menu.dat");
    unmountAll();
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The second card, found by its lower-case label, got its row's serial number.
    EXPECT_EQ(nlohmann::json::parse(exported.out)["camera"]["Serial Number"]["value"], "CA04");
    EXPECT_EQ(r.exitCode, 1);
    const std::string twins = (dir / "twin1").string() + ", " + (dir / "twin2").string();
    // Each card line gives the label as written in the table, then the folder found or - when none
    // was, then the outcome; the ambiguous label lists both folders.
    EXPECT_EQ(r.out, "[1/4] " + one + "  " + (dir / "first").string() + "  ok  menu.dat\n" +
                         "[2/4] tw" + tag + "  -  failed  " + table.string() + " row 3: 2 cards labelled tw" + tag +
                         " are in readers (" + twins + "); name the folder in a folder column instead\n" +
                         "[3/4] NO" + tag + "  -  failed  " + table.string() + " row 4: no card labelled NO" + tag +
                         " is in a reader\n" +
                         "[4/4] tb" + tag + "  " + (dir / "second").string() + "  ok  menu.dat\n" +
                         "2 written, 2 failed\n");
    EXPECT_TRUE(firstWritten);
    // One record row per table row: the found card has its folder and a serial filled in, and the
    // label that matched no card has no folder.
    ASSERT_EQ(record.rows.size(), 4u);
    EXPECT_EQ(record.rows[0].card, one);
    EXPECT_NE(record.rows[0].serial, "");
    EXPECT_EQ(record.rows[0].folder, (dir / "first").string());
    EXPECT_EQ(record.rows[2].folder, "");
}
