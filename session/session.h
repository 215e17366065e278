#pragma once
// Everything one run of the pages works on: the output folder, the interface language, the
// selected model, the camera records, the send record and what the pages remember between
// openings. The navigator owns one; the CLI, the settings document and each test build their
// own. Pages and Qt-free routines take the part they use by reference.

#include <cstdint>
#include <string>

#include "catalogue/ui_string_set.h"
#include "session/camera_session.h"
#include "session/model_choice.h"
#include "session/page_memory.h"
#include "session/send_session.h"
#include "setfile/set_file.h"

struct Session {
    // The output folder, used unchanged (no separator added or removed). Any length.
    std::string folder = setfile::initialSavePath();
    // UI_LANGUAGE_CHINESE or UI_LANGUAGE_ENGLISH.
    std::uint8_t language = UI_LANGUAGE_ENGLISH;
    ModelChoice model;
    CameraSession camera;
    SendSession send;
    PageMemory pages;
    // The deployment record every Generate of the pages appends a row to (UTF-8 path); empty
    // while none is kept.
    std::string deployLog;
};
