// The Windows side of the file code, run for real (cross-built, under Wine in CI): the record
// code page taken from the ANSI code page, the store through CreateFileW/MoveFileExW, the
// read-only attribute, the folder lock as a named mutex, and paths that are not ASCII.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "setfile/record_text.h"
#include "setfile/set_file.h"
#include "test_support.h"

namespace {

using testsupport::CoreTest;

std::filesystem::path u8path(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& p)
{
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}

// The ANSI code page the test run was started with (LC_ALL for Wine), 0 when not said.
unsigned expectedAnsiCodePage()
{
    const char* v = std::getenv("TRAILCFG_EXPECT_ACP");
    return v ? static_cast<unsigned>(std::atoi(v)) : 0;
}

std::vector<std::uint8_t> scrambledOf(std::vector<std::uint8_t> plain)
{
    setfile::scramble(plain.data(), static_cast<int>(plain.size()));
    return plain;
}

bool isUtf8(const std::string& s)
{
    return !s.empty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), nullptr, 0) > 0;
}

bool isReadOnly(const std::filesystem::path& p)
{
    const DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

void setReadOnly(const std::filesystem::path& p, bool on)
{
    const DWORD a = GetFileAttributesW(p.c_str());
    ASSERT_NE(a, INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SetFileAttributesW(p.c_str(), on ? (a | FILE_ATTRIBUTE_READONLY) : (a & ~FILE_ATTRIBUTE_READONLY)));
}

class WindowsStoreTest : public CoreTest {
protected:
    void TearDown() override
    {
        // remove_all cannot delete read-only files on Windows.
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
            if (isReadOnly(e.path()))
                setReadOnly(e.path(), false);
        CoreTest::TearDown();
    }
    const std::vector<std::uint8_t> record = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<std::uint8_t> oldBytes = std::vector<std::uint8_t>(12, 0xAB);

    std::vector<std::filesystem::path> leftovers() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.path().extension() == ".tmp")
                found.push_back(e.path());
        return found;
    }
};

// ---------------------------------------------------------------------------------------
// Record code page: the PC's ANSI code page.

TEST(WindowsCodePage, FollowsTheAnsiCodePage)
{
    setfile::setRecordCodePage(std::nullopt);
    const unsigned expected = expectedAnsiCodePage();
    if (expected != 0) {
        ASSERT_EQ(GetACP(), expected) << "Wine did not take the locale it was started with";
    }
    EXPECT_EQ(setfile::recordCodePage(), GetACP() == 936 ? RecordCodePage::Gbk : RecordCodePage::Windows1252);
}

TEST(WindowsCodePage, TextsTakeTheBytesOfTheAnsiCodePage)
{
    setfile::setRecordCodePage(std::nullopt);
    // nullptr: not encodable, and bad names the first character that is not.
    struct Case { const char* utf8; const char* cp936; const char* cp1252; const char* bad; };
    const Case cases[] = {
        {"abc", "abc", "abc", ""},
        {"中文", "\xD6\xD0\xCE\xC4", nullptr, "中"},
        {"Ré", "R\xA8\xA6", "R\xE9", ""},
        {"€5", "\x80" "5", "\x80" "5", ""},
        {"x\xC2\x81", nullptr, nullptr, "\xC2\x81"},  // U+0081: no character of either code page
        {"😀", nullptr, nullptr, "😀"},
    };
    const bool chinese = GetACP() == 936;
    for (const Case& c : cases) {
        const char* want = chinese ? c.cp936 : c.cp1252;
        std::string bad;
        const auto got = setfile::recordTextFromUtf8(c.utf8, &bad);
        if (!want) {
            EXPECT_FALSE(got) << c.utf8;
            EXPECT_EQ(bad, c.bad);
            continue;
        }
        ASSERT_TRUE(got) << c.utf8;
        EXPECT_EQ(*got, want) << c.utf8;
        EXPECT_EQ(setfile::recordTextToUtf8(*got), c.utf8);
    }
    // Bytes the code page leaves undefined read as a replacement character, never as a control.
    if (chinese) {
        EXPECT_EQ(setfile::recordTextToUtf8("\xFF"), "\xEF\xBF\xBD");
    } else {
        for (const char* undefined : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"})
            EXPECT_EQ(setfile::recordTextToUtf8(undefined), "\xEF\xBF\xBD") << static_cast<int>(undefined[0] & 0xFF);
    }
}

// ---------------------------------------------------------------------------------------
// Store and load.

TEST_F(WindowsStoreTest, ReplacesAnExistingFileAtomicallyAndLeavesNoTemporary)
{
    testsupport::writeBytes(menuPath(), oldBytes);
    testsupport::writeBytes(dir / "menu.dat.tmp", {9, 9});  // stale, from an interrupted run
    setReadOnly(dir / "menu.dat.tmp", true);
    const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.inPlace);
    EXPECT_EQ(r.path, menuPath().string());
    EXPECT_EQ(testsupport::readBytes(menuPath()), scrambledOf(record));
    EXPECT_TRUE(leftovers().empty());

    std::vector<std::uint8_t> back(12);
    const SetFileLoadResult l = setfile::loadRecord(menuPath().string(), back.data(), 12);
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(back, record);
}

