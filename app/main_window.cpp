/*
 * Builds and runs the program's main dialog, where the camera model, the interface language and
 * the output folder (a removable card or any folder) are chosen, and whose File menu saves and
 * loads settings templates, keeps a deployment record and opens the card-by-card window. The
 * constructor builds textless widgets, then runs the opening sequence, which on the session's
 * first opening restores remembered choices and picks a starting folder before applyTexts captions
 * everything. A VolumeWatcher runs only while the window is shown; its change signal either takes
 * a single newly present card as the folder or refills the card list. Changes of folder, model or
 * record path are saved at once through rememberChoices, and the two setup buttons only emit
 * signals.
 */
#include "app/main_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "app/card_loop_window.h"
#include "app/main_setup_texts.h"
#include "app/picture_view.h"
#include "app/remembered_choices.h"
#include "camsetup/cam_setup_state.h"
#include "catalogue/cam_model.h"
#include "res/artwork.h"
#include "session/session.h"
#include "setdoc/set_doc_labels.h"
#include "setdoc/set_doc_run.h"
#include "setfile/card_file.h"
#include "setfile/card_mounts.h"
#include "setfile/set_file.h"
#include "ui/fitting_list.h"
#include "ui/page_keys.h"
#include "ui/page_mnemonics.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/output_card.h"
#include "ui/save_path_box.h"
#include "ui/ui_translations.h"
#include "ui/volume_watcher.h"

