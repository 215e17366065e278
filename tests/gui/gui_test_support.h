#pragma once
// Helpers of the GUI tests: a platform double that records messages and answers from a script,
// a fresh process state with a private output folder, and user-like input on real widgets.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "setfile/set_file.h"
#include "ui/platform.h"

namespace guitest {

struct RecordedMessage {
    std::string text;
    std::string caption;
    UiIcon icon;
};

class RecordingPlatform final : public Platform {
public:
    std::vector<RecordedMessage> messages;
    // Answers of the folder chooser, oldest first; when empty the user cancels.
    std::deque<std::optional<std::string>> folderAnswers;
    int folderRequests = 0;
    LocalClock now{2024, 5, 6, 7, 8, 9};
    std::string locale = "en_US";
    std::optional<std::string> cwd;

    void showMessage(QWidget*, const std::string& text, const std::string& caption, UiIcon icon) override
    {
        messages.push_back({text, caption, icon});
    }
    std::optional<std::string> chooseFolder(QWidget*, const std::string&) override
    {
        ++folderRequests;
        if (folderAnswers.empty())
            return std::nullopt;
        auto answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
    LocalClock localDateTime() override { return now; }
    std::string systemLocaleName() override { return locale; }
    std::optional<std::string> currentDirectory() override { return cwd; }
};

// Fresh process state, a recording platform and an empty output folder that the main window
// takes as the current directory.
class Session {
public:
    Session()
    {
        ProcessState_Reset();
        platform.cwd = dir.path().toStdString();
        g_szSavePath = *platform.cwd;
        Platform_Install(&platform);
    }
    ~Session()
    {
        Platform_Install(nullptr);
        ProcessState_Reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::string menuPath() const { return (dir.path() + QStringLiteral("/menu.dat")).toStdString(); }

    RecordingPlatform platform;
    QTemporaryDir dir;
};

// The user opens the list and clicks the entry at position (also the one already selected).
inline void chooseEntry(QComboBox* combo, int position)
{
    QVERIFY(combo->isEnabled() && combo->isVisible());
    QVERIFY(position >= 0 && position < combo->count());
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(position, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(index);
    const QRect item = view->visualRect(index).intersected(view->viewport()->rect());
    QVERIFY(!item.isEmpty());
    const QPoint at = item.center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentIndex(), position);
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

}  // namespace guitest
