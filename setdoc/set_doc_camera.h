#pragma once
// The camera section of the settings document: the camera setup page's lists by their English
// labels and entries, the clock, the timers, serial number, time lapse and coordinates, mapped
// onto the page's form and back.

#include <cstdint>

#include "camsetup/cam_setup_form.h"
#include "setdoc/set_doc_reader.h"

namespace setdoc {

// Overlays the camera section onto form, the way a user would set the page's controls: an
// entry of the model's list for each list, texts for the edits. Values outside the model's
// lists, settings the model's page does not let the user change, and values the page's range
// rules would correct are issues (the form keeps what it had for them). The clock is taken only
// with Set Clock Input (form.clock then holds it).
void overlayCamera(SetDocObject camera, std::uint16_t modelId, CamSetupForm& form);

// The camera section for what the page shows: every setting the user can change on the model's
// page, the clock only with Set Clock Input.
SetDocJson exportCamera(std::uint16_t modelId, const CamSetupForm& form);

}  // namespace setdoc
