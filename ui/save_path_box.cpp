/*
 * Builds the output folder group: a read-only path line and a Browse button, with a note line
 * under them that stays hidden until it has text. Browse asks the platform for a folder, starting
 * at the session's folder. It hands the choice to the OutputCard, shows the session's folder again
 * and emits folderChanged. The page then calls showCard or offerCard with what the card holds for
 * its file.
 */
#include "ui/save_path_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/session.h"
#include "setfile/card_file.h"
#include "setfile/set_file.h"
#include "ui/output_card.h"
#include "ui/page_builder.h"
#include "ui/platform.h"
#include "ui/qt_text.h"

SavePathBox::SavePathBox(Session& session, PageBuilder& builder, OutputCard& card, QWidget* parent)
    : QGroupBox(parent), m_session(session), m_card(card)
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
    m_path->setText(ui::qtText(m_session.folder));
    // Putting the cursor at 0 keeps the start of a long path in view rather than its end.
    m_path->setCursorPosition(0);
}

void SavePathBox::browse()
{
    // A chooser closed without a choice returns nothing, and the folder, card and signal are all
    // left untouched.
    if (auto folder = ui::platform().chooseFolder(window(), m_session.folder)) {
        m_card.choose(*folder);
        // The shown folder is read back from the session after choose, not taken from the
        // chooser's result.
        showFolder();
        emit folderChanged();
    }
}

void SavePathBox::showCard(const S_CARD_FILE& card)
{
    m_note->setText(ui::qtText(setfile::cardFileNote(card, m_session.language)));
    // The note line takes no space when cardFileNote gives an empty text.
    m_note->setVisible(!m_note->text().isEmpty());
}

bool SavePathBox::offerCard(const S_CARD_FILE& card, bool edited)
{
    showCard(card);
    // Only a card whose file Fits is offered. An unedited page takes it without asking; an edited
    // one takes it only if the user answers yes.
    return card.state == CardFileState::Fits && (!edited || ui::askYesNo(window(), SavePathText::kLoadFromCard, m_session.language));
}
