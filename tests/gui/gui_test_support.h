#pragma once
// The GUI test kit: a platform double that records messages and answers from a script, a
// sandbox with a private output folder (each navigator brings its own session), widgets found
// by name, pages opened from the main window as the user does it, and user-like input on real
// widgets.

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/navigator.h"
#include "setfile/record_text.h"
#include "catalogue/cam_model.h"
#include "setfile/set_file.h"
#include "ui/platform.h"

namespace guitest {

struct RecordedMessage {
    std::string text;
    std::string caption;
    UiIcon icon;
    // The first line (a success names the files written on the lines after it).
    std::string headline() const { return text.substr(0, text.find("\r\n")); }
};

class RecordingPlatform final : public Platform {
public:
    std::vector<RecordedMessage> messages;
    // Answers of the folder chooser, oldest first; when empty the user cancels.
    std::deque<std::optional<std::string>> folderAnswers;
    int folderRequests = 0;
    // Runs while the folder chooser is open (what the page shows behind it).
    std::function<void()> whileChoosingFolder;
    LocalClock now{2024, 5, 6, 7, 8, 9};
    std::string zoneName;  // the system's time zone, unknown unless a test names it
    std::string locale = "en_US";
    std::optional<std::string> cwd;
    std::vector<RemovableVolume> volumes;
    // Answers to Yes/No questions, oldest first; when empty the user answers No.
    std::deque<bool> yesNoAnswers;
    std::vector<std::string> questions;
    // Whether the user chooses "Open Folder" on a success message.
    bool openFolderAnswer = false;
    std::vector<std::string> openedFolders;
    // Per success message, the eject button's label offered (empty: none); whether the user
    // chooses it; the devices ejected; the system's reason when ejecting fails.
    std::vector<std::string> ejectOffers;
    bool ejectAnswer = false;
    std::vector<std::string> ejected;
    std::optional<std::string> ejectFailure;

