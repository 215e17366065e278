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

int cli::eachCardLoop(const EachCardSeam& seam)
{
    // The cards in a reader now were not put in for this run: never written.
    std::vector<S_CARD_MOUNT> seen = seam.cards();
    for (const S_CARD_MOUNT& card : seen)
        seam.say(shown(card) + "  already in the reader: not written");
    seam.say(seen.empty() ? kInsertCard : kRemoveInsertNext);

    std::vector<S_CARD_MOUNT> waiting;  // put in, not yet written
    std::vector<S_CARD_MOUNT> left;     // failed or not ejected: nothing else is written until it is out
    int number = 0, written = 0, failed = 0;
    std::optional<SetDocJson> doc = seam.nextDocument();
    while (doc && !seam.stopRequested()) {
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
        while (doc && left.empty() && !waiting.empty() && !seam.stopRequested()) {
            const S_CARD_MOUNT card = waiting.front();
            waiting.erase(waiting.begin());
            const std::string line = "[" + std::to_string(++number) + "] " + shown(card);
            const std::string why = seam.write(*doc, card);
            if (!why.empty()) {
                ++failed;
                left.push_back(card);
                seam.problem(card.root, why);
                seam.say(line + "  failed, not ejected: look at the card, then remove it and insert the next");
            } else if (const auto notEjected = seam.eject(card)) {
                ++written;
                left.push_back(card);
                seam.say(line + "  ok");
                seam.problem(card.root, "could not be ejected: " + *notEjected);
                seam.say("Eject " + cardName(card) + " safely by hand (in the file manager), then remove it and insert the next");
            } else {
                ++written;
                seam.say(line + "  ok, ejected");
                seam.say(kRemoveInsertNext);
            }
            doc = seam.nextDocument();
        }
    }
    if (!doc)
        seam.say("No values left for another card");
    seam.say(std::to_string(written) + " written, " + std::to_string(failed) + " failed");
    return failed == 0 ? EXIT_OK : EXIT_FILE_ERROR;
}

int cli::eachCardCommand(const SetDocJson& doc, const std::optional<LocalClock>& clock, SetDocStart start)
{
    cli::installStopRequest();
    EachCardSeam seam;
    seam.cards = [] { return setfile::cardMounts(); };
    seam.nextDocument = [&doc]() -> std::optional<SetDocJson> { return doc; };
    seam.write = [&](const SetDocJson& d, const S_CARD_MOUNT& card) -> std::string {
        // Written only while this card is what is mounted on its folder: pulled out, its folder
        // is the computer's own disk.
        const auto volume = setfile::volumeMountedAt(card.root);
        if (!volume)
            return setfile::cardGoneText(cardName(card), CardButton::Apply, UI_LANGUAGE_ENGLISH) + " (nothing written)";
        return cli::writeCardFolder(d, clock ? *clock : setfile::localClockNow(), card.root, start, volume).error;
    };
    seam.eject = [](const S_CARD_MOUNT& card) -> std::optional<std::string> {
        const std::string device = setfile::ejectableDevice(card);
        if (device.empty())
            return std::string("the system names no device for it");
        return setfile::ejectDevice(device);
    };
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
    return eachCardLoop(seam);
}
