#pragma once
// What the pages remember between their openings in one session (first openings, which FTP
// labels the wireless page shows, the "no remote command 22" box).

struct PageMemory {
    // The main window's first opening (language from the system, output folder from the current
    // directory, the model and card chosen last time) is still to come.
    bool mainWindowFirstOpening = true;
};
