#pragma once
// A settings document's paths and values in plain words, as the English interface shows them:
// what the deployment report and the diff print. The labels come from the pages' own tables and
// string sets; a path they do not know is shown as it is.

#include <string>
#include <string_view>
#include <vector>

#include "setdoc/set_doc_reader.h"

// One setting of a document: its path ("/camera/Mode") and its value.
struct S_SET_DOC_LEAF {
    std::string path;
    const SetDocJson* value = nullptr;
};

namespace setdoc {

// The English label of the setting at path ("camera/Mode" or "/camera/Mode" → "Mode";
// "camera/Timer1/start" → "Timer1 start"; "send/sender/server" → "Sender Settings - Server"),
// for the model named (as "models" lists it; empty or unknown: any offered model's labels).
// A path no page knows comes back as it was given.
std::string settingWords(std::string_view path, std::string_view model = {});

// Whether the setting at path is a password (the pages' password fields).
bool isPasswordPath(std::string_view path);

// A value as plain text: a text as it is, a number in decimal, true/false as "yes"/"no", a
// value from the environment ({"env": "NAME"}) as "from $NAME", anything else as compact JSON.
// A password is never shown: "(set)", "(empty)" or "from $NAME".
std::string valueWords(const SetDocJson& value, bool password);

// Every setting of a document in its order, by JSON pointer; objects are opened, except a value
// from the environment, which is one setting. The values point into doc.
std::vector<S_SET_DOC_LEAF> settingLeaves(const SetDocJson& doc);

}  // namespace setdoc
