#pragma once
// Which volume a card folder is on, so that a card pulled out of the reader is never taken for
// the empty folder it leaves behind: files written there would land on the computer's own disk
// while the user believes they are on the card.
//
// The pages remember the volume when the user chooses a card; before writing they compare it
// with the volume that holds the folder now. A folder that never was a card is not checked.

#include <cstdint>
#include <optional>
#include <string>

// One mounted file system, as the system names it while it is mounted.
struct S_VOLUME_ID {
    std::string device;  // POSIX: the mounted device ("/dev/sdb1"); Windows: the volume's GUID path
    std::string root;    // the folder it is mounted on ("/media/ann/CAMERA", "E:\\")
    // What tells two file systems on one device apart: Windows the volume serial ("1A2B-3C4D");
    // POSIX the file system's UUID where the system lists one (a FAT card's serial), else the
    // serial in the card's boot sector where it can be read, else the kernel's number of this
    // mount ("0:53").
    std::string serial;
    friend bool operator==(const S_VOLUME_ID&, const S_VOLUME_ID&) = default;
};

namespace setfile {

// The volume that holds folder now; nothing when folder is not there (or not a folder).
std::optional<S_VOLUME_ID> volumeOf(const std::string& folder);
// The volume mounted on folder itself (folder is its root); nothing otherwise.
std::optional<S_VOLUME_ID> volumeMountedAt(const std::string& folder);

// Windows: whether the drive at root ("E:\\") is a removable one, as an SD card reader's slot is,
// whatever its file system. POSIX has no such drive kind (false): a card is known by where and
// how it is mounted.
bool isRemovableDrive(const std::string& root);

}  // namespace setfile

// The card the output folder was chosen on.
struct S_CARD_CHOICE {
    std::string folder;  // the output folder as chosen
    std::string name;    // the card's name, for messages ("CAMERA")
    S_VOLUME_ID volume;  // the volume it was on then
};

enum class CardPresence {
    NotACard,  // the folder was not chosen as a card: nothing to check
    InReader,  // the folder is on the card it was chosen on
    Gone,      // the card is no longer there: nothing may be written
};

namespace setfile {

// Whether the card of chosen is still what holds folder (now: the volume that holds it at
// present, nothing when it is not there). A choice made for another folder does not apply.
CardPresence cardPresence(const std::optional<S_CARD_CHOICE>& chosen, const std::string& folder,
                          const std::optional<S_VOLUME_ID>& now);

}  // namespace setfile

// "The card NAME is no longer in the reader. Insert it and press Generate again." (or Default),
// in the language (0 Chinese, otherwise English).
// For the CLI, Apply: "... Insert it and run apply again."
enum class CardButton { Generate, Default, Apply };

namespace setfile {

std::string cardGoneText(const std::string& name, CardButton button, std::uint8_t language);

}  // namespace setfile
