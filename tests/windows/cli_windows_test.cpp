// trailcfg-cli.exe run for real on Windows (under Wine in CI): started with CreateProcessW, its
// arguments in UTF-16 as Explorer or cmd.exe would pass them, in either ANSI code page.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "camsetup/cam_setup_form.h"
#include "catalogue/cam_model.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "test_support.h"

namespace {

struct CliRun {
    // Stays 0xFFFFFFFF when the process could not be started, because finish() then returns this
    // default without waiting on anything.
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

std::wstring widen(const std::string& utf8)
{
    // Two passes: the first call with no buffer returns the UTF-16 length, the second fills a
    // string of exactly that size; an empty input gives an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

std::string utf8Of(const std::filesystem::path& p)
{
    // Going through u8string keeps non-ASCII names intact whatever the ANSI code page is, which a
    // narrow string() would not.
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}

std::filesystem::path u8path(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

// One argument quoted as the C runtime splits a command line.
std::wstring quoteArg(const std::wstring& arg)
{
    std::wstring q = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes count only before a quote: there each is doubled and one more escapes the
        // quote, so a\"b becomes a\\\"b; elsewhere they pass through unchanged.
        q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        q.push_back(c);
    }
    q.append(slashes * 2, L'\\');
    return q + L"\"";
}

std::string readAll(HANDLE h)
{
    std::string s;
    char buf[4096];
    DWORD n = 0;
    // Ends when ReadFile fails or returns zero bytes, which on a pipe happens once every write end
    // is closed, including the parent's copies.
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0)
        s.append(buf, n);
    return s;
}

// Starts the CLI; the caller waits with finish().
struct CliProcess {
    PROCESS_INFORMATION pi{};
    HANDLE outRead = nullptr;
    HANDLE errRead = nullptr;

    explicit CliProcess(const std::vector<std::string>& args)
    {
        // Inheritable pipes let the child receive the write ends; the read ends are then made
        // non-inheritable so only this process holds them.
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        HANDLE outWrite = nullptr;
        HANDLE errWrite = nullptr;
        CreatePipe(&outRead, &outWrite, &sa, 0);
        CreatePipe(&errRead, &errWrite, &sa, 0);
        SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
        std::wstring cmd = quoteArg(widen(TRAILCFG_CLI_PATH));
        for (const std::string& a : args)
            cmd += L" " + quoteArg(widen(a));
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = outWrite;
        si.hStdError = errWrite;
        // CreateProcessW may modify the command line, so it gets the writable buffer of cmd rather
        // than a literal; TRUE passes the pipe ends on to the child.
        const BOOL ok = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
        // The parent's write ends are closed at once, else readAll in finish() would never see the
        // end of either pipe.
        CloseHandle(outWrite);
        CloseHandle(errWrite);
        if (!ok)
            pi.hProcess = nullptr;
    }

