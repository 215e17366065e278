#pragma once
// The main window: camera model, interface language, and the way to the setup pages.

#include <QDialog>

class BannerView;
class ModelPictureView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class DlgMainSetup : public QDialog {
    Q_OBJECT
public:
    explicit DlgMainSetup(QWidget* parent = nullptr);

    // Sets every text in the current language; with refill both lists are emptied and filled
    // again first, their selections restored from g_byUiLanguage and g_iCamIndex.
    void AppUiStringSet_DlgMainSetup(bool refill);

signals:
    void camSetupRequested();
    void wirelessRequested();

private slots:
    void selectModel(int position);
    void selectLanguage(int position);
    void pressCamSetup();
    void pressWireless();

private:
    void buildControls();
    void runOpeningSequence();
    void updateWirelessButton();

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
};
