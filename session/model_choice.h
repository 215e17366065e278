#pragma once
// The model a session works for: a slot of the catalogue, and what the pages ask of it.

#include <cstdint>

#include "catalogue/cam_model.h"

struct ModelChoice {
    int series = CAM_OFFERED_SERIES;
    int index = 0;
};

namespace session {

// Chooses the model at position of the choice's series; a position of no model changes nothing.
void selectModel(ModelChoice& choice, int position);
// The chosen model's code (series x 256 + position).
std::uint16_t selectedModelId(const ModelChoice& choice);
// Facts of the chosen model (the first offered model's when the choice names no model).
std::uint8_t selectedWirelessKind(const ModelChoice& choice);  // prints "CamWirelessFunc = %d"
int modelPicture(const ModelChoice& choice);
SetupVariant setupVariant(const ModelChoice& choice);
int menuLayout(const ModelChoice& choice);

}  // namespace session
