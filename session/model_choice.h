#pragma once
// The model a session works for: a slot of the catalogue.

#include "catalogue/cam_model.h"

struct ModelChoice {
    int series = CAM_OFFERED_SERIES;
    int index = 0;
};
