#pragma once
// The camera settings of a session: the menu.dat records (one working record per layout), the
// layout and time zone being edited, and each model's edits while another model of its layout
// uses the working record.

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

#include "setfile/menu_file.h"

// The records, layout and zone are the menu file's own (data44, data60, data68, layout,
// timeZone), so its routines take this part of the session as it is.
struct CameraSession : MenuRecords {
    // The models whose record was loaded or edited in this session.
    std::bitset<65536> loadedModels;
    // The model whose edits each layout's working record holds; -1: none yet.
    std::array<int, 3> recordOwner{-1, -1, -1};
    // Each model's record as its page left it, while another model uses the working record.
    std::map<std::uint16_t, std::vector<std::uint8_t>> keptRecords;
};
