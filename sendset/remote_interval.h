#pragma once
// The remote-interval list of the send settings page and its record value: "Remote Off"
// (25), then, except on QOR-500-4G and QOR-500-5G, "0 Hours" (0), then 1 .. 24 hours.

#include <cstdint>

namespace sendset {

int remoteIntervalCount(std::uint16_t modelId);
// List position -> byRemoteInterval; a position outside the list gives 25 (Remote Off).
std::uint8_t remoteIntervalFromListIndex(int index, std::uint16_t modelId);
// byRemoteInterval -> list position; values above 24, and 0 where the list has no "0 Hours",
// give position 0 (Remote Off).
int remoteIntervalToListIndex(std::uint8_t byRemoteInterval, std::uint16_t modelId);

}  // namespace sendset
