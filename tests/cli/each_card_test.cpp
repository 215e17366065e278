// apply --each-card through its seam: a script of the card lists the loop sees, one per look.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/each_card_command.h"

namespace {

S_CARD_MOUNT card(const std::string& label)
{
    S_CARD_MOUNT c;
    c.label = label;
    c.root = "/media/u/" + label;
    c.device = "/dev/sd" + label;
    return c;
}

const S_CARD_MOUNT A = card("CAM01");
const S_CARD_MOUNT B = card("CAM02");
const S_CARD_MOUNT C = card("CAM03");

// The cards the loop finds, look after look (the first when it starts); it is asked to stop once
// it has seen the last list. Writes and ejects succeed unless the script says otherwise.
struct Script {
    explicit Script(std::vector<std::vector<S_CARD_MOUNT>> l) : looks(std::move(l)) {}

    std::vector<std::vector<S_CARD_MOUNT>> looks;
    std::map<std::string, std::string> writeFails;  // label: why
    std::map<std::string, std::string> ejectFails;  // label: the system's reason
    S_EACH_CARD_VALUES values{"doc.json", "", false, {{0, "", SetDocJson{{"row", 0}}, SetDocJson::object(), ""}}};
    bool recording = false;
    std::set<std::string> stopWhileWriting;         // Ctrl-C while this card is written

    std::size_t at = 0;
    bool stop = false;
    std::vector<std::string> lines, problems, written, ejected;
    std::vector<S_DEPLOY_LOG_ROW> records;

    int run()
    {
        EachCardSeam seam;
        seam.cards = [this] { return looks[std::min(at, looks.size() - 1)]; };
        seam.write = [this](const SetDocJson& doc, const S_CARD_MOUNT& c) {
            written.push_back(c.label + "#" + std::to_string(doc["row"].get<int>()));
            if (stopWhileWriting.count(c.label))
                stop = true;
            S_CARD_WRITE_RESULT result;
            const auto fail = writeFails.find(c.label);
            if (fail != writeFails.end())
                result.error = fail->second;
            else
                result.written = {"menu.dat", "CFG.BIN"}, result.menuSha256 = "m-" + c.label, result.cfgSha256 = "c-" + c.label;
            result.volume = S_VOLUME_ID{c.device, c.root, "SER-" + c.label};
            return result;
        };
        seam.eject = [this](const S_CARD_MOUNT& c) -> std::optional<std::string> {
            ejected.push_back(c.label);
            const auto fail = ejectFails.find(c.label);
            return fail == ejectFails.end() ? std::nullopt : std::optional<std::string>(fail->second);
        };
        seam.wait = [this] { ++at; };
        seam.stopRequested = [this] { return stop || at + 1 >= looks.size(); };
        seam.say = [this](const std::string& line) { lines.push_back(line); };
        seam.problem = [this](const std::string& what, const std::string& why) { problems.push_back(what + ": " + why); };
        seam.now = [] { return LocalClock{2026, 12, 13, 14, 2, 43, 3600}; };
        if (recording)
            seam.record = [this](const S_DEPLOY_LOG_ROW& row) {
                records.push_back(row);
                return std::string();
            };
        return cli::eachCardLoop(seam, values);
    }
};

using Lines = std::vector<std::string>;

TEST(EachCardTest, CardAfterCardWrittenAndEjected)
{
    // A put in, written, ejected (it leaves the list), B put in.
    Script s{{{}, {}, {A}, {}, {B}, {}}};
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#0", "CAM02#0"}));
    EXPECT_EQ(s.ejected, (Lines{"CAM01", "CAM02"}));
    EXPECT_EQ(s.lines, (Lines{"Insert a card",
                              "[1] CAM01  /media/u/CAM01  ok  menu.dat CFG.BIN  ejected",
                              "Remove the card, insert the next",
                              "[2] CAM02  /media/u/CAM02  ok  menu.dat CFG.BIN  ejected",
                              "Remove the card, insert the next",
                              "2 written, 0 failed"}));
    EXPECT_TRUE(s.problems.empty());
}

TEST(EachCardTest, ACardInTheReaderAtTheStartIsNotWritten)
{
    Script s{{{C}, {C}, {}, {A}, {}}};
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#0"}));
    EXPECT_EQ(s.lines.at(0), "CAM03  /media/u/CAM03  already in the reader: not written");
    EXPECT_EQ(s.lines.at(1), "Remove the card, insert the next");
    EXPECT_EQ(s.lines.back(), "1 written, 0 failed");
}

// A card the system could not eject stays in; B, put in beside it, waits until it is out.
TEST(EachCardTest, ACardNotEjectedIsTakenOutByHandBeforeTheNext)
{
    Script s{{{}, {A}, {A, B}, {A, B}, {B}, {}}};
    s.ejectFails["CAM01"] = "udisksctl: not found";
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#0", "CAM02#0"}));
    EXPECT_EQ(s.problems, (Lines{"/media/u/CAM01: could not be ejected: udisksctl: not found"}));
    EXPECT_EQ(s.lines, (Lines{"Insert a card",
                              "[1] CAM01  /media/u/CAM01  ok  menu.dat CFG.BIN",
                              "Eject CAM01 safely by hand (in the file manager), then remove it and insert the next",
                              "CAM02  /media/u/CAM02  waits until CAM01 is taken out",
                              "[2] CAM02  /media/u/CAM02  ok  menu.dat CFG.BIN  ejected",
                              "Remove the card, insert the next",
                              "2 written, 0 failed"}));
}

// A card that could not be written is left in the reader for the user to look at: not ejected.
TEST(EachCardTest, AFailedCardIsNotEjectedAndFailsTheRun)
{
    Script s{{{}, {A}, {A}, {}, {B}, {}}};
    s.writeFails["CAM01"] = "menu.dat: not written: read-only file system";
    EXPECT_EQ(s.run(), EXIT_FILE_ERROR);
    EXPECT_EQ(s.written, (Lines{"CAM01#0", "CAM02#0"}));
    EXPECT_EQ(s.ejected, (Lines{"CAM02"}));
    EXPECT_TRUE(s.problems.empty());
    EXPECT_EQ(s.lines.at(1), "[1] CAM01  /media/u/CAM01  failed  menu.dat: not written: read-only file system");
    EXPECT_EQ(s.lines.at(2), "Not ejected: look at the card, then remove it and insert the next");
    EXPECT_EQ(s.lines.back(), "1 written, 1 failed");
}

// A written card is the same card while it stays in: never written twice.
TEST(EachCardTest, ACardStillInAfterItsWriteIsNotWrittenAgain)
{
    Script s{{{}, {A}, {A}, {A}, {}}};
    s.ejectFails["CAM01"] = "Error unmounting /dev/sdCAM01: target is busy";
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#0"}));
}

// Pulled out while it was written: the write fails, the card is gone, the loop goes on at once.
// A card put in while another waits and taken out again is never written.
TEST(EachCardTest, CardsTakenOutMidWay)
{
    Script s{{{}, {A}, {}, {B}, {B, C}, {B}, {}, {}}};
    s.writeFails["CAM01"] = "The card CAM01 is no longer in the reader. Insert it and run apply again. (nothing written)";
    s.ejectFails["CAM02"] = "Error unmounting /dev/sdCAM02: target is busy";
    EXPECT_EQ(s.run(), EXIT_FILE_ERROR);
    EXPECT_EQ(s.written, (Lines{"CAM01#0", "CAM02#0"}));
    EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), "CAM03  /media/u/CAM03  taken out before it was written"),
              s.lines.end());
    EXPECT_EQ(s.lines.back(), "1 written, 1 failed");
}

