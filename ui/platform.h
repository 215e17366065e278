#pragma once
// The seam between the pages and the desktop: message boxes, the folder chooser, the clock,
// the system locale and the current directory. The program uses the Qt implementation; tests
// install a double that records messages and answers from a script, so nothing ever blocks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ui_string_set.h"
#include "setfile/card_volume.h"
#include "setfile/local_clock.h"

class QWidget;

enum class UiIcon { Information, Warning };

// What the user chose on a success message.
enum class SuccessChoice { Ok, OpenFolder, EjectCard };

// A file chooser that opens an existing file, names a file to write (asking before one is
// replaced), or names a file to add to (an existing one is what the user wants: no question).
enum class FileChoice { Open, Save, Append };

// The user's answer when a page with edits not yet on the card is closed.
enum class CloseAnswer { Write, Discard, Cancel };

// A removable volume mounted now (an SD card in a reader): its label, its folder and what the
// card list tells of it.
struct RemovableVolume {
    std::string label;        // UTF-8, e.g. "CAMCARD"; empty when the card has none
    std::string path;         // UTF-8 root folder
    std::uint64_t bytes = 0;  // its size; 0 when unknown
    std::string fileSystem{};  // "FAT16", "FAT32", "exFAT"; empty when unknown
    std::string device{};      // what ejects it: "/dev/sdb1", "E:\\"; empty when nothing can
    friend bool operator==(const RemovableVolume&, const RemovableVolume&) = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal box with one OK button; text and caption are UTF-8, already in the UI language,
    // which the button speaks too.
    virtual void showMessage(QWidget* owner, const std::string& text, const std::string& caption,
                             UiIcon icon, std::uint8_t language) = 0;
    // A file-system folder chosen by the user (UTF-8 path), or nothing on cancel.
    virtual std::optional<std::string> chooseFolder(QWidget* owner, const std::string& startFolder) = 0;
    // A file chosen by the user (UTF-8 path), or nothing on cancel. caption and filter
    // ("Settings templates (*.json)") are in the UI language; start: the file or folder it
    // opens on.
    virtual std::optional<std::string> chooseFile(QWidget* owner, FileChoice kind, const std::string& caption,
                                                  const std::string& start, const std::string& filter)
    {
        (void)owner, (void)kind, (void)caption, (void)start, (void)filter;
        return std::nullopt;
    }
    // The PC's local date and time now.
    virtual LocalClock localDateTime() = 0;
    // The name of the system's time zone ("Europe/London"), or empty when it is unknown.
    virtual std::string timeZoneName() { return {}; }
    // The system's locale name, e.g. "zh_CN" or "en_US".
    virtual std::string systemLocaleName() = 0;
    // The process's current directory (UTF-8), or nothing when it cannot be read.
    virtual std::optional<std::string> currentDirectory() = 0;
    // The removable FAT/exFAT volumes mounted now.
    virtual std::vector<RemovableVolume> removableVolumes() = 0;
    // Whether the system's word that a volume came or went (ui/volume_events.h) is followed
    // besides polling removableVolumes(); a double whose volumes change only in removableVolumes()
    // says no, so that it is polled every second whatever the machine's services.
    virtual bool followsVolumeEvents() { return true; }
    // The volume that holds folder now, or nothing when the folder is not there.
    virtual std::optional<S_VOLUME_ID> volumeOf(const std::string& folder) { return setfile::volumeOf(folder); }
    // A question with Yes and No, No the default; true for Yes.
    virtual bool askYesNo(QWidget* owner, const std::string& text, const std::string& caption,
                          std::uint8_t language) = 0;
    // A success message with OK, openLabel and, unless it is empty, ejectLabel beside it.
    virtual SuccessChoice showSuccess(QWidget* owner, const std::string& text, const std::string& caption,
                                      const std::string& openLabel, const std::string& ejectLabel,
                                      std::uint8_t language) = 0;
    // Shows folder in the desktop's file manager.
    virtual void openFolder(const std::string& folder) = 0;
    // Unmounts the card and tells its reader it may be pulled out: nothing when it is safe to
    // remove, else the system's reason (the card is busy, ...).
    virtual std::optional<std::string> ejectCard(const RemovableVolume& card) = 0;
    // A question with the system's Save, Discard and Cancel buttons (labelled writeLabel,
    // discardLabel, cancelLabel); Cancel is the default and answers Escape and the close box.
    virtual CloseAnswer askWriteOnClose(QWidget* owner, const std::string& text, const std::string& caption,
                                        const std::string& writeLabel, const std::string& discardLabel,
                                        const std::string& cancelLabel) = 0;
};

namespace ui {

// The platform in use: the Qt one unless a test installed another.
Platform& platform();
// Installs p (not owned; it must outlive its use). nullptr goes back to the Qt platform.
void installPlatform(Platform* p);

// Chinese when the system locale is Chinese (PRC), English otherwise.
std::uint8_t systemLanguage();

// A message in the interface language.
void showMessage(QWidget* owner, const S_UI_STRING_SET& text, const S_UI_STRING_SET& caption, UiIcon icon,
                 std::uint8_t language);
// A message whose text was composed by the caller (already in the interface language).
void showMessage(QWidget* owner, std::string_view text, const S_UI_STRING_SET& caption, UiIcon icon,
                 std::uint8_t language);
// A question in the interface language, Yes or No (the default); true for Yes.
bool askYesNo(QWidget* owner, const S_UI_STRING_SET& text, std::uint8_t language);
// The removable volume (card) that holds folder now, among those mounted; nothing when folder is
// on none of them.
std::optional<RemovableVolume> cardHolding(const std::string& folder);
// "Generate Success!" (or success) and, one per line, the files written, then "This folder is
// not on a removable card." when it is not; "Open Folder" beside OK shows folder, and on a card
// "Eject card" ejects it and says "Safe to remove" or the system's reason.
void showSuccess(QWidget* owner, const S_UI_STRING_SET& success, const std::vector<std::string>& written,
                 const std::string& folder, std::uint8_t language);

}  // namespace ui
