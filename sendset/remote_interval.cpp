/*
 * Converts between a position in the send page's remote-interval list and the record's
 * byRemoteInterval. Where the model's list has "0 Hours", each value sits one position further
 * down; otherwise positions and values coincide.
 */
#include "sendset/remote_interval.h"

#include "catalogue/cam_model.h"
#include "setfile/send_set.h"

namespace {
constexpr std::uint8_t kLongestInterval = 24;
}

int sendset::remoteIntervalCount(std::uint16_t modelId) { return catalogue::hasRemoteZeroHours(modelId) ? 26 : 25; }

std::uint8_t sendset::remoteIntervalFromListIndex(int index, std::uint16_t modelId)
{
    if (index <= 0 || index >= sendset::remoteIntervalCount(modelId))
        return REMOTE_INTERVAL_OFF;
    // With "0 Hours", position 1 gives 0 and position 5 gives 4. Without it, position 5 gives 5.
    return static_cast<std::uint8_t>(catalogue::hasRemoteZeroHours(modelId) ? index - 1 : index);
}

int sendset::remoteIntervalToListIndex(std::uint8_t byRemoteInterval, std::uint16_t modelId)
{
    if (byRemoteInterval > kLongestInterval)
        return 0;
    if (catalogue::hasRemoteZeroHours(modelId))
        return byRemoteInterval + 1;
    // Without "0 Hours" a stored 0 has no entry, so it lands on position 0.
    return byRemoteInterval == 0 ? 0 : byRemoteInterval;
}
