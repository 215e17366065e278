/*
 * Runs the write-every-card loop. A VolumeWatcher reports the mounted removable volumes;
 * followCards compares them with the last view, queues new cards in m_waiting, and drops removed
 * ones from the waiting and left lists. writeNext hands one card at a time to a QThread that
 * writes the card, ejects it and records it. finishCard, back on the window's thread, lists the
 * outcome. A failed or unejected card stays in m_left and holds the loop until it is removed.
 * reject and closeEvent put off closing until the worker is done, and the window deletes itself
 * once closed.
 */
#include "app/card_loop_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/diag_log.h"
#include "app/main_setup_texts.h"
#include "setdoc/card_write.h"
#include "setdoc/deploy_generate.h"
#include "ui/page_mnemonics.h"
#include "ui/qt_text.h"
#include "ui/volume_watcher.h"

namespace {

std::string text(const S_UI_STRING_SET& set, std::uint8_t language) { return std::string(catalogue::uiText(set, language)); }

// A card is the same only when both its folder and its device match.
bool sameCard(const RemovableVolume& a, const RemovableVolume& b) { return a.path == b.path && a.device == b.device; }

bool contains(const std::vector<RemovableVolume>& list, const RemovableVolume& card)
{
    return std::any_of(list.begin(), list.end(), [&card](const RemovableVolume& c) { return sameCard(c, card); });
}

void drop(std::vector<RemovableVolume>& list, const RemovableVolume& card)
{
    list.erase(std::remove_if(list.begin(), list.end(), [&card](const RemovableVolume& c) { return sameCard(c, card); }),
               list.end());
}

// The card as the window names it: its label, else its folder's last part.
std::string cardName(const RemovableVolume& card)
{
    if (!card.label.empty())
        return card.label;
    // Strips trailing separators, then takes the last part: "/media/user/CAM/" gives "CAM". For
    // "/" nothing is stripped, and the cut at its end returns the path itself.
    std::string folder = card.path;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const std::size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos || cut + 1 == folder.size() ? card.path : folder.substr(cut + 1);
}

}  // namespace

// What the worker did with one card.
struct CardLoopWindow::Outcome {
    S_CARD_WRITE_RESULT result;
    std::optional<std::string> notEjected;  // the system's reason when the eject failed
    std::string notLogged;                  // why the deployment record lacks the card
};

CardLoopWindow::CardLoopWindow(S_CARD_LOOP_SETUP setup, const QString& title, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup))
{
    using namespace MainSetupText;
    const std::uint8_t language = m_setup.language;
    setObjectName(QStringLiteral("cardLoop"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("loopPrompt"));
    m_prompt->setWordWrap(true);
    QFont big = m_prompt->font();
    // The prompt is 1.4 times the default size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_prompt->setFont(big);
    // Two lines kept for it: a longer prompt does not push the list about.
    m_prompt->setMinimumHeight(2 * QFontMetrics(big).lineSpacing());
    m_doneLabel = new QLabel(ui::qtText(kLoopCardsDone, language), this);
    m_done = new QListWidget(this);
    m_done->setObjectName(QStringLiteral("cardsDone"));
    // A row's reason may be long: it wraps rather than hides behind a scroll bar.
    m_done->setWordWrap(true);
    m_done->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_done->setMinimumSize(480, 160);
    m_doneLabel->setBuddy(m_done);
    // The accessible name drops the mnemonic markers: first a "(&C)" suffix, then any remaining
    // '&'.
    m_done->setAccessibleName(ui::qtText(text(kLoopCardsDone, language)).remove(QStringLiteral("(&C)")).remove(QLatin1Char('&')));
    m_stop = new QPushButton(ui::qtText(kLoopStop, language), this);
    m_stop->setObjectName(QStringLiteral("loopStop"));
    m_stop->setAccessibleName(ui::qtText(text(kLoopStop, language)).remove(QStringLiteral("(&S)")).remove(QLatin1Char('&')));
    m_stop->setAutoDefault(false);
    // Stop goes through reject, so it waits for a card being written.
    connect(m_stop, &QPushButton::clicked, this, &CardLoopWindow::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_prompt);
    column->addWidget(m_doneLabel);
    column->addWidget(m_done, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_stop);
    column->addLayout(buttons);

    // Opens at least 640 × 400.
    resize(sizeHint().expandedTo(QSize(640, 400)));

    m_watcher = new VolumeWatcher(this);
    connect(m_watcher, &VolumeWatcher::changed, this, &CardLoopWindow::followCards);
}

CardLoopWindow::~CardLoopWindow()
{
    // Never reached with a card being written (closing waits for it), but a write is never cut.
    if (m_worker)
        m_worker->wait();
}

void CardLoopWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again, after being hidden or minimised; the watcher is started and the
    // cards already in are listed once only.
    if (m_started)
        return;
    m_started = true;
    m_watcher->start();
    // The cards in a reader now were not put in for this run: never written.
    m_seen = m_watcher->volumes();
    for (const RemovableVolume& card : m_seen)
        addRow(card, text(MainSetupText::kLoopAlreadyIn, m_setup.language));
    // With no card in, the user is asked for one; otherwise the cards in are first removed, then
    // the next one inserted.
    say(m_seen.empty() ? MainSetupText::kLoopInsertCard : MainSetupText::kLoopRemoveInsertNext);
    m_done->setFocus();
}

