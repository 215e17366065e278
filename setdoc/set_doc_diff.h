#pragma once
// Two settings documents compared setting by setting, in plain words: what the CLI's diff
// prints for two cards, two documents or one of each.

#include <string>
#include <vector>

#include "setdoc/set_doc_reader.h"

namespace setdoc {

// One line per setting that differs, A's settings in A's order, then those only B has:
//   /camera/Mode  Mode: Photo → Video
//   /send/recipients/email2  Email Address2: (not set) → me@example.org
//   /send/sender/password  Sender Settings - Password: differs
// A password is compared, never shown ("differs"; "(not set) → (set)" when one side has none).
// A value from the environment ({"env": NAME}) is compared as the variable holds it when it is
// set. Values are compared as they read (465 and "465" are the same port). When the models
// differ, the first line says so: "Different models: QOR-600-4G → QOR-500-4G". Empty when the
// documents hold the same settings.
std::vector<std::string> documentDifferences(const SetDocJson& a, const SetDocJson& b);

}  // namespace setdoc
