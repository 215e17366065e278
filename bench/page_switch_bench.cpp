// Page switches: for each model group, the time from the user's click to the first paint of
// the page it opens (main -> camera setup -> main, main -> wireless -> send -> wireless -> main),
// in process, with the program's own Qt platform except that nothing modal is shown.
//
//   trailcfg_page_switch_bench [rounds]
//
// Prints one line per switch and round, "switch <model> <from>-><to> <milliseconds>", among
// the program's diagnostic lines;
// bench/page_switch.sh takes the medians. A switch that does not happen (a check refused Next
// Page, say) prints "failed" instead of a time.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/main_window.h"
#include "app/app_setup.h"
#include "app/navigator.h"
#include "bench/first_frame.h"
#include "catalogue/cam_model.h"
#include "sendset/send_settings_page.h"
#include "setfile/set_file.h"
#include "ui/platform.h"
#include "wireless/wireless_page.h"

namespace {

// One model of each group the pages tell apart.
constexpr std::array<std::string_view, 7> kModels = {"QOR-M1",     "QOR-M2",     "QOR-M1-WIFI", "QOR-400",
                                                     "QOR-500-4G", "QOR-600-4G", "QOR-700-WIFI"};

// The Qt platform, except that a box or a question never waits for a user.
class NoModalPlatform final : public Platform {
public:
    explicit NoModalPlatform(Platform& qt) : m_qt(qt) {}
    void showMessage(QWidget*, const std::string& text, const std::string&, UiIcon, std::uint8_t) override
    {
        lastMessage = text;
    }
    std::optional<std::string> chooseFolder(QWidget*, const std::string&) override { return std::nullopt; }
    LocalClock localDateTime() override { return m_qt.localDateTime(); }
    std::string systemLocaleName() override { return m_qt.systemLocaleName(); }
    std::optional<std::string> currentDirectory() override { return m_qt.currentDirectory(); }
    std::vector<RemovableVolume> removableVolumes() override { return m_qt.removableVolumes(); }
    bool askYesNo(QWidget*, const std::string&, const std::string&, std::uint8_t) override { return false; }
    SuccessChoice showSuccess(QWidget*, const std::string&, const std::string&, const std::string&,
                              const std::string&, std::uint8_t) override
    {
        return SuccessChoice::Ok;
    }
    void openFolder(const std::string&) override {}
    std::optional<std::string> ejectCard(const RemovableVolume&) override { return std::nullopt; }
    CloseAnswer askWriteOnClose(QWidget*, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&) override
    {
        return CloseAnswer::Discard;
    }

    std::string lastMessage;

private:
    Platform& m_qt;
};

class Switcher {
public:
    explicit Switcher(Navigator& nav) : m_nav(nav)
    {
        QObject::connect(&nav, &Navigator::pageOpened, [this](QDialog* page) {
            new FirstFrame(page, [this, page] {
                if (page == m_nav.currentPage())
                    m_loop.quit();
            });
        });
    }

    // Runs action and waits for the first paint of the page it opens; the milliseconds, or a
    // negative number when no page of type Page opened.
    template <class Page, class Action>
    double time(Action action)
    {
        QDialog* before = m_nav.currentPage();
        QElapsedTimer timer;
        timer.start();
        action();
        if (m_nav.currentPage() != before && qobject_cast<Page*>(m_nav.currentPage())) {
            QTimer::singleShot(5000, &m_loop, &QEventLoop::quit);  // never hang on a lost paint
            m_loop.exec();
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        // The pages given up go now, outside the time, as the event loop would do next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<Page*>(m_nav.currentPage()) && m_nav.currentPage() != before ? ms : -1.0;
    }

    QDialog* page() const { return m_nav.currentPage(); }

private:
    Navigator& m_nav;
    QEventLoop m_loop;
};

void Click(QWidget* page, const char* name)
{
    if (auto* button = page ? page->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr)
        if (button->isEnabled() && button->isVisible())
            button->click();
}

void Print(std::string_view model, const char* step, double ms)
{
    if (ms < 0)
        std::printf("switch %.*s %s failed\n", static_cast<int>(model.size()), model.data(), step);
    else
        std::printf("switch %.*s %s %.3f\n", static_cast<int>(model.size()), model.data(), step, ms);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app::prepareApplication(app);

    // Remembered choices and written files stay in folders of this run.
    QTemporaryDir settings, card;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    NoModalPlatform platform(ui::platform());
    ui::installPlatform(&platform);

    Navigator nav;
    nav.session().folder = card.path().toStdString();
    Switcher switcher(nav);
    nav.start();
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();

    for (int round = 0; round < rounds; ++round) {
        for (std::string_view model : kModels) {
            auto* list = switcher.page()->findChild<QComboBox*>(QStringLiteral("modelList"));
            const int position = catalogue::findOfferedModel(model);
            if (!list || position < 0) {
                Print(model, "select", -1);
                continue;
            }
            list->setCurrentIndex(position);
            emit list->activated(position);

            Print(model, "main->camsetup", switcher.time<QDialog>([&] { Click(switcher.page(), "camSetupButton"); }));
            Print(model, "camsetup->main", switcher.time<MainWindow>([&] { switcher.page()->close(); }));
            if (!catalogue::hasSendFile(session::selectedModelId(nav.session().model)))
                continue;
            Print(model, "main->wireless",
                  switcher.time<WirelessPage>([&] { Click(switcher.page(), "wirelessButton"); }));
            // Sending switched off: Next Page then needs no server or account.
            if (auto* options = switcher.page()->findChild<QComboBox*>(QStringLiteral("sendOptions"))) {
                options->setCurrentIndex(0);
                emit options->activated(0);
            }
            Print(model, "wireless->send", switcher.time<SendSettingsPage>([&] { Click(switcher.page(), "nextPage"); }));
            Print(model, "send->wireless",
                  switcher.time<WirelessPage>([&] { Click(switcher.page(), "previousPage"); }));
            Print(model, "wireless->main", switcher.time<MainWindow>([&] { switcher.page()->close(); }));
            // Whatever happened, the next model starts from the main window.
            if (!qobject_cast<MainWindow*>(switcher.page()))
                nav.openMainWindow();
        }
    }
    ui::installPlatform(nullptr);
    std::fflush(stdout);
    return 0;
}
