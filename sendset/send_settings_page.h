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
#include "ui/page_builder.h"

class CoordinateBox;
class OutputCard;
struct Session;
class QCheckBox;
class SavePathBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct S_UI_STRING_SET;

class SendSettingsPage : public QDialog {
    Q_OBJECT
public:
    // sendOptionPosition: the wireless page's send options selector as the user left it;
    // without it the channel in the record stands.
    // recordEdited: the record holds edits not yet on the card (everything chosen or typed on
    // the wireless parameter page counts): Browse to a card asks before replacing them.
    // card: the card the output folder was chosen on (the navigator's, for the run).
    SendSettingsPage(Session& session, OutputCard& card, std::optional<int> sendOptionPosition = std::nullopt,
                     bool recordEdited = false, QWidget* parent = nullptr);
    ~SendSettingsPage() override;

    // Title, labels and list entries in the interface language.
    void applyTexts();
    // Whether the record holds edits not yet on the card (this page's or the wireless page's).
    bool recordEdited() const;
    // Generate: the page's values into the record, the checks, CFG.BIN written and read back;
    // messages go to owner. True when the card holds the record now.
    bool writeCard(QWidget* owner);

    // The close box and Close: with edits not yet on the card the user is asked first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Previous Page kept the page's values in the saved copy: back to the wireless page.
    void previousPageRequested();

private slots:
    void chooseRemoteInterval(int position);
    void clickNoRemoteCmd22(bool ticked);
    void pressPreviousPage();
    void pressGenerate();

private:
    QLineEdit* addEdit(const char* objectName, int maxChars, const S_UI_STRING_SET* name);
    void buildControls();
    QGroupBox* buildDestination();
    QGroupBox* buildPictures();
    QGroupBox* buildSendMode();
    QGroupBox* buildRemote();
    void runOpeningSequence();
    // The line under the folder about the card's CFG.BIN.
    void showCardNote();
    // The output folder changed: the card's CFG.BIN, when it is this model's, is shown.
    void readCard();

    bool isPhone(const QLineEdit* edit) const;
    void showText(QLineEdit* edit, const std::string& utf8);
    void phoneEdited(QLineEdit* edit);
    void applyRemoteFields(bool on);
    S_SEND_PAGE_VALUES readValues() const;
    // The page's field a message names (a SendFieldName), or null.
    QWidget* fieldNamed(const S_UI_STRING_SET* name) const;
    int sendOptionPosition() const;

    Session& m_session;  // what this run of the pages works on
    const std::uint16_t m_modelId;
    OutputCard& m_card;
    std::optional<int> m_sendOptionPosition;
    PageBuilder m_build;
    // What the page showed once it had opened, read the card or written it.
    S_SEND_PAGE_VALUES m_shown;
    int m_shownNoRemoteCmd22 = 0;
    bool m_recordEdited = false;
    std::map<const QLineEdit*, QString> m_phoneTexts;   // each phone field's last accepted number

    std::array<QLineEdit*, 4> m_recipients{};  // Phone 1, Phone 2, E-mail 1, E-mail 2

    CoordinateBox* m_coordinates = nullptr;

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

    SavePathBox* m_saveBox = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_close = nullptr;
};
