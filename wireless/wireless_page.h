#pragma once
// The wireless parameter page: send channel, operator preset or manual input, mobile network
// (or WiFi) access, MMS, outgoing mail, FTP and camera cloud settings. Next Page stores the
// fields, checks the network and sender settings and opens the send settings page; closing
// the page keeps the record for the next opening and returns to the main window.
//
// The page only shows: its rules are wireless::enabling, its user events the Qt-free
// WirelessPage_Choose* actions, and its controls come from the wireless control table.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "wireless/next_page_checks.h"

#include "ui/page_builder.h"
#include "wireless/wireless_page_controls.h"
#include "wireless/wireless_typed_texts.h"

struct Session;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordTextValidator;
struct S_WIRELESS_PAGE_CONTEXT;
struct S_WIRELESS_PAGE_ENABLING;
struct S_WIRELESS_PAGE_FIELDS;
struct S_WIRELESS_PAGE_STEP;

class WirelessPage : public QDialog {
    Q_OBJECT
public:
    // recordEdited: the send settings record holds edits not yet on the card (the send
    // settings page's, carried back by Previous Page).
    explicit WirelessPage(Session& session, bool recordEdited = false, QWidget* parent = nullptr);
    ~WirelessPage() override;

    // The send options selector's position (Generate on the send settings page reads it).
    int sendOptionPosition() const;
    // Whether the record holds edits not yet on the card: the page's fields and lists differ
    // from what it opened with, or it was opened with edits.
    bool recordEdited() const;
    // What Write does when the page is closed with edits not yet on the card: the send
    // settings page's Generate over the record as Next Page leaves it; true when it succeeded.
    void setWrite(std::function<bool()> write) { m_write = std::move(write); }

    // Every text in the interface language; each selector shows the record's choice.
    void applyTexts();
    // The operator parameter, country and operator selectors for manual or preset mode.
    void fillOperatorSelectors(bool manual);


    // Closing keeps the record (not what was typed since the last Next Page) for the next
    // opening in this run.
    void done(int result) override;
    // The close box and Close: with edits not yet on the card the user is asked first.
    void reject() override;

signals:
    // Next Page passed its checks: the send settings page is to open.
    void nextPageRequested();

private slots:
    void chooseSendOption(int position);
    void chooseOperatorMode(int position);
    void chooseCountry(int row);
    void chooseOperator(int position);
    void chooseDirType(int position);
    void senderAddressEdited(const QString& text);
    void pressNextPage();

private:
    // A control of the table: a text field with its validator, or a selector; either with the
    // label that names it, if it has one.
    struct Control {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* list = nullptr;
        RecordTextValidator* validator = nullptr;
        QWidget* widget() const;
    };

    void buildControls();
    void buildLayout();
    // Brings the text field a message named (a WirelessFieldName) into view and focuses it.
    void showField(const S_UI_STRING_SET* name);
    QLineEdit* edit(WirelessControl c) const { return m_controls[wireless::controlIndex(c)].edit; }
    QComboBox* list(WirelessControl c) const { return m_controls[wireless::controlIndex(c)].list; }
    QLabel* label(WirelessControl c) const { return m_controls[wireless::controlIndex(c)].label; }

    S_WIRELESS_PAGE_CONTEXT context() const;
    void runOpeningSequence();
    // The labels, limits, message names and accessible names of the FTP group's labelling.
    void applyFieldTexts(int ftpEditUse);
    void apply(const S_WIRELESS_PAGE_STEP& step);
    void applyEnabling(const S_WIRELESS_PAGE_ENABLING& e);
    void fillOperatorLists(bool manual, int country, int op);
    S_WIRELESS_PAGE_FIELDS readFields() const;
    // The fields and the positions of the lists, as the page shows them now.
    struct Shown {
        S_WIRELESS_PAGE_FIELDS fields;
        std::vector<int> lists;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;
    // Next Page's transfer and checks, then the send settings page's Generate.
    bool writeToCard();

    Session& m_session;  // what this run of the pages works on
    const std::uint16_t m_modelId;
    const bool m_wifi;
    PageBuilder m_build;
    std::array<Control, WIRELESS_CONTROL_COUNT> m_controls;
    int m_labelling = -1;  // the FTP group labelling the texts show
    WirelessTypedTexts m_typed;
    bool m_recordEdited = false;
    Shown m_opened;  // what the page showed once it had opened
    std::function<bool()> m_write;

    QGroupBox* m_topBox = nullptr;
    QGroupBox* m_operatorGroup = nullptr;
    QGroupBox* m_mmsGroup = nullptr;
    QGroupBox* m_ftpGroup = nullptr;
    QGroupBox* m_ftpDirGroup = nullptr;
    QGroupBox* m_mailGroup = nullptr;
    QGroupBox* m_networkGroup = nullptr;
    QGroupBox* m_senderGroup = nullptr;
    QPushButton* m_nextPage = nullptr;
    QPushButton* m_close = nullptr;
};