// Ctrl-C while a card is written: that card is finished (written and ejected), the next one put
// in meanwhile is not started.
TEST(EachCardTest, StopFinishesTheCardBeingWritten)
{
    Script s{{{}, {A, B}, {A, B}, {}, {}}};
    s.stopWhileWriting.insert("CAM01");
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#0"}));
    EXPECT_EQ(s.ejected, (Lines{"CAM01"}));
    EXPECT_EQ(s.lines.back(), "1 written, 0 failed");
}

// A card table's rows: numbered 2.. as the spreadsheet shows them; row n's document is {"row": n}.
S_EACH_CARD_VALUES table(bool byLabel, std::vector<std::pair<std::string, std::string>> rows)
{
    S_EACH_CARD_VALUES v{"doc.json", "cards.csv", byLabel, {}};
    int number = 1;
    for (auto& [where, error] : rows) {
        ++number;
        v.rows.push_back({number, where, SetDocJson{{"row", number}},
                          SetDocJson{{"camera/Serial Number/value", "S" + std::to_string(number)}}, error});
    }
    return v;
}

// By folder, the rows go to the cards in order, one each; the loop ends once the last is
// written, without waiting for another card. A row in error is named before the first card and
// skipped, and fails the run.
TEST(EachCardTest, FolderRowsInOrderUntilEveryRowIsWritten)
{
    Script s{{{}, {C}, {}, {A}, {}, {B}, {}}};
    s.values = table(false, {{"north", ""}, {"south", "cards.csv row 3, column send/ftp/port: must be 1..65535"}, {"east", ""}});
    EXPECT_EQ(s.run(), EXIT_FILE_ERROR);
    EXPECT_EQ(s.written, (Lines{"CAM03#2", "CAM01#4"}));
    EXPECT_EQ(s.at, 3u) << "no look after the last row";
    EXPECT_EQ(s.lines, (Lines{"Skipped: cards.csv row 3, column send/ftp/port: must be 1..65535",
                              "Insert a card",
                              "[1/2] CAM03  /media/u/CAM03  ok  menu.dat CFG.BIN  ejected",
                              "Remove the card, insert the next",
                              "[2/2] CAM01  /media/u/CAM01  ok  menu.dat CFG.BIN  ejected",
                              "Every card in cards.csv is written (1 row in error skipped)",
                              "2 written, 1 failed"}));
}

