#pragma once
// The card the output folder was chosen on. The navigator owns one for the run and hands it to
// every page that chooses the folder or writes into it, so that a card pulled out of the reader
// is never taken for the empty folder it leaves behind: files written there would land on the
// computer's own disk while the user believes they are on the card.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setfile/card_volume.h"

class QWidget;
struct Session;

class OutputCard {
public:
    // session: whose output folder this is.
    explicit OutputCard(Session& session) : m_session(session) {}

    // Makes folder the output folder. When it is on a removable volume mounted now (a card),
    // that volume is remembered with it; any other folder is written into as it is.
    void choose(const std::string& folder);
    // Before a page writes into the output folder: when it was chosen on a card that is no
    // longer there, says so (naming the button to press again) and returns true; nothing may
    // be written.
    bool refuseIfGone(QWidget* owner, CardButton button) const;

    // What runs once a page's Generate has written files into the output folder and said so
    // (files: their paths): the navigator's deployment record.
    using GeneratedHook = std::function<void(QWidget* owner, const std::vector<std::string>& files)>;
    void onGenerated(GeneratedHook hook) { m_generated = std::move(hook); }
    void generated(QWidget* owner, const std::vector<std::string>& files) const
    {
        if (m_generated)
            m_generated(owner, files);
    }

private:
    Session& m_session;
    std::optional<S_CARD_CHOICE> m_choice;
    GeneratedHook m_generated;
};
