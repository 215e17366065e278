#pragma once
// The settings document against the pages: check it, write it to a card folder, and read a
// card folder back into it. Each run starts from the card's files or the model's defaults and takes the steps a
// user would take on the camera setup page, the wireless parameter page (Next Page) and the
// send settings page (Generate), through the pages' own logic.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setdoc/set_doc_reader.h"
#include "setfile/local_clock.h"
#include "setfile/set_file_pair.h"

namespace setdoc {

// Finds an offered model by its name, case ignored; -1 when none.
int findModel(std::string_view name);

// Every issue of the document, for a card without files (the model's defaults): its keys and
// values, the camera setup page's range rules, values for controls the pages keep disabled
// (warnings), then the Next Page and Generate checks in the pages' order (the first failing one
// of each, as the page shows it). now: the clock the camera setup page shows (Set Clock Auto) and Generate
// stamps.
SetDocIssues checkDocument(const SetDocJson& doc, const LocalClock& now);

// The model the document names (after checkDocument passed).
std::uint16_t modelOf(const SetDocJson& doc);

}  // namespace setdoc

// Where apply starts: the card's own files where the folder holds files of the model (as the
// pages load them at their first opening), the model's defaults otherwise; or the defaults on
// every card.
enum class SetDocStart { Card, Defaults };

namespace setdoc {

// Writes what the pages' Generate buttons write for the document into folder, each file read
// back: menu.dat, then CFG.BIN where the model has one, as a pair (both replaced, or each as it
// was). Empty on success, else why (naming the file). warnings: the values left out on this
// card (disabled controls). files: what each file holds when the pair was written and failed
// (empty when nothing was tried: the document or the pages' checks failed first). The caller
// holds the folder's lock. language: of the reason (the command line's is English).
std::string applyDocument(const SetDocJson& doc, const LocalClock& now, const std::string& folder,
                          SetDocStart start = SetDocStart::Card, SetDocIssues* warnings = nullptr,
                          SetFilePairResult* files = nullptr, std::uint8_t language = UI_LANGUAGE_ENGLISH);

}  // namespace setdoc

// The card folder's files, loaded with the pages' load rules (menu.dat required, CFG.BIN where
// the model has one), as a document. Empty document and why on failure.
struct S_SET_DOC_EXPORT {
    SetDocJson doc;
    std::string error;
};

namespace setdoc {

S_SET_DOC_EXPORT exportDocument(const std::string& folder, std::uint16_t modelId, bool reveal);

}  // namespace setdoc

struct Session;

namespace setdoc {

// The document for what the pages of session would show for model at their next opening (the
// card in the session's folder read where a page would read it on its first opening), as
// exportDocument writes it for a card holding what their Generate buttons would write.
SetDocJson exportSession(const Session& session, std::uint16_t modelId, const LocalClock& now, bool reveal);

}  // namespace setdoc

// What loading a document into a session found.
struct S_SET_DOC_LOADED {
    // Errors (nothing was changed) and warnings (values the pages would not take, left out).
    SetDocIssues issues;
    // The document's passwords read from environment variables that are not set: the pages
    // show these fields empty, for the user to fill in (paths, in the document's order).
    std::vector<std::string> unfilled;
    bool loaded = false;
};

namespace setdoc {

// Sets the session to the document on top of the model's defaults, as applyDocument with
// SetDocStart::Defaults would write it: the model, the camera record (the model's record is
// loaded, another model's edits are kept) and the send record, so that the pages open on the
// document's values and Generate writes them. The document is checked first as checkDocument
// checks it; on any error the session is left unchanged. A password whose {"env": NAME} names
// a variable that is not set is no error here: the field is left empty (see unfilled).
S_SET_DOC_LOADED loadIntoSession(const SetDocJson& doc, const LocalClock& now, Session& session);

}  // namespace setdoc
