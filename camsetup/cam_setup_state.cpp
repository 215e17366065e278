#include "camsetup/cam_setup_state.h"

#include <array>
#include <bitset>
#include <cstring>
#include <map>
#include <vector>

#include "setfile/menu_file.h"

namespace {
std::bitset<65536> s_loadedModels;
// The model whose edits each layout's working record holds; -1: none yet.
std::array<int, 3> s_recordOwner{-1, -1, -1};
// Each model's record as its page left it, while another model uses the working record.
std::map<std::uint16_t, std::vector<std::uint8_t>> s_keptRecords;
}  // namespace

bool CamSetupState_IsLoaded(std::uint16_t modelId) { return s_loadedModels.test(modelId); }
void CamSetupState_MarkLoaded(std::uint16_t modelId) { s_loadedModels.set(modelId); }
void CamSetupState_ForgetLoaded()
{
    s_loadedModels.reset();
    s_keptRecords.clear();
    s_recordOwner = {-1, -1, -1};
}
bool CamSetupState_AnyLoaded() { return s_loadedModels.any(); }

bool CamSetupState_TakeRecord(int layout, std::uint16_t modelId)
{
    if (layout < 0 || layout >= static_cast<int>(s_recordOwner.size()))
        return false;
    int& owner = s_recordOwner[static_cast<std::size_t>(layout)];
    if (owner != modelId) {
        std::uint8_t* record = MenuFile_Record(layout);
        const auto size = static_cast<std::size_t>(MenuFile_RecordSize(layout));
        if (owner >= 0)
            s_keptRecords[static_cast<std::uint16_t>(owner)].assign(record, record + size);
        owner = modelId;
        const auto kept = s_keptRecords.find(modelId);
        if (kept == s_keptRecords.end() || kept->second.size() != size)
            return false;
        std::memcpy(record, kept->second.data(), size);
    }
    // The time zone is the model's own edit: closing the page packed it into the record beside
    // the Set Clock mode, and it comes back from there (another model's page has changed
    // g_byTimeZone since).
    if (layout == MENU_LAYOUT_68)
        MenuFile_UnpackTimeZone();
    return true;
}

void CamSetupState_Reset()
{
    s_loadedModels.reset();
    s_recordOwner = {-1, -1, -1};
    s_keptRecords.clear();
}
