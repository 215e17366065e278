#pragma once
// "Write to every card I insert": waits for a card, writes the settings onto it, ejects it, asks
// for the next, and lists each card done, until the user stops. The cards in a reader when it
// opens are not written. Each card is written and ejected off the window's thread (an eject can
// take a minute) from copies of the settings; closing waits for the card being written.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "setdoc/set_doc_reader.h"
#include "ui/platform.h"

class QLabel;
class QListWidget;
class QPushButton;
class QThread;
class VolumeWatcher;

// What every card gets, fixed when the window opens.
struct S_CARD_LOOP_SETUP {
    SetDocJson doc;          // the settings, passwords included: what is written
    SetDocJson shown;        // the same with the passwords named: what the deployment record gets
    std::string deployLog;   // the deployment record kept; empty when none
    std::uint8_t language = 0;
};

class CardLoopWindow : public QDialog {
    Q_OBJECT
public:
    CardLoopWindow(S_CARD_LOOP_SETUP setup, const QString& title, QWidget* parent = nullptr);
    ~CardLoopWindow() override;

    // Whether a card is being written or ejected now.
    bool busy() const { return m_worker != nullptr; }

public slots:
    // Stop or Escape: closes at once while no card is being written, else once it is done.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Outcome;
    // The cards mounted have changed: those put in wait their turn, those taken out leave.
    void followCards();
    // Writes the next card waiting, unless one is being written or a card left in blocks it.
    void writeNext();
    void finishCard(const RemovableVolume& card, const Outcome& outcome);
    void say(const S_UI_STRING_SET& prompt, const std::string& name = {});
    void addRow(const RemovableVolume& card, const std::string& result);

    S_CARD_LOOP_SETUP m_setup;
    VolumeWatcher* m_watcher = nullptr;
    QLabel* m_prompt = nullptr;
    QLabel* m_doneLabel = nullptr;
    QListWidget* m_done = nullptr;
    QPushButton* m_stop = nullptr;
    QThread* m_worker = nullptr;
    bool m_started = false;
    bool m_closing = false;
    std::vector<RemovableVolume> m_seen;     // the cards as last seen
    std::vector<RemovableVolume> m_waiting;  // put in, not yet written, the first put in first
    std::vector<RemovableVolume> m_left;     // failed or not ejected: nothing more until it is out
};
