#pragma once
// The warning the camera setup page shows when menu.dat could not be written or read back.

#include <cstdint>
#include <string>

#include "setfile/set_file.h"

namespace camsetup {

// "Generate failed!\r\n" followed by the reason, the file and what the user can do, in
// language. readBackOk tells whether the file read back after a successful write.
std::string menuWriteFailureText(const SetFileStoreResult& store, bool readBackOk, std::uint8_t language);

}  // namespace camsetup
