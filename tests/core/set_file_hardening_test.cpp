// Issue 10: the loaders never block and always say why; the store keeps a write-protected file,
// leaves no debris (also when interrupted), writes in place on a full FAT root directory,
// serialises writers of one folder and creates CFG.BIN private. Faults are injected through
// setfile::setFaultHook, or made real (a FIFO, a read-only file, a forked writer).

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "setfile/menu_file.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "test_support.h"

namespace {

// Each test works in the base fixture's folder and session; dir, menuPath(), cfgPath() and
// namesInDir() name that folder, its menu.dat and CFG.BIN, and the names present in it.
class HardeningTest : public testsupport::CoreTest {
protected:
    // The hook is cleared before the base teardown, so a fault injected by one test cannot fail
    // the stores of a later test.
    void TearDown() override
    {
        setfile::setFaultHook({});
        testsupport::CoreTest::TearDown();
    }
    // Fails the step with err (every time it runs).
    static void failStep(SetFileStep which, int err)
    {
        // The hook is asked at each step with a path; a non-zero return makes that step fail with
        // that errno, and zero lets it run. So only the chosen step fails, on every call.
        setfile::setFaultHook([which, err](SetFileStep step, const std::string&) { return step == which ? err : 0; });
    }
    // The mask keeps the permission bits plus setuid, setgid and sticky, and drops the file type,
    // so a result compares directly with 0444 or 0600. ::stat follows a symbolic link.
    static mode_t modeOf(const std::filesystem::path& p)
    {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    }
    // 68 bytes, the size a fresh menu.dat has. Filled with 0x42, so an untouched old file is told
    // apart from one the store rewrote.
    const std::vector<std::uint8_t> oldMenu = std::vector<std::uint8_t>(68, 0x42);
};

// Runs load in another thread; a load that blocks is a failure, and the FIFO is then opened
// for writing so the stuck reader returns.
template <typename F>
void expectNoWait(const std::filesystem::path& fifo, F load)
{
    // launch::async forces a new thread, so a loader stuck in open() cannot stall the test's own
    // thread.
    auto done = std::async(std::launch::async, load);
    // Three seconds is the bound. A reader that opens a FIFO with no writer waits in open() until
    // one appears, so reaching this branch means the loader opened the FIFO.
    if (done.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        ADD_FAILURE() << "the loader blocked on " << fifo;
        // A non-blocking open for writing succeeds only while a reader is waiting. Opening it
        // releases the stuck reader, and closing it at once gives that reader end of file.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // Joins the thread before returning, so the lambda's checks finish and the captured this stays
    // valid.
    done.wait();
}

}  // namespace

// 1. A loader never blocks.
TEST_F(HardeningTest, FifoNamedLikeASettingsFileIsRefusedWithoutAWait)
{
    // Both settings names are FIFOs, so each loader meets a path that would block a plain open for
    // reading.
    ASSERT_EQ(::mkfifo(menuPath().c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(cfgPath().c_str(), 0644), 0);
    expectNoWait(menuPath(), [this] {
        const SetFileLoadResult loaded =
            setfile::readMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.error, "not a regular file");
    });
    // The send loader's expected struct flag comes from the selected model, so a model is chosen
    // first.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    expectNoWait(cfgPath(), [this] {
        const SetFileLoadResult loaded = setfile::loadSendFile(session.send.record, setfile::sendPathIn(session.folder), nullptr,
                                                               setfile::expectedStructFlag(session::selectedModelId(session.model)));
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.error, "not a regular file");
    });
    // fileSize on the FIFO must also return at once and report 0, without opening it for reading.
    expectNoWait(cfgPath(), [this] { EXPECT_EQ(setfile::fileSize(cfgPath().string()), 0); });
}

