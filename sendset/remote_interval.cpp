#include "sendset/remote_interval.h"

#include "catalogue/cam_model.h"
#include "setfile/send_set.h"

namespace {
constexpr std::uint8_t kLongestInterval = 24;
}

int RemoteInterval_EntryCount(std::uint16_t modelId) { return CamModel_HasRemoteZeroHours(modelId) ? 26 : 25; }

std::uint8_t RemoteInterval_FromListIndex(int index, std::uint16_t modelId)
{
    if (index <= 0 || index >= RemoteInterval_EntryCount(modelId))
        return REMOTE_INTERVAL_OFF;
    return static_cast<std::uint8_t>(CamModel_HasRemoteZeroHours(modelId) ? index - 1 : index);
}

int RemoteInterval_ToListIndex(std::uint8_t byRemoteInterval, std::uint16_t modelId)
{
    if (byRemoteInterval > kLongestInterval)
        return 0;
    if (CamModel_HasRemoteZeroHours(modelId))
        return byRemoteInterval + 1;
    return byRemoteInterval == 0 ? 0 : byRemoteInterval;
}
