/*
 * Compares two lists of mounted cards by device and folder. Cards only in now are inserted, and
 * cards only in before are removed, each listed once.
 */
#include "setfile/card_arrivals.h"

#include <algorithm>

bool setfile::sameCard(const S_CARD_MOUNT& a, const S_CARD_MOUNT& b)
{
    return a.device == b.device && a.root == b.root;
}

S_CARD_ARRIVALS setfile::cardArrivals(const std::vector<S_CARD_MOUNT>& before, const std::vector<S_CARD_MOUNT>& now)
{
    const auto in = [](const std::vector<S_CARD_MOUNT>& list, const S_CARD_MOUNT& card) {
        return std::any_of(list.begin(), list.end(), [&card](const S_CARD_MOUNT& c) { return sameCard(c, card); });
    };
    S_CARD_ARRIVALS out;
    // Checking out's own list as well keeps a card that appears twice in a list from being
    // reported twice.
    for (const S_CARD_MOUNT& card : now)
        if (!in(before, card) && !in(out.inserted, card))
            out.inserted.push_back(card);
    for (const S_CARD_MOUNT& card : before)
        if (!in(now, card) && !in(out.removed, card))
            out.removed.push_back(card);
    return out;
}