namespace {

// What marks the card list's "Insert the camera's SD card" line (it holds no folder).
constexpr int kInsertCardRole = Qt::UserRole + 1;

// Returns an owned copy of the language's entry, so it can be joined with + to paths and other
// strings.
std::string text(const S_UI_STRING_SET& set, std::uint8_t language) { return std::string(catalogue::uiText(set, language)); }

// Whether the document names a password by an environment variable instead of holding it.
bool namesSecret(const SetDocJson& node)
{
    // A reference to a secret is an object with exactly one key, "env": {"env":"X"} matches, while
    // {"env":"X","value":"y"} does not.
    if (node.is_object() && node.size() == 1 && node.contains("env"))
        return true;
    // Otherwise every member of an object or array is searched in turn, so a reference at any
    // depth counts; a scalar ends the search with false.
    if (node.is_object() || node.is_array())
        for (const auto& item : node)
            if (namesSecret(item))
                return true;
    return false;
}

// A menu text as read out or shown in a caption: no mnemonic mark ("&S", "(&S)"), no ellipsis.
QString plainText(QString text)
{
    // A bracketed mark such as "(&F)" is removed first, then any remaining '&' and the U+2026
    // ellipsis: "保存设置为模板(&S)…" becomes "保存设置为模板" and "&Save settings as template…" becomes "Save
    // settings as template".
    return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&')).remove(QChar(0x2026));
}

// Used as the title of the file choosers opened from a menu entry.
std::string caption(const QAction* item) { return ui::stdText(plainText(item->text())); }

// Where the file choosers open: the user's documents folder.
std::string documentsFolder()
{
    return ui::stdText(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace

// The watcher must exist before runOpeningSequence, which reads its volumes through startingFolder
// and fillCardList; it is started only in showEvent.
MainWindow::MainWindow(Session& session, OutputCard& card, QWidget* parent)
    : QDialog(parent), m_session(session), m_card(card)
{
    setObjectName(QStringLiteral("DlgMainSetup"));
    // A fixed-size dialog with a title bar and a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_watcher = new VolumeWatcher(this);
    connect(m_watcher, &VolumeWatcher::changed, this, &MainWindow::followCards);
    buildControls();
    // Closing the main window ends the program: only its close box does that.
    ui::keepOpenOnEscape(this);
    ui::leaveFieldOnShortcut(this);
    runOpeningSequence();
}

// Widgets are created without text; applyTexts sets every caption, list entry and accessible name,
// so a new widget must get its text there as well.
void MainWindow::buildControls()
{
    m_banner = new BannerView(this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_picture = new ModelPictureView(this);
    m_picture->setObjectName(QStringLiteral("modelPicture"));

    m_modelGroup = new QGroupBox(this);
    m_modelGroup->setObjectName(QStringLiteral("modelGroup"));
    m_seriesSelector = new QRadioButton(m_modelGroup);
    m_seriesSelector->setObjectName(QStringLiteral("seriesSelector"));
    // This single radio button takes no focus and is checked in runOpeningSequence.
    m_seriesSelector->setFocusPolicy(Qt::NoFocus);
    m_modelList = new FittingList(m_modelGroup);
    m_modelList->setObjectName(QStringLiteral("modelList"));
    auto* modelRow = new QHBoxLayout(m_modelGroup);
    modelRow->addWidget(m_seriesSelector);
    modelRow->addWidget(m_modelList, 1);

    m_camSetupButton = new QPushButton(this);
    m_camSetupButton->setObjectName(QStringLiteral("camSetupButton"));
    // The default button, so Enter in the dialog presses Camera Setup.
    m_camSetupButton->setDefault(true);
    m_camSetupButton->setMinimumHeight(34);
    m_wirelessButton = new QPushButton(this);
    m_wirelessButton->setObjectName(QStringLiteral("wirelessButton"));
    // Stays disabled until updateWirelessButton finds that the selected model has a wireless
    // setup.
    m_wirelessButton->setEnabled(false);
    m_wirelessButton->setMinimumHeight(34);

    m_languageGroup = new QGroupBox(this);
    m_languageList = new QComboBox(m_languageGroup);
    m_languageList->setObjectName(QStringLiteral("languageList"));
    // Sized for seven Latin letters ("English"; the two Chinese characters take less) rather
    // than by measuring the entries: measuring the Chinese one would open the Chinese font at
    // every start, even in English. The entries have no icons; a zero icon size keeps the
    // list as tall as the text.
    m_languageList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_languageList->setMinimumContentsLength(7);
    m_languageList->setIconSize(QSize(0, 0));
    auto* languageRow = new QHBoxLayout(m_languageGroup);
    languageRow->addWidget(m_languageList, 1);

    m_versionGroup = new QGroupBox(this);
    m_versionText = new QLabel(m_versionGroup);
    m_versionText->setObjectName(QStringLiteral("versionText"));
    m_versionText->setEnabled(false);
    m_aboutButton = new QPushButton(m_versionGroup);
    m_aboutButton->setObjectName(QStringLiteral("aboutButton"));
    // Not auto-default, so focusing About does not take Enter away from Camera Setup.
    m_aboutButton->setAutoDefault(false);
    auto* versionRow = new QHBoxLayout(m_versionGroup);
    versionRow->addWidget(m_versionText, 1);
    versionRow->addWidget(m_aboutButton);

    // Below the menu bar, the banner is painted at pixel (22, 10) and the model picture at
    // (22, 88); the frame around the picture takes the two pixels in front of it.
    const int frame = m_picture->frameWidth();
    auto* grid = new QGridLayout(this);
    // The window takes the layout's size and cannot be resized; it grows or shrinks with the texts
    // when the language changes.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // With a frame of 2 the left margin is 20, so the picture's frame starts at x 20 and its
    // inside at x 22.
    grid->setContentsMargins(22 - frame, 10, 22, 12);
    grid->setHorizontalSpacing(14);
    // With a frame of 2 the spacing is 88 − 2 − 82 = 4 pixels, which puts the picture's inside at
    // y 88.
    grid->setVerticalSpacing(88 - frame - (10 + 72));

    auto* bannerRow = new QHBoxLayout;
    // Indented by the frame width so the banner starts at x 22, in line with the picture's inside
    // rather than its frame.
    bannerRow->setContentsMargins(frame, 0, 0, 0);
    bannerRow->addWidget(m_banner);
    bannerRow->addStretch(1);
    grid->addLayout(bannerRow, 0, 0, 1, 2);

    grid->addWidget(m_picture, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_modelGroup);
    // The stretch pushes the two setup buttons to the bottom of the column, below the model group.
    buttons->addStretch(1);
    buttons->addWidget(m_camSetupButton);
    buttons->addWidget(m_wirelessButton);
    grid->addLayout(buttons, 1, 1);

    grid->addWidget(m_languageGroup, 2, 0);
    grid->addWidget(m_versionGroup, 2, 1);

    m_cardGroup = new QGroupBox(this);
    m_cardGroup->setObjectName(QStringLiteral("cardGroup"));
    m_cardList = new FittingList(m_cardGroup);
    m_cardList->setObjectName(QStringLiteral("cardList"));
    // Wide enough for 24 characters of card or folder text.
    m_cardList->setMinimumContentsLength(24);
    m_menuStatus = new QLabel(m_cardGroup);
    m_menuStatus->setObjectName(QStringLiteral("menuStatus"));
    m_sendStatus = new QLabel(m_cardGroup);
    m_sendStatus->setObjectName(QStringLiteral("sendStatus"));
    m_cardWarning = new QLabel(m_cardGroup);
    m_cardWarning->setObjectName(QStringLiteral("cardWarning"));
    m_cardWarning->setWordWrap(true);
    // Hidden until fillCardList finds that the folder's card may not be readable by a camera.
    m_cardWarning->hide();
    auto* cardColumn = new QVBoxLayout(m_cardGroup);
    cardColumn->addWidget(m_cardList);
    cardColumn->addWidget(m_cardWarning);
    cardColumn->addWidget(m_menuStatus);
    cardColumn->addWidget(m_sendStatus);
    m_deployLogStatus = new QLabel(m_cardGroup);
    m_deployLogStatus->setObjectName(QStringLiteral("deployLogStatus"));
    m_deployLogStatus->setWordWrap(true);
    // Shown by showDeployLog only while a record path is set.
    m_deployLogStatus->hide();
    cardColumn->addWidget(m_deployLogStatus);
    grid->addWidget(m_cardGroup, 3, 0, 1, 2);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    // Menu and action texts are left empty here and set in applyTexts.
    m_fileMenu = m_menuBar->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_saveTemplate = m_fileMenu->addAction(QString(), this, &MainWindow::saveTemplate);
    m_saveTemplate->setObjectName(QStringLiteral("saveTemplate"));
    m_loadTemplate = m_fileMenu->addAction(QString(), this, &MainWindow::loadTemplate);
    m_loadTemplate->setObjectName(QStringLiteral("loadTemplate"));
    m_fileMenu->addSeparator();
    m_writeEveryCard = m_fileMenu->addAction(QString(), this, &MainWindow::writeEveryCard);
    m_writeEveryCard->setObjectName(QStringLiteral("writeEveryCard"));
    // Connected separately to triggered(bool) so keepDeployLog receives the check state the click
    // produced.
    m_keepDeployLog = m_fileMenu->addAction(QString());
    m_keepDeployLog->setObjectName(QStringLiteral("keepDeployLog"));
    m_keepDeployLog->setCheckable(true);
    connect(m_keepDeployLog, &QAction::triggered, this, &MainWindow::keepDeployLog);
    grid->setMenuBar(m_menuBar);

    // activated fires only on the user's choice, not on setCurrentIndex, so the index updates in
    // applyTexts and showModel do not call these slots back.
    connect(m_modelList, &QComboBox::activated, this, &MainWindow::selectModel);
    connect(m_languageList, &QComboBox::activated, this, &MainWindow::selectLanguage);
    connect(m_cardList, &QComboBox::activated, this, &MainWindow::chooseCard);
    connect(m_aboutButton, &QPushButton::clicked, this, &MainWindow::pressAbout);
    connect(m_camSetupButton, &QPushButton::clicked, this, &MainWindow::pressCamSetup);
    connect(m_wirelessButton, &QPushButton::clicked, this, &MainWindow::pressWireless);

    // Tab runs model list, Camera Setup, wireless button, language list, card list; the series
    // selector never takes focus.
    setTabOrder(m_modelList, m_camSetupButton);
    setTabOrder(m_camSetupButton, m_wirelessButton);
    setTabOrder(m_wirelessButton, m_languageList);
    setTabOrder(m_languageList, m_cardList);
}

// Runs at every construction, but remembered choices, the system language and the starting folder
// are applied only on the session's first opening; a window built again keeps the session's
// current model, language and folder.
void MainWindow::runOpeningSequence()
{
    setWindowIcon(res::windowIcon());
    ModelChoice& model = m_session.model;
    if (m_session.pages.mainWindowFirstOpening) {
        // The model chosen last time, when the program still offers it.
        const int remembered = catalogue::findOfferedModel(app::loadRememberedChoices().model);
        if (remembered >= 0)
            model.index = remembered;
    }
    session::selectModel(model, model.index);
    m_seriesSelector->setChecked(true);
    m_picture->setPicture(session::modelPicture(model));

    if (m_session.pages.mainWindowFirstOpening) {
        // The language is not among the remembered choices, so each run starts in the system's
        // language.
        m_session.language = ui::systemLanguage();
        m_card.choose(startingFolder());
        // With no removable volume at opening, the session waits for a card: followCards then
        // takes the first single card put in as the folder.
        m_session.pages.waitingForCard = m_watcher->volumes().empty();
        m_session.deployLog = app::loadRememberedChoices().deployLog;
        // Cleared here so a later construction skips this block.
        m_session.pages.mainWindowFirstOpening = false;
    }

    // Without refill the lists are filled only when empty, which they are on a new window.
    applyTexts(false);
    updateWirelessButton();
    // The pages' Browse may have changed the folder.
    rememberChoices();
}

// Precedence, weakest first: the session's folder, the current directory, the remembered folder if
// it is still a directory, then a single present card. E.g. remembered "D:/photos" (not on a card)
// with one card E: gives E:; with two cards it gives "D:/photos"; with no card, "D:/photos".
std::string MainWindow::startingFolder()
{
    std::string folder = m_session.folder;
    if (auto dir = ui::platform().currentDirectory())
        folder = *dir;
    // The folder chosen last time, when it is still there.
    const std::string remembered = app::loadRememberedChoices().folder;
    std::error_code ec;
    // The error_code form gives false for a missing or unreadable path instead of throwing; u8path
    // reads the stored folder as UTF-8.
    const bool there = !remembered.empty() && std::filesystem::is_directory(std::filesystem::u8path(remembered), ec);
    if (there)
        folder = remembered;
    const std::vector<RemovableVolume>& cards = m_watcher->volumes();
    // A remembered folder that lies on a card is kept even when other cards are present.
    if (cards.empty() || (there && ui::cardHolding(remembered)))
        return folder;
    // The one card there is; among several the user chooses.
    return cards.size() == 1 ? cards.front().path : folder;
}

// The watcher runs only while the window is visible; hideEvent stops it before the base class
// hides the window.
void MainWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_watcher->start();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    m_watcher->stop();
    QDialog::hideEvent(event);
}

// Called on each change of the removable volumes, and again by its own timer while the card list
// is open.
void MainWindow::followCards()
{
    // Not under the user's hand: an open list is filled again once it closes.
    if (m_cardList->view()->isVisible()) {
        // Retried every 250 ms until the list's popup closes, so the entries never change under
        // the user's pointer.
        QTimer::singleShot(250, this, &MainWindow::followCards);
        return;
    }
    const std::vector<RemovableVolume>& cards = m_watcher->volumes();
    // The card the list asked for.
    if (m_session.pages.waitingForCard && cards.size() == 1) {
        setFolder(cards.front().path);
        return;
    }
    fillCardList();
    showCardStatus();
}

// The model is stored by name, which runOpeningSequence looks up with findOfferedModel at the next
// start.
void MainWindow::rememberChoices()
{
    app::saveRememberedChoices({m_session.folder, std::string(catalogue::modelName(m_session.model.series, m_session.model.index)),
                                m_session.deployLog});
}

// Entries, in order: the "insert card" line when no card is present, each card, the current folder
// when it is no card or a card is awaited, and Browse. E.g. no card, not waiting, folder C:/x:
// "Insert card", "C:/x" (selected), "Browse…".
void MainWindow::fillCardList()
{
    // Blocked so the rebuild emits no change signals from the list.
    const QSignalBlocker quiet(m_cardList);
    m_cardList->clear();
    const QString current = ui::qtText(m_session.folder);
    int selected = -1;
    const std::vector<RemovableVolume>& cards = m_watcher->volumes();
    if (cards.empty()) {
        m_cardList->addItem(ui::qtText(MainSetupText::kInsertCard, m_session.language));
        // chooseCard reads this role to ignore the line.
        m_cardList->setItemData(0, true, kInsertCardRole);
        // A line to read, not a choice.
        if (auto* items = qobject_cast<QStandardItemModel*>(m_cardList->model()))
            items->item(0)->setEnabled(false);
        if (m_session.pages.waitingForCard)
            selected = 0;
    }
    for (const RemovableVolume& v : cards) {
        if (ui::qtText(v.path) == current)
            selected = m_cardList->count();
        m_cardList->addItem(ui::qtText(setfile::cardEntryText(v.label, v.path, v.bytes, v.fileSystem)), ui::qtText(v.path));
        m_cardList->setItemData(m_cardList->count() - 1, ui::qtText(v.path), Qt::ToolTipRole);
    }
    // When a card is awaited with none present, the folder is listed but the "insert card" line at
    // 0 stays selected.
    if (selected < 0 || m_session.pages.waitingForCard) {
        if (selected < 0)
            selected = m_cardList->count();
        m_cardList->addItem(current, current);
    }
    // Its empty item data is what chooseCard takes as a request to open the folder chooser.
    m_cardList->addItem(ui::qtText(MainSetupText::kBrowseEntry, m_session.language), QString());
    m_cardList->setCurrentIndex(selected);

    // A card the camera may not read is still written to: the owner may know the camera does.
    const auto card = ui::cardHolding(m_session.folder);
    // Checked for the folder's own card, whichever entry is selected.
    const bool warn = card && setfile::cameraMayNotRead(card->fileSystem, card->bytes);
    m_cardWarning->setText(warn ? ui::qtText(MainSetupText::kCardMayNotBeRead, m_session.language) : QString());
    m_cardWarning->setVisible(warn);
}

// Entries carry their folder as item data; the insert line does nothing and the Browse entry, with
// empty data, opens a folder chooser.
void MainWindow::chooseCard(int position)
{
    // A negative position means no entry.
    if (position < 0 || m_cardList->itemData(position, kInsertCardRole).toBool())
        return;
    const QString folder = m_cardList->itemData(position).toString();
    if (!folder.isEmpty()) {
        setFolder(ui::stdText(folder));
        return;
    }
    // On cancel the list is refilled so the selection moves off Browse back to the folder in use.
    if (auto chosen = ui::platform().chooseFolder(this, m_session.folder))
        setFolder(*chosen);
    else
        fillCardList();  // cancelled: the list shows the folder as it stands
}

// Passes the folder to the output card, and on a real change decides whether settings found on the
// card replace those held in the session; then refreshes list, title, status and remembered
// choices.
void MainWindow::setFolder(const std::string& folder)
{
    const bool changed = folder != m_session.folder;
    // The card's volume is taken again even for the same folder: the card may be another now.
    m_card.choose(folder);
    // Nothing is reconsidered when the same folder is chosen again.
    if (changed) {
        const std::uint16_t model = session::selectedModelId(m_session.model);
        // Settings already shown in this run give way to the card's only when the user says so.
        const bool cardMenu = setfile::menuCardFile(folder, model).state == CardFileState::Fits;
        const bool cardSend =
            catalogue::hasSendFile(model) && setfile::sendCardFile(folder, model).state == CardFileState::Fits;
        // Settings count as shown once a model is loaded into the camera state or the wireless
        // page has been opened.
        const bool shown = camsetup::anyModelLoaded(m_session.camera) || !m_session.pages.wirelessFirstOpening;
        // When the card holds fitting files and nothing was shown, the loaded models are cleared
        // without asking; otherwise only after Yes. Clearing also marks the wireless page as not
        // opened yet.
        if ((cardMenu || cardSend) && (!shown || ui::askYesNo(this, SavePathText::kLoadFromCard, m_session.language))) {
            camsetup::forgetLoadedModels(m_session.camera);
            m_session.pages.wirelessFirstOpening = true;
        }
    }
    fillCardList();
    setWindowTitle(ui::qtTitle(MainSetupText::kTitle, catalogue::modelNameOf(session::selectedModelId(m_session.model)), m_session.language));
    showCardStatus();
    // Remembered even when the folder did not change.
    rememberChoices();
}

// Two status lines, one per settings file on the folder; the second only for models that have a
// send file.
void MainWindow::showCardStatus()
{
    const std::uint16_t model = session::selectedModelId(m_session.model);
    m_menuStatus->setText(ui::qtText(setfile::cardFileStatusLine(setfile::menuCardFile(m_session.folder, model), m_session.language)));
    // Hidden for a model without a send file, so its old text does not linger.
    const bool send = catalogue::hasSendFile(model);
    m_sendStatus->setVisible(send);
    if (send)
        m_sendStatus->setText(ui::qtText(setfile::cardFileStatusLine(setfile::sendCardFile(m_session.folder, model), m_session.language)));
}

// Sets every text in the session's language. refill is true only for a language change, which
// clears and rebuilds both lists; otherwise they are filled only while empty.
void MainWindow::applyTexts(bool refill)
{
    using namespace MainSetupText;
    ui::applyTranslations(m_session.language);
    m_banner->setChinese(m_session.language == UI_LANGUAGE_CHINESE);
    setWindowTitle(ui::qtTitle(kTitle, catalogue::modelNameOf(session::selectedModelId(m_session.model)), m_session.language));
    m_modelGroup->setTitle(ui::qtText(kCameraModel, m_session.language));
    m_camSetupButton->setText(ui::qtText(kCameraSetup, m_session.language));
    m_wirelessButton->setText(ui::qtText(catalogue::isWifi(session::selectedModelId(m_session.model)) ? kWifiSetup : kWirelessSetup, m_session.language));
    m_languageGroup->setTitle(ui::qtText(kInterfaceLanguage, m_session.language));
    m_versionGroup->setTitle(ui::qtText(kVersion, m_session.language));
    m_aboutButton->setText(ui::qtText(kAbout, m_session.language));
    m_versionText->setText(ui::qtText(TRAILCFG_VERSION));

    m_modelList->setAccessibleName(ui::qtText(kCameraModel, m_session.language));
    m_seriesSelector->setAccessibleName(ui::qtText(kCameraModel, m_session.language));
    m_languageList->setAccessibleName(ui::qtText(kInterfaceLanguage, m_session.language));
    m_versionText->setAccessibleName(ui::qtText(kVersion, m_session.language));
    m_cardGroup->setTitle(ui::qtText(kCard, m_session.language));
    m_cardList->setAccessibleName(ui::qtText(kCard, m_session.language));
    // The card list is rebuilt because its insert line and Browse entry are language texts.
    fillCardList();
    showCardStatus();

    m_fileMenu->setTitle(ui::qtText(kFileMenu, m_session.language));
    // Screen readers get the title without its mnemonic mark; the menu bar takes the same name.
    m_fileMenu->setAccessibleName(plainText(m_fileMenu->title()));
    m_menuBar->setAccessibleName(m_fileMenu->accessibleName());
    m_saveTemplate->setText(ui::qtText(kSaveTemplate, m_session.language));
    m_loadTemplate->setText(ui::qtText(kLoadTemplate, m_session.language));
    m_writeEveryCard->setText(ui::qtText(kWriteEveryCard, m_session.language));
    m_keepDeployLog->setText(ui::qtText(kKeepDeployLog, m_session.language));
    showDeployLog();

    // Cleared before the count checks below, so both lists are filled again from scratch.
    if (refill) {
        m_languageList->clear();
        m_modelList->clear();
    }
    if (m_languageList->count() == 0)
        for (std::string_view entry : kLanguageEntries)
            m_languageList->addItem(ui::qtText(entry));
    // Index 0 is Chinese and 1 English, the mapping selectLanguage reads back.
    m_languageList->setCurrentIndex(m_session.language == UI_LANGUAGE_CHINESE ? 0 : 1);

    if (m_modelList->count() == 0)
        for (int i = 0; i < catalogue::modelCount(m_session.model.series); ++i)
            m_modelList->addItem(ui::qtText(catalogue::modelName(m_session.model.series, i)));
    m_modelList->setCurrentIndex(m_session.model.index);
    // Run after all captions are set, since the letters are chosen from them.
    ui::assignMnemonics(this, m_session.language);
}

void MainWindow::updateWirelessButton()
{
    m_wirelessButton->setEnabled(catalogue::hasWireless(session::selectedModelId(m_session.model)));
}

// Choosing the model already selected changes nothing.
void MainWindow::selectModel(int position)
{
    if (position < 0 || position == m_session.model.index)
        return;
    session::selectModel(m_session.model, position);
    showModel();
}

void MainWindow::showModel()
{
    {
        // Blocked only around setCurrentIndex; the scope ends the blocker before the other
        // updates.
        const QSignalBlocker quiet(m_modelList);
        m_modelList->setCurrentIndex(m_session.model.index);
    }
    setWindowTitle(ui::qtTitle(MainSetupText::kTitle, catalogue::modelNameOf(session::selectedModelId(m_session.model)), m_session.language));
    m_picture->setPicture(session::modelPicture(m_session.model));
    update();
    updateWirelessButton();
    m_wirelessButton->setText(
        ui::qtText(catalogue::isWifi(session::selectedModelId(m_session.model)) ? MainSetupText::kWifiSetup : MainSetupText::kWirelessSetup, m_session.language));
    // Run again because the wireless button's text may have changed between wireless and WIFI.
    ui::assignMnemonics(this, m_session.language);
    showCardStatus();
    rememberChoices();
}

void MainWindow::selectLanguage(int position)
{
    if (position < 0)
        return;
    m_session.language = position == 0 ? UI_LANGUAGE_CHINESE : UI_LANGUAGE_ENGLISH;
    applyTexts(true);
}

void MainWindow::pressCamSetup() { emit camSetupRequested(); }

void MainWindow::pressAbout()
{
    using namespace MainSetupText;
    // About text, blank line, program version, the Qt version in use at run time, then the licence
    // line.
    const std::string text = std::string(catalogue::uiText(kAboutText, m_session.language)) + "\r\n\r\n" +
                             std::string(catalogue::uiText(kAboutVersion, m_session.language)) + " " + std::string(TRAILCFG_VERSION) +
                             "\r\n" + std::string(catalogue::uiText(kAboutQt, m_session.language)) + " " + qVersion() + "\r\n" +
                             std::string(catalogue::uiText(kAboutLicence, m_session.language));
    ui::showMessage(this, text, kAboutTitle, UiIcon::Information, m_session.language);
}

void MainWindow::pressWireless()
{
    if (catalogue::hasSendFile(session::selectedModelId(m_session.model)))
        emit wirelessRequested();
}

// An empty record path means no record is kept; the menu check mark and the status line both
// follow it.
void MainWindow::showDeployLog()
{
    const bool on = !m_session.deployLog.empty();
    m_keepDeployLog->setChecked(on);
    m_deployLogStatus->setVisible(on);
    m_deployLogStatus->setText(on ? ui::qtText(text(MainSetupText::kDeployLogLine, m_session.language) + m_session.deployLog)
                                  : QString());
}

// Turning it on asks for a file; turning it off clears the path. The result is shown and
// remembered at once.
void MainWindow::keepDeployLog(bool on)
{
    using namespace MainSetupText;
    const std::uint8_t language = m_session.language;
    if (on) {
        // The chooser opens at the current record file, or at deployment.csv in the documents
        // folder.
        const std::string start =
            !m_session.deployLog.empty() ? m_session.deployLog : documentsFolder() + "/deployment.csv";
        const auto file = ui::platform().chooseFile(this, FileChoice::Append, caption(m_keepDeployLog),
                                                    start, text(kDeployLogFilter, language));
        // Cancelling leaves the path empty, so showDeployLog turns the check mark back off.
        m_session.deployLog = file ? *file : std::string();
    } else {
        m_session.deployLog.clear();
    }
    showDeployLog();
    rememberChoices();
}

// Exports the session without passwords first; only if that document names a password by an
// environment variable is the user asked, and on Yes it is exported again with the passwords in.
void MainWindow::saveTemplate()
{
    using namespace MainSetupText;
    const std::uint8_t language = m_session.language;
    const std::uint16_t model = session::selectedModelId(m_session.model);
    const LocalClock now = ui::platform().localDateTime();
    // Both exports use the same clock reading, so the two documents differ only in the passwords.
    const SetDocJson named = setdoc::exportSession(m_session, model, now, false);
    const auto file = ui::platform().chooseFile(
        this, FileChoice::Save, caption(m_saveTemplate),
        documentsFolder() + "/" + std::string(catalogue::modelNameOf(model)) + ".json", text(kTemplateFilter, language));
    if (!file)
        return;
    // Passwords stay out of the file unless the user says otherwise (No is the default).
    const bool reveal = namesSecret(named) && ui::askYesNo(this, kIncludePasswords, language);
    // The default file name is the model's name with .json, in the documents folder.
    const SetDocJson doc = reveal ? setdoc::exportSession(m_session, model, now, true) : named;
    // Two-space indent, non-ASCII text kept as UTF-8, and invalid UTF-8 replaced by U+FFFD instead
    // of throwing.
    const std::string json = doc.dump(2, ' ', false, SetDocJson::error_handler_t::replace) + "\n";
    // Written beside the file and renamed over it: an old template is never left half written.
    QSaveFile out(ui::qtText(*file));
    // Each step runs only if the one before succeeded.
    bool ok = out.open(QIODevice::WriteOnly);
    // A template holding passwords in plain text is readable and writable by its owner only.
    if (ok && reveal)
        ok = out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure.
    ok = ok && out.write(json.data(), static_cast<qint64>(json.size())) == static_cast<qint64>(json.size());
    ok = ok && out.commit();
    if (!ok) {
        // The error text is read before cancelWriting, which drops the half-written temporary
        // file.
        const std::string why = ui::stdText(out.errorString());
        out.cancelWriting();
        ui::showMessage(this, text(kTemplateNotSaved, language) + *file + "\r\n" + why, UiText::kCaptionWarning,
                        UiIcon::Warning, language);
        return;
    }
    ui::showMessage(this, text(kTemplateSaved, language) + *file, UiText::kCaptionNotice, UiIcon::Information, language);
}

// Reads a chosen template, refuses it when it cannot be read, is too large or has errors, and
// otherwise loads it into the session and reports passwords to fill in and values left out.
void MainWindow::loadTemplate()
{
    using namespace MainSetupText;
    const std::uint8_t language = m_session.language;
    const auto file = ui::platform().chooseFile(this, FileChoice::Open, caption(m_loadTemplate),
                                                documentsFolder(), text(kTemplateFilter, language));
    if (!file)
        return;
    const auto refuse = [&](const S_UI_STRING_SET& headline, const std::string& lines) {
        ui::showMessage(this, text(headline, language) + *file + "\r\n" + lines, UiText::kCaptionWarning, UiIcon::Warning,
                        language);
    };
    QFile in(ui::qtText(*file));
    if (!in.open(QIODevice::ReadOnly)) {
        refuse(kTemplateNotRead, ui::stdText(in.errorString()));
        return;
    }
    // A non-empty text explains why the file is too large; it is refused before any byte is read.
    if (const std::string tooLarge = setdoc::tooLargeText(static_cast<std::uint64_t>(in.size())); !tooLarge.empty()) {
        refuse(kTemplateNotRead, tooLarge);
        return;
    }
    // Reads at most one byte past the limit, even if the file grew after the size check.
    const QByteArray bytes = in.read(static_cast<qint64>(SET_DOC_MAX_BYTES) + 1);
    const S_SET_DOC_PARSED parsed = setdoc::parseDocument(bytes.toStdString());
    S_SET_DOC_LOADED loaded;
    // The session is touched only when parsing found no issues; otherwise the parse issues are
    // reported as they are.
    if (parsed.issues.empty())
        loaded = setdoc::loadIntoSession(parsed.doc, ui::platform().localDateTime(), m_session);
    else
        loaded.issues = parsed.issues;
    // Fields by the labels the pages show them under.
    const std::uint16_t docModel = setdoc::modelOf(parsed.doc);
    // Collects either the errors or the warnings, each on a line of its own that starts with
    // "\r\n".
    const auto list = [&](bool warnings) {
        std::string lines;
        for (const S_SET_DOC_ISSUE& issue : loaded.issues)
            if (issue.warning == warnings)
                lines += "\r\n" + setdoc::issueLine(issue.path, issue.message, docModel, language);
        return lines;
    };
    // loaded is false after parse issues or when loadIntoSession rejects the document.
    if (!loaded.loaded) {
        const std::string errors = list(false);
        // Drops the leading "\r\n" of the first line: "\r\nA\r\nB" becomes "A\r\nB"; an empty list
        // stays empty.
        refuse(kTemplateErrors, errors.substr(std::min<std::size_t>(2, errors.size())));
        return;
    }
    // The template may have changed the model, so the picture, title, buttons and card status are
    // shown again.
    showModel();
    std::string message = text(kTemplateLoaded, language) + *file + "\r\n" + text(kTemplateNext, language);
    // Paths of passwords the template gave no value for, listed by their page labels.
    if (!loaded.unfilled.empty()) {
        message += "\r\n\r\n" + text(kFillPasswords, language);
        for (const std::string& path : loaded.unfilled)
            message += "\r\n" + setdoc::issueLine(path, "", docModel, language);
    }
    // Warnings do not stop the load; their values are listed as left out.
    if (const std::string left = list(true); !left.empty())
        message += "\r\n\r\n" + text(kValuesLeftOut, language) + left;
    ui::showMessage(this, message, UiText::kCaptionNotice, UiIcon::Information, language);
}

// Checks what Generate would write for the selected model and, only without errors, opens the
// card-by-card window with that setup.
void MainWindow::writeEveryCard()
{
    using namespace MainSetupText;
    const std::uint8_t language = m_session.language;
    const std::uint16_t model = session::selectedModelId(m_session.model);
    const LocalClock now = ui::platform().localDateTime();
    // What Generate would write for the selected model, checked as for a card without files.
    S_CARD_LOOP_SETUP setup{setdoc::exportSession(m_session, model, now, true),
                            setdoc::exportSession(m_session, model, now, false), m_session.deployLog, language};
    // The check runs on the document with the passwords in; warnings do not stop the loop.
    const SetDocIssues issues = setdoc::checkDocument(setup.doc, now);
    // Only errors are listed, each on its own line after the headline.
    if (setdoc::hasErrors(issues)) {
        std::string lines;
        for (const S_SET_DOC_ISSUE& issue : issues)
            if (!issue.warning)
                lines += "\r\n" + setdoc::issueLine(issue.path, issue.message, model, language);
        ui::showMessage(this, text(kLoopSettingsErrors, language) + lines, UiText::kCaptionWarning, UiIcon::Warning,
                        language);
        return;
    }
    // The window is a child of this one and gets the menu text without mnemonic or ellipsis.
    auto* loop = new CardLoopWindow(std::move(setup), plainText(m_writeEveryCard->text()), this);
    // The loop follows the cards itself: this window would otherwise take the first card put in
    // as its output folder, and list cards the loop has ejected.
    m_watcher->stop();
    // The watcher restarts only while this window is visible; otherwise showEvent starts it when
    // the window is shown again.
    connect(loop, &QObject::destroyed, this, [this] {
        if (isVisible())
            m_watcher->start();
    });
    loop->show();
}
