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
    int documents = -1;                             // documents for this many cards; -1: no end
    std::set<std::string> stopWhileWriting;         // Ctrl-C while this card is written

    std::size_t at = 0;
    bool stop = false;
    int given = 0;
    std::vector<std::string> lines, problems, written, ejected;

    int run()
    {
        EachCardSeam seam;
        seam.cards = [this] { return looks[std::min(at, looks.size() - 1)]; };
        seam.nextDocument = [this]() -> std::optional<SetDocJson> {
            if (documents >= 0 && given >= documents)
                return std::nullopt;
            return SetDocJson{{"row", ++given}};
        };
        seam.write = [this](const SetDocJson& doc, const S_CARD_MOUNT& c) -> std::string {
            written.push_back(c.label + "#" + std::to_string(doc["row"].get<int>()));
            if (stopWhileWriting.count(c.label))
                stop = true;
            const auto fail = writeFails.find(c.label);
            return fail == writeFails.end() ? std::string() : fail->second;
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
        return cli::eachCardLoop(seam);
    }
};

using Lines = std::vector<std::string>;

TEST(EachCardTest, CardAfterCardWrittenAndEjected)
{
    // A put in, written, ejected (it leaves the list), B put in.
    Script s{{{}, {}, {A}, {}, {B}, {}}};
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#1", "CAM02#2"}));
    EXPECT_EQ(s.ejected, (Lines{"CAM01", "CAM02"}));
    EXPECT_EQ(s.lines, (Lines{"Insert a card",
                              "[1] CAM01  /media/u/CAM01  ok, ejected",
                              "Remove the card, insert the next",
                              "[2] CAM02  /media/u/CAM02  ok, ejected",
                              "Remove the card, insert the next",
                              "2 written, 0 failed"}));
    EXPECT_TRUE(s.problems.empty());
}

TEST(EachCardTest, ACardInTheReaderAtTheStartIsNotWritten)
{
    Script s{{{C}, {C}, {}, {A}, {}}};
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#1"}));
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
    EXPECT_EQ(s.written, (Lines{"CAM01#1", "CAM02#2"}));
    EXPECT_EQ(s.problems, (Lines{"/media/u/CAM01: could not be ejected: udisksctl: not found"}));
    EXPECT_EQ(s.lines, (Lines{"Insert a card",
                              "[1] CAM01  /media/u/CAM01  ok",
                              "Eject CAM01 safely by hand (in the file manager), then remove it and insert the next",
                              "CAM02  /media/u/CAM02  waits until CAM01 is taken out",
                              "[2] CAM02  /media/u/CAM02  ok, ejected",
                              "Remove the card, insert the next",
                              "2 written, 0 failed"}));
}

// A card that could not be written is left in the reader for the user to look at: not ejected.
TEST(EachCardTest, AFailedCardIsNotEjectedAndFailsTheRun)
{
    Script s{{{}, {A}, {A}, {}, {B}, {}}};
    s.writeFails["CAM01"] = "menu.dat: not written: read-only file system";
    EXPECT_EQ(s.run(), EXIT_FILE_ERROR);
    EXPECT_EQ(s.written, (Lines{"CAM01#1", "CAM02#2"}));
    EXPECT_EQ(s.ejected, (Lines{"CAM02"}));
    EXPECT_EQ(s.problems, (Lines{"/media/u/CAM01: menu.dat: not written: read-only file system"}));
    EXPECT_EQ(s.lines.at(1),
              "[1] CAM01  /media/u/CAM01  failed, not ejected: look at the card, then remove it and insert the next");
    EXPECT_EQ(s.lines.back(), "1 written, 1 failed");
}

// A written card is the same card while it stays in: never written twice.
TEST(EachCardTest, ACardStillInAfterItsWriteIsNotWrittenAgain)
{
    Script s{{{}, {A}, {A}, {A}, {}}};
    s.ejectFails["CAM01"] = "Error unmounting /dev/sdCAM01: target is busy";
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#1"}));
}

// Pulled out while it was written: the write fails, the card is gone, the loop goes on at once.
// A card put in while another waits and taken out again is never written.
TEST(EachCardTest, CardsTakenOutMidWay)
{
    Script s{{{}, {A}, {}, {B}, {B, C}, {B}, {}, {}}};
    s.writeFails["CAM01"] = "The card CAM01 is no longer in the reader. Insert it and run apply again. (nothing written)";
    s.ejectFails["CAM02"] = "Error unmounting /dev/sdCAM02: target is busy";
    EXPECT_EQ(s.run(), EXIT_FILE_ERROR);
    EXPECT_EQ(s.written, (Lines{"CAM01#1", "CAM02#2"}));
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
    EXPECT_EQ(s.written, (Lines{"CAM01#1"}));
    EXPECT_EQ(s.ejected, (Lines{"CAM01"}));
    EXPECT_EQ(s.lines.back(), "1 written, 0 failed");
}

// With values for two cards the loop ends after the second, without waiting for a third.
TEST(EachCardTest, EndsWhenNoValuesAreLeft)
{
    Script s{{{}, {A}, {}, {B}, {}, {C}, {}}};
    s.documents = 2;
    EXPECT_EQ(s.run(), EXIT_OK);
    EXPECT_EQ(s.written, (Lines{"CAM01#1", "CAM02#2"}));
    EXPECT_EQ(s.at, 3u);
    EXPECT_EQ(s.lines.at(s.lines.size() - 2), "No values left for another card");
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