    void showMessage(QWidget*, const std::string& text, const std::string& caption, UiIcon icon, std::uint8_t) override
    {
        messages.push_back({text, caption, icon});
    }
    std::optional<std::string> chooseFolder(QWidget*, const std::string&) override
    {
        ++folderRequests;
        if (whileChoosingFolder)
            whileChoosingFolder();
        if (folderAnswers.empty())
            return std::nullopt;
        auto answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
    // Answers of the file chooser, oldest first; when empty the user cancels. Each request's
    // kind and the filter it offered.
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<std::pair<FileChoice, std::string>> fileRequests;
    std::optional<std::string> chooseFile(QWidget*, FileChoice kind, const std::string&, const std::string&,
                                          const std::string& filter) override
    {
        fileRequests.emplace_back(kind, filter);
        if (fileAnswers.empty())
            return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    LocalClock localDateTime() override { return now; }
    std::string timeZoneName() override { return zoneName; }
    std::string systemLocaleName() override { return locale; }
    std::optional<std::string> currentDirectory() override { return cwd; }
    std::vector<RemovableVolume> removableVolumes() override { return volumes; }
    // Whether the watcher also listens to the system (a test's own disk service on the bus).
    bool volumeEvents = false;
    bool followsVolumeEvents() override { return volumeEvents; }
    // The volume each folder is on, as a test sets it (a card mounted, pulled out, another one
    // in its place); a folder not named here is on the volume the system reports.
    std::map<std::string, std::optional<S_VOLUME_ID>> folderVolumes;
    std::optional<S_VOLUME_ID> volumeOf(const std::string& folder) override
    {
        const auto it = folderVolumes.find(folder);
        return it != folderVolumes.end() ? it->second : setfile::volumeOf(folder);
    }
    bool askYesNo(QWidget*, const std::string& text, const std::string&, std::uint8_t) override
    {
        questions.push_back(text);
        if (yesNoAnswers.empty())
            return false;
        const bool yes = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return yes;
    }
    SuccessChoice showSuccess(QWidget*, const std::string& text, const std::string& caption, const std::string&,
                              const std::string& ejectLabel, std::uint8_t) override
    {
        messages.push_back({text, caption, UiIcon::Information});
        ejectOffers.push_back(ejectLabel);
        if (ejectAnswer && !ejectLabel.empty())
            return SuccessChoice::EjectCard;
        return openFolderAnswer ? SuccessChoice::OpenFolder : SuccessChoice::Ok;
    }
    void openFolder(const std::string& folder) override { openedFolders.push_back(folder); }
    // Runs as a card is ejected (off the window's thread where a window ejects in the background).
    std::function<void()> whileEjecting;
    std::optional<std::string> ejectCard(const RemovableVolume& card) override
    {
        if (whileEjecting)
            whileEjecting();
        ejected.push_back(card.device);
        return ejectFailure;
    }
    // Answers to "Write these settings to the card?", oldest first; when empty the user
    // discards (closes as a page closed before the question was asked).
    std::deque<CloseAnswer> closeAnswers;
    std::vector<std::string> closeQuestions;
    std::vector<std::string> closeButtons;  // the labels of the last question's buttons
    CloseAnswer askWriteOnClose(QWidget*, const std::string& text, const std::string&, const std::string& writeLabel,
                                const std::string& discardLabel, const std::string& cancelLabel) override
    {
        closeQuestions.push_back(text);
        closeButtons = {writeLabel, discardLabel, cancelLabel};
        if (closeAnswers.empty())
            return CloseAnswer::Discard;
        const CloseAnswer answer = closeAnswers.front();
        closeAnswers.pop_front();
        return answer;
    }
};

// A card file in folder as the pages name it: the folder as chosen, the system's separator,
// the file's name ("C:/Temp/card\\menu.dat" on Windows).
inline std::string inFolder(const QString& folder, const char* name)
{
    return (folder + QDir::separator() + QString::fromLatin1(name)).toStdString();
}

// Whether the second line of a failure message ("The file could not be written: REASON")
// carries the system's reason. POSIX names it as the tests expect ("No such file or
// directory"); Windows in words of its own, in the language of Windows.
inline bool namesTheSystemReason(const std::string& text, const char* posixReason)
{
#ifdef Q_OS_WIN
    Q_UNUSED(posixReason);
    const QStringList lines = QString::fromUtf8(text.c_str()).split(QStringLiteral("\r\n"));
    static const QRegularExpression reason(QString::fromUtf8("^.+[:\xEF\xBC\x9A]\\s*\\S.*$"));  // ":" or "："
    return lines.size() > 1 && reason.match(lines[1]).hasMatch();
#else
    return text.find(posixReason) != std::string::npos;
#endif
}

// A test's sandbox: the system's code page, a recording platform and an empty output folder that
// the main window takes as the current directory.
class Sandbox {
public:
    Sandbox()
    {
        setfile::setRecordCodePage(std::nullopt);  // the system's code page again
        // Remembered choices go to a scope of this session, never the user's own: a file, as
        // the registry (Windows' native format) has no place of a session's own.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        platform.cwd = dir.path().toStdString();
        ui::installPlatform(&platform);
    }
    ~Sandbox()
    {
        keepFilesWritten();
        ui::installPlatform(nullptr);
        setfile::setRecordCodePage(std::nullopt);  // the system's code page again
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    std::string menuPath() const { return inFolder(dir.path(), "menu.dat"); }

    RecordingPlatform platform;
    QTemporaryDir dir;
    QTemporaryDir settings;

private:
    // With TRAILCFG_GUI_FILES_DIR set, the card files this session's folder holds at its end are
    // copied to DIR/<test program>/<test function>/<data tag>-<n>/, so that two builds (Linux and
    // Windows) can be shown to write the same bytes for the same inputs.
    void keepFilesWritten() const
    {
        const QString root = qEnvironmentVariable("TRAILCFG_GUI_FILES_DIR");
        if (root.isEmpty() || !QTest::currentTestFunction())
            return;
        static std::map<QString, int> sessionsPerCase;
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        // What an earlier run of this program left is not this run's.
        static const bool cleared = QDir(root + QLatin1Char('/') + program).removeRecursively();
        Q_UNUSED(cleared);
        const QString tag = QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : "");
        QString safeTag = tag;
        safeTag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(tag.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
        const QString testCase = program + QLatin1Char('/')
                                 + QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/')
                                 + safeTag.left(60) + QLatin1Char('-') + hash;
        const QString target = root + QLatin1Char('/') + testCase + QLatin1Char('-')
                               + QString::number(++sessionsPerCase[testCase]);
        for (const char* name : {"menu.dat", "CFG.BIN"}) {
            const QString from = dir.filePath(QString::fromLatin1(name));
            if (!QFileInfo::exists(from))
                continue;
            QDir().mkpath(target);
            QFile::remove(target + QLatin1Char('/') + QString::fromLatin1(name));
            QFile::copy(from, target + QLatin1Char('/') + QString::fromLatin1(name));
        }
    }
};

// The outcome of a user's step (a click, a chosen entry): done, or why it could not be done.
// A test runs each step through STEP(...), which fails the test at its own line and stops it
// there, so nothing after a failed step runs on a page in the wrong state.
class [[nodiscard]] Step {
public:
    static Step done() { return Step(QString()); }
    static Step failed(const QString& why) { return Step(why.isEmpty() ? QStringLiteral("failed") : why); }
    explicit operator bool() const { return m_why.isEmpty(); }
    const QString& why() const { return m_why; }

private:
    explicit Step(const QString& why) : m_why(why) {}
    QString m_why;
};

// Runs a step; a failed step fails the test here ("'click(page, "generate")' returned FALSE.
// (generate is disabled)") and returns from the test function.
#define STEP(step)                                                                              \
    do {                                                                                        \
        const ::guitest::Step step_ = (step);                                                   \
        if (!QTest::qVerify(static_cast<bool>(step_), #step, qPrintable(step_.why()), __FILE__, \
                            __LINE__))                                                          \
            return;                                                                             \
    } while (false)

// Runs a check helper of a test file (a void function whose QVERIFY/QCOMPARE can only return from
// itself): when one of its checks failed, the test function stops here too.
#define CHECKED(call)                      \
    do {                                   \
        call;                              \
        if (QTest::currentTestFailed())    \
            return;                        \
    } while (false)

// A named child of w (nullptr, with a warning, when there is none).
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!c)
        qWarning("no child %s", name);
    return c;
}

inline QLineEdit* edit(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
inline QComboBox* list(QWidget* w, const char* name) { return child<QComboBox>(w, name); }

// Whether the user can use w (named what in the failure): there, enabled and visible.
inline Step usable(const QWidget* w, const char* what)
{
    const QString name = w && !w->objectName().isEmpty() ? w->objectName() : QString::fromLatin1(what);
    if (!w)
        return Step::failed(QStringLiteral("there is no %1").arg(name));
    if (!w->isEnabled())
        return Step::failed(QStringLiteral("%1 is disabled").arg(name));
    if (!w->isVisible())
        return Step::failed(QStringLiteral("%1 is not visible").arg(name));
    return Step::done();
}

// What a label or button shows, without its keyboard mnemonic ("&Browse", "浏览(&B)").
inline QString shown(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    static const QRegularExpression added(QStringLiteral("\\(&.\\)$"));
    return text.remove(added).remove(QLatin1Char('&'));
}

// The texts of a list's entries.
inline QStringList entries(QComboBox* combo)
{
    QStringList l;
    for (int i = 0; i < combo->count(); ++i)
        l << combo->itemText(i);
    return l;
}

// Position of an offered model in the main window's model list.
inline int model(std::string_view name)
{
    const int position = catalogue::findOfferedModel(name);
    if (position < 0)
        qFatal("no offered model %.*s", static_cast<int>(name.size()), name.data());
    return position;
}

// The main window on top of nav, shown.
inline MainWindow* mainWindow(Navigator& nav)
{
    auto* w = qobject_cast<MainWindow*>(nav.currentPage());
    if (w)
        (void)QTest::qWaitForWindowExposed(w);
    return w;
}

// The user clicks an enabled, visible button.
inline Step click(QWidget* page, const char* button)
{
    auto* b = child<QAbstractButton>(page, button);
    if (Step s = usable(b, button); !s)
        return s;
    QTest::mouseClick(b, Qt::LeftButton);
    return Step::done();
}

// The user presses Alt and the button's underlined letter, wherever the focus is; returns once
// the button's click (animated, as Qt draws a key press) has run.
inline Step pressShortcut(QWidget* page, const char* button)
{
    auto* b = child<QAbstractButton>(page, button);
    if (Step s = usable(b, button); !s)
        return s;
    const QString text = b->text();
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size())
        return Step::failed(QStringLiteral("\"%1\" has no mnemonic").arg(text));
    const char16_t letter = text[at + 1].toUpper().unicode();
    if (letter < u'A' || letter > u'Z')
        return Step::failed(QStringLiteral("the mnemonic of \"%1\" is not a letter").arg(text));
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : page, static_cast<Qt::Key>(Qt::Key_A + (letter - u'A')), Qt::AltModifier);
    if (!QTest::qWaitFor([&] { return clicked.count() >= 1; }) || clicked.count() != 1)
        return Step::failed(QStringLiteral("Alt+%1 clicked %2 %3 times, not once")
                                .arg(QChar(letter)).arg(QString::fromLatin1(button)).arg(clicked.count()));
    return Step::done();
}

// In order, "left" each time field loses the focus and "pressed" when button goes down (before
// it acts): a button pressed while typing leaves the field first when the list starts with
// "left".
class LeaveOrder : public QObject {
public:
    LeaveOrder(QWidget* field, QAbstractButton* button)
    {
        field->installEventFilter(this);
        connect(button, &QAbstractButton::pressed, this, [this] { events << QStringLiteral("pressed"); });
    }
    QStringList events;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            events << QStringLiteral("left");
        return false;
    }
};