TEST_F(HardeningTest, DeviceAndFolderAreNotSettingsFiles)
{
    std::uint8_t record[68];
    // /dev/zero is a character device that yields zero bytes without end. Only a file-type check
    // refuses it; a size check alone would not.
    EXPECT_EQ(setfile::loadRecord("/dev/zero", record, 68).error, "not a regular file");
    std::filesystem::create_directory(menuPath());
    // A folder gets its own text, apart from other non-regular files.
    EXPECT_EQ(setfile::loadRecord(menuPath().string(), record, 68).error, "is a folder, not a settings file");
}

// 10. "cannot be read" always has the real reason.
TEST_F(HardeningTest, LoadFailuresSayTheRealReason)
{
    std::uint8_t record[10];
    // ENOENT maps to a fixed short text rather than the system message.
    EXPECT_EQ(setfile::loadRecord((dir / "none").string(), record, 10).error, "no such file");
    testsupport::writeBytes(dir / "x.bin", std::vector<std::uint8_t>(9, 0xBB));
    const auto small = setfile::loadRecord((dir / "x.bin").string(), record, 10);
    // Worked case: 9 bytes on disk against 10 expected gives both numbers in the text, and the
    // actual size in size.
    EXPECT_EQ(small.error, "wrong size: 9 bytes instead of 10");
    EXPECT_EQ(small.size, 9);

    testsupport::writeBytes(dir / "x.bin", std::vector<std::uint8_t>(10, 0xBB));
    failStep(SetFileStep::OpenRead, EACCES);  // root reads any file: the permission error is injected
    const SetFileLoadResult denied = setfile::loadRecord((dir / "x.bin").string(), record, 10);
    EXPECT_FALSE(denied.ok);
    EXPECT_EQ(denied.error, "permission denied");
    // failStep replaces the hook, so the open now succeeds and only the read fails. An error
    // without a fixed text falls back to the system's message for the errno.
    failStep(SetFileStep::Read, EIO);
    EXPECT_EQ(setfile::loadRecord((dir / "x.bin").string(), record, 10).error,
              std::generic_category().message(EIO));
    setfile::setFaultHook({});
    // With no hook the same 10-byte file loads, and a success carries an empty error.
    const SetFileLoadResult loaded = setfile::loadRecord((dir / "x.bin").string(), record, 10);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.error, "");
}

// 2. A write-protected file stays protected (the mode bits, since root may write anything).
TEST_F(HardeningTest, WriteProtectedFilesAreNotReplaced)
{
    testsupport::writeBytes(menuPath(), oldMenu);
    testsupport::writeBytes(cfgPath(), std::vector<std::uint8_t>(1320, 0x11));
    // Root ignores mode bits when writing, so the store must check the mode itself rather than
    // rely on the open failing.
    ASSERT_EQ(::chmod(menuPath().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(cfgPath().c_str(), 0444), 0);

    const auto menu = setfile::writeMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout);
    EXPECT_FALSE(menu.ok);
    EXPECT_NE(menu.error.find("write-protected"), std::string::npos) << menu.error;
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    // setSendDefaults fills the record for the selected model before it is stored.
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    const auto cfg = setfile::storeSendFile(session.send.record, setfile::sendPathIn(session.folder));
    EXPECT_FALSE(cfg.ok);
    EXPECT_NE(cfg.error.find("write-protected"), std::string::npos) << cfg.error;

    EXPECT_EQ(testsupport::readBytes(menuPath()), oldMenu);
    EXPECT_EQ(testsupport::readBytes(cfgPath()), std::vector<std::uint8_t>(1320, 0x11));
    EXPECT_EQ(modeOf(menuPath()), 0444u);
    EXPECT_EQ(modeOf(cfgPath()), 0444u);
    // Only the two originals remain, so the refused stores created no temporary.
    EXPECT_EQ(namesInDir(), (std::set<std::string>{"menu.dat", "CFG.BIN"}));
    // storeProblem reports the same refusal without attempting a store.
    EXPECT_NE(setfile::storeProblem(menuPath().string()).find("write-protected"), std::string::npos);
}

