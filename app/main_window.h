#pragma once
// The main window: camera model, interface language, and the way to the setup pages.

#include <QDialog>

class BannerView;
class ModelPictureView;
class QComboBox;
class QGroupBox;
class OutputCard;
struct Session;
class QLabel;
class QPushButton;
class QRadioButton;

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

private:
    void buildControls();
    void runOpeningSequence();
    void updateWirelessButton();
    // The card list: the removable volumes, the output folder when it is none of them, Browse.
    void fillCardList();
    // The output folder is now folder: the pages read the card at their next opening.
    void setFolder(const std::string& folder);
    // Per file, whether the card holds one for the selected model.
    void showCardStatus();
    void rememberChoices();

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
};
