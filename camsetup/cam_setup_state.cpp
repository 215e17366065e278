#include "camsetup/cam_setup_state.h"

#include <bitset>

namespace {
std::bitset<65536> s_loadedModels;
}

bool CamSetupState_IsLoaded(std::uint16_t modelId) { return s_loadedModels.test(modelId); }
void CamSetupState_MarkLoaded(std::uint16_t modelId) { s_loadedModels.set(modelId); }
void CamSetupState_Reset() { s_loadedModels.reset(); }