TEST_F(WindowsStoreTest, AFailedStepLeavesTheOldFileAndNoTemporary)
{
    for (SetFileStep step : {SetFileStep::CreateTemp, SetFileStep::Write, SetFileStep::Sync, SetFileStep::Rename}) {
        testsupport::writeBytes(menuPath(), std::vector<std::uint8_t>(13, 0xAB));  // not the record's size
        setfile::setFaultHook([step](SetFileStep s, const std::string&) { return s == step ? EIO : 0; });
        const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
        setfile::setFaultHook({});
        EXPECT_FALSE(r.ok) << static_cast<int>(step);
        EXPECT_FALSE(r.error.empty()) << static_cast<int>(step);
        EXPECT_EQ(testsupport::readBytes(menuPath()), std::vector<std::uint8_t>(13, 0xAB)) << static_cast<int>(step);
        EXPECT_TRUE(leftovers().empty()) << static_cast<int>(step);
    }
}

TEST_F(WindowsStoreTest, NoRoomForATemporaryFileWritesInPlaceOverAFileOfTheSameSize)
{
    testsupport::writeBytes(menuPath(), oldBytes);
    setfile::setFaultHook([](SetFileStep s, const std::string&) { return s == SetFileStep::CreateTemp ? ENOSPC : 0; });
    const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
    setfile::setFaultHook({});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.inPlace);
    EXPECT_EQ(testsupport::readBytes(menuPath()), scrambledOf(record));
    EXPECT_TRUE(leftovers().empty());
}

// The card is read back through a fresh unbuffered handle: a byte it did not keep fails the
// store, and the card holds what it held before.
TEST_F(WindowsStoreTest, ACardThatDoesNotKeepTheBytesFailsTheStoreAndKeepsTheOldFile)
{
    struct Case {
        const char* name;
        bool oldFile;
        bool noRoomForTemporary;
    };
    for (const Case& c : {Case{"new file", false, false}, Case{"replaced file", true, false}, Case{"in place", true, true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(menuPath());
        if (c.oldFile)
            testsupport::writeBytes(menuPath(), oldBytes);
        bool flipped = false;
        setfile::setFaultHook([&](SetFileStep s, const std::string&) {
            if (c.noRoomForTemporary && s == SetFileStep::CreateTemp)
                return ENOSPC;
            if (s == SetFileStep::ReadBackData && !flipped) {  // the first read-back only
                flipped = true;
                return 4;  // byte 3
            }
            return 0;
        });
        const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
        setfile::setFaultHook({});
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.damaged);
        EXPECT_EQ(r.differsAt, 3);
        EXPECT_EQ(r.error,
                  "The card did not keep what was written (byte 3 differs). The card may be failing: try another card.");
        if (c.oldFile) {
            EXPECT_EQ(testsupport::readBytes(menuPath()), oldBytes);
        } else {
            EXPECT_FALSE(std::filesystem::exists(menuPath()));
        }
        EXPECT_TRUE(leftovers().empty());
    }
    const SetFileStoreResult good = setfile::storePath(menuPath().string(), record.data(), 12);
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(testsupport::readBytes(menuPath()), scrambledOf(record));
}

// A status error is not "no file": a read-only file stays, with the reason.
TEST_F(WindowsStoreTest, AStatusErrorFailsTheStoreAndKeepsAReadOnlyFile)
{
    testsupport::writeBytes(menuPath(), oldBytes);
    setReadOnly(menuPath(), true);
    setfile::setFaultHook([](SetFileStep s, const std::string&) { return s == SetFileStep::StatTarget ? EIO : 0; });
    const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
    const std::string problem = setfile::storeProblem(menuPath().string());
    setfile::setFaultHook({});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(isReadOnly(menuPath()));
    EXPECT_EQ(testsupport::readBytes(menuPath()), oldBytes);
}

TEST_F(WindowsStoreTest, AReadOnlyFileIsNeverReplaced)
{
    testsupport::writeBytes(menuPath(), oldBytes);
    setReadOnly(menuPath(), true);
    EXPECT_NE(setfile::storeProblem(menuPath().string()).find("write-protected"), std::string::npos);
    const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("write-protected"), std::string::npos) << r.error;
    EXPECT_TRUE(isReadOnly(menuPath()));
    EXPECT_EQ(testsupport::readBytes(menuPath()), oldBytes);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WindowsStoreTest, AMissingFolderOrAFolderInTheWayIsReportedInWords)
{
    // The system's text for the Win32 error in UTF-8 (in the Chinese locale it is Chinese),
    // not a C library text for the same number.
    struct Case { std::filesystem::path path; const char* english; };
    std::filesystem::create_directory(dir / "menu.dat");
    const Case cases[] = {
        {dir / "gone" / "menu.dat", "path"},
        {dir / "menu.dat", "is a folder"},
    };
    for (const Case& c : cases) {
        const SetFileStoreResult r = setfile::storePath(c.path.string(), record.data(), 12);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.path, c.path.string());
        EXPECT_TRUE(isUtf8(r.error)) << r.error;
        EXPECT_EQ(r.error.find("No such process"), std::string::npos);
        if (GetACP() == 1252) {
            std::string lower = r.error;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_NE(lower.find(c.english), std::string::npos) << r.error;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
    EXPECT_TRUE(leftovers().empty());

    std::vector<std::uint8_t> back(12, 0x55);
    struct LoadCase { std::filesystem::path path; const char* why; };
    for (const LoadCase& c : {LoadCase{dir / "gone" / "menu.dat", "no such file"}, LoadCase{dir / "none.dat", "no such file"},
                              LoadCase{dir / "menu.dat", "is a folder, not a settings file"}}) {
        const SetFileLoadResult l = setfile::loadRecord(c.path.string(), back.data(), 12);
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.error, c.why) << c.path;
    }
    EXPECT_EQ(back, std::vector<std::uint8_t>(12, 0x55));
}

