#pragma once
// What the controls of the camera setup page show, without widgets, and the two copies
// between the controls and the camera settings record of the active layout.

#include <array>
#include <cstdint>
#include <string>

#include "session/camera_session.h"
#include "setfile/local_clock.h"

// List positions (CAM_NO_SELECTION = -1 for none) and edit texts of the page.
struct CamSetupForm {
    int capMode = -1, imgSize = -1, videoSize = -1, picNum = -1, timeStamp = -1, senseLevel = -1;
    int sidePir = -1, videoLen = -1;
    int pirUnit = 1;  // PIR_UNIT_SEC or PIR_UNIT_MIN
    int pirValue = -1;
    int dateFormat = -1, beepSound = -1, sdCycle = -1, language = -1;
    int tvSystem = -1, extra1 = -1, extra2 = -1;  // setup variant B only
    int setClock = -1;
    std::array<std::string, 6> clock;  // year, month, day, hour, minute, second
    int timer1Mode = -1;
    std::array<int, 4> timer1{-1, -1, -1, -1};  // start hour, start minute, end hour, end minute
    int timer2Mode = -1;
    std::array<int, 4> timer2{-1, -1, -1, -1};
    int serialMode = -1;
    std::array<int, 4> serial{-1, -1, -1, -1};
    int lapseMode = -1;
    std::array<int, 3> lapse{-1, -1, -1};  // hour, minute, second
    int lonDir = -1;                        // setup variant B only
    std::array<std::string, 3> lon;         // degree, minute, second
    int latDir = -1;
    std::array<std::string, 3> lat;

    bool operator==(const CamSetupForm&) const = default;
};

// Character limits of the page's edits.
inline constexpr int CAM_EDIT_YEAR_CHARS = 4;
inline constexpr int CAM_EDIT_CLOCK_CHARS = 2;  // month .. second
inline constexpr int CAM_EDIT_LON_DEGREE_CHARS = 3;
inline constexpr int CAM_EDIT_LAT_DEGREE_CHARS = 2;
inline constexpr int CAM_EDIT_COORD_CHARS = 2;  // minutes and seconds
inline constexpr int CAM_EDIT_FOLDER_CHARS = 260;

namespace camsetup {

// Whether the page showing now would write other settings than the page showing before: the
// clock counts only when it is typed (Set Clock Input), as Auto and Off ignore what it shows.
bool sameSettings(const CamSetupForm& now, const CamSetupForm& before);

// The record of the model's layout as the controls show it, for the model's lists and the
// session's time zone; corrections of out-of-range bytes applied (coordinates clamped field
// by field as fields::coordinateLoaded does). The clock texts are the
// record's clock ("%04d", "%02d"); the page replaces them with openingClockTexts.
CamSetupForm formFromRecord(const CameraSession& camera, std::uint16_t modelId);
// Copies the controls into the record of the model's layout (for close, Default and Generate):
// list positions into their bytes (none -> 0xFF), layout-2 byte 13 packed with the Set Clock
// mode and the session's time zone, clock and coordinate texts that are numbers fitting their field
// (others leave the field unchanged). Prints the clock line.
void formToRecord(CameraSession& camera, std::uint16_t modelId, const CamSetupForm& form);

// "%04d" for the year, "%02d" for the other five.
std::array<std::string, 6> clockTexts(const LocalClock& clock);
// What the clock edits show at opening and after a Set Clock change: nothing when the mode is
// Off, the given time otherwise.
std::array<std::string, 6> openingClockTexts(int setClockMode, const LocalClock& now);

// The clock Default writes: with Set Clock Input the clock edits as the user typed them; with
// Auto the PC's time; with Off (whose edits are empty) the PC's time too, not a clock of zeros.
std::array<std::string, 6> defaultClockTexts(int setClockMode, const std::array<std::string, 6>& shown,
                                             const LocalClock& now);

// The time-zone list position after the PC's clock was read again (layout 2, Set Clock Auto or
// a fresh reading): when the clocks change (summer time starts or ends) while the list shows
// the zone the PC was in at the earlier reading, the list follows to the zone now in force, so
// the zone written stays the one beside the clock written. A zone the card or the user chose
// otherwise stays as shown.
int zoneAfterReading(std::uint16_t modelId, int shownPosition, const LocalClock& before,
                     const LocalClock& now);

// Set Clock mode of the model's record (layout 2: the two low bits of byte 13), for the clock
// refresh; and the store of a new Set Clock list position into it.
int recordClockMode(const CameraSession& camera, std::uint16_t modelId);
void setRecordClockMode(CameraSession& camera, std::uint16_t modelId, int position);

// Opening steps 2 and 3: the model's layout from the catalogue (returned; the page makes it
// the session's layout), the layout's flag word pre-set, and at the first opening per model in
// this session menu.dat read from folder (video length above 59 becomes 9) or the defaults, then
// Set Clock Auto. Later openings keep the record as left. A first opening takes the time zone
// from the card's file, or else from the PC's zone at now (the clock the page shows).
int prepareRecord(CameraSession& camera, const std::string& folder, std::uint16_t modelId,
                  const LocalClock& now = setfile::localClockNow());

// The card's menu.dat read into the model's record as the first opening reads it (video length
// above 59 becomes 9, Set Clock Auto); false, with the record unchanged, when the folder holds no
// menu.dat of the model's size. The time zone as at the first opening.
bool loadFromCard(CameraSession& camera, const std::string& folder, std::uint16_t modelId,
                  const LocalClock& now = setfile::localClockNow());

// The Default button without the write: defaults of the model (layout 2 byReset 1),
// the controls refreshed from them while the clock edits keep clockTexts and the time-zone
// list keeps shownTimeZone (the page passes its list position; -1: the list shows the
// session's time zone), and the controls copied back into the record. The caller then writes with
// setfile::writeMenuFile.
void applyDefaultButton(CameraSession& camera, std::uint16_t modelId,
                        const std::array<std::string, 6>& clockTexts, int shownTimeZone = -1);
// The Generate button without the write: layout 1 flag 0x8081, layout 2 byReset 0, then the
// controls copied into the record.
void applyGenerate(CameraSession& camera, std::uint16_t modelId, const CamSetupForm& form);

}  // namespace camsetup
