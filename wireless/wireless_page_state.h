#pragma once
// State of the wireless parameter page that lives for the whole run, and the Qt-free part of
// its opening: obtaining the record and bringing it into a state the page can show.

#include <cstdint>
#include <string>

// Labelling of the page's FTP group: 0 the FTP fields, 1 the cloud fields. The send settings
// page reads it too.
inline constexpr int FTP_EDIT_USE_FTP = 0;
inline constexpr int FTP_EDIT_USE_CLOUD = 1;
extern int s_eFtpEditUse;
// The send settings page's check box "Do not use remote command - 22": 1 ticked, 0 not.
// Never stored in CFG.BIN; the wireless page, its Next Page checks and Generate read it.
extern int g_bNoRemoteCmd22;
// True until the page has opened once in this run.
extern bool g_bWirelessPageFirstOpening;
// Set once the page has shown its FTP group (channels Email, FTP or cloud).
extern bool g_bWirelessPageFtpGroupShown;

enum class WirelessRecordSource { File, Defaults, SavedCopy };

// Opening steps up to the filling of the controls: on the first opening of the run CFG.BIN
// is loaded from folder (or the model's defaults built), on later ones g_sSendSet is restored
// from g_sSendSetSaved; then the structure flag of the model is set, DebugFlag cleared, the
// WiFi corrections and the index clamps applied, and s_eFtpEditUse chosen on the first
// opening.
WirelessRecordSource WirelessPage_PrepareRecord(const std::string& folder, std::uint16_t modelId);

// The card's CFG.BIN read as the first opening reads it (the model's flag, the corrections) into
// g_sSendSet and the saved copy, so both wireless pages show it; false, with the records
// unchanged, when the folder holds no CFG.BIN for the model.
bool WirelessPage_LoadFromCard(const std::string& folder, std::uint16_t modelId);

// Close and Next Page: g_sSendSetSaved <- g_sSendSet.
void WirelessPage_SaveRecord();

// True in manual mode (country "Others"): the user types the network and MMS values.
bool WirelessPage_IsManualMode();

void WirelessPageState_Reset();