// 3. No debris: one fixed temporary name, removed on failure; a stale one is removed.
TEST_F(HardeningTest, InjectedFailuresKeepTheOldFileAndLeaveNoTemporary)
{
    // One fixed temporary name, target plus ".tmp", lets a later store find a leftover and remove
    // it.
    EXPECT_EQ(setfile::tempPathOf(menuPath().string()), menuPath().string() + ".tmp");
    // Each loop rewrites the old file and fails one step, from creating the temporary through the
    // folder lock. Every step therefore starts from the same state.
    for (SetFileStep step : {SetFileStep::CreateTemp, SetFileStep::Write, SetFileStep::Sync, SetFileStep::Rename,
                             SetFileStep::RemoveStale, SetFileStep::Lock}) {
        testsupport::writeBytes(menuPath(), oldMenu);
        failStep(step, EIO);
        const auto r = setfile::writeMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout);
        // The step is printed as an int to identify the failing iteration.
        EXPECT_FALSE(r.ok) << static_cast<int>(step);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(testsupport::readBytes(menuPath()), oldMenu) << static_cast<int>(step);
        EXPECT_EQ(namesInDir(), std::set<std::string>{"menu.dat"}) << static_cast<int>(step);
    }
}

TEST_F(HardeningTest, AStaleTemporaryFileIsRemovedByTheNextStore)
{
    // A read-only stale temporary is still removed; unlinking depends on the folder's permissions,
    // not the file's.
    testsupport::writeBytes(dir / "menu.dat.tmp", {1, 2, 3});
    ::chmod((dir / "menu.dat.tmp").c_str(), 0444);
    testsupport::writeBytes(dir / "CFG.BIN.tmp", {4});
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout).ok);
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(session.folder)).ok);
    EXPECT_EQ(namesInDir(), (std::set<std::string>{"menu.dat", "CFG.BIN"}));
    // 68 bytes shows the new menu.dat was written whole, not mixed with the stale temporary.
    EXPECT_EQ(testsupport::readBytes(menuPath()).size(), 68u);
}

TEST_F(HardeningTest, SigtermDuringAStoreRemovesTheTemporaryFile)
{
    testsupport::writeBytes(menuPath(), oldMenu);
    // The store runs in a forked child, so SIGTERM ends only the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The cleanup handlers are installed in the child only, leaving the test process's signal
        // handling as it was.
        setfile::installSignalCleanup();
        setfile::setFaultHook([](SetFileStep step, const std::string&) {
            if (step == SetFileStep::Sync)  // the temporary file is written, not yet renamed
                ::raise(SIGTERM);
            return 0;
        });
        std::uint8_t record[68] = {};
        // The hook raises SIGTERM at Sync, so this call is interrupted while the temporary file
        // exists.
        setfile::storePath(menuPath().string(), record, 68);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFSIGNALED holds only if the handler, after cleaning up, lets SIGTERM end the process. Had
    // it returned, the child would reach _exit(0) and exit normally.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ends as SIGTERM ends it";
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(testsupport::readBytes(menuPath()), oldMenu);
    // Only menu.dat is left: the handler removed menu.dat.tmp, and the old content was never
    // replaced.
    EXPECT_EQ(namesInDir(), std::set<std::string>{"menu.dat"});
}

// 10. The temporary name never pushes a path that fits over the limit.
TEST_F(HardeningTest, ANameNearTheLimitStillStores)
{
    // 251 + 4 = 255 bytes. Appending ".tmp" would give 259, over the limit, so the temporary path
    // must keep the target's length.
    const std::string name = std::string(251, 'n') + ".dat";  // 255 bytes: NAME_MAX
    const std::string path = (dir / name).string();
    EXPECT_EQ(setfile::tempPathOf(path).size(), path.size());
    std::uint8_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto r = setfile::storePath(path, record, 8);
    ASSERT_TRUE(r.ok) << r.error;
    std::uint8_t back[8] = {};
    // The record reads back byte for byte, and only the long name is left in the folder.
    EXPECT_TRUE(setfile::loadRecord(path, back, 8).ok);
    EXPECT_EQ(std::memcmp(back, record, 8), 0);
    EXPECT_EQ(namesInDir(), std::set<std::string>{name});
}

