/*
 * Checks how menu.dat and CFG.BIN in the fixture's folder are classed for a camera model: missing,
 * fitting, written for another model, or unreadable. Each test selects a model through the
 * session, writes or stores a file at the fixture's paths, reads its state back with menuCardFile
 * or sendCardFile, and compares the note and status line built from that state in English and
 * Chinese. modelId switches the session's model each time it is called, so a test that stores a
 * file must select the model the file is for just before storing it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "catalogue/cam_model.h"
#include "catalogue/ui_string_set.h"
#include "setfile/card_file.h"
#include "setfile/send_set.h"
#include "test_support.h"

namespace {

using testsupport::CoreTest;

class CardFileTest : public CoreTest {
protected:
    // Selecting has a side effect: the session keeps the last model chosen, and the id returned
    // stays usable after later selections.
    std::uint16_t modelId(const char* name)
    {
        session::selectModel(session.model, catalogue::findOfferedModel(name));
        return session::selectedModelId(session.model);
    }
    // 2026-12-12 08:30 UTC.
    void writtenAt(const std::filesystem::path& p)
    {
        // A fixed modification time keeps the time shown in the status line the same on every run;
        // last_write_time takes a file_clock time, hence the conversion from the system clock.
        const auto at = std::chrono::sys_seconds{std::chrono::seconds{1797064200}};
        std::filesystem::last_write_time(p, std::chrono::file_clock::from_sys(at));
    }
};

TEST_F(CardFileTest, WhatTheCardHoldsForAModel)
{
    // The models expect different sizes, so one 68-byte menu.dat fits the first two models and not
    // the third.
    const std::uint16_t m1 = modelId("QOR-M1");        // 68-byte menu.dat, no CFG.BIN
    const std::uint16_t wifi = modelId("QOR-M1-WIFI");  // 68 bytes and the WiFi CFG.BIN
    const std::uint16_t m2 = modelId("QOR-M2");        // 60 bytes

    // Nothing has been written yet, so both files read as Missing, and the status line says so in
    // either language.
    EXPECT_EQ(setfile::menuCardFile(dir.string(), m1).state, CardFileState::Missing);
    EXPECT_EQ(setfile::cardFileStatusLine(setfile::menuCardFile(dir.string(), m1), UI_LANGUAGE_ENGLISH), "menu.dat: not on the card");
    EXPECT_EQ(setfile::cardFileStatusLine(setfile::sendCardFile(dir.string(), wifi), UI_LANGUAGE_CHINESE), "CFG.BIN：不在存储卡上");

    // Sixty-eight zero bytes, written scrambled as the card holds them, match the first model's
    // expected size.
    testsupport::writeScrambled(menuPath(), std::vector<std::uint8_t>(68, 0));
    writtenAt(menuPath());
    const S_CARD_FILE fits = setfile::menuCardFile(dir.string(), m1);
    EXPECT_EQ(fits.state, CardFileState::Fits);
    // A fitting file needs no note; only the status line reports it, with the file's modification
    // time.
    EXPECT_EQ(setfile::cardFileNote(fits, UI_LANGUAGE_ENGLISH), "");
    EXPECT_EQ(setfile::cardFileStatusLine(fits, UI_LANGUAGE_ENGLISH), "menu.dat: on the card, written 2026-12-12 08:30");
    EXPECT_EQ(setfile::cardFileStatusLine(fits, UI_LANGUAGE_CHINESE), "menu.dat：在存储卡上，写入于2026-12-12 08:30");

    // The same 68-byte file checked against the 60-byte model is OtherModel, and the note gives
    // the size actually found.
    const S_CARD_FILE other = setfile::menuCardFile(dir.string(), m2);
    EXPECT_EQ(other.state, CardFileState::OtherModel);
    EXPECT_EQ(setfile::cardFileNote(other, UI_LANGUAGE_ENGLISH),
              "menu.dat on the card is for another camera model (68 bytes); Generate will replace it.");
    EXPECT_EQ(setfile::cardFileNote(other, UI_LANGUAGE_CHINESE),
              "存储卡上的menu.dat属于其他相机型号（68字节）；生成配置时将被替换。");
    // For a file of another model, the status line is the note itself.
    EXPECT_EQ(setfile::cardFileStatusLine(other, UI_LANGUAGE_ENGLISH), setfile::cardFileNote(other, UI_LANGUAGE_ENGLISH));

    // CFG.BIN of the right size but a mobile-network flag is not the WiFi model's.
    session::selectModel(session.model, catalogue::findOfferedModel("QOR-600-4G"));
    // Defaults are set for the model just selected, so the stored CFG.BIN is exactly what that
    // model expects.
    setfile::setSendDefaults(session.send.record, session::selectedModelId(session.model));
    ASSERT_TRUE(setfile::storeSendFile(session.send.record, setfile::sendPathIn(dir.string())).ok);
    EXPECT_EQ(setfile::sendCardFile(dir.string(), session::selectedModelId(session.model)).state, CardFileState::Fits);
    // The WiFi model expects the same size, yet the file is OtherModel, so the check looks at
    // content as well as size.
    EXPECT_EQ(setfile::sendCardFile(dir.string(), wifi).state, CardFileState::OtherModel);
}

TEST_F(CardFileTest, SomethingElseUnderTheNameCannotBeRead)
{
    // A folder under the file's name exists but cannot be read as a file, so it is Unreadable
    // rather than Missing.
    std::filesystem::create_directory(menuPath());
    const S_CARD_FILE f = setfile::menuCardFile(dir.string(), modelId("QOR-M1"));
    EXPECT_EQ(f.state, CardFileState::Unreadable);
    EXPECT_EQ(setfile::cardFileNote(f, UI_LANGUAGE_ENGLISH), "menu.dat on the card cannot be read; Generate will try to replace it.");
}

}  // namespace
