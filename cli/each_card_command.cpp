// apply --each-card: waits for a card, writes it, ejects it, asks for the next.

#include "cli/each_card_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "catalogue/ui_string_set.h"
#include "cli/commands.h"
#include "cli/stop_request.h"
#include "setfile/card_arrivals.h"
#include "setfile/card_eject.h"
#include "setfile/card_mounts.h"
#include "setfile/card_volume.h"

namespace {

constexpr const char* kInsertCard = "Insert a card";
constexpr const char* kRemoveInsertNext = "Remove the card, insert the next";

// "CAM01  /media/u/CAM01": the card as the loop's lines name it.
std::string shown(const S_CARD_MOUNT& card) { return cli::cardName(card) + "  " + card.root; }

bool contains(const std::vector<S_CARD_MOUNT>& list, const S_CARD_MOUNT& card)
{
    return std::any_of(list.begin(), list.end(), [&card](const S_CARD_MOUNT& c) { return setfile::sameCard(c, card); });
}

void drop(std::vector<S_CARD_MOUNT>& list, const S_CARD_MOUNT& card)
{
    list.erase(std::remove_if(list.begin(), list.end(), [&card](const S_CARD_MOUNT& c) { return setfile::sameCard(c, card); }),
               list.end());
}

}  // namespace

std::string cli::cardName(const S_CARD_MOUNT& card)
{
    if (!card.label.empty())
        return card.label;
    std::string folder = card.root;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const std::size_t cut = folder.find_last_of("/\\");
    // A drive's root ("E:\\") is named as it is.
    return cut == std::string::npos || cut + 1 == folder.size() ? card.root : folder.substr(cut + 1);
}

int cli::eachCardLoop(const EachCardSeam& seam, const S_EACH_CARD_VALUES& values)
{
    const bool byTable = !values.table.empty();
    const std::vector<S_EACH_CARD_ROW>& rows = values.rows;
    // Rows in error (a row naming a card an earlier row names among them) are skipped: named
    // before the first card is asked for.
    std::vector<std::string> skipped(rows.size());
    std::vector<bool> done(rows.size(), !byTable && rows.empty());
    int failed = 0, toWrite = 0, inError = 0;
    for (std::size_t i = 0; byTable && i < rows.size(); ++i) {
        skipped[i] = rows[i].error;
        if (!skipped[i].empty()) {
            done[i] = true;
            ++inError;
            seam.say("Skipped: " + skipped[i]);
        } else {
            ++toWrite;
        }
    }
    const auto allDone = [&done] { return std::all_of(done.begin(), done.end(), [](bool d) { return d; }); };
    // The row for a card put in; nothing after saying why it gets none.
    const auto rowFor = [&](const S_CARD_MOUNT& card, std::string& why) -> std::optional<std::size_t> {
        if (!byTable)
            return rows.empty() ? std::nullopt : std::optional<std::size_t>(0);
        if (!values.byLabel) {
            const auto next = std::find(done.begin(), done.end(), false);
            return next == done.end() ? std::nullopt : std::optional<std::size_t>(next - done.begin());
        }
        if (card.label.empty()) {
            why = cardName(card) + " has no label; " + values.table + " names its cards by their labels";
            return std::nullopt;
        }
        bool inError = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!setfile::sameLabel(rows[i].where, card.label))
                continue;
            if (skipped[i].empty())
                return done[i] ? (why = card.label + " was written already", std::nullopt) : std::optional<std::size_t>(i);
            inError = true;
        }
        why = inError ? "the row for " + card.label + " in " + values.table + " is in error (named above)"
                      : card.label + " is not in " + values.table;
        return std::nullopt;
    };

    // The cards in a reader now were not put in for this run: never written.
    std::vector<S_CARD_MOUNT> seen = seam.cards();
    for (const S_CARD_MOUNT& card : seen)
        seam.say(shown(card) + "  already in the reader: not written");
    if (!allDone())
        seam.say(seen.empty() ? kInsertCard : kRemoveInsertNext);

    std::vector<S_CARD_MOUNT> waiting;  // put in, not yet written
    std::vector<S_CARD_MOUNT> left;     // failed or not ejected: nothing else is written until it is out
    int number = 0, written = 0;
    bool recording = static_cast<bool>(seam.record), recordFailed = false;
    const std::string total = byTable ? "/" + std::to_string(toWrite) : std::string();
    while (!allDone() && !seam.stopRequested()) {
        seam.wait();
        const std::vector<S_CARD_MOUNT> now = seam.cards();
        const S_CARD_ARRIVALS changes = setfile::cardArrivals(seen, now);
        seen = now;
        for (const S_CARD_MOUNT& card : changes.removed) {
            if (contains(waiting, card))
                seam.say(shown(card) + "  taken out before it was written");
            drop(waiting, card);
            drop(left, card);
        }
        for (const S_CARD_MOUNT& card : changes.inserted) {
            waiting.push_back(card);
            if (!left.empty())
                seam.say(shown(card) + "  waits until " + cardName(left.front()) + " is taken out");
        }
        // One card at a time, the first put in first; a stop asked for meanwhile waits for the
        // card being written.
        while (!allDone() && left.empty() && !waiting.empty() && !seam.stopRequested()) {
            const S_CARD_MOUNT card = waiting.front();
            waiting.erase(waiting.begin());
            std::string why;
            const std::optional<std::size_t> at = rowFor(card, why);
            if (!at) {
                seam.say(shown(card) + "  not written: " + why);
                seam.say(kRemoveInsertNext);
                continue;
            }
            const S_EACH_CARD_ROW& row = rows[*at];
            // With a table, the number of the row among those to write: a card tried again keeps it.
            ++number;
            std::string line = "[" + std::to_string(byTable ? written + 1 : number) + total + "] " + shown(card) + "  ";
            const S_CARD_WRITE_RESULT result = seam.write(row.doc, card);
            // The record gets the card as soon as it is done: a crash later loses no finished card.
            if (recording) {
                const S_DEPLOY_LOG_ROW logRow = cli::deployLogRow(seam.now(), values.document, card.label, card.root,
                                                                  row.doc, row.values, result);
                if (const std::string failure = seam.record(logRow); !failure.empty()) {
                    seam.problem(failure, "the deployment record lacks this card and those after it");
                    recording = false;
                    recordFailed = true;
                }
            }
            if (!result.error.empty()) {
                ++failed;
                left.push_back(card);
                seam.say(line + "failed  " + result.error);
                seam.say("Not ejected: look at the card, then remove it and insert the next");
                continue;
            }
            ++written;
            if (byTable)
                done[*at] = true;
            line += "ok ";
            for (const std::string& f : result.written)
                line += " " + f;
            if (const auto notEjected = seam.eject(card)) {
                left.push_back(card);
                seam.say(line);
                seam.problem(card.root, "could not be ejected: " + *notEjected);
                seam.say("Eject " + cardName(card) + " safely by hand (in the file manager), then remove it" +
                         (allDone() ? std::string() : " and insert the next"));
            } else {
                seam.say(line + "  ejected");
                if (!allDone())
                    seam.say(kRemoveInsertNext);
            }
        }
    }
    if (byTable && allDone() && toWrite == 0)
        seam.say("No row of " + values.table + " can be written");
    else if (byTable && allDone())
        seam.say("Every card in " + values.table + " is written" +
                 (inError > 0 ? " (" + std::to_string(inError) + (inError == 1 ? " row" : " rows") + " in error skipped)"
                              : std::string()));
    seam.say(std::to_string(written) + " written, " + std::to_string(failed + inError) + " failed");
    return failed + inError == 0 && !recordFailed ? EXIT_OK : EXIT_FILE_ERROR;
}

