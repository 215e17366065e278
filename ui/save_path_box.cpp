#include "ui/save_path_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/diag.h"
#include "setfile/card_file.h"
#include "setfile/record_text.h"
#include "setfile/set_file.h"
#include "ui/page_builder.h"
#include "ui/platform.h"
#include "ui/qt_text.h"

SavePathBox::SavePathBox(PageBuilder& builder, QWidget* parent) : QGroupBox(parent)
{
    using namespace SavePathText;
    setObjectName(QStringLiteral("saveGroup"));
    builder.bindText(this, kSavePath);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("savePath"));
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(280);
    builder.name(m_path, {&kSavePath});
    m_browse = new QPushButton(this);
    m_browse->setObjectName(QStringLiteral("browse"));
    builder.bindText(m_browse, kBrowse);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("cardNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->addWidget(m_path, 0, 0);
    grid->addWidget(m_browse, 0, 1);
    grid->addWidget(m_note, 1, 0, 1, 2);
    connect(m_browse, &QPushButton::clicked, this, &SavePathBox::browse);
}

void SavePathBox::showFolder()
{
    m_path->setText(QtText(g_szSavePath));
    m_path->setCursorPosition(0);
}

namespace {

// The card's name as the card list shows it: its label ("CAMERA (/media/ann/CAMERA)" gives
// "CAMERA"), or the last part of its folder when it has none.
std::string cardName(const RemovableVolume& v)
{
    const std::string suffix = " (" + v.path + ")";
    if (v.name.size() > suffix.size() && v.name.compare(v.name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return v.name.substr(0, v.name.size() - suffix.size());
    std::string root = v.path;
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\'))
        root.pop_back();
    const std::size_t cut = root.find_last_of("/\\");
    const std::string last = cut == std::string::npos ? root : root.substr(cut + 1);
    return last.empty() ? root : last;
}

}  // namespace

void SavePath_Choose(const std::string& folder)
{
    g_szSavePath = folder;
    g_sSavePathCard.reset();
    const auto volume = Platform_Get().volumeOf(folder);
    if (!volume)
        return;
    for (const RemovableVolume& v : Platform_Get().removableVolumes()) {
        const auto root = Platform_Get().volumeOf(v.path);
        if (root && *root == *volume) {
            g_sSavePathCard = S_CARD_CHOICE{folder, cardName(v), *volume};
            return;
        }
    }
}

bool SavePath_RefuseGoneCard(QWidget* owner, CardButton button)
{
    const CardPresence presence =
        CardVolume_Check(g_sSavePathCard, g_szSavePath, Platform_Get().volumeOf(g_szSavePath));
    if (presence != CardPresence::Gone)
        return false;
    Diag_Printf("The card of \"%s\" is no longer there: nothing written\n", RecordText_Printable(g_szSavePath).c_str());
    UiMessage(owner, CardVolume_GoneText(g_sSavePathCard->name, button, g_byUiLanguage), UiText::kCaptionWarning,
              UiIcon::Warning);
    return true;
}

void SavePathBox::browse()
{
    if (auto folder = Platform_Get().chooseFolder(window(), g_szSavePath)) {
        SavePath_Choose(*folder);
        showFolder();
        emit folderChanged();
    }
}

void SavePathBox::showCard(const S_CARD_FILE& card)
{
    m_note->setText(QtText(CardFile_Note(card, g_byUiLanguage)));
    m_note->setVisible(!m_note->text().isEmpty());
}

bool SavePathBox::offerCard(const S_CARD_FILE& card, bool edited)
{
    showCard(card);
    return card.state == CardFileState::Fits && (!edited || UiAsk(window(), SavePathText::kLoadFromCard));
}
