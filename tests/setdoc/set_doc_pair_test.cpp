// apply writes menu.dat and CFG.BIN as a pair: when CFG.BIN fails after menu.dat was replaced,
// menu.dat gets its old bytes back (or is removed when the card had none), and the result says
// what each file holds. The failures are injected into the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "setdoc/set_doc_run.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "test_support.h"

namespace {

const LocalClock kNow{2026, 3, 4, 5, 6, 7};
const char* kDoc = R"({"model": "QOR-600-4G", "send": {"channel": "Off"}})";

// Removes the hook whatever the test does.
struct FaultHook {
    explicit FaultHook(SetFileFaultHook hook) { setfile::setFaultHook(std::move(hook)); }
    ~FaultHook() { setfile::setFaultHook({}); }
};

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> entries(const std::filesystem::path& d)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(d))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The system's texts of the injected errors (Windows words them its own way).
// A full card says so, and what to do, in its own words on every system.
const char* const kNoSpace = "Delete files from the card or use another card.";
#ifdef _WIN32
const char* const kIoError = "";
#else
const char* const kIoError = "Input/output error";
#endif

class SetDocPairTest : public testsupport::CoreTest {};

}  // namespace

TEST_F(SetDocPairTest, ACfgBinThatFailsAfterMenuDatWasReplacedPutsMenuDatBack)
{
    struct Case {
        const char* name;
        SetFileStep step;        // fails for CFG.BIN
        int error;
        bool afterCfgRenamed;    // only once CFG.BIN was renamed into place (its read-back)
        const char* why;         // in the failing file's error
        bool written;
    } cases[] = {
        {"no room for CFG.BIN", SetFileStep::Write, ENOSPC, false, kNoSpace, false},
        {"CFG.BIN cannot be renamed into place", SetFileStep::Rename, EIO, false, kIoError, false},
        {"CFG.BIN cannot be synced", SetFileStep::Sync, EIO, false, kIoError, false},
        // (The reason of a failed read-back is the read-back's own business.)
        {"CFG.BIN written but not read back", SetFileStep::OpenRead, EIO, true, "", true},
    };
    const std::vector<std::uint8_t> oldMenu(60, 0x42), oldCfg(1320, 0x11);
    int n = 0;
    for (const Case& c : cases) {
        for (const bool menuBefore : {false, true}) {
            for (const bool cfgBefore : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (menuBefore ? ", menu.dat there" : ", no menu.dat") +
                             (cfgBefore ? ", CFG.BIN there" : ", no CFG.BIN"));
                const auto card = dir / ("card" + std::to_string(n++));
                std::filesystem::create_directory(card);
                if (menuBefore)
                    testsupport::writeBytes(card / "menu.dat", oldMenu);
                if (cfgBefore)
                    testsupport::writeBytes(card / "CFG.BIN", oldCfg);
                const auto before = entries(card);
                // One failure: putting the old files back goes through the same store.
                bool cfgRenamed = false, fired = false;
                FaultHook hook([&](SetFileStep step, const std::string& path) {
                    if (fired || !endsWith(path, "CFG.BIN"))
                        return 0;
                    if (step == SetFileStep::Rename && c.afterCfgRenamed) {
                        cfgRenamed = true;
                        return 0;
                    }
                    fired = step == c.step && (!c.afterCfgRenamed || cfgRenamed);
                    return fired ? c.error : 0;
                });
                SetFilePairResult files;
                const std::string why =
                    setdoc::applyDocument(SetDocJson::parse(kDoc), kNow, card.string(), SetDocStart::Card, nullptr, &files);
                EXPECT_NE(why.find("CFG.BIN"), std::string::npos) << why;
                // The card as it was: the same names (no temporary file), the same bytes.
                EXPECT_EQ(entries(card), before);
                if (menuBefore) {
                    EXPECT_EQ(testsupport::readBytes(card / "menu.dat"), oldMenu);
                }
                if (cfgBefore) {
                    EXPECT_EQ(testsupport::readBytes(card / "CFG.BIN"), oldCfg);
                }
                ASSERT_EQ(files.files.size(), 2u);
                EXPECT_FALSE(files.ok);
                EXPECT_TRUE(files.AsBefore());
                const SetFilePairOutcome& menu = files.files[0];
                const SetFilePairOutcome& cfg = files.files[1];
                EXPECT_FALSE(menu.failed);
                EXPECT_EQ(menu.holds, menuBefore ? SetFilePairHolds::Old : SetFilePairHolds::None);
                EXPECT_TRUE(cfg.failed);
                EXPECT_EQ(cfg.written, c.written);
                EXPECT_NE(cfg.error.find(c.why), std::string::npos) << cfg.error;
                EXPECT_EQ(cfg.holds, cfgBefore ? SetFilePairHolds::Old : SetFilePairHolds::None);
                EXPECT_TRUE(cfg.undoError.empty()) << cfg.undoError;
            }
        }
    }
}

