#pragma once
// State of the send settings page that lives for the whole run.

// The check box "Do not use remote command - 22": 1 ticked, 0 not. Never stored in CFG.BIN;
// read by the wireless page, its Next Page checks and Generate.
extern int g_bNoRemoteCmd22;
// True until the send settings page has opened once in this run.
extern bool g_bSendPageFirstOpening;

void SendPageState_Reset();
