#pragma once
// The output folder group shared by the camera setup and send settings pages: the folder,
// shown whole and read-only (it can be selected and copied), and Browse, which is the one way
// to change it. The folder is the process's output folder for every later read and write.

#include <QGroupBox>

#include "catalogue/ui_string_set.h"

class PageBuilder;
class QLineEdit;
class QPushButton;

namespace SavePathText {
inline constexpr S_UI_STRING_SET kSavePath{{"保存路径", "Save Path"}};
inline constexpr S_UI_STRING_SET kBrowse{{"浏览", "Browse"}};
}  // namespace SavePathText

class SavePathBox : public QGroupBox {
    Q_OBJECT
public:
    SavePathBox(PageBuilder& builder, QWidget* parent);

    QPushButton* browseButton() const { return m_browse; }
    // Shows the output folder as it stands.
    void showFolder();

private:
    void browse();

    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
};
