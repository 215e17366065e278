#pragma once
// Page navigation: exactly one page is visible and takes input at a time.
//
// The navigator alone builds the pages and decides what opens next; a page only says what the
// user asked for (the main window's camSetupRequested / wirelessRequested, the wireless
// page's nextPageRequested, the send page's previousPageRequested) or ends (finished).
//
// A page that moves on is hidden but stays alive (its controls keep their values) until the
// chain of pages is given up. A page closed by the user (close box, Escape) ends the chain and
// the main window opens again; closing the main window ends the program with exit code 0.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "ui/output_card.h"

class WirelessPage;

class Navigator : public QObject {
    Q_OBJECT
public:
    explicit Navigator(QObject* parent = nullptr);
    ~Navigator() override;

    // Opens the main window (the program's first page).
    void start();
    // Gives up every open page and opens the main window again.
    void openMainWindow();
    // Moves on from the current page to page (owned from now on): the current page is hidden
    // and stays alive, page is shown on top and takes input.
    void openPage(QDialog* page);
    // Camera setup page of the selected model's setup variant.
    void openCamSetup();
    // The wireless parameter page of the selected model; recordEdited: the record holds edits
    // not yet on the card (carried back from the send settings page).
    void openWireless(bool recordEdited = false);
    // Next Page on the wireless parameter page: the send settings page on top of it.
    void openSendSettings(WirelessPage* from);

    // The visible page, or nullptr once the program has ended.
    QDialog* currentPage() const;
    // The page that opened page (hidden while page is open), or nullptr.
    QDialog* opener(const QDialog* page) const;
    bool hasEnded() const { return m_ended; }
    // What the pages of this run work on.
    Session& session() { return m_session; }

signals:
    // The main window was closed: the program ends with this exit code.
    void programEnded(int exitCode);
    // A page was shown on top.
    void pageOpened(QDialog* page);

private:
    void pageFinished(QDialog* page);
    // A page's Generate wrote files: a row for them in the deployment record, when one is kept
    // (a record that cannot be written says so, after the success message).
    void recordGenerate(QWidget* owner, const std::vector<std::string>& files);
    void discardChain();
    void showOnTop(QDialog* page);
    // Moves page to where the last page stood (the middle of the screen for the first page).
    void place(QDialog* page);
    // The visible page is about to leave the screen: the next page takes its place.
    void rememberPlace();

    Session m_session;
    OutputCard m_card{m_session};  // the card the output folder was chosen on, for the whole run
    std::vector<QPointer<QDialog>> m_chain;  // bottom .. top; only the top is visible
    bool m_ended = false;
    QPointer<QDialog> m_placed;  // the page placed last, and where
    QPoint m_placedAt;
    std::optional<QRect> m_place;  // where the last page that left the screen stood (frame position, size)
};
