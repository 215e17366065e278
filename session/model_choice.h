#pragma once
// The model a session works for: a slot of the catalogue, and what the pages ask of it.

#include <cstdint>

#include "catalogue/cam_model.h"

struct ModelChoice {
    int series = CAM_OFFERED_SERIES;
    int index = 0;
};

// Chooses the model at position of the choice's series; a position of no model changes nothing.
void CamModel_Select(ModelChoice& choice, int position);
// The chosen model's code (series x 256 + position).
std::uint16_t CamModelId(const ModelChoice& choice);
// Facts of the chosen model (the first offered model's when the choice names no model).
std::uint8_t CamWirelessFunc(const ModelChoice& choice);  // prints "CamWirelessFunc = %d"
int CamModel_GetPicture(const ModelChoice& choice);
SetupVariant CamModel_GetSetupVariant(const ModelChoice& choice);
int CamModel_GetMenuLayout(const ModelChoice& choice);
