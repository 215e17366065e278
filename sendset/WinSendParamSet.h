#pragma once
// The send settings page, second page of the wireless setup: recipients, coordinates, image
// size, remote control and the output folder; Generate writes CFG.BIN, Previous Page goes back
// to the wireless parameter page.

#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "fields/field_checks.h"
#include "sendset/generate_checks.h"
#include "ui/page_texts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct S_UI_STRING_SET;

class WinSendParamSet : public QDialog {
    Q_OBJECT
public:
    // sendOptionPosition: the wireless page's send options selector as the user left it;
    // without it the channel in the record stands.
    explicit WinSendParamSet(std::optional<int> sendOptionPosition = std::nullopt, QWidget* parent = nullptr);
    ~WinSendParamSet() override;

    // Title, labels and list entries in the interface language.
    void AppUiStringSet_WinSendParamSet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The page has no Cancel: Escape does not close it.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // Previous Page kept the page's values in the saved copy: back to the wireless page.
    void previousPageRequested();

private slots:
    void chooseRemoteInterval(int position);
    void clickNoRemoteCmd22(bool ticked);
    void browse();
    void pressPreviousPage();
    void pressGenerate();

private:
    QLabel* addLabel(const S_UI_STRING_SET* text, const char* objectName = nullptr);
    QLineEdit* addEdit(const char* objectName, int maxChars, const S_UI_STRING_SET* name);
    QComboBox* addList(const char* objectName, std::vector<const S_UI_STRING_SET*> entries);
    void name(QWidget* widget, std::vector<const S_UI_STRING_SET*> parts);
    void buildControls();
    QGroupBox* buildDestination();
    QGroupBox* buildCoordinates();
    QGroupBox* buildPictures();
    QGroupBox* buildSendMode();
    QGroupBox* buildRemote();
    QGroupBox* buildSavePath();
    void runOpeningSequence();

    bool isPhone(const QLineEdit* edit) const;
    void showText(QLineEdit* edit, const std::string& utf8);
    void phoneEdited(QLineEdit* edit);
    void limitBytes(QLineEdit* edit, int maxBytes, const S_UI_STRING_SET& fieldName);
    void coordinateEdited(bool latitude, int index);
    void clampCoordinates(bool latitude);
    void applyRemoteFields(bool on);
    void setCoordinateInputs(bool shown, bool enabled);
    S_SEND_PAGE_VALUES readValues() const;
    int sendOptionPosition() const;

    const std::uint16_t m_modelId;
    const std::optional<int> m_sendOptionPosition;
    std::vector<TextBinding> m_texts;
    std::vector<NameBinding> m_names;
    std::vector<ListBinding> m_lists;
    std::map<const QLineEdit*, QString> m_phoneTexts;   // each phone field's last accepted number

    std::array<QLineEdit*, 4> m_recipients{};  // Phone 1, Phone 2, E-mail 1, E-mail 2

    QGroupBox* m_coordinates = nullptr;
    QComboBox* m_lonDir = nullptr;
    QComboBox* m_latDir = nullptr;
    std::array<QLineEdit*, 3> m_lon{};
    std::array<QLineEdit*, 3> m_lat{};

    QComboBox* m_imageSize = nullptr;
    QLabel* m_maxNumLabel = nullptr;
    QLabel* m_maxNumUnit = nullptr;
    QLineEdit* m_maxNum = nullptr;

    QComboBox* m_sendMode = nullptr;
    QLabel* m_dailyTimeLabel = nullptr;
    QComboBox* m_dailyTime = nullptr;

    QLabel* m_remoteIntervalLabel = nullptr;
    QComboBox* m_remoteInterval = nullptr;
    QCheckBox* m_noRemoteCmd22 = nullptr;
    QLabel* m_remotePhoneLabel = nullptr;
    QLineEdit* m_remotePhone = nullptr;
    QLabel* m_remoteEmailLabel = nullptr;
    QLabel* m_remotePhoneNote = nullptr;
    QLabel* m_remoteEmailNote = nullptr;
    QLineEdit* m_remoteEmail = nullptr;

    QLineEdit* m_savePath = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_generate = nullptr;
};
