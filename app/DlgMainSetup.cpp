/*
 * Builds the main window and keeps its controls in step with the shared Session: the camera model,
 * the interface language and the card folder. The constructor lays out every control first.
 * runOpeningSequence then restores the remembered model and folder, on the session's first opening
 * only, and sets every text through AppUiStringSet_DlgMainSetup. Each user choice goes through a
 * slot that updates the Session, refreshes the texts and status lines that depend on it, and
 * usually ends with rememberChoices saving the folder and model name. Camera and wireless setup
 * are left to whatever listens to the two request signals.
 */
#include "app/DlgMainSetup.h"

#include <QSignalBlocker>
#include <filesystem>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>

#include "app/main_setup_texts.h"
#include "app/picture_view.h"
#include "app/remembered_choices.h"
#include "camsetup/cam_setup_state.h"
#include "catalogue/cam_model.h"
#include "res/artwork.h"
#include "session/session.h"
#include "setfile/card_file.h"
#include "setfile/set_file.h"
#include "ui/fitting_list.h"
#include "ui/page_keys.h"
#include "ui/page_mnemonics.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/output_card.h"
#include "ui/save_path_box.h"
#include "ui/ui_translations.h"

DlgMainSetup::DlgMainSetup(Session& session, OutputCard& card, QWidget* parent)
    : QDialog(parent), m_session(session), m_card(card)
{
    setObjectName(QStringLiteral("DlgMainSetup"));
    // A title bar with a close box only; the fixed-size hint goes with the grid's SetFixedSize
    // constraint below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The controls must exist before the opening sequence, which fills, selects and labels them.
    buildControls();
    // Closing the main window ends the program: only its close box does that.
    PageKeys_KeepOpenOnEscape(this);
    PageKeys_LeaveFieldOnShortcut(this);
    runOpeningSequence();
}