TEST_F(WindowsStoreTest, PathsWithChineseCharactersInEitherCodePage)
{
    // The program holds paths as UTF-8 whatever the ANSI code page; the folder name has
    // characters that Windows-1252 does not have, and the file name one that GBK does not have.
    const std::string folder = utf8Of(dir) + "\\SD卡 相机";
    const std::filesystem::path f = u8path(folder);
    std::filesystem::create_directory(f);
    const std::string target = setfile::buildPath(folder, "menü€.dat");
    testsupport::writeBytes(u8path(target), oldBytes);
    const SetFileStoreResult r = setfile::storePath(target, record.data(), 12);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(testsupport::readBytes(u8path(target)), scrambledOf(record));
    EXPECT_EQ(setfile::fileSize(target), 12);
    std::vector<std::uint8_t> back(12);
    ASSERT_TRUE(setfile::loadRecord(target, back.data(), 12).ok);
    EXPECT_EQ(back, record);
    // Only the file itself is in the folder: the temporary file went, by its Unicode name.
    std::vector<std::filesystem::path> names;
    for (const auto& e : std::filesystem::directory_iterator(f))
        names.push_back(e.path().filename());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(utf8Of(names[0]), "menü€.dat");
    EXPECT_EQ(setfile::folderOf(target), folder);
}

// ---------------------------------------------------------------------------------------
// Folder lock: a named mutex, reentrant on one thread, a wait for anyone else.

TEST_F(WindowsStoreTest, FolderLockIsReentrantOnOneThreadAndMakesAnotherThreadWait)
{
    std::atomic<bool> released{false};
    std::atomic<bool> otherGotItEarly{false};
    std::atomic<bool> otherGotIt{false};
    std::thread other;
    {
        SetFileFolderLock outer(dir.string());
        ASSERT_TRUE(outer.held());
        {
            SetFileFolderLock inner(dir.string());  // the store inside a write-then-read-back
            EXPECT_TRUE(inner.held());
        }
        other = std::thread([&] {
            SetFileFolderLock lock(dir.string());
            otherGotIt = lock.held();
            otherGotItEarly = !released;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The inner lock's end did not free the folder: the other thread still waits.
        released = true;
    }
    other.join();
    EXPECT_TRUE(otherGotIt);
    EXPECT_FALSE(otherGotItEarly);
}

TEST_F(WindowsStoreTest, ABusyFolderIsReportedAndTheLockWorksAgainAfterwards)
{
    setfile::setFaultHook([](SetFileStep s, const std::string&) { return s == SetFileStep::Lock ? EBUSY : 0; });
    const SetFileStoreResult busy = setfile::storePath(menuPath().string(), record.data(), 12);
    setfile::setFaultHook({});
    EXPECT_FALSE(busy.ok);
    EXPECT_NE(busy.error.find("busy"), std::string::npos) << busy.error;
    EXPECT_FALSE(std::filesystem::exists(menuPath()));
    const SetFileStoreResult r = setfile::storePath(menuPath().string(), record.data(), 12);
    EXPECT_TRUE(r.ok) << r.error;
}

}  // namespace