void CardLoopWindow::say(const S_UI_STRING_SET& prompt, const std::string& name)
{
    // The card's name, if given, is appended to the prompt.
    const QString shown = ui::qtText(text(prompt, m_setup.language) + name);
    m_prompt->setText(shown);
    m_prompt->setAccessibleName(shown);
}

void CardLoopWindow::addRow(const RemovableVolume& card, const std::string& result)
{
    // One row: the card's name, its folder, then the outcome, separated by em dashes.
    const std::string row = cardName(card) + " \u2014 " + card.path + " \u2014 " + result;
    m_done->addItem(ui::qtText(row));
    m_done->scrollToBottom();
    qCInfo(lcPagesDiag) << ui::qtText(row);
}

void CardLoopWindow::followCards()
{
    // Taken before the lists change, to see whether this call clears the last card that was
    // blocking.
    const bool blocked = !m_left.empty();
    const std::vector<RemovableVolume>& now = m_watcher->volumes();
    // Removed cards leave both the queue and the blocking list.
    for (const RemovableVolume& card : m_seen)
        if (!contains(now, card)) {
            drop(m_waiting, card);
            drop(m_left, card);
        }
    for (const RemovableVolume& card : now)
        if (!contains(m_seen, card))
            m_waiting.push_back(card);
    m_seen = now;
    // Once the last blocking card is out, the user is asked for the next one.
    if (blocked && m_left.empty() && !m_worker)
        say(MainSetupText::kLoopInsertCard);
    writeNext();
}

void CardLoopWindow::writeNext()
{
    // One card at a time, nothing after Stop, nothing while a left card is still in, nothing with
    // an empty queue.
    if (m_worker || m_closing || !m_left.empty() || m_waiting.empty())
        return;
    const RemovableVolume card = m_waiting.front();
    // First in, first written.
    m_waiting.erase(m_waiting.begin());
    say(MainSetupText::kLoopWriting, cardName(card));
    // Written only while this card is what is mounted on its folder: pulled out meanwhile, the
    // folder is the computer's own disk. Each card gets the clock of its own writing.
    const std::optional<S_VOLUME_ID> volume = ui::platform().volumeOf(card.path);
    const LocalClock now = ui::platform().localDateTime();
    auto outcome = std::make_shared<Outcome>();
    // The deployment record gets the card's label and the volume serial, or an empty serial when
    // the folder has no volume.
    S_DEPLOY_CARD logged{card.label, volume ? volume->serial : std::string()};
    // The lambda captures its own copies of the setup, card and volume, so the worker touches no
    // window member. The outcome it shares is read only after the thread finishes.
    m_worker = QThread::create([setup = m_setup, card, volume, now, logged, outcome] {
        outcome->result = setdoc::writeCard(setup.doc, now, card.path, SetDocStart::Defaults, volume, setup.language);
        if (outcome->result.error.empty())
            outcome->notEjected = ui::platform().ejectCard(card);
        if (!setup.deployLog.empty())
            outcome->notLogged = setdoc::logCardWrite(setup.deployLog, setup.shown, outcome->result, card.path, logged, now);
    });
    m_worker->setObjectName(QStringLiteral("cardLoopWorker"));
    // The window owns the thread while it runs.
    m_worker->setParent(this);
    // The thread's finished signal reaches this lambda on the window's thread, because the window
    // is the receiver's context.
    connect(m_worker, &QThread::finished, this, [this, card, outcome] {
        m_worker->deleteLater();
        m_worker = nullptr;
        finishCard(card, *outcome);
    });
    m_worker->start();
}

void CardLoopWindow::finishCard(const RemovableVolume& card, const Outcome& outcome)
{
    using namespace MainSetupText;
    const std::uint8_t language = m_setup.language;
    std::string result;
    // A write error, then a failed eject, each keep the card in m_left; only a card written and
    // ejected lets the loop ask for the next.
    if (!outcome.result.error.empty()) {
        m_left.push_back(card);
        result = text(kLoopFailed, language) + outcome.result.error;
        say(kLoopLookAtCard);
    } else if (outcome.notEjected) {
        m_left.push_back(card);
        result = text(kLoopEjectItByHand, language) + *outcome.notEjected;
        say(kLoopEjectByHand);
    } else {
        result = text(kLoopWrittenEjected, language);
        say(kLoopRemoveInsertNext);
    }
    // A missing deployment record is added to the row whatever the outcome.
    if (!outcome.notLogged.empty())
        result += text(kLoopNotLogged, language) + outcome.notLogged;
    addRow(card, result);
    // Stop was pressed while writing: m_worker is now null, so reject really closes the window.
    if (m_closing) {
        reject();
        return;
    }
    // The card may have been taken out while it was written, another put in.
    m_watcher->poll();
    writeNext();
}

void CardLoopWindow::reject()
{
    // With no card being written, the window closes at once and deletes itself.
    if (!m_worker) {
        m_watcher->stop();
        QDialog::reject();
        deleteLater();
        return;
    }
    // Otherwise the window only marks that it is closing; finishCard calls reject again once the
    // card is done.
    m_closing = true;
    m_stop->setEnabled(false);
    say(MainSetupText::kLoopFinishing);
}

void CardLoopWindow::closeEvent(QCloseEvent* event)
{
    // The close is ignored while a card is being written; it waits like Stop.
    if (m_worker) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}
