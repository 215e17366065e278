#pragma once
// The output folder group shared by the camera setup and send settings pages: the folder,
// shown whole and read-only (it can be selected and copied), and Browse, which is the one way
// to change it. The folder is the process's output folder for every later read and write.

#include <QGroupBox>

#include <string>

#include "catalogue/ui_string_set.h"

class OutputCard;
class PageBuilder;
struct Session;
struct S_CARD_FILE;
class QLabel;
class QLineEdit;
class QPushButton;

namespace SavePathText {
inline constexpr S_UI_STRING_SET kSavePath{{"保存路径", "Save Path"}};
inline constexpr S_UI_STRING_SET kBrowse{{"浏览", "Browse"}};
inline constexpr S_UI_STRING_SET kLoadFromCard{{"是否加载存储卡上保存的设置？您所做的修改将被替换。",
                                               "Load the settings stored on the card? Your changes will be replaced."}};
}  // namespace SavePathText

class SavePathBox : public QGroupBox {
    Q_OBJECT
public:
    // session: whose output folder is shown; card: the card the output folder was chosen on,
    // which Browse chooses anew.
    SavePathBox(Session& session, PageBuilder& builder, OutputCard& card, QWidget* parent);

    QPushButton* browseButton() const { return m_browse; }
    // Shows the output folder as it stands.
    void showFolder();
    // The line under the folder about what the card holds for the page's file (none when the
    // card holds the model's file or nothing).
    void showCard(const S_CARD_FILE& card);
    // After Browse: shows the card's line, and says whether the page is to show the card's file:
    // it is the model's, and the page holds no edits (edited) or the user agrees to lose them.
    bool offerCard(const S_CARD_FILE& card, bool edited);

signals:
    // Browse chose a folder, which is now the output folder.
    void folderChanged();

private:
    void browse();

    Session& m_session;
    OutputCard& m_card;
    QLineEdit* m_path = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_browse = nullptr;
};
