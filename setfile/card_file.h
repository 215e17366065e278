#pragma once
// What the output folder (normally the camera's SD card) holds for a camera model: for each of
// menu.dat and CFG.BIN, whether it is there, whether it is this model's file (its size, and
// for CFG.BIN its structure flag), and when it was written; and the lines the pages show
// about it.

#include <cstdint>
#include <string>

#include "setfile/local_clock.h"

enum class CardFileState {
    Missing,     // no such file
    Fits,        // the model's own file: the pages can load it
    OtherModel,  // a settings file of another size or flag: Generate replaces it
    Unreadable,  // something that cannot be read as a file (a folder, a device, no permission)
};

struct S_CARD_FILE {
    CardFileState state = CardFileState::Missing;
    std::string name;          // "menu.dat" or "CFG.BIN"
    std::string path;
    std::int64_t size = -1;    // bytes, when known
    LocalClock written{};      // local time of the last write, when the file is there
};

namespace setfile {

S_CARD_FILE menuCardFile(const std::string& folder, std::uint16_t modelId);
S_CARD_FILE sendCardFile(const std::string& folder, std::uint16_t modelId);

// One line under the folder when the file is there but cannot be loaded for the model, e.g.
// "menu.dat on the card is for another camera model (60 bytes); Generate will replace it.";
// empty otherwise. language: 0 Chinese, otherwise English.
std::string cardFileNote(const S_CARD_FILE& file, std::uint8_t language);
// The main window's line per file: "menu.dat: on the card, written 2026-12-12 08:30" or
// "menu.dat: not on the card" (or the note above).
std::string cardFileStatusLine(const S_CARD_FILE& file, std::uint8_t language);

}  // namespace setfile
