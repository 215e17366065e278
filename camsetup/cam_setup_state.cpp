#include "camsetup/cam_setup_state.h"

#include <cstring>

#include "setfile/menu_file.h"

bool camsetup::isModelLoaded(const CameraSession& camera, std::uint16_t modelId)
{
    return camera.loadedModels.test(modelId);
}
void camsetup::markModelLoaded(CameraSession& camera, std::uint16_t modelId) { camera.loadedModels.set(modelId); }
void camsetup::forgetLoadedModels(CameraSession& camera)
{
    camera.loadedModels.reset();
    camera.keptRecords.clear();
    camera.recordOwner = {-1, -1, -1};
}
bool camsetup::anyModelLoaded(const CameraSession& camera) { return camera.loadedModels.any(); }

bool camsetup::takeRecord(CameraSession& camera, int layout, std::uint16_t modelId)
{
    if (layout < 0 || layout >= static_cast<int>(camera.recordOwner.size()))
        return false;
    int& owner = camera.recordOwner[static_cast<std::size_t>(layout)];
    if (owner != modelId) {
        std::uint8_t* record = setfile::menuRecord(camera, layout);
        const auto size = static_cast<std::size_t>(setfile::menuRecordSize(layout));
        if (owner >= 0)
            camera.keptRecords[static_cast<std::uint16_t>(owner)].assign(record, record + size);
        owner = modelId;
        const auto kept = camera.keptRecords.find(modelId);
        if (kept == camera.keptRecords.end() || kept->second.size() != size)
            return false;
        std::memcpy(record, kept->second.data(), size);
    }
    // The time zone is the model's own edit: closing the page packed it into the record beside
    // the Set Clock mode, and it comes back from there (another model's page has changed the
    // session's zone since).
    if (layout == MENU_LAYOUT_68)
        setfile::unpackTimeZone(camera);
    return true;
}
