#pragma once
// apply --each-card: card after card, as a person sets up a pile of cameras. The loop waits for a
// card to be put into a reader, writes it, ejects it and asks for the next, until the user stops
// it or no values are left for another card. It sees the system only through EachCardSeam, so
// the tests drive it with a script of card lists.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setdoc/set_doc_reader.h"
#include "setdoc/set_doc_run.h"
#include "setfile/card_mounts.h"
#include "setfile/local_clock.h"

struct EachCardSeam {
    std::function<std::vector<S_CARD_MOUNT>()> cards;  // the cards mounted now
    // The document for the next card (the same one every time, or the next row of values);
    // nothing once none is left.
    std::function<std::optional<SetDocJson>()> nextDocument;
    // Writes the document to the card, each file read back: empty on success, else why.
    std::function<std::string(const SetDocJson&, const S_CARD_MOUNT&)> write;
    // Ejects the card: nothing when it is safe to remove, else the system's reason.
    std::function<std::optional<std::string>(const S_CARD_MOUNT&)> eject;
    std::function<void()> wait;               // about half a second between two looks at the cards
    std::function<bool()> stopRequested;      // the user asked to stop (Ctrl-C)
    std::function<void(const std::string&)> say;  // a line for the user (standard output)
    std::function<void(const std::string& what, const std::string& why)> problem;  // a failure (standard error)
};

namespace cli {

// The name a card goes by in the loop's lines: its label, else its folder's last part.
std::string cardName(const S_CARD_MOUNT& card);

// The loop. A card already in a reader when it starts is never written; a card is written once,
// the first time it is seen; one that failed, or could not be ejected, stays where it is and the
// loop writes nothing else until it is taken out. A card being written is finished before a stop
// is looked at. Ends with the line "N written, M failed"; 0 when no card failed, else 1.
int eachCardLoop(const EachCardSeam& seam);

// apply --each-card over the system's cards, its eject and Ctrl-C. clock: the one --clock gave,
// else each card gets the PC's clock as it is written.
int eachCardCommand(const SetDocJson& doc, const std::optional<LocalClock>& clock, SetDocStart start);

}  // namespace cli
