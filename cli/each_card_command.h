#pragma once
// apply --each-card: card after card, as a person sets up a pile of cameras. The loop waits for a
// card to be put into a reader, writes it, ejects it and asks for the next, until the user stops
// it or every row of the card table is written. It sees the system only through EachCardSeam, so
// the tests drive it with a script of card lists.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setdoc/card_write.h"
#include "setdoc/deploy_log.h"
#include "setdoc/set_doc_reader.h"
#include "setdoc/set_doc_run.h"
#include "setfile/card_mounts.h"
#include "setfile/local_clock.h"

struct EachCardSeam {
    std::function<std::vector<S_CARD_MOUNT>()> cards;  // the cards mounted now
    // Writes the document to the card, each file read back: error empty on success, else why.
    std::function<S_CARD_WRITE_RESULT(const SetDocJson&, const S_CARD_MOUNT&)> write;
    // Ejects the card: nothing when it is safe to remove, else the system's reason.
    std::function<std::optional<std::string>(const S_CARD_MOUNT&)> eject;
    std::function<void()> wait;               // about half a second between two looks at the cards
    std::function<bool()> stopRequested;      // the user asked to stop (Ctrl-C)
    std::function<void(const std::string&)> say;  // a line for the user (standard output)
    std::function<void(const std::string& what, const std::string& why)> problem;  // a failure (standard error)
    std::function<LocalClock()> now;          // the time a card's record row gets
    // Appends a row to the deployment record: empty on success, else why. Unset: no record.
    std::function<std::string(const S_DEPLOY_LOG_ROW&)> record;
};

// One row of the card table, made ready for the loop.
struct S_EACH_CARD_ROW {
    int number = 0;            // as the spreadsheet numbers it
    std::string where;         // by label: the card's label; by folder: only a name for the row
    SetDocJson doc;            // the document with the row's values
    SetDocJson values = SetDocJson::object();  // the row's own values, for the deployment record
    std::string error;         // why the row cannot be written (reported before the first card)
};

// What the loop writes: the one document on every card, or a card table's rows.
struct S_EACH_CARD_VALUES {
    std::string document;  // the settings document as named on the command line (for the record)
    std::string table;     // the card table as named ("cards.csv"); empty: rows[0] on every card
    bool byLabel = false;  // a card gets the row with its label; else the rows in order, one per card
    std::vector<S_EACH_CARD_ROW> rows;
};

namespace cli {

// The name a card goes by in the loop's lines: its label, else its folder's last part.
std::string cardName(const S_CARD_MOUNT& card);

// The loop. A card already in a reader when it starts is never written; a card is written once,
// the first time it is seen; one that failed, or could not be ejected, stays where it is and the
// loop writes nothing else until it is taken out. A card being written is finished before a stop
// is looked at. With a card table, the rows in error are named first and skipped; a row is done
// once a card has taken it without a failure (a failed card's row goes to the next card, or to
// the same card put in again), and the loop ends when every row is done. Ends with the line
// "N written, M failed" (the rows in error among the failed); 0 when nothing failed, else 1.
int eachCardLoop(const EachCardSeam& seam, const S_EACH_CARD_VALUES& values);

// apply --each-card over the system's cards, its eject and Ctrl-C. clock: the one --clock gave,
// else each card gets the PC's clock as it is written. log: the deployment record, if any.
int eachCardCommand(const S_EACH_CARD_VALUES& values, const std::optional<LocalClock>& clock, SetDocStart start,
                    const std::optional<std::string>& log);

}  // namespace cli