// The user opens the list and clicks the entry at position (also the one already selected).
inline Step chooseEntry(QComboBox* combo, int position)
{
    if (Step s = usable(combo, "the list"); !s)
        return s;
    const QString name = combo->objectName();
    if (position < 0 || position >= combo->count())
        return Step::failed(QStringLiteral("%1 has no entry %2 (%3 entries)").arg(name).arg(position).arg(combo->count()));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([&] { return view->isVisible(); }))
        return Step::failed(QStringLiteral("the entries of %1 did not show").arg(name));
    const QModelIndex index = view->model()->index(position, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(index);
    const QRect item = view->visualRect(index).intersected(view->viewport()->rect());
    if (item.isEmpty())
        return Step::failed(QStringLiteral("entry %1 of %2 is not in sight").arg(position).arg(name));
    const QPoint at = item.center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (!QTest::qWaitFor([&] { return !view->isVisible(); }))
        return Step::failed(QStringLiteral("the entries of %1 stayed open").arg(name));
    if (combo->currentIndex() != position)
        return Step::failed(QStringLiteral("%1 shows entry %2, not %3").arg(name).arg(combo->currentIndex()).arg(position));
    return Step::done();
}

// The user opens the list and clicks the entry that carries value: a list shown in the order of
// the interface language carries, as each entry's data, what the page stores for it.
inline Step chooseValue(QComboBox* combo, int value)
{
    if (Step s = usable(combo, "the list"); !s)
        return s;
    const int row = combo->findData(value);
    if (row < 0)
        return Step::failed(QStringLiteral("%1 has no entry for %2").arg(combo->objectName()).arg(value));
    return chooseEntry(combo, row);
}

