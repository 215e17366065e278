#include "camsetup/cam_setup_enabling.h"

#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"

namespace {
constexpr CamControlState kEnabled{true, true};
constexpr CamControlState kDisabled{true, false};
constexpr CamControlState kHidden{false, false};
constexpr CamControlState kDisabledUnlessOn(bool on) { return on ? kEnabled : kDisabled; }
}  // namespace

CamSetupEnabling camsetup::enabling(std::uint16_t modelId, const CamSetupForm& form)
{
    const ModelGroup g = catalogue::modelGroupOf(modelId);
    CamSetupEnabling e;
    e.clockEdits = kDisabledUnlessOn(form.setClock == SET_CLOCK_INPUT);
    e.timer1Lists = kDisabledUnlessOn(form.timer1Mode == 1);
    e.timer2Lists = kDisabledUnlessOn(form.timer2Mode == 1);
    e.serialLists = kDisabledUnlessOn(form.serialMode == 1);
    e.lapseLists = kDisabledUnlessOn(form.lapseMode == camsetup::timeLapseOnPosition(modelId));
    // Side PIR is always shown and never editable.
    e.sidePirLabel = kDisabled;
    e.sidePir = kDisabled;

    if (g == ModelGroup::A || g == ModelGroup::Unknown) {
        // Setup variant A has no TV system, extra lists or coordinates.
        e.tvSystemLabel = e.tvSystem = kHidden;
        e.extra1Label = e.extra1 = kHidden;
        e.extra2Label = e.extra2 = kHidden;
        e.coordinates = kHidden;
        return e;
    }

    // Setup variant B as laid out: Date Format, Beep Sound and TV System shown but disabled.
    e.dateFormatLabel = e.dateFormat = kDisabled;
    e.beepSoundLabel = e.beepSound = kDisabled;
    e.tvSystemLabel = e.tvSystem = kDisabled;
    if (g == ModelGroup::M2)
        return e;

    e.dateFormatLabel = e.dateFormat = kEnabled;
    e.beepSoundLabel = e.beepSound = kEnabled;
    switch (g) {
    case ModelGroup::M1:
        e.tvSystemLabel = e.tvSystem = kEnabled;
        break;
    case ModelGroup::M6:
    case ModelGroup::W:
        // These models have no beep or language setting: list and label are hidden together.
        e.beepSoundLabel = e.beepSound = kHidden;
        e.languageLabel = e.language = kHidden;
        e.extra2Label = e.extra2 = kDisabled;
        break;
    default:  // M5: TV system stays disabled, the second extra list is shown
        break;
    }
    // A model without a TV system (or LED brightness) list shows neither list nor label.
    if (camsetup::optionList(CamSetting::TvSystem, modelId).empty())
        e.tvSystemLabel = e.tvSystem = kHidden;
    return e;
}
