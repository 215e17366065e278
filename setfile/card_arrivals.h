#pragma once
// Which cards were put into a reader and which were taken out between two looks at the cards
// mounted now. A card is the same card while its device stays mounted on the same folder; a card
// mounted again elsewhere was taken out and put in.

#include <vector>

#include "setfile/card_mounts.h"

struct S_CARD_ARRIVALS {
    std::vector<S_CARD_MOUNT> inserted;  // in now, not before: in the order of now
    std::vector<S_CARD_MOUNT> removed;   // before, not now: in the order of before
};

namespace setfile {

// Whether a and b are the same card (device and folder).
bool sameCard(const S_CARD_MOUNT& a, const S_CARD_MOUNT& b);
S_CARD_ARRIVALS cardArrivals(const std::vector<S_CARD_MOUNT>& before, const std::vector<S_CARD_MOUNT>& now);

}  // namespace setfile