    CliRun finish()
    {
        CliRun r;
        if (!pi.hProcess)
            return r;
        std::string err;
        // stderr is drained on a second thread while this one reads stdout: read one after the
        // other, a child that fills the unread pipe would block, and both processes would wait
        // forever.
        std::thread errReader([&] { err = readAll(errRead); });
        r.out = readAll(outRead);
        errReader.join();
        r.err = err;
        // Waits only after both pipes reached their end; the exit code is then final.
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &r.exitCode);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        CloseHandle(outRead);
        CloseHandle(errRead);
        return r;
    }
};

CliRun cli(const std::vector<std::string>& args) { return CliProcess(args).finish(); }

class CliWindowsTest : public testsupport::CoreTest {
protected:
    // A folder whose name neither code page holds entirely (卡 is not in Windows-1252, ü is
    // not in GBK): only Unicode arguments can name it.
    std::string card(const std::string& leaf = "card")
    {
        // The folder lies under the fixture's dir, so the fixture's teardown removes it.
        const std::string p = utf8Of(dir) + "\\SD卡 ü " + leaf;
        std::filesystem::create_directories(u8path(p));
        return p;
    }
    void TearDown() override
    {
        std::error_code ec;
        // Clears read-only attributes left by a test so the fixture can delete the tree; the
        // error_code form keeps a failing iteration from throwing.
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
            SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        CoreTest::TearDown();
    }
};

TEST_F(CliWindowsTest, ModelsAndUsageErrors)
{
    const CliRun models = cli({"models", "--json"});
    ASSERT_EQ(models.exitCode, 0u) << models.err;
    const auto j = nlohmann::json::parse(models.out);
    // The catalogue lists 20 models with QOR-M1 first; a change to the catalogue must change these
    // numbers.
    ASSERT_EQ(j.size(), 20u);
    EXPECT_EQ(j[0]["name"], "QOR-M1");

    // Usage errors exit with 2: no command, defaults without a model, an unknown model, and show
    // without a file.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"defaults", "C:\\"}, {"defaults", "--model", "QOR-M9", "C:\\"}, {"show"}}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2u) << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

// What the .exe writes is what the camera setup page's Default button writes, byte for byte,
// into a folder with a Unicode name.
TEST_F(CliWindowsTest, DefaultsMatchTheDefaultButtonForEveryOfferedModel)
{
    for (int pos = 0; pos < catalogue::modelCount(CAM_OFFERED_SERIES); ++pos) {
        const std::string name(catalogue::modelName(CAM_OFFERED_SERIES, pos));
        const std::string out = card(std::to_string(pos));
        const CliRun r = cli({"defaults", "--model", name, "--clock", "2026-12-12T08:09:10", out});
        ASSERT_EQ(r.exitCode, 0u) << name << ": " << r.err;

        // A fresh session replays the page's steps in order: model, its layout, the PC time zone,
        // then the Default button with the same clock as --clock.
        session = Session{};
        session::selectModel(session.model, pos);
        session.camera.layout = session::menuLayout(session.model);
        setfile::timeZoneFromPc(session.camera);
        camsetup::applyDefaultButton(session.camera, session::selectedModelId(session.model), camsetup::clockTexts({2026, 12, 12, 8, 9, 10}));
        const auto page = dir / ("page-" + std::to_string(pos));
        std::filesystem::create_directory(page);
        ASSERT_TRUE(setfile::writeMenuFile(session.camera, (page / "menu.dat").string(), session.camera.layout).ok);
        EXPECT_EQ(testsupport::readBytes(u8path(out) / "menu.dat"), testsupport::readBytes(page / "menu.dat")) << name;
        // CFG.BIN is expected exactly when the model has a nonzero wireless kind.
        EXPECT_EQ(std::filesystem::exists(u8path(out) / "CFG.BIN"), session::selectedWirelessKind(session.model) != 0) << name;
        EXPECT_FALSE(std::filesystem::exists(u8path(out) / "menu.dat.tmp"));
    }
}

TEST_F(CliWindowsTest, ShowDecodesWhatDefaultsWrote)
{
    const std::string out = card();
    ASSERT_EQ(cli({"defaults", "--model", "QOR-600-4G", "--clock", "2026-01-02T03:04:05", out}).exitCode, 0u);
    const CliRun r = cli({"show", "--model", "QOR-600-4G", out + "\\menu.dat"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["layout"], 2);
    EXPECT_EQ(j["record"]["uwYear"], 2026);
    EXPECT_EQ(j["record"]["bySecond"], 5);
    EXPECT_EQ(j["timeZone"], 12);  // the fixture's TZ=UTC0, passed on to the .exe

    // Without --model only valid JSON is required of the output.
    const CliRun cfg = cli({"show", out + "\\CFG.BIN"});
    ASSERT_EQ(cfg.exitCode, 0u) << cfg.err;
    EXPECT_TRUE(nlohmann::json::accept(cfg.out)) << cfg.out;
}

TEST_F(CliWindowsTest, ReadOnlyFileAndMissingFolderExitWithOne)
{
    const std::string out = card();
    const auto menu = u8path(out) / "menu.dat";
    testsupport::writeBytes(menu, std::vector<std::uint8_t>(68, 0x42));
    ASSERT_TRUE(SetFileAttributesW(menu.c_str(), FILE_ATTRIBUTE_READONLY));
    const CliRun r = cli({"defaults", "--model", "QOR-M1", out});
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_NE(r.err.find("write-protected"), std::string::npos) << r.err;
    EXPECT_EQ(testsupport::readBytes(menu), std::vector<std::uint8_t>(68, 0x42));

    // The error names the missing folder, so the check is for "nowhere".
    const CliRun missing = cli({"defaults", "--model", "QOR-M1", out + "\\nowhere"});
    EXPECT_EQ(missing.exitCode, 1u);
    EXPECT_NE(missing.err.find("nowhere"), std::string::npos) << missing.err;
    const CliRun noFile = cli({"show", out + "\\nowhere\\menu.dat"});
    EXPECT_EQ(noFile.exitCode, 1u);
    EXPECT_NE(noFile.err.find("no such file"), std::string::npos) << noFile.err;
}

// The folder lock is a named mutex: another process that writes into the folder waits for it.
TEST_F(CliWindowsTest, AnotherProcessWaitsForTheFolderLock)
{
    const std::string out = card();
    // This process holds the lock while the child starts without being waited on; for 600 ms the
    // child must not have written, then releasing the lock lets it finish successfully.
    auto lock = std::make_unique<SetFileFolderLock>(out);
    ASSERT_TRUE(lock->held());
    const auto started = std::chrono::steady_clock::now();
    CliProcess p({"defaults", "--model", "QOR-M1", out});
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(std::filesystem::exists(u8path(out) / "menu.dat")) << "written while the folder was locked";
    lock.reset();
    const CliRun r = p.finish();
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_TRUE(std::filesystem::exists(u8path(out) / "menu.dat"));
    // Elapsed time of at least the sleep confirms finish() did not return before the lock was
    // released.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));
}

}  // namespace
