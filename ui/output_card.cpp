/*
 * Remembers which removable volume the output folder was chosen on, then checks before each write
 * whether that card is still mounted, and warns when it is gone.
 */
#include "ui/output_card.h"

#include "catalogue/ui_string_set.h"
#include "session/session.h"
#include "setfile/set_file.h"
#include "ui/platform.h"

namespace {

// The card's name for messages: its label, or the last part of its folder when it has none.
std::string cardName(const RemovableVolume& v)
{
    if (!v.label.empty())
        return v.label;
    // Trailing separators are dropped first, so "/media/CARD/" gives "CARD". A lone "/" is kept,
    // and since its last part is empty, the name is "/" itself.
    std::string root = v.path;
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\'))
        root.pop_back();
    const std::size_t cut = root.find_last_of("/\\");
    const std::string last = cut == std::string::npos ? root : root.substr(cut + 1);
    return last.empty() ? root : last;
}

}  // namespace

void OutputCard::choose(const std::string& folder)
{
    m_session.folder = folder;
    m_session.pages.waitingForCard = false;
    // The earlier choice is cleared first, so a folder that is not on a card keeps no stale
    // volume.
    m_choice.reset();
    if (const auto card = ui::cardHolding(folder))
        m_choice = S_CARD_CHOICE{folder, cardName(*card), *ui::platform().volumeOf(folder)};
}

bool OutputCard::refuseIfGone(QWidget* owner, CardButton button) const
{
    // Compares the remembered choice with the volume the folder is on now. Only Gone refuses; any
    // other presence lets the write go ahead.
    const CardPresence presence = setfile::cardPresence(m_choice, m_session.folder, ui::platform().volumeOf(m_session.folder));
    if (presence != CardPresence::Gone)
        return false;
    ui::showMessage(owner, setfile::cardGoneText(m_choice->name, button, m_session.language), UiText::kCaptionWarning,
                    UiIcon::Warning, m_session.language);
    return true;
}
