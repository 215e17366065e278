#pragma once
// Page navigation: exactly one page is visible and takes input at a time.
//
// A page that moves on calls openPage(next): it is hidden but stays alive (its controls keep
// their values, and the page it opened can read them through opener()) until the chain of
// pages is given up. A page closed by the user (close box, Escape) ends the chain and the main
// window opens again; closing the main window ends the program with exit code 0.
//
// The wireless pages plug in through setWirelessPageFactory(): the main window's wireless
// button calls the factory, and the page it returns goes on top. That page opens the send
// settings page with navigator.openPage(...), and the send settings page finds the wireless
// parameter page that opened it with navigator.opener(this).

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class Navigator : public QObject {
    Q_OBJECT
public:
    // Builds a page (the navigator takes ownership); nullptr opens nothing.
    using PageFactory = std::function<QDialog*(Navigator&)>;

    explicit Navigator(QObject* parent = nullptr);
    ~Navigator() override;

    // Process-wide registration of the page the wireless button opens.
    static void setWirelessPageFactory(PageFactory factory);
    static bool hasWirelessPageFactory();

    // Opens the main window (the program's first page).
    void start();
    // Gives up every open page and opens the main window again.
    void openMainWindow();
    // Moves on from the current page to page (owned from now on): the current page is hidden
    // and stays alive, page is shown on top and takes input.
    void openPage(QDialog* page);
    // Camera setup page of the selected model's setup variant.
    void openCamSetup();
    // The registered wireless page; nothing when none is registered.
    void openWireless();

    // The visible page, or nullptr once the program has ended.
    QDialog* currentPage() const;
    // The page that opened page (hidden while page is open), or nullptr.
    QDialog* opener(const QDialog* page) const;
    // Goes back from page (the top page) to the page that opened it: page is closed and
    // deleted, its opener is shown on top again and told so through pageReturnedTo, so it can
    // run its opening steps again. A page without an opener returns to the main window.
    void returnToOpener(QDialog* page);
    bool hasEnded() const { return m_ended; }

signals:
    // The main window was closed: the program ends with this exit code.
    void programEnded(int exitCode);
    // A page was shown on top.
    void pageOpened(QDialog* page);
    // page is on top again because the page it had opened went back to it.
    void pageReturnedTo(QDialog* page);

private:
    void pageFinished(QDialog* page);
    void discardChain();
    void showOnTop(QDialog* page);

    std::vector<QPointer<QDialog>> m_chain;  // bottom .. top; only the top is visible
    bool m_ended = false;
};
