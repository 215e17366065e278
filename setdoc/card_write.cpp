/*
 * Writes one settings document onto a card folder. writeCard checks that the folder is still on
 * the volume seen when the run began. Then, holding the folder's lock, it lets applyDocument write
 * the file pair and hashes each newly written file as read back. Any error ends by saying whether
 * the card was left as it was or half-written.
 */
#include "setdoc/card_write.h"

#include <filesystem>
#include <fstream>

#include "base/sha256.h"
#include "setdoc/card_write_texts.h"
#include "setfile/card_mounts.h"
#include "setfile/menu_file.h"
#include "setfile/send_set.h"
#include "setfile/set_file_lock.h"

namespace {

// The file's bytes as the card gives them back now (a settings file is at most 1320 bytes: a
// larger one is cut, never read whole); nothing when it cannot be read.
std::optional<std::string> readBack(const std::string& path)
{
    // Reads at most kMax bytes. A shorter file stops at end-of-file, which sets fail but not bad,
    // and gcount trims the buffer to what was read.
    constexpr std::size_t kMax = 64 * 1024;
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(kMax, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

std::string setdoc::cardLabelAt(const std::string& root)
{
    for (const S_CARD_MOUNT& card : setfile::cardMounts())
        if (card.root == root)
            return card.label;
    return {};
}

S_CARD_WRITE_RESULT setdoc::writeCard(const SetDocJson& doc, const LocalClock& now, const std::string& folder,
                                      SetDocStart start, const std::optional<S_VOLUME_ID>& cardAtStart,
                                      std::uint8_t language)
{
    S_CARD_WRITE_RESULT out;
    out.volume = setfile::volumeOf(folder);
    if (out.volume)
        out.label = setdoc::cardLabelAt(out.volume->root);
    // Also true when the folder is on no volume now. The name shown is the root's last path part,
    // so "/media/u/CAM03" gives "CAM03". For a root ending in a separator, such as "E:\", that
    // part is empty and the whole root is shown.
    if (cardAtStart && out.volume != cardAtStart) {
        const std::string& root = cardAtStart->root;
        const std::string name = root.substr(root.find_last_of("/\\") + 1);
        out.error = setfile::cardGoneText(name.empty() ? root : name, CardButton::Apply, language) +
                    std::string(catalogue::uiText(CardWriteText::kNothingWritten, language));
        return out;
    }
    // The lock is held until return, so it covers both the writing and the reading back.
    SetFileFolderLock lock(folder);
    if (!lock.held()) {
        out.error = lock.error();
        return out;
    }
    SetFilePairResult files;
    out.error = setdoc::applyDocument(doc, now, folder, start, &out.warnings, &files, language);
    const std::string menuPath = setfile::menuPathIn(folder);
    for (const SetFilePairOutcome& f : files.files) {
        // Files the pair did not make new are neither listed nor hashed. A new file that cannot be
        // read back stays listed, with an empty hash.
        if (f.holds != SetFilePairHolds::New)
            continue;
        const bool menu = f.path == menuPath;
        out.written.push_back(menu ? "menu.dat" : "CFG.BIN");
        // What the camera will read: the bytes on the card now, under the same lock.
        if (const auto bytes = readBack(f.path))
            (menu ? out.menuSha256 : out.cfgSha256) = base::sha256Hex(*bytes);
    }
    // An error raised before any file was tried gets no suffix and leaves pairTried false.
    if (!out.error.empty() && !files.files.empty()) {
        out.pairTried = true;
        out.error += catalogue::uiText(files.AsBefore() ? CardWriteText::kAsItWas : CardWriteText::kHalfWritten, language);
    }
    out.pair = std::move(files);
    return out;
}
