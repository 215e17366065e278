#pragma once
// State of the send settings page that lives for the whole run.

// True until the send settings page has opened once in this run.
extern bool g_bSendPageFirstOpening;

void SendPageState_Reset();
