#include "sendset/remote_interval.h"

#include "catalogue/cam_model.h"
#include "setfile/send_set.h"

namespace {
constexpr std::uint8_t kLongestInterval = 24;
}

bool RemoteInterval_HasZeroHours(std::uint16_t modelId) { return CamModel_HasRemoteZeroHours(modelId); }

int RemoteInterval_EntryCount(std::uint16_t modelId) { return RemoteInterval_HasZeroHours(modelId) ? 26 : 25; }

std::uint8_t RemoteInterval_FromListIndex(int index, std::uint16_t modelId)
{
    if (index <= 0 || index >= RemoteInterval_EntryCount(modelId))
        return REMOTE_INTERVAL_OFF;
    return static_cast<std::uint8_t>(RemoteInterval_HasZeroHours(modelId) ? index - 1 : index);
}

int RemoteInterval_ToListIndex(std::uint8_t byRemoteInterval, std::uint16_t modelId)
{
    if (byRemoteInterval > kLongestInterval)
        return 0;
    if (RemoteInterval_HasZeroHours(modelId))
        return byRemoteInterval + 1;
    return byRemoteInterval == 0 ? 0 : byRemoteInterval;
}