// 4. A full FAT root directory: in place, synced, read back, and said so in the result.
TEST_F(HardeningTest, NoRoomForATemporaryFileWritesInPlaceWhenTheSizeFits)
{
    testsupport::writeBytes(menuPath(), oldMenu);
    // ENOSPC while creating the temporary is how a full root directory shows, so the store falls
    // back to writing over the old file.
    failStep(SetFileStep::CreateTemp, ENOSPC);
    std::uint8_t record[68];
    std::memset(record, 7, sizeof record);
    const auto r = setfile::storePath(menuPath().string(), record, 68);
    ASSERT_TRUE(r.ok) << r.error;
    // inPlace tells the caller the old file was written over rather than replaced by rename.
    EXPECT_TRUE(r.inPlace);
    // The content is compared through testsupport::unscrambled, with every byte 7 as in the
    // record.
    EXPECT_EQ(testsupport::unscrambled(menuPath()), std::vector<std::uint8_t>(68, 7));
    EXPECT_EQ(namesInDir(), std::set<std::string>{"menu.dat"});
}

TEST_F(HardeningTest, NoRoomAndNoFileOfTheRightSizeFails)
{
    // 60 bytes against a 68-byte record, so there is no same-size file to write over in place.
    testsupport::writeBytes(menuPath(), std::vector<std::uint8_t>(60, 0x42));
    failStep(SetFileStep::CreateTemp, ENOSPC);
    std::uint8_t record[68] = {};
    const auto r = setfile::storePath(menuPath().string(), record, 68);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.inPlace);
    // The card is full: the message says so and what to do (card_fault_message_test.cpp).
    EXPECT_EQ(r.fault, SetFileStoreFault::CardFull);
    // rfind at position 0 checks that the message starts with "The card ".
    EXPECT_EQ(r.error.rfind("The card ", 0), 0u) << r.error;
    EXPECT_EQ(testsupport::readBytes(menuPath()), std::vector<std::uint8_t>(60, 0x42));

    // In place, but the read-back differs: a failure that says so.
    testsupport::writeBytes(menuPath(), oldMenu);
    setfile::setFaultHook([](SetFileStep step, const std::string&) {
        // Creating the temporary fails, so the in-place path runs; its read-back then fails with
        // EIO.
        return step == SetFileStep::CreateTemp ? ENOSPC : step == SetFileStep::ReadBack ? EIO : 0;
    });
    const auto back = setfile::storePath(menuPath().string(), record, 68);
    EXPECT_FALSE(back.ok);
    EXPECT_NE(back.error.find("writing in place failed"), std::string::npos) << back.error;
}

// 6. Writers of one folder are serialised.
TEST_F(HardeningTest, AStoreWaitsForTheFolderLockOfAnotherProcess)
{
    // The pipe tells the parent the child holds the lock before timing starts.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetFileFolderLock lock(dir.string());
        const char c = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        // The child holds the lock for 400 ms, then _exit releases it.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    const auto start = std::chrono::steady_clock::now();
    std::uint8_t record[68] = {};
    EXPECT_TRUE(setfile::storePath(menuPath().string(), record, 68).ok);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Timing starts after the child's byte arrives, so the wait is about 400 ms less scheduling
    // delay; 250 ms leaves 150 ms of slack.
    EXPECT_GE(waited, std::chrono::milliseconds(250)) << "the store did not wait for the other writer";
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // In one process the lock is reentrant: a caller holding it can still store.
    SetFileFolderLock outer(dir.string());
    ASSERT_TRUE(outer.held());
    // The store runs while this process already holds the folder lock through outer.
    EXPECT_TRUE(setfile::storePath(menuPath().string(), record, 68).ok);
}

