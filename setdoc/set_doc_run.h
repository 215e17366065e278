#pragma once
// The settings document against the pages: check it, write it to a card folder, and read a
// card folder back into it. Each run starts from the card's files or the model's defaults and takes the steps a
// user would take on the camera setup page, the wireless parameter page (Next Page) and the
// send settings page (Generate), through the pages' own logic.

#include <cstdint>
#include <optional>
#include <string>

#include "setdoc/set_doc_reader.h"
#include "setfile/local_clock.h"
#include "setfile/set_file_pair.h"

// Finds an offered model by its name, case ignored; -1 when none.
int SetDoc_FindModel(std::string_view name);

// Every issue of the document, for a card without files (the model's defaults): its keys and
// values, the camera setup page's range rules, values for controls the pages keep disabled
// (warnings), then the Next Page and Generate checks in the pages' order (the first failing one
// of each, as the page shows it). now: the clock the camera setup page shows (Set Clock Auto) and Generate
// stamps.
SetDocIssues SetDoc_Check(const SetDocJson& doc, const LocalClock& now);

// The model the document names (after SetDoc_Check passed).
std::uint16_t SetDoc_ModelOf(const SetDocJson& doc);

// Where apply starts: the card's own files where the folder holds files of the model (as the
// pages load them at their first opening), the model's defaults otherwise; or the defaults on
// every card.
enum class SetDocStart { Card, Defaults };

// Writes what the pages' Generate buttons write for the document into folder, each file read
// back: menu.dat, then CFG.BIN where the model has one, as a pair (both replaced, or each as it
// was). Empty on success, else why (naming the file). warnings: the values left out on this
// card (disabled controls). files: what each file holds when the pair was written and failed
// (empty when nothing was tried: the document or the pages' checks failed first). The caller
// holds the folder's lock.
std::string SetDoc_ApplyTo(const SetDocJson& doc, const LocalClock& now, const std::string& folder,
                           SetDocStart start = SetDocStart::Card, SetDocIssues* warnings = nullptr,
                           SetFilePairResult* files = nullptr);

// The card folder's files, loaded with the pages' load rules (menu.dat required, CFG.BIN where
// the model has one), as a document. Empty document and why on failure.
struct S_SET_DOC_EXPORT {
    SetDocJson doc;
    std::string error;
};
S_SET_DOC_EXPORT SetDoc_Export(const std::string& folder, std::uint16_t modelId, bool reveal);