// Places the controls on a four-row grid: the banner, then the picture beside the model group and
// buttons, then the language and version groups, then the card group across both columns. Texts
// stay empty here; AppUiStringSet_DlgMainSetup sets them.
void DlgMainSetup::buildControls()
{
    m_banner = new BannerView(this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_picture = new ModelPictureView(this);
    m_picture->setObjectName(QStringLiteral("modelPicture"));

    m_modelGroup = new QGroupBox(this);
    m_modelGroup->setObjectName(QStringLiteral("modelGroup"));
    m_seriesSelector = new QRadioButton(m_modelGroup);
    m_seriesSelector->setObjectName(QStringLiteral("seriesSelector"));
    // Takes no keyboard focus, so Tab goes from the model list onward and never stops on the radio
    // button.
    m_seriesSelector->setFocusPolicy(Qt::NoFocus);
    m_modelList = new FittingList(m_modelGroup);
    m_modelList->setObjectName(QStringLiteral("modelList"));
    auto* modelRow = new QHBoxLayout(m_modelGroup);
    modelRow->addWidget(m_seriesSelector);
    modelRow->addWidget(m_modelList, 1);

    m_camSetupButton = new QPushButton(this);
    m_camSetupButton->setObjectName(QStringLiteral("camSetupButton"));
    // Enter presses Camera setup.
    m_camSetupButton->setDefault(true);
    m_camSetupButton->setMinimumHeight(34);
    m_wirelessButton = new QPushButton(this);
    m_wirelessButton->setObjectName(QStringLiteral("wirelessButton"));
    // Stays disabled until updateWirelessButton finds that the model has wireless.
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
    // Greyed, as information only.
    m_versionText->setEnabled(false);
    m_aboutButton = new QPushButton(m_versionGroup);
    m_aboutButton->setObjectName(QStringLiteral("aboutButton"));
    // Not auto-default, so focus on About does not take Enter away from Camera setup.
    m_aboutButton->setAutoDefault(false);
    auto* versionRow = new QHBoxLayout(m_versionGroup);
    versionRow->addWidget(m_versionText, 1);
    versionRow->addWidget(m_aboutButton);

    // The banner is painted at pixel (22, 10) and the model picture at (22, 88); the frame
    // around the picture takes the two pixels in front of it.
    const int frame = m_picture->frameWidth();
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // The left margin stops the frame width short of 22, so the picture's inside starts at x = 22.
    grid->setContentsMargins(22 - frame, 10, 22, 12);
    grid->setHorizontalSpacing(14);
    // Row gap that puts the picture frame's top at 88 - frame: the banner row starts at 10 and is
    // taken as 72 pixels tall. With a 2-pixel frame: 88 - 2 - (10 + 72) = 4.
    grid->setVerticalSpacing(88 - frame - (10 + 72));

    auto* bannerRow = new QHBoxLayout;
    // Moves the banner right by the frame width, so it too starts at x = 22.
    bannerRow->setContentsMargins(frame, 0, 0, 0);
    bannerRow->addWidget(m_banner);
    bannerRow->addStretch(1);
    grid->addLayout(bannerRow, 0, 0, 1, 2);

    grid->addWidget(m_picture, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_modelGroup);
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
    // Wide enough for 24 characters, whatever folder or volume names it holds.
    m_cardList->setMinimumContentsLength(24);
    m_menuStatus = new QLabel(m_cardGroup);
    m_menuStatus->setObjectName(QStringLiteral("menuStatus"));
    m_sendStatus = new QLabel(m_cardGroup);
    m_sendStatus->setObjectName(QStringLiteral("sendStatus"));
    auto* cardColumn = new QVBoxLayout(m_cardGroup);
    cardColumn->addWidget(m_cardList);
    cardColumn->addWidget(m_menuStatus);
    cardColumn->addWidget(m_sendStatus);
    grid->addWidget(m_cardGroup, 3, 0, 1, 2);

    // activated fires only on the user's choice, not on setCurrentIndex, so the code that selects
    // entries never loops back into these slots.
    connect(m_modelList, &QComboBox::activated, this, &DlgMainSetup::selectModel);
    connect(m_languageList, &QComboBox::activated, this, &DlgMainSetup::selectLanguage);
    connect(m_cardList, &QComboBox::activated, this, &DlgMainSetup::chooseCard);
    connect(m_aboutButton, &QPushButton::clicked, this, &DlgMainSetup::pressAbout);
    connect(m_camSetupButton, &QPushButton::clicked, this, &DlgMainSetup::pressCamSetup);
    connect(m_wirelessButton, &QPushButton::clicked, this, &DlgMainSetup::pressWireless);

    setTabOrder(m_modelList, m_camSetupButton);
    setTabOrder(m_camSetupButton, m_wirelessButton);
    setTabOrder(m_wirelessButton, m_languageList);
    setTabOrder(m_languageList, m_cardList);
}

void DlgMainSetup::runOpeningSequence()
{
    setWindowIcon(Artwork_WindowIcon());
    ModelChoice& model = m_session.model;
    // Only on the session's first opening; later openings keep the model chosen during this run.
    if (m_session.pages.mainWindowFirstOpening) {
        // The model chosen last time, when the program still offers it.
        const int remembered = CamModel_FindOffered(Remembered_Load().model);
        // A negative result means the remembered model is no longer offered; the session's index
        // then stays as it was.
        if (remembered >= 0)
            model.index = remembered;
    }
    // Selecting even an unchanged index applies it before the picture and texts are taken from the
    // model.
    CamModel_Select(model, model.index);
    m_seriesSelector->setChecked(true);
    m_picture->setPicture(CamModel_GetPicture(model));

    // The folder starts as the current directory and gives way to the remembered one only when
    // that is still a directory.
    if (m_session.pages.mainWindowFirstOpening) {
        m_session.language = Platform_SystemLanguage();
        if (auto dir = Platform_Get().currentDirectory())
            m_session.folder = *dir;
        // The card chosen last time, when it is still there.
        const std::string folder = Remembered_Load().folder;
        std::error_code ec;
        // With the error_code overload, an unreadable path counts as "not a directory" instead of
        // throwing.
        if (!folder.empty() && std::filesystem::is_directory(std::filesystem::u8path(folder), ec))
            m_session.folder = folder;
        m_card.choose(m_session.folder);
        // Cleared only after both first-opening blocks above have run.
        m_session.pages.mainWindowFirstOpening = false;
    }

    // With refill false the lists are filled only when empty, which they are when the window is
    // first built.
    AppUiStringSet_DlgMainSetup(false);
    updateWirelessButton();
    // The pages' Browse may have changed the folder.
    rememberChoices();
}

// Saves the model by name, not index; the next first opening finds it again through
// CamModel_FindOffered.
void DlgMainSetup::rememberChoices()
{
    Remembered_Save({m_session.folder, std::string(CamModel_GetName(m_session.model.series, m_session.model.index))});
}

// Lists each removable volume, then the session folder when no volume has that path, then Browse.
// For example, volumes A (/media/a) and B (/media/b) with folder /home/x give A, B, /home/x,
// Browse, with entry 2 selected. With folder /media/b they give A, B, Browse, with entry 1
// selected.
void DlgMainSetup::fillCardList()
{
    // Clearing and refilling emit no signals, so chooseCard is not called while the list is
    // rebuilt.
    const QSignalBlocker quiet(m_cardList);
    m_cardList->clear();
    const QString current = QtText(m_session.folder);
    int selected = -1;
    for (const RemovableVolume& v : Platform_Get().removableVolumes()) {
        if (QtText(v.path) == current)
            selected = m_cardList->count();
        m_cardList->addItem(QtText(v.name), QtText(v.path));
    }
    if (selected < 0) {
        selected = m_cardList->count();
        m_cardList->addItem(current, current);
    }
    // Browse is the only entry with empty data, which is how chooseCard tells it from a folder.
    m_cardList->addItem(QtText(MainSetupText::kBrowseEntry, m_session.language), QString());
    m_cardList->setCurrentIndex(selected);
}

void DlgMainSetup::chooseCard(int position)
{
    // -1 means no entry is selected.
    if (position < 0)
        return;
    const QString folder = m_cardList->itemData(position).toString();
    if (!folder.isEmpty()) {
        setFolder(StdText(folder));
        return;
    }
    // The folder dialog opens at the current folder.
    if (auto chosen = Platform_Get().chooseFolder(this, m_session.folder))
        setFolder(*chosen);
    else
        fillCardList();  // cancelled: the list shows the folder as it stands
}

void DlgMainSetup::setFolder(const std::string& folder)
{
    // Taken before m_card.choose, while the session still holds the old folder.
    const bool changed = folder != m_session.folder;
    // The card's volume is taken again even for the same folder: the card may be another now.
    m_card.choose(folder);
    if (changed) {
        const std::uint16_t model = CamModelId(m_session.model);
        // Settings already shown in this run give way to the card's only when the user says so.
        const bool cardMenu = CardFile_Menu(folder, model).state == CardFileState::Fits;
        const bool cardSend =
            CamModel_HasSendFile(model) && CardFile_Send(folder, model).state == CardFileState::Fits;
        // Settings count as shown when camera settings are loaded or the wireless page has been
        // opened before.
        const bool shown = CamSetupState_AnyLoaded(m_session.camera) || !m_session.pages.wirelessFirstOpening;
        // UiAsk runs only when settings are shown; otherwise the card's settings are taken without
        // a question.
        if ((cardMenu || cardSend) && (!shown || UiAsk(this, SavePathText::kLoadFromCard, m_session.language))) {
            CamSetupState_ForgetLoaded(m_session.camera);
            // The wireless page then opens as if for the first time.
            m_session.pages.wirelessFirstOpening = true;
        }
    }
    fillCardList();
    setWindowTitle(QtTitle(MainSetupText::kTitle, CamModel_NameOf(CamModelId(m_session.model)), m_session.language));
    showCardStatus();
    rememberChoices();
}

// The send-file status line is shown only for models that have a send file.
void DlgMainSetup::showCardStatus()
{
    const std::uint16_t model = CamModelId(m_session.model);
    m_menuStatus->setText(QtText(CardFile_StatusLine(CardFile_Menu(m_session.folder, model), m_session.language)));
    const bool send = CamModel_HasSendFile(model);
    m_sendStatus->setVisible(send);
    if (send)
        m_sendStatus->setText(QtText(CardFile_StatusLine(CardFile_Send(m_session.folder, model), m_session.language)));
}

void DlgMainSetup::AppUiStringSet_DlgMainSetup(bool refill)
{
    using namespace MainSetupText;
    UiTranslations_Apply(m_session.language);
    // The banner follows the language.
    m_banner->setChinese(m_session.language == UI_LANGUAGE_CHINESE);
    setWindowTitle(QtTitle(kTitle, CamModel_NameOf(CamModelId(m_session.model)), m_session.language));
    m_modelGroup->setTitle(QtText(kCameraModel, m_session.language));
    m_camSetupButton->setText(QtText(kCameraSetup, m_session.language));
    m_wirelessButton->setText(QtText(CamModel_IsWifi(CamModelId(m_session.model)) ? kWifiSetup : kWirelessSetup, m_session.language));
    m_languageGroup->setTitle(QtText(kInterfaceLanguage, m_session.language));
    m_versionGroup->setTitle(QtText(kVersion, m_session.language));
    m_aboutButton->setText(QtText(kAbout, m_session.language));
    // The version text is shown untranslated.
    m_versionText->setText(QtText(TRAILCFG_VERSION));

    m_modelList->setAccessibleName(QtText(kCameraModel, m_session.language));
    m_seriesSelector->setAccessibleName(QtText(kCameraModel, m_session.language));
    m_languageList->setAccessibleName(QtText(kInterfaceLanguage, m_session.language));
    m_versionText->setAccessibleName(QtText(kVersion, m_session.language));
    m_cardGroup->setTitle(QtText(kCard, m_session.language));
    m_cardList->setAccessibleName(QtText(kCard, m_session.language));
    // Refilled because the Browse entry's text follows the language.
    fillCardList();
    showCardStatus();

    if (refill) {
        m_languageList->clear();
        m_modelList->clear();
    }
    // Filled when empty: on the first call and after a refill.
    if (m_languageList->count() == 0)
        for (std::string_view entry : kLanguageEntries)
            m_languageList->addItem(QtText(entry));
    // Entry 0 is Chinese and entry 1 English, the same mapping selectLanguage uses, so
    // kLanguageEntries must keep that order.
    m_languageList->setCurrentIndex(m_session.language == UI_LANGUAGE_CHINESE ? 0 : 1);

    if (m_modelList->count() == 0)
        for (int i = 0; i < CamModel_GetCount(m_session.model.series); ++i)
            m_modelList->addItem(QtText(CamModel_GetName(m_session.model.series, i)));
    m_modelList->setCurrentIndex(m_session.model.index);
    // Runs after every text is set, so mnemonics are assigned to the final texts.
    PageMnemonics_Assign(this, m_session.language);
}

void DlgMainSetup::updateWirelessButton()
{
    m_wirelessButton->setEnabled(CamModel_HasWireless(CamModelId(m_session.model)));
}

void DlgMainSetup::selectModel(int position)
{
    // Choosing the model already chosen changes nothing.
    if (position < 0 || position == m_session.model.index)
        return;
    CamModel_Select(m_session.model, position);
    m_picture->setPicture(CamModel_GetPicture(m_session.model));
    // Repaints the window with the new picture.
    update();
    updateWirelessButton();
    m_wirelessButton->setText(
        QtText(CamModel_IsWifi(CamModelId(m_session.model)) ? MainSetupText::kWifiSetup : MainSetupText::kWirelessSetup, m_session.language));
    // Mnemonics are assigned again because the wireless button's text may have changed.
    PageMnemonics_Assign(this, m_session.language);
    // Which files fit depends on the model, so both status lines are read again.
    showCardStatus();
    rememberChoices();
}

void DlgMainSetup::selectLanguage(int position)
{
    if (position < 0)
        return;
    // Entry 0 is Chinese; any other entry is English.
    m_session.language = position == 0 ? UI_LANGUAGE_CHINESE : UI_LANGUAGE_ENGLISH;
    // Both lists are rebuilt, then every text is set in the new language.
    AppUiStringSet_DlgMainSetup(true);
}

void DlgMainSetup::pressCamSetup() { emit camSetupRequested(); }

void DlgMainSetup::pressAbout()
{
    using namespace MainSetupText;
    // Joins the about text, program version, Qt version and licence with CRLF line ends.
    const std::string text = std::string(UiStringSet_Get(kAboutText, m_session.language)) + "\r\n\r\n" +
                             std::string(UiStringSet_Get(kAboutVersion, m_session.language)) + " " + std::string(TRAILCFG_VERSION) +
                             "\r\n" + std::string(UiStringSet_Get(kAboutQt, m_session.language)) + " " + qVersion() + "\r\n" +
                             std::string(UiStringSet_Get(kAboutLicence, m_session.language));
    UiMessage(this, text, kAboutTitle, UiIcon::Information, m_session.language);
}

void DlgMainSetup::pressWireless()
{
    // The button is enabled by HasWireless, but the request is sent only when the model also has a
    // send file.
    if (CamModel_HasSendFile(CamModelId(m_session.model)))
        emit wirelessRequested();
}
