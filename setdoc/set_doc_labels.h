#pragma once
// Where a value of the settings document sits on the pages: the label a page shows beside it,
// so that a message about a document can name the field the user knows.

#include <cstdint>
#include <string>
#include <string_view>

namespace setdoc {

// The label the model's pages show for the value at path (with its group where the page's
// messages name it so: "Sender Settings - Password") (a JSON pointer such as
// /send/sender/password or /camera/Serial Number/value) in the language, without mnemonic
// marks or a trailing colon; empty when no page labels it.
std::string fieldLabel(std::string_view path, std::uint16_t modelId, std::uint8_t language);

// "Label: message" ("标签：message" in Chinese) for an issue at path; the path itself where no page labels it; the label
// alone without a message.
std::string issueLine(std::string_view path, std::string_view message, std::uint16_t modelId, std::uint8_t language);

}  // namespace setdoc