int cli::eachCardCommand(const S_EACH_CARD_VALUES& values, const std::optional<LocalClock>& clock,
                         SetDocStart start, const std::optional<std::string>& log)
{
    cli::installStopRequest();
    EachCardSeam seam;
    seam.cards = [] { return setfile::cardMounts(); };
    seam.write = [&](const SetDocJson& d, const S_CARD_MOUNT& card) -> S_CARD_WRITE_RESULT {
        // Written only while this card is what is mounted on its folder: pulled out, its folder
        // is the computer's own disk.
        const auto volume = setfile::volumeMountedAt(card.root);
        if (!volume) {
            S_CARD_WRITE_RESULT gone;
            gone.error = setfile::cardGoneText(cardName(card), CardButton::Apply, UI_LANGUAGE_ENGLISH) + " (nothing written)";
            return gone;
        }
        return cli::writeCardFolder(d, clock ? *clock : setfile::localClockNow(), card.root, start, volume);
    };
    seam.eject = [](const S_CARD_MOUNT& card) { return setfile::ejectDevice(setfile::ejectableDevice(card)); };
    seam.wait = [] {
        for (int i = 0; i < 5 && !cli::stopRequested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    seam.stopRequested = [] { return cli::stopRequested(); };
    seam.say = [](const std::string& line) {
        cli::writeLine(stdout, line);
        std::fflush(stdout);
    };
    seam.problem = [](const std::string& what, const std::string& why) { cli::printProblem(what, why); };
    seam.now = [&clock] { return clock ? *clock : setfile::localClockNow(); };
    if (log)
        seam.record = [&log](const S_DEPLOY_LOG_ROW& row) { return setdoc::appendDeployLog(*log, {row}); };
    return eachCardLoop(seam, values);
}
