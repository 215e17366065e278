#pragma once
// Reading the settings document: every value by its JSON path, texts that may come from the
// environment ({"env": "NAME"}), list entries by their English text, and a list of what is
// wrong with the document (unknown keys included), each naming its path.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/ui_string_set.h"
#include "fields/field_checks.h"

using SetDocJson = nlohmann::ordered_json;

// One thing wrong with a document: where (a JSON pointer such as /send/sender/port) and why.
// A warning names a value the pages would not take in that state (it is left out, the rest is
// written); anything else is an error and nothing is written.
struct S_SET_DOC_ISSUE {
    std::string path;
    std::string message;
    bool warning = false;
};
using SetDocIssues = std::vector<S_SET_DOC_ISSUE>;

namespace setdoc {

// True when issues hold an error (not only warnings).
bool hasErrors(const SetDocIssues& issues);

}  // namespace setdoc

// The document parsed from text. A key given twice in one object is an error naming its path
// (the JSON parser would keep one of the values without a word); text that is not JSON is an
// error at "" with the parser's explanation. doc is null when there is an error.
struct S_SET_DOC_PARSED {
    SetDocJson doc;
    SetDocIssues issues;
};

namespace setdoc {

// A document over SET_DOC_MAX_BYTES is refused before it is parsed (an error at "").
S_SET_DOC_PARSED parseDocument(const std::string& text);

}  // namespace setdoc

// Settings documents are a few kilobytes; anything near this size is not one.
inline constexpr std::uint64_t SET_DOC_MAX_BYTES = 1024 * 1024;

namespace setdoc {

// Empty when a document of this many bytes may be read, else the message that refuses it.
std::string tooLargeText(std::uint64_t bytes);

// A text of the English interface with carriage returns and line feeds folded into spaces.
std::string oneLine(std::string_view text);

}  // namespace setdoc

// The keys of one JSON object, read one by one; the keys never asked for are reported as unknown
// by Finish (with the keys the object knows).
class SetDocObject {
public:
    // node may be null (a section the document leaves out: every read gives nothing).
    SetDocObject(const SetDocJson* node, std::string path, SetDocIssues& issues);

    bool Present() const { return m_node != nullptr; }
    bool Has(std::string_view key) const;
    const std::string& Path() const { return m_path; }
    std::string PathOf(std::string_view key) const;
    SetDocIssues& Issues() const { return m_issues; }

    // A nested object; a value of another type is an issue and gives an absent object.
    SetDocObject Object(std::string_view key);
    // The raw value (marked as known), or null when absent.
    const SetDocJson* Raw(std::string_view key);
    // A text (or {"env": "NAME"}); nullopt when absent or wrong (an issue then says why).
    std::optional<std::string> Text(std::string_view key);
    // A boolean.
    std::optional<bool> Flag(std::string_view key);
    // A whole number 0..max given as a number or as a text of digits (or {"env": ...}).
    std::optional<long long> Number(std::string_view key, long long max);
    // An entry of a list by its English text (case and surrounding spaces ignored); an issue
    // lists the allowed texts.
    std::optional<int> Choice(std::string_view key, std::span<const S_UI_STRING_SET> entries);
    std::optional<int> Choice(std::string_view key, std::span<const std::string_view> entries);

    // Marks a key as known without reading it.
    void Known(std::string_view key);
    // Marks every key of the object as known (an ignored section).
    void KnowAll();
    void Report(std::string_view key, std::string message) const;
    // The value of key as a message names it: the text in double quotes, or "the value of NAME"
    // when it came from the environment ({"env": "NAME"}): a secret is never quoted.
    std::string Quoted(std::string_view key, std::string_view text) const;
    // The environment variable whose value key takes, or empty.
    std::string EnvironmentOf(std::string_view key) const;
    // Unknown keys: one issue each, listing the keys this object takes.
    void Finish();

private:
    const SetDocJson* m_node;
    std::string m_path;
    SetDocIssues& m_issues;
    std::set<std::string, std::less<>> m_known;
};

namespace setdoc {

// The text of a value that may be {"env": "NAME"}: nullopt with an issue at path when it is
// neither a text nor such an object, or when the variable is not set.
std::optional<std::string> textOf(const SetDocJson& value, const std::string& path, SetDocIssues& issues);

// Matches text against entries (English texts), case and surrounding spaces of both ignored; -1
// if none.
int findEntry(std::string_view text, std::span<const std::string_view> entries);
// A list entry as the document writes it and messages print it: without surrounding spaces.
std::string_view trimmedText(std::string_view text);
// "a", "b", "c" as an issue lists the allowed values (each trimmed).
std::string allowedList(std::span<const std::string_view> entries);
std::vector<std::string_view> englishTexts(std::span<const S_UI_STRING_SET> entries);

// A coordinate "E 116 23 29": a direction of the list, then degrees, minutes and seconds as the
// page's three edits take them (longitude degrees up to 3 digits, the others 2), checked with
// the rules the page runs on every change of each edit; or decimal degrees, as a text or a
// number ("51.5074", -0.1278: the sign or a letter gives the direction), rounded to the nearest
// second. False (and an issue) when absent or wrong; dir and texts then keep what they had.
bool readCoordinate(SetDocObject& o, std::string_view key, bool latitude,
                    std::span<const S_UI_STRING_SET> directions, int& dir, CoordTexts& texts);

}  // namespace setdoc
