#pragma once
// SHA-256 of a file's bytes, as `sha256sum` prints it: what the deployment record keeps of each
// file written, so that a card can later be checked against it.

#include <string>
#include <string_view>

namespace base {

// The digest of bytes as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace base
