#pragma once
// The Qt-free part of the wireless parameter page's opening: obtaining the record and bringing it
// into a state the page can show, and the saved copy that carries it between the pages.

#include <cstdint>
#include <string>
#include <string_view>

#include "session/page_memory.h"
#include "session/send_session.h"

enum class WirelessRecordSource { File, Defaults, SavedCopy };

namespace wireless {

// Opening steps up to the filling of the controls: on the first opening of the session CFG.BIN
// is loaded from folder (or the model's defaults built), on later ones the record is restored
// from the saved copy; then the structure flag of the model is set, DebugFlag cleared, the
// WiFi corrections and the index clamps applied, and the FTP group's labelling chosen on the
// first opening.
WirelessRecordSource prepareRecord(SendSession& send, PageMemory& pages, const std::string& folder,
                                   std::uint16_t modelId);

// A record of the defaults (no CFG.BIN on the card) takes the country of the system's region
// (its locale name, "de_DE") and that country's first operator, as the defaults take China's (a
// region not in the list gives the defaults' country); a record in manual input (a WiFi model)
// keeps it.
void preselectCountry(S_SEND_SET& record, std::string_view locale);

// The card's CFG.BIN read as the first opening reads it (the model's flag, the corrections) into
// the record and the saved copy, so both wireless pages show it; false, with the records
// unchanged, when the folder holds no CFG.BIN for the model.
bool loadFromCard(SendSession& send, PageMemory& pages, const std::string& folder,
                  std::uint16_t modelId);

// Close and Next Page: the saved copy <- the record.
void saveRecord(SendSession& send);

// True in manual mode (country "Others"): the user types the network and MMS values.
bool isManualMode(const S_SEND_SET& record);

}  // namespace wireless
