// Which cards were put in and taken out between two looks at the mounted cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setfile/card_arrivals.h"

namespace {

S_CARD_MOUNT card(const char* device, const char* root, const char* label = "")
{
    S_CARD_MOUNT c;
    c.device = device;
    c.root = root;
    c.label = label;
    return c;
}

// Reduces results to their root paths, so each expectation checks both which cards appear and
// their order.
std::vector<std::string> roots(const std::vector<S_CARD_MOUNT>& cards)
{
    std::vector<std::string> out;
    for (const S_CARD_MOUNT& c : cards)
        out.push_back(c.root);
    return out;
}

TEST(CardArrivalsTest, InsertedAndRemoved)
{
    const S_CARD_MOUNT a = card("/dev/sdb1", "/media/u/CAM01", "CAM01");
    const S_CARD_MOUNT b = card("/dev/sdc1", "/media/u/CAM02", "CAM02");
    const S_CARD_MOUNT c = card("/dev/sdb1", "/media/u/CAM03", "CAM03");
    // The copy keeps device and root but changes label and size, so the case below shows that
    // those later-read facts do not make it a new card.
    S_CARD_MOUNT aLabelled = a;  // the system names the card once it has read it
    aLabelled.label = "LATER";
    aLabelled.bytes = 31'914'983'424ULL;
    struct Case {
        const char* what;
        std::vector<S_CARD_MOUNT> before, now;
        std::vector<std::string> inserted, removed;
    };
    // Each case compares roots only. A card with a new root counts as taken out and put in even on
    // the same device, and inserted cards come out in the order of the now list.
    const Case cases[] = {
        {"nothing in either", {}, {}, {}, {}},
        {"a card put in", {}, {a}, {"/media/u/CAM01"}, {}},
        {"a card taken out", {a}, {}, {}, {"/media/u/CAM01"}},
        {"a second reader's card put in beside the first", {a}, {a, b}, {"/media/u/CAM02"}, {}},
        {"two at once, in the order of the list", {}, {b, a}, {"/media/u/CAM02", "/media/u/CAM01"}, {}},
        {"one card swapped for another in the same reader", {a}, {c}, {"/media/u/CAM03"}, {"/media/u/CAM01"}},
        {"the same card with its facts read later is no new card", {a}, {aLabelled}, {}, {}},
        {"the same device mounted elsewhere: out and in", {a}, {card("/dev/sdb1", "/media/u/CAM011")},
         {"/media/u/CAM011"}, {"/media/u/CAM01"}},
        {"unchanged, in another order", {a, b}, {b, a}, {}, {}},
        {"a mount listed twice counts once", {}, {a, a}, {"/media/u/CAM01"}, {}},
    };
    for (const Case& t : cases) {
        // cardArrivals is given the earlier look first and the current one second, so swapping the
        // arguments would swap inserted and removed.
        const S_CARD_ARRIVALS got = setfile::cardArrivals(t.before, t.now);
        // The case's own description is streamed after a failing check, so a failure names which
        // row broke.
        EXPECT_EQ(roots(got.inserted), t.inserted) << t.what;
        EXPECT_EQ(roots(got.removed), t.removed) << t.what;
    }
}

// The label of /dev/disk/by-label as the system escapes it.
TEST(CardArrivalsTest, LabelLinksDecoded)
{
    EXPECT_EQ(setfile::unescapeLabelLink("CAMCARD"), "CAMCARD");
    EXPECT_EQ(setfile::unescapeLabelLink("MY\\x20CARD"), "MY CARD");
    EXPECT_EQ(setfile::unescapeLabelLink("A\\x2fB"), "A/B");
    // Bytes above 0x7f written as escapes come back as the raw bytes themselves, unchanged in
    // length per escape.
    EXPECT_EQ(setfile::unescapeLabelLink("\\xe7\\x9b\\xb8\\xe6\\x9c\\xba"), "\xE7\x9B\xB8\xE6\x9C\xBA");
    // Not an escape: kept as it is.
    EXPECT_EQ(setfile::unescapeLabelLink("END\\x2"), "END\\x2");
    EXPECT_EQ(setfile::unescapeLabelLink("\\xZZ"), "\\xZZ");
}

TEST(CardArrivalsTest, WhatEjectsACard)
{
    EXPECT_EQ(setfile::ejectableDevice(card("/dev/sdb1", "/media/u/CAM01")), "/dev/sdb1");
    // A drive-letter device is handed back as it stands.
    EXPECT_EQ(setfile::ejectableDevice(card("E:\\", "E:\\")), "E:\\");
    // A user-space driver's own name is no device.
    EXPECT_EQ(setfile::ejectableDevice(card("fusefat", "/media/u/CAM02")), "");
    // An empty device yields an empty name, the same as a driver's name.
    EXPECT_EQ(setfile::ejectableDevice(card("", "")), "");
}

}  // namespace
