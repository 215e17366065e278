// A card pulled out of the reader leaves its empty mount folder behind: the folder must never
// be taken for the card.

#include <gtest/gtest.h>

#include "catalogue/ui_string_set.h"
#include "setfile/card_volume.h"
#include "test_support.h"

namespace {

// The chosen card's device, mount root and serial; kChosen pairs that volume with the folder
// chosen and the card's label.
const S_VOLUME_ID kCard{"/dev/sdb1", "/media/ann/CAMERA", "1A2B-3C4D"};
const S_CARD_CHOICE kChosen{"/media/ann/CAMERA", "CAMERA", kCard};

struct PresenceCase {
    const char* what;
    std::optional<S_CARD_CHOICE> chosen;
    std::string folder;
    // What volumeOf reports for the folder now: nullopt when the folder has gone.
    std::optional<S_VOLUME_ID> now;
    CardPresence expected;
};

TEST(CardVolumeTest, TheCardChosenMustStillHoldTheFolder)
{
    // The card is InReader only when the volume now under the folder has the chosen card's device
    // and serial. A different serial, a different device, the computer's own disk or no volume at
    // all each give Gone. With no card chosen, or a folder outside the chosen one, the result is
    // NotACard.
    const PresenceCase cases[] = {
        {"same volume", kChosen, "/media/ann/CAMERA", kCard, CardPresence::InReader},
        {"unmounted, its empty folder left on the computer's disk", kChosen, "/media/ann/CAMERA",
         S_VOLUME_ID{"/dev/sda2", "/", "8:2"}, CardPresence::Gone},
        {"another card in the same reader, mounted at the same path", kChosen, "/media/ann/CAMERA",
         S_VOLUME_ID{"/dev/sdb1", "/media/ann/CAMERA", "5E6F-7081"}, CardPresence::Gone},
        {"another device mounted at the same path", kChosen, "/media/ann/CAMERA",
         S_VOLUME_ID{"/dev/sdc1", "/media/ann/CAMERA", "1A2B-3C4D"}, CardPresence::Gone},
        {"unmounted and its folder removed too", kChosen, "/media/ann/CAMERA", std::nullopt, CardPresence::Gone},
        {"a folder on the card, the card still there", S_CARD_CHOICE{"/media/ann/CAMERA/DCIM", "CAMERA", kCard},
         "/media/ann/CAMERA/DCIM", kCard, CardPresence::InReader},
        {"never a card (a folder picked with Browse)", std::nullopt, "/home/ann/cards", std::nullopt,
         CardPresence::NotACard},
        {"a card chosen, then another folder picked with Browse", kChosen, "/home/ann/cards",
         S_VOLUME_ID{"/dev/sda2", "/", "8:2"}, CardPresence::NotACard},
    };
    for (const PresenceCase& c : cases)
        EXPECT_EQ(setfile::cardPresence(c.chosen, c.folder, c.now), c.expected) << c.what;
}

TEST(CardVolumeTest, TheMessageNamesTheCardAndTheButtonInBothLanguages)
{
    // The card's label and the button's name are both put into the message.
    EXPECT_EQ(setfile::cardGoneText("CAMERA", CardButton::Generate, UI_LANGUAGE_ENGLISH),
              "The card CAMERA is no longer in the reader. Insert it and press Generate again.");
    EXPECT_EQ(setfile::cardGoneText("CAMERA", CardButton::Default, UI_LANGUAGE_ENGLISH),
              "The card CAMERA is no longer in the reader. Insert it and press Default again.");
    EXPECT_EQ(setfile::cardGoneText("CAMERA", CardButton::Generate, UI_LANGUAGE_CHINESE),
              "存储卡 CAMERA 已不在读卡器中。请插入该卡后再次点击“生成配置”。");
}

// A temporary folder is on some volume with a non-empty root. A path that does not exist gives
// nullopt. A subfolder reports the same volume, yet it is no mount point, so volumeMountedAt gives
// nullopt.
TEST(CardVolumeTest, AFolderOnTheComputerIsOnAVolumeButNotItsMountPoint)
{
    const std::filesystem::path dir = testsupport::makeTempFolder();
    const auto v = setfile::volumeOf(dir.string());
    ASSERT_TRUE(v.has_value());
    EXPECT_FALSE(v->root.empty());
    EXPECT_EQ(setfile::volumeOf((dir / "sub").string()), std::nullopt) << "a folder that is not there";
    // The subfolder is created only now, after volumeOf has been checked on its missing path.
    std::filesystem::create_directory(dir / "sub");
    EXPECT_EQ(setfile::volumeOf((dir / "sub").string()), v) << "a folder below is on the same volume";
    EXPECT_EQ(setfile::volumeMountedAt((dir / "sub").string()), std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
