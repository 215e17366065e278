#pragma once
// Process-wide state of the camera setup page that outlives the page: which models have
// had their record loaded in this run.

#include <cstdint>

bool CamSetupState_IsLoaded(std::uint16_t modelId);
void CamSetupState_MarkLoaded(std::uint16_t modelId);
void CamSetupState_Reset();
