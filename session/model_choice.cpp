/*
 * Answers the pages' questions about the chosen model from the catalogue: each fact reads the
 * model at the choice's series and index, and falls back to the first model of CAM_OFFERED_SERIES
 * when that slot holds none.
 */
#include "session/model_choice.h"

#include "base/diag.h"

namespace {

const S_CAM_MODEL& chosen(const ModelChoice& choice)
{
    const S_CAM_MODEL* m = catalogue::model(choice.series, choice.index);
    return m ? *m : *catalogue::model(CAM_OFFERED_SERIES, 0);
}

}  // namespace

void session::selectModel(ModelChoice& choice, int position)
{
    if (catalogue::model(choice.series, position))
        choice.index = position;
}

std::uint16_t session::selectedModelId(const ModelChoice& choice)
{
    // Series 1, index 3 gives 1 x 256 + 3 = 259.
    return static_cast<std::uint16_t>(choice.series * 256 + choice.index);
}

std::uint8_t session::selectedWirelessKind(const ModelChoice& choice)
{
    const std::uint8_t f = chosen(choice).wirelessFunc;
    base::diagPage("CamWirelessFunc = %d\n", f);
    return f;
}

int session::modelPicture(const ModelChoice& choice) { return chosen(choice).picture; }

SetupVariant session::setupVariant(const ModelChoice& choice) { return chosen(choice).variant; }

int session::menuLayout(const ModelChoice& choice) { return catalogue::menuLayoutOf(session::selectedModelId(choice)); }
