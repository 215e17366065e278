#pragma once
// The wireless parameter page: send channel, operator preset or manual input, mobile network
// (or WiFi) access, MMS, outgoing mail, FTP and camera cloud settings. Next Page stores the
// fields, checks the network and sender settings and opens the send settings page; closing
// the page keeps the record for the next opening and returns to the main window.

#include <QDialog>
#include <vector>

#include "ui/page_texts.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordTextValidator;
struct S_UI_STRING_SET;
struct S_WIRELESS_PAGE_FIELDS;

class WinWirelessParamSet : public QDialog {
    Q_OBJECT
public:
    explicit WinWirelessParamSet(QWidget* parent = nullptr);
    ~WinWirelessParamSet() override;

    // The send options selector's position (Generate on the send settings page reads it).
    int sendOptionPosition() const;

    // Every text in the interface language; each selector shows the record's choice.
    void AppUiStringSet_WinWirelessParamSet();
    // Brings every control into the state the channel, the mode and the model call for.
    void WinWirelessParamSet_Refresh();
    // The operator parameter, country and operator selectors for manual or preset mode.
    void WinWirelessParamSet_FillOperatorSelectors(bool manual);

    // Back from the send settings page: the page opens again with the record as that page
    // left it.
    void reopen();

    // Closing keeps the record (not what was typed since the last Next Page) for the next
    // opening in this run.
    void done(int result) override;

signals:
    // Next Page passed its checks: the send settings page is to open.
    void nextPageRequested();

private slots:
    void chooseSendOption(int position);
    void chooseOperatorMode(int position);
    void chooseCountry(int position);
    void chooseOperator(int position);
    void chooseDirType(int position);
    void senderAddressEdited(const QString& text);
    void pressNextPage();

private:
    // A labelled text field of the page.
    struct Field {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        RecordTextValidator* validator = nullptr;
    };

    void buildControls();
    QLabel* addLabel(const S_UI_STRING_SET& text, const char* objectName);
    QGroupBox* addGroup(const S_UI_STRING_SET* title, const char* objectName);
    QComboBox* addSelector(const char* objectName);
    Field addField(const S_UI_STRING_SET* label, const char* objectName, int maxBytes,
                   const S_UI_STRING_SET& fieldName);
    void bindText(QWidget* widget, const S_UI_STRING_SET& text);
    void applyFtpLabelling();
    void applyAccessibleNames();
    void runOpeningSequence();
    // showFtpRecord: the FTP group's fields show the record (at the opening and when a channel
    // is picked); otherwise they keep what the user typed.
    void refresh(bool showFtpRecord);

    void showNetworkFromRecord();
    void showSenderFromRecord();
    void showMmsFromRecord();
    void showFtpFromRecord();
    void showCloudFromRecord();
    void clearMmsFields();
    void clearFtpFields();
    void filterDigits(QLineEdit* edit);
    void refuseTyping(const Field& field);
    S_WIRELESS_PAGE_FIELDS readFields() const;

    bool m_wifi = false;
    std::vector<TextBinding> m_texts;

    QGroupBox* m_topBox = nullptr;
    QLabel* m_sendStatusLabel = nullptr;
    QComboBox* m_sendOptions = nullptr;
    QLabel* m_operatorModeLabel = nullptr;
    QComboBox* m_operatorMode = nullptr;

    QGroupBox* m_operatorGroup = nullptr;
    QLabel* m_countryLabel = nullptr;
    QComboBox* m_country = nullptr;
    QLabel* m_operatorLabel = nullptr;
    QComboBox* m_operator = nullptr;

    QGroupBox* m_mmsGroup = nullptr;
    Field m_mmsUrl, m_mmsApn, m_mmsGateway, m_mmsPort, m_mmsAccount, m_mmsPassword;
    QComboBox* m_mmsBearer = nullptr;

    QGroupBox* m_ftpGroup = nullptr;
    Field m_ftpServer, m_ftpPort, m_ftpUser, m_ftpPassword;
    QGroupBox* m_ftpDirGroup = nullptr;
    QComboBox* m_ftpDirType = nullptr;
    Field m_ftpDir;

    QGroupBox* m_mailGroup = nullptr;
    QGroupBox* m_networkGroup = nullptr;
    Field m_netApn, m_netAccount, m_netPassword;
    QGroupBox* m_senderGroup = nullptr;
    Field m_senderServer, m_senderPort, m_senderAddress, m_senderAccount, m_senderPassword;

    QPushButton* m_nextPage = nullptr;
};
