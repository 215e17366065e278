#include "session/model_choice.h"

#include "base/diag.h"

namespace {

const S_CAM_MODEL& chosen(const ModelChoice& choice)
{
    const S_CAM_MODEL* m = CamModel_Get(choice.series, choice.index);
    return m ? *m : *CamModel_Get(CAM_OFFERED_SERIES, 0);
}

}  // namespace

void CamModel_Select(ModelChoice& choice, int position)
{
    if (CamModel_Get(choice.series, position))
        choice.index = position;
}

std::uint16_t CamModelId(const ModelChoice& choice)
{
    return static_cast<std::uint16_t>(choice.series * 256 + choice.index);
}

std::uint8_t CamWirelessFunc(const ModelChoice& choice)
{
    const std::uint8_t f = chosen(choice).wirelessFunc;
    Diag_Page("CamWirelessFunc = %d\n", f);
    return f;
}

int CamModel_GetPicture(const ModelChoice& choice) { return chosen(choice).picture; }

SetupVariant CamModel_GetSetupVariant(const ModelChoice& choice) { return chosen(choice).variant; }

int CamModel_GetMenuLayout(const ModelChoice& choice) { return CamModel_MenuLayoutOf(CamModelId(choice)); }