TEST_F(SetDocPairTest, AMenuDatThatCannotBePutBackIsReportedAsReplaced)
{
    testsupport::writeBytes(menuPath(), std::vector<std::uint8_t>(60, 0x42));
    int menuWrites = 0;
    FaultHook hook([&](SetFileStep step, const std::string& path) {
        if (step != SetFileStep::Write)
            return 0;
        if (endsWith(path, "CFG.BIN"))
            return ENOSPC;
        return ++menuWrites == 2 ? EIO : 0;  // the new menu.dat is written, the old one is not
    });
    SetFilePairResult files;
    setdoc::applyDocument(SetDocJson::parse(kDoc), kNow, dir.string(), SetDocStart::Card, nullptr, &files);
    ASSERT_EQ(files.files.size(), 2u);
    EXPECT_FALSE(files.AsBefore());
    EXPECT_EQ(files.files[0].holds, SetFilePairHolds::New);
    EXPECT_NE(files.files[0].undoError.find(kIoError), std::string::npos) << files.files[0].undoError;
    EXPECT_FALSE(files.files[0].undoError.empty());
    EXPECT_EQ(testsupport::readBytes(menuPath()).size(), 68u);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"menu.dat"});
}

// Generate's checks run on the card's own values before anything is written: a card whose
// remote control is on without a remote phone number fails them although the document passed
// its check on the defaults.
TEST_F(SetDocPairTest, AGenerateCheckThatFailsOnTheCardWritesNeitherFile)
{
    const auto doc = SetDocJson::parse(R"({"model": "QOR-600-4G", "send": {"channel": "Email",
        "sender": {"server": "s", "port": 25, "address": "a@b.cn", "password": "p"},
        "recipients": {"email1": "c@d.cn"}}})");
    ASSERT_EQ(setdoc::applyDocument(doc, kNow, dir.string()), "");
    // The card's CFG.BIN: remote control every hour, no remote phone.
    std::vector<std::uint8_t> plain = testsupport::unscrambled(cfgPath());
    plain[4] = 3;
    std::fill(plain.begin() + 898, plain.begin() + 914, 0);
    setfile::scramble(plain.data(), static_cast<int>(plain.size()));
    testsupport::writeBytes(cfgPath(), plain);
    testsupport::writeBytes(menuPath(), std::vector<std::uint8_t>(60, 0x42));
    ASSERT_TRUE(setdoc::checkDocument(doc, kNow).empty());

    SetFilePairResult files;
    const std::string why = setdoc::applyDocument(doc, kNow, dir.string(), SetDocStart::Card, nullptr, &files);
    EXPECT_NE(why.find("remote phone number"), std::string::npos) << why;
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(testsupport::readBytes(menuPath()), std::vector<std::uint8_t>(60, 0x42));
    EXPECT_EQ(testsupport::readBytes(cfgPath()), plain);
}
