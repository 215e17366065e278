#pragma once
// The main window: camera model, interface language, and the way to the setup pages.

#include <QDialog>

class BannerView;
class ModelPictureView;
class QComboBox;
class QGroupBox;
class OutputCard;
struct Session;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class VolumeWatcher;

class MainWindow : public QDialog {
    Q_OBJECT
public:
    // card: the card the output folder is chosen on (the navigator's, for the run).
    MainWindow(Session& session, OutputCard& card, QWidget* parent = nullptr);

    // Sets every text in the current language; with refill both lists are emptied and filled
    // again first, their selections restored from the session's language and model.
    void applyTexts(bool refill);

signals:
    void camSetupRequested();
    void wirelessRequested();

private slots:
    void selectModel(int position);
    void selectLanguage(int position);
    void chooseCard(int position);
    void pressCamSetup();
    void pressWireless();
    void pressAbout();
    // The menu: the session's settings of the selected model to a settings document, a
    // document into the session, the deployment record on or off.
    void saveTemplate();
    void loadTemplate();
    void keepDeployLog(bool on);
    // The settings checked, then the window that writes them to every card put in.
    void writeEveryCard();
    // The cards mounted have changed: the list follows, its selection kept.
    void followCards();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void runOpeningSequence();
    void updateWirelessButton();
    // The card list: "Insert the camera's SD card" while there is none, the cards, the output
    // folder when it is none of them, Browse.
    void fillCardList();
    // At the first opening: the one card present, the card chosen last time when it is among
    // several, else the folder chosen last time or the current directory.
    std::string startingFolder();
    // The output folder is now folder: the pages read the card at their next opening.
    void setFolder(const std::string& folder);
    // Per file, whether the card holds one for the selected model.
    void showCardStatus();
    void rememberChoices();
    // The model list, picture, title and buttons for the session's model.
    void showModel();
    // "Deployment record: FILE" under the card while one is kept.
    void showDeployLog();

    Session& m_session;  // what this run of the pages works on
    OutputCard& m_card;
    BannerView* m_banner = nullptr;
    ModelPictureView* m_picture = nullptr;
    QGroupBox* m_modelGroup = nullptr;
    QRadioButton* m_seriesSelector = nullptr;
    QComboBox* m_modelList = nullptr;
    QPushButton* m_camSetupButton = nullptr;
    QPushButton* m_wirelessButton = nullptr;
    QGroupBox* m_languageGroup = nullptr;
    QComboBox* m_languageList = nullptr;
    QGroupBox* m_versionGroup = nullptr;
    QLabel* m_versionText = nullptr;
    QPushButton* m_aboutButton = nullptr;
    QGroupBox* m_cardGroup = nullptr;
    QComboBox* m_cardList = nullptr;
    QLabel* m_menuStatus = nullptr;
    QLabel* m_sendStatus = nullptr;
    QLabel* m_cardWarning = nullptr;
    QLabel* m_deployLogStatus = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_saveTemplate = nullptr;
    QAction* m_loadTemplate = nullptr;
    QAction* m_keepDeployLog = nullptr;
    QAction* m_writeEveryCard = nullptr;
    VolumeWatcher* m_watcher = nullptr;
};
