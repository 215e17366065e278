#include "session/model_choice.h"

#include "base/diag.h"

namespace {

const S_CAM_MODEL& chosen(const ModelChoice& choice)
{
    const S_CAM_MODEL* m = catalogue::model(choice.series, choice.index);
    return m ? *m : *catalogue::model(CAM_OFFERED_SERIES, 0);
}

}  // namespace

void catalogue::selectModel(ModelChoice& choice, int position)
{
    if (catalogue::model(choice.series, position))
        choice.index = position;
}

std::uint16_t catalogue::selectedModelId(const ModelChoice& choice)
{
    return static_cast<std::uint16_t>(choice.series * 256 + choice.index);
}

std::uint8_t catalogue::selectedWirelessKind(const ModelChoice& choice)
{
    const std::uint8_t f = chosen(choice).wirelessFunc;
    base::diagPage("CamWirelessFunc = %d\n", f);
    return f;
}

int catalogue::modelPicture(const ModelChoice& choice) { return chosen(choice).picture; }

SetupVariant catalogue::setupVariant(const ModelChoice& choice) { return chosen(choice).variant; }

int catalogue::menuLayout(const ModelChoice& choice) { return catalogue::menuLayoutOf(catalogue::selectedModelId(choice)); }
