#pragma once
// What the pages remember between their openings in one session (first openings, which FTP
// labels the wireless page shows, the "no remote command 22" box).

// Labelling of the wireless page's FTP group: the FTP fields, or the cloud fields.
inline constexpr int FTP_EDIT_USE_FTP = 0;
inline constexpr int FTP_EDIT_USE_CLOUD = 1;

struct PageMemory {
    // The main window's first opening (language from the system, output folder from the current
    // directory, the model and card chosen last time) is still to come.
    bool mainWindowFirstOpening = true;
    // The main window opened without a card and no folder has been chosen since: its card list
    // asks for the card, and the first card inserted becomes the output folder.
    bool waitingForCard = false;
    // True until the wireless parameter page has opened once in this session.
    bool wirelessFirstOpening = true;
    // Set once the wireless page has shown its FTP group (channels Email, FTP or cloud).
    bool wirelessFtpGroupShown = false;
    // The send page's check box "Do not use remote command - 22": 1 ticked, 0 not. Never stored
    // in CFG.BIN; the wireless page, its Next Page checks and Generate read it.
    int noRemoteCmd22 = 0;
    // FTP_EDIT_USE_*: how the wireless page labels its FTP group; the send page reads it too.
    int ftpEditUse = FTP_EDIT_USE_FTP;
    // True until the send settings page has opened once in this session.
    bool sendFirstOpening = true;
};
