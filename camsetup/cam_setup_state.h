#pragma once
// Process-wide state of the camera setup page that outlives the page: which models have had
// their record loaded in this run, and each model's edits. Models that share a record layout
// share that layout's working record; the edits of the model that last used it are kept
// aside when another model of the layout opens, and brought back when it opens again; on the
// 68-byte layout the time zone is one of those edits.

#include <cstdint>

bool CamSetupState_IsLoaded(std::uint16_t modelId);
void CamSetupState_MarkLoaded(std::uint16_t modelId);
// Every model's next opening reads the card again (the output folder changed).
void CamSetupState_ForgetLoaded();
// Whether a model's record was loaded or edited in this run.
bool CamSetupState_AnyLoaded();

// The layout's working record is about to serve modelId: the previous model's edits are kept
// aside, and modelId's own edits (when it had the record before in this run) are put back,
// its time zone into g_byTimeZone. True when they were put back.
bool CamSetupState_TakeRecord(int layout, std::uint16_t modelId);

void CamSetupState_Reset();