// By label, a card gets its own row whatever the order it comes in; a card the table does not
// name, one written already and one whose row is in error (a second row for one label is one: the
// card table says so) are not written. A failed card keeps its row for when it is put in again.
TEST(EachCardTest, LabelRowsGoToTheirOwnCards)
{
    const S_CARD_MOUNT unknown = card("CAM09");
    S_CARD_MOUNT bare = card("");
    bare.root = "/media/u/1A2B-3C4D";
    const S_CARD_MOUNT lower = card("cam02");
    Script s{{{}, {B}, {}, {unknown}, {}, {lower}, {}, {bare}, {}, {C}, {}, {A}, {}, {A}, {}, {C}, {}}};
    s.values = table(true, {{"CAM01", ""}, {"CAM02", ""}, {"CAM03", ""}, {"CAM04", "cards.csv row 5: bad"},
                            {"cam01", "cards.csv row 6: cam01 is named by row 2 already; a card is written once"}});
    s.writeFails["CAM01"] = "menu.dat: not written: read-only file system";
    const S_CARD_MOUNT cam04 = card("CAM04");
    s.looks.insert(s.looks.begin() + 11, {{cam04}, {}});
    const int code = s.run();
    EXPECT_EQ(code, EXIT_FILE_ERROR);
    EXPECT_EQ(s.written, (Lines{"CAM02#3", "CAM03#4", "CAM01#2", "CAM01#2"}));
    const Lines expected{
        "Skipped: cards.csv row 5: bad",
        "Skipped: cards.csv row 6: cam01 is named by row 2 already; a card is written once",
        "Insert a card",
        "[1/3] CAM02  /media/u/CAM02  ok  menu.dat CFG.BIN  ejected",
        "Remove the card, insert the next",
        "CAM09  /media/u/CAM09  not written: CAM09 is not in cards.csv",
        "Remove the card, insert the next",
        "cam02  /media/u/cam02  not written: cam02 was written already",
        "Remove the card, insert the next",
        "1A2B-3C4D  /media/u/1A2B-3C4D  not written: 1A2B-3C4D has no label; cards.csv names its cards by their labels",
        "Remove the card, insert the next",
        "[2/3] CAM03  /media/u/CAM03  ok  menu.dat CFG.BIN  ejected",
        "Remove the card, insert the next",
        "CAM04  /media/u/CAM04  not written: the row for CAM04 in cards.csv is in error (named above)",
        "Remove the card, insert the next",
        "[3/3] CAM01  /media/u/CAM01  failed  menu.dat: not written: read-only file system",
        "Not ejected: look at the card, then remove it and insert the next",
        "[3/3] CAM01  /media/u/CAM01  failed  menu.dat: not written: read-only file system",
        "Not ejected: look at the card, then remove it and insert the next",
        "CAM03  /media/u/CAM03  not written: CAM03 was written already",
        "Remove the card, insert the next",
        "2 written, 4 failed"};
    EXPECT_EQ(s.lines, expected);
}

// --log: one row per card written or failed, as apply writes them; none for a card not written.
TEST(EachCardTest, EachCardTriedGetsARecordRow)
{
    Script s{{{}, {A}, {}, {card("CAM09")}, {}, {B}, {B}, {}}};
    s.values = table(true, {{"CAM01", ""}, {"CAM02", ""}});
    s.writeFails["CAM02"] = "menu.dat: not written: read-only file system";
    s.recording = true;
    EXPECT_EQ(s.run(), EXIT_FILE_ERROR);
    ASSERT_EQ(s.records.size(), 2u);
    const S_DEPLOY_LOG_ROW& ok = s.records[0];
    EXPECT_EQ(setdoc::deployLogFields(ok),
              (CsvRow{"2026-12-13T14:02:43+01:00", "CAM01", "SER-CAM01", "/media/u/CAM01", ok.model, "doc.json",
                      "{\"camera/Serial Number/value\":\"S2\"}", "m-CAM01", "c-CAM01", "ok"}));
    EXPECT_EQ(s.records[1].card, "CAM02");
    EXPECT_EQ(s.records[1].menuSha256, "");
    EXPECT_EQ(s.records[1].result, "menu.dat: not written: read-only file system");
}

TEST(EachCardTest, CardNames)
{
    S_CARD_MOUNT c;
    c.root = "/media/u/1A2B-3C4D";
    EXPECT_EQ(cli::cardName(c), "1A2B-3C4D");
    c.root = "E:\\";
    EXPECT_EQ(cli::cardName(c), "E:\\");
    c.label = "CAMCARD";
    EXPECT_EQ(cli::cardName(c), "CAMCARD");
}

}  // namespace
