#pragma once
// The camera setup page's state that outlives the page, kept in the session: which models have
// had their record loaded, and each model's edits. Models that share a record layout share
// that layout's working record; the edits of the model that last used it are kept aside when
// another model of the layout opens, and brought back when it opens again; on the 68-byte
// layout the time zone is one of those edits.

#include <cstdint>

#include "session/camera_session.h"

namespace camsetup {

bool isModelLoaded(const CameraSession& camera, std::uint16_t modelId);
void markModelLoaded(CameraSession& camera, std::uint16_t modelId);
// Every model's next opening reads the card again (the output folder changed).
void forgetLoadedModels(CameraSession& camera);
// Whether a model's record was loaded or edited in this session.
bool anyModelLoaded(const CameraSession& camera);

// The layout's working record is about to serve modelId: the previous model's edits are kept
// aside, and modelId's own edits (when it had the record before in this session) are put back,
// its time zone into the session's. True when they were put back.
bool takeRecord(CameraSession& camera, int layout, std::uint16_t modelId);

}  // namespace camsetup
