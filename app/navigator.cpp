#include "app/navigator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "app/main_setup_texts.h"
#include "app/main_window.h"
#include "base/diag.h"
#include "camsetup/camera_setup_page.h"
#include "catalogue/cam_model.h"
#include "catalogue/ui_string_set.h"
#include "setdoc/deploy_generate.h"
#include "ui/platform.h"
#include "ui/page_fit.h"
#include "sendset/send_settings_page.h"
#include "wireless/wireless_page.h"

namespace {
// How far a window manager may put a window from where it was asked to (its frame, the panel).
constexpr int kWindowManagerShift = 48;
// The height of a usual title bar, for a window not yet framed.
constexpr int kTitleBar = 32;
}  // namespace

Navigator::Navigator(QObject* parent) : QObject(parent)
{
    m_card.onGenerated([this](QWidget* owner, const std::vector<std::string>& files) { recordGenerate(owner, files); });
}

void Navigator::recordGenerate(QWidget* owner, const std::vector<std::string>& files)
{
    if (m_session.deployLog.empty())
        return;
    S_DEPLOY_CARD card;
    if (const auto volume = ui::cardHolding(m_session.folder))
        card.label = volume->label;
    if (const auto volume = ui::platform().volumeOf(m_session.folder))
        card.serial = volume->serial;
    const std::string why =
        setdoc::logGenerate(m_session.deployLog, m_session, files, card, ui::platform().localDateTime());
    if (!why.empty())
        ui::showMessage(owner, std::string(catalogue::uiText(MainSetupText::kDeployLogFailed, m_session.language)) + why,
                        UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
}

Navigator::~Navigator()
{
    for (auto& page : m_chain)
        delete page.data();
}

void Navigator::start() { openMainWindow(); }

void Navigator::rememberPlace()
{
    // A page closed a moment ago is hidden, and its place still known. A page the user left
    // where it opened keeps the place it was opened for: a page the screen's edge pushed aside
    // does not drag the next one with it.
    QDialog* page = currentPage();
    if (!page || !page->testAttribute(Qt::WA_WState_Created))
        return;
    const bool moved = page != m_placed || (page->pos() - m_placedAt).manhattanLength() > kWindowManagerShift;
    if (moved || !m_place)
        m_place = QRect(page->pos(), page->size());
}

void Navigator::discardChain()
{
    rememberPlace();
    for (auto& page : m_chain) {
        if (!page)
            continue;
        disconnect(page, nullptr, this, nullptr);
        page->hide();
        page->deleteLater();
    }
    m_chain.clear();
}

void Navigator::place(QDialog* page)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!m_place) {
        if (screen)
            page->move(screen->availableGeometry().center() - page->rect().center());
        m_placed = page;
        m_placedAt = page->pos();
        return;
    }
    // Centred on the page before, the same place when the sizes are equal; within the screen
    // the page before stood on.
    QPoint at = m_place->topLeft() + QPoint((m_place->width() - page->width()) / 2,
                                            (m_place->height() - page->height()) / 2);
    if (const QScreen* before = QGuiApplication::screenAt(m_place->center()))
        screen = before;
    if (screen) {
        // The title bar stays on the screen: the frame as drawn once shown, a usual one before.
        const QRect frame = page->frameGeometry();
        const QRect inside = page->geometry();
        const bool framed = frame.top() < inside.top();
        const QRect area = screen->availableGeometry().adjusted(
            framed ? inside.left() - frame.left() : 0, framed ? inside.top() - frame.top() : kTitleBar,
            framed ? inside.right() - frame.right() : 0, framed ? inside.bottom() - frame.bottom() : 0);
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - page->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - page->height())));
    }
    page->move(at);
    m_placed = page;
    m_placedAt = at;
}

void Navigator::showOnTop(QDialog* page)
{
    m_chain.emplace_back(page);
    connect(page, &QDialog::finished, this, [this, page](int) { pageFinished(page); });
    page->resize(ui::openingSize(page));
    place(page);
    page->show();
    // Showing lays the controls out at their final size, which the page grows to: it is placed
    // again for that size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    place(page);
    page->raise();
    page->activateWindow();
    emit pageOpened(page);
}

void Navigator::openMainWindow()
{
    discardChain();
    auto* main = new MainWindow(m_session, m_card);
    connect(main, &MainWindow::camSetupRequested, this, &Navigator::openCamSetup);
    connect(main, &MainWindow::wirelessRequested, this, [this] { openWireless(); });
    showOnTop(main);
}

void Navigator::openPage(QDialog* page)
{
    if (!page)
        return;
    rememberPlace();
    if (QDialog* current = currentPage())
        current->hide();
    showOnTop(page);
}

void Navigator::openCamSetup()
{
    // The main window ends here; it is opened anew when the camera setup page closes.
    discardChain();
    showOnTop(new CameraSetupPage(m_session, session::setupVariant(m_session.model), m_card));
}

void Navigator::openWireless(bool recordEdited)
{
    discardChain();
    auto* page = new WirelessPage(m_session, recordEdited);
    connect(page, &WirelessPage::nextPageRequested, this, [this, page] { openSendSettings(page); });
    // Write, when the page is closed with edits: Generate of the send settings page that Next
    // Page would open, over what the page holds, without showing it.
    page->setWrite([this, page] {
        SendSettingsPage send(m_session, m_card, page->sendOptionPosition(), true);
        return send.writeCard(page);
    });
    showOnTop(page);
}

void Navigator::openSendSettings(WirelessPage* from)
{
    // Generate reads the channel as the wireless page's list shows it.
    auto* page = new SendSettingsPage(m_session, m_card, from->sendOptionPosition(), from->recordEdited());
    // Back is a new opening of the wireless page, exactly as closing and opening it again: it
    // shows the record as the send page left it, and nothing it showed before lingers.
    connect(page, &SendSettingsPage::previousPageRequested, this, [this, page] { openWireless(page->recordEdited()); });
    openPage(page);
}

QDialog* Navigator::currentPage() const
{
    for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

QDialog* Navigator::opener(const QDialog* page) const
{
    for (std::size_t i = 1; i < m_chain.size(); ++i)
        if (m_chain[i] == page)
            return m_chain[i - 1].data();
    return nullptr;
}

void Navigator::pageFinished(QDialog* page)
{
    if (page != currentPage())
        return;  // a hidden page takes no part in navigation
    if (qobject_cast<MainWindow*>(page)) {
        discardChain();
        m_ended = true;
        emit programEnded(0);
        return;
    }
    openMainWindow();
}