// The user types text (any characters) into the edit at the caret, as an input method commits it.
inline void typeText(QLineEdit* edit, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// The user selects everything in the edit and types text over it.
inline void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}

inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The windows a user can see right now.
inline std::vector<QWidget*> visibleWindows()
{
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            shown.push_back(w);
    return shown;
}

// Main window -> model -> button (camSetupButton or wirelessButton), as the user does it; the
// page that opened, shown and active, or nullptr. Starts the navigator when nothing is open.
template <class Page>
Page* openFromMainWindow(Navigator& nav, int modelPosition, const char* button)
{
    if (!nav.currentPage())
        nav.start();
    MainWindow* main = mainWindow(nav);
    if (!main)
        return nullptr;
    QComboBox* models = list(main, "modelList");
    if (models->currentIndex() != modelPosition) {
        if (const Step chosen = chooseEntry(models, modelPosition); !chosen) {
            qWarning("choosing model %d: %s", modelPosition, qPrintable(chosen.why()));
            return nullptr;
        }
    }
    QTest::mouseClick(child<QPushButton>(main, button), Qt::LeftButton);
    auto* page = qobject_cast<Page*>(nav.currentPage());
    if (page) {
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page))
            return nullptr;
    }
    return page;
}

// Alt+F on the main window, then the item's letter.
inline Step menuByKeys(MainWindow* main, Qt::Key item)
{
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        return Step::failed(QStringLiteral("the main window is not active"));
    QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
    auto* menu = main->findChild<QWidget*>(QStringLiteral("fileMenu"));
    if (!menu || !QTest::qWaitFor([&] { return menu->isVisible(); }))
        return Step::failed(QStringLiteral("Alt+F does not open the menu"));
    QTest::keyClick(menu, item);
    if (!QTest::qWaitFor([&] { return !menu->isVisible(); }))
        return Step::failed(QStringLiteral("the menu stays open"));
    return Step::done();
}

// What a page test starts from: a fresh session and a navigator with nothing open yet. Test
// classes make one in init() and drop it in cleanup(), so no test sees another's state.
struct PageRun {
    PageRun() { nav.session().folder = *sandbox.platform.cwd; }

    Sandbox sandbox;
    Navigator nav;

    // Main window -> model -> button, as the user does it: the page shown and active, or
    // nullptr. The test sets the session up (files on the card, answers, clock) before.
    template <class Page>
    Page* open(int modelPosition, const char* button)
    {
        return openFromMainWindow<Page>(nav, modelPosition, button);
    }
};

// Whether field stands wholly in the visible part of its page's scroll area.
inline bool inView(QWidget* page, QWidget* field)
{
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    if (!scroll || !field->isVisible())
        return false;
    const QRect shown(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
    return scroll->viewport()->rect().contains(shown);
}

// Makes page small enough to scroll and scrolls field out of view (to the far end from it),
// as a 2x screen shows a page; the focus goes to a button. Fails when the field stays in view.
inline Step scrollAwayFrom(QWidget* page, QWidget* field, QWidget* focus)
{
    page->resize(page->width(), 220);
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    if (!scroll)
        return Step::failed(QStringLiteral("the page has no scroll area"));
    QScrollBar* bar = scroll->verticalScrollBar();
    QApplication::processEvents();
    bar->setValue(bar->minimum());
    if (inView(page, field))
        bar->setValue(bar->maximum());
    focus->setFocus();
    if (inView(page, field))
        return Step::failed(QStringLiteral("the field stays in view: ") + field->objectName());
    return Step::done();
}

}  // namespace guitest