// 7. CFG.BIN is private; menu.dat keeps the umask's mode; the umask is left alone.
TEST_F(HardeningTest, CfgBinIsCreatedPrivateAndMenuDatFollowsTheUmask)
{
    // umask returns the previous mask; it is saved so the test can restore it and check it at the
    // end.
    const mode_t saved = ::umask(022);
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(session.folder)).ok);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout).ok);
    // CFG.BIN is 0600 whatever the umask, while a new menu.dat gets 0666 & ~022 = 0644.
    EXPECT_EQ(modeOf(cfgPath()), 0600u);
    EXPECT_EQ(modeOf(menuPath()), 0644u);

    // A replaced menu.dat keeps the mode its owner gave it.
    ASSERT_EQ(::chmod(menuPath().c_str(), 0640), 0);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout).ok);
    // A replaced file keeps its old 0640 rather than taking the umask's 0644.
    EXPECT_EQ(modeOf(menuPath()), 0640u);

    // Removing menu.dat makes the next store create it, so the umask applies again: 0666 & ~077 =
    // 0600.
    std::filesystem::remove(menuPath());
    ::umask(077);
    ASSERT_TRUE(setfile::writeMenuFile(session.camera, setfile::menuPathIn(session.folder), session.camera.layout).ok);
    EXPECT_EQ(modeOf(menuPath()), 0600u);
    // umask(saved) returns the current mask, which must still be the 077 the test set.
    EXPECT_EQ(::umask(saved), 077u) << "the store must not change the process umask";
}

// 9. Texts from a card are printed escaped.
TEST(RecordTextPrintable, EscapesControlCharactersAndKeepsText)
{
    // ESC becomes \x1b, newline \n, CR \r, tab \t, and a backslash is doubled so escapes stay
    // unambiguous. Printable ASCII such as "[2J" is kept.
    EXPECT_EQ(setfile::printable("\x1b[2J\nFAKE\r\t\\"), "\\x1b[2J\\nFAKE\\r\\t\\\\");
    EXPECT_EQ(setfile::printable("smtp.example.org"), "smtp.example.org");
    // Valid multi-byte UTF-8 text passes through unchanged.
    EXPECT_EQ(setfile::printable("中文 é"), "中文 é");
    EXPECT_EQ(setfile::printable("\xc2\x9b" "31m"), "\\u009b31m");
    // 0xFF is not valid UTF-8 and 0x7F is DEL, so each becomes a \x escape of its byte.
    EXPECT_EQ(setfile::printable("\xff\x7f"), "\\xff\\x7f");
}

TEST_F(HardeningTest, DiagnosticLinesOfALoadedCfgBinCarryNoControlCharacters)
{
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    // 18 bytes: 17 characters (ESC, 8 of "]0;pwned", BEL, newline, 6 of "CFG ok") plus the
    // terminating NUL.
    std::memcpy(session.send.record.sSmtpSet.szServer, "\x1b]0;pwned\x07\nCFG ok", 18);
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(session.folder)).ok);
    // The capture starts after the store, so the checks look at what the load printed.
    DiagCapture diag;
    ASSERT_TRUE(setfile::loadSendFile(session.send.record, setfile::sendPathIn(session.folder), nullptr, setfile::expectedStructFlag(session::selectedModelId(session.model))).ok);
    EXPECT_EQ(diag.text().find('\x1b'), std::string::npos);
    EXPECT_EQ(diag.text().find('\x07'), std::string::npos);
    // The server text still appears, only in its escaped form.
    EXPECT_NE(diag.text().find("\\x1b]0;pwned\\x07\\nCFG ok"), std::string::npos) << diag.text();
}
