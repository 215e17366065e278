#pragma once
// Which controls of the camera setup page are shown and enabled, for a camera model and what
// the controls currently show. The page only applies the answer.

#include <cstdint>

#include "camsetup/cam_setup_form.h"

struct CamControlState {
    bool shown = true;
    bool enabled = true;
};

struct CamSetupEnabling {
    CamControlState clockEdits;   // the six clock edits
    CamControlState timer1Lists;  // start and end lists of Timer 1
    CamControlState timer2Lists;
    CamControlState serialLists;  // the four character lists
    CamControlState lapseLists;   // hour, minute, second of the time lapse
    CamControlState sidePirLabel, sidePir;
    CamControlState dateFormatLabel, dateFormat;
    CamControlState beepSoundLabel, beepSound;
    CamControlState languageLabel, language;
    CamControlState tvSystemLabel, tvSystem;  // setup variant B only
    CamControlState extra1Label, extra1;
    CamControlState extra2Label, extra2;  // extra2 includes its frame
    CamControlState coordinates;          // the coordinate frame and all its controls
};

namespace camsetup {

// Enabling rules, applied at opening and after Default; the mode-dependent parts also after
// a change of the Set Clock, Timer, Serial Number or Time Lapse list.
CamSetupEnabling enabling(std::uint16_t modelId, const CamSetupForm& form);

}  // namespace camsetup
