/*
 * Edits the wireless send settings held in the shared record g_sSendSet. The controls and
 * connections are built once. Each opening (the constructor or reopen) prepares the record, binds
 * texts, fills the lists and calls refresh. refresh enables, hides and masks controls from the
 * channel (bySendBy), the remote switch, the operator mode and m_wifi. Choosing in a selector
 * writes the record, applies operator presets and shows record values in the edits; typed text
 * stays only in the edits until Next Page collects every field. Every close saves the record.
 * s_eFtpEditUse decides whether the FTP group is labelled for FTP or for the cloud account.
 */
#include "wireless/WinWirelessParamSet.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <span>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "fields/field_checks.h"
#include "res/artwork.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/record_text_validator.h"
#include "wireless/next_page_checks.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_state.h"
#include "wireless/wireless_page_text.h"


namespace {

using namespace WirelessPageText;

// Takes the record's char array by reference, so any fixed-size record text field can be passed
// whole to RecordText_Get and shown.
template <std::size_t N>
void showRecordText(QLineEdit* edit, const char (&field)[N])
{
    edit->setText(QtText(RecordText_Get(field)));
}

// A port is shown as decimal text; 0 shows as an empty field.
QString portText(std::int32_t port) { return port == 0 ? QString() : QString::number(port); }

// Zeroes every byte of the array, not just the first one. N comes from the array type, so only a
// real array, never a pointer, can be passed.
template <std::size_t N>
void clearRecordText(char (&field)[N])
{
    std::memset(field, 0, N);
}

// Used alike for labels, edits and selectors, all through QWidget::setEnabled.
void setTextsEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

// A group box's title drawn as enabled or disabled while the controls inside keep their own
// state (disabling the box itself would disable everything in it).
void setTitleEnabled(QGroupBox* box, bool enabled)
{
    // The application palette for this widget's class supplies reference colours. Copying its
    // Active or Disabled colour into the box's Active and Inactive groups makes the title look
    // enabled or disabled while the box itself stays enabled.
    const QPalette app = QApplication::palette(box);
    QPalette p = box->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text}) {
        const QColor c = app.color(enabled ? QPalette::Active : QPalette::Disabled, role);
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    }
    box->setPalette(p);
}

// Keeps a control's colours its own, so a group title drawn disabled does not grey it too.
void keepOwnColours(QWidget* w)
{
    // Each group of WindowText and Text is set explicitly on the widget. A role set on a widget is
    // not inherited from its parent, so a group box whose title setTitleEnabled greys does not
    // grey this label or edit. Its own Disabled colours still apply when it is disabled.
    const QPalette app = QApplication::palette(w);
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::WindowText, QPalette::Text})
            p.setColor(group, role, app.color(group, role));
    w->setPalette(p);
}

// Password mode only hides what is drawn; text() still returns the real characters, so readFields
// is unaffected.
void setMasked(std::initializer_list<QLineEdit*> edits, bool masked)
{
    for (QLineEdit* e : edits)
        e->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace

// m_wifi is fixed here and selects labels, field names and list entries for the life of the
// dialog. The controls are built once, and reopen repeats only the opening sequence, so no widget
// or connection is made twice.
WinWirelessParamSet::WinWirelessParamSet(QWidget* parent)
    : QDialog(parent), m_wifi(CamWirelessFunc() == 1)
{
    setObjectName(QStringLiteral("WinWirelessParamSet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    runOpeningSequence();
}

void WinWirelessParamSet::reopen() { runOpeningSequence(); }

WinWirelessParamSet::~WinWirelessParamSet() = default;

// This is a position in the combo, not a bySendBy value; SendBy_FromComboIndex and
// SendBy_ToComboIndex map between the two.
int WinWirelessParamSet::sendOptionPosition() const { return m_sendOptions->currentIndex(); }

// ---- Building ------------------------------------------------------------------------------

void WinWirelessParamSet::bindText(QWidget* widget, const S_UI_STRING_SET& text)
{
    // Binding a widget again replaces its text in place, so relabelling the FTP group back and
    // forth never grows m_texts. Only the address of the string set is kept, and PageTexts_Apply
    // sets the actual texts later.
    for (TextBinding& t : m_texts) {
        if (t.widget == widget) {
            t.text = &text;
            return;
        }
    }
    m_texts.push_back({widget, &text});
}

QLabel* WinWirelessParamSet::addLabel(const S_UI_STRING_SET& text, const char* objectName)
{
    // The label gets no text here; it shows one only after PageTexts_Apply runs over m_texts.
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(objectName));
    keepOwnColours(label);
    bindText(label, text);
    return label;
}

QGroupBox* WinWirelessParamSet::addGroup(const S_UI_STRING_SET* title, const char* objectName)
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(objectName));
    // A null title leaves the group without a bound title, as with the top box.
    if (title)
        bindText(group, *title);
    return group;
}

QComboBox* WinWirelessParamSet::addSelector(const char* objectName)
{
    auto* selector = new QComboBox(this);
    selector->setObjectName(QString::fromLatin1(objectName));
    selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selector->setMaxVisibleItems(16);
    return selector;
}

WinWirelessParamSet::Field WinWirelessParamSet::addField(const S_UI_STRING_SET* label, const char* objectName,
                                                         int maxBytes, const S_UI_STRING_SET& fieldName)
{
    Field f;
    f.edit = new QLineEdit(this);
    f.edit->setObjectName(QString::fromLatin1(objectName));
    // The minimum width is the width of 22 'x' characters in the edit's own font.
    f.edit->setMinimumWidth(f.edit->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('x'))));
    keepOwnColours(f.edit);
    // The validator is parented to the edit and goes with it. Field keeps a raw pointer so that
    // applyFtpLabelling can change its limit.
    f.validator = new RecordTextValidator(maxBytes, fieldName, f.edit);
    f.edit->setValidator(f.validator);
    // Fields made without a label (the MMS APN and the FTP directory) keep a null label; the MMS
    // grid puts the bearer selector in that place instead.
    if (label) {
        f.label = addLabel(*label, (std::string(objectName) + "Label").c_str());
        f.label->setBuddy(f.edit);
    }
    // The Field is copied into the lambda. Its pointers stay valid because the edit and validator
    // live as long as the dialog.
    connect(f.edit, &QLineEdit::inputRejected, this, [this, f] { refuseTyping(f); });
    return f;
}

void WinWirelessParamSet::buildControls()
{
    namespace L = WirelessFieldLimit;
    namespace N = WirelessFieldName;

    // Send options and operator parameter options.
    m_topBox = addGroup(nullptr, "sendBox");
    m_sendStatusLabel = addLabel(kSendStatus, "sendOptionsLabel");
    m_sendOptions = addSelector("sendOptions");
    m_sendStatusLabel->setBuddy(m_sendOptions);
    m_operatorModeLabel = addLabel(kOperatorOptions, "operatorModeLabel");
    m_operatorMode = addSelector("operatorMode");
    m_operatorModeLabel->setBuddy(m_operatorMode);
    auto* topRow = new QHBoxLayout(m_topBox);
    topRow->addWidget(m_sendStatusLabel);
    topRow->addWidget(m_sendOptions);
    topRow->addStretch(1);
    topRow->addWidget(m_operatorModeLabel);
    topRow->addWidget(m_operatorMode);

    // Operator selection.
    m_operatorGroup = addGroup(&kOperatorSelection, "operatorGroup");
    m_countryLabel = addLabel(kCountry, "countryLabel");
    m_country = addSelector("country");
    m_countryLabel->setBuddy(m_country);
    m_operatorLabel = addLabel(kOperator, "operatorLabel");
    m_operator = addSelector("operator");
    m_operatorLabel->setBuddy(m_operator);
    auto* operatorRow = new QHBoxLayout(m_operatorGroup);
    operatorRow->addWidget(m_countryLabel);
    operatorRow->addWidget(m_country);
    operatorRow->addStretch(1);
    operatorRow->addWidget(m_operatorLabel);
    operatorRow->addWidget(m_operator);

    // MMS parameters; the bearer selector stands where the APN field's label would be.
    m_mmsGroup = addGroup(&kMmsGroup, "mmsGroup");
    m_mmsUrl = addField(&kMmsUrl, "mmsUrl", L::kMmsUrl, N::kMmsUrl);
    m_mmsBearer = addSelector("mmsBearer");
    // The bearer selector is never enabled anywhere on this page; it only stands as the APN row's
    // caption.
    m_mmsBearer->setEnabled(false);
    m_mmsApn = addField(nullptr, "mmsApn", L::kMmsApn, N::kMmsApn);
    m_mmsGateway = addField(&kMmsGateway, "mmsGateway", L::kMmsGateway, N::kMmsGateway);
    m_mmsPort = addField(&kMmsPort, "mmsPort", L::kMmsPort, N::kMmsPort);
    m_mmsAccount = addField(&kMmsAccount, "mmsAccount", L::kMmsAccount, N::kMmsAccount);
    m_mmsPassword = addField(&kMmsPassword, "mmsPassword", L::kMmsPassword, N::kMmsPassword);
    auto* mmsGrid = new QGridLayout(m_mmsGroup);
    mmsGrid->setColumnStretch(1, 1);
    int row = 0;
    // Six fields fill rows 0 to 5 of column 1, and row 1 (the APN) gets the bearer selector in
    // column 0.
    for (const Field* f : {&m_mmsUrl, &m_mmsApn, &m_mmsGateway, &m_mmsPort, &m_mmsAccount, &m_mmsPassword}) {
        if (f->label)
            mmsGrid->addWidget(f->label, row, 0);
        else
            mmsGrid->addWidget(m_mmsBearer, row, 0);
        mmsGrid->addWidget(f->edit, row, 1);
        ++row;
    }
    // The stretch on row 6 pushes the six rows to the top when the FTP column beside them is
    // taller.
    mmsGrid->setRowStretch(row, 1);

    // FTP group: FTP account and upload directory, or (re-using three fields) the cloud account.
    m_ftpGroup = addGroup(&kFtpGroup, "ftpGroup");
    m_ftpServer = addField(&kFtpServer, "ftpServer", L::kFtpServer, N::kFtpServer);
    m_ftpPort = addField(&kFtpPort, "ftpPort", L::kFtpPort, N::kFtpPort);
    m_ftpUser = addField(&kFtpUser, "ftpUser", L::kFtpUser, N::kFtpUser);
    m_ftpPassword = addField(&kFtpPassword, "ftpPassword", L::kFtpPassword, N::kFtpPassword);
    m_ftpDirGroup = addGroup(&kFtpDirGroup, "ftpDirGroup");
    m_ftpDirType = addSelector("ftpDirType");
    m_ftpDir = addField(nullptr, "ftpDir", L::kFtpDir, N::kFtpDir);
    auto* dirRow = new QHBoxLayout(m_ftpDirGroup);
    dirRow->addWidget(m_ftpDirType);
    dirRow->addWidget(m_ftpDir.edit, 1);
    auto* ftpGrid = new QGridLayout(m_ftpGroup);
    ftpGrid->setColumnStretch(1, 1);
    row = 0;
    // All four FTP fields have labels, so no null check is needed here.
    for (const Field* f : {&m_ftpServer, &m_ftpPort, &m_ftpUser, &m_ftpPassword}) {
        ftpGrid->addWidget(f->label, row, 0);
        ftpGrid->addWidget(f->edit, row, 1);
        ++row;
    }
    // The stretch goes on row 4, and the directory group takes row 5 across both columns.
    ftpGrid->setRowStretch(row++, 1);
    ftpGrid->addWidget(m_ftpDirGroup, row, 0, 1, 2);
    // The page keeps its size when the FTP group or some of its controls are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ftpGroup, m_ftpPassword.label, m_ftpPassword.edit,
                                                       m_ftpDirGroup}) {
        // The page has a fixed size constraint, so without this, hiding the password or directory
        // in the cloud labelling would shrink and reflow the dialog.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_mmsGroup, 1);
    middle->addWidget(m_ftpGroup, 1);

    // Network settings (or WiFi access) and the sender's mail account.
    m_mailGroup = addGroup(&kMailGroup, "mailGroup");
    m_networkGroup = addGroup(&kNetworkGroup, "networkGroup");
    m_netApn = addField(&kNetworkApn, "netApn", L::kNetworkApn, N::kNetworkApn);
    // In the WiFi variant, refusal messages name the account and password fields as the WiFi name
    // and WiFi password.
    m_netAccount = addField(&kNetworkAccount, "netAccount", L::kNetworkAccount,
                            m_wifi ? N::kWifiName : N::kNetworkAccount);
    m_netPassword = addField(&kNetworkPassword, "netPassword", L::kNetworkPassword,
                             m_wifi ? N::kWifiPassword : N::kNetworkPassword);
    auto* netGrid = new QGridLayout(m_networkGroup);
    netGrid->setColumnStretch(1, 1);
    netGrid->setColumnStretch(3, 1);
    netGrid->addWidget(m_netApn.label, 0, 0);
    netGrid->addWidget(m_netApn.edit, 0, 1, 1, 3);
    netGrid->addWidget(m_netAccount.label, 1, 0);
    netGrid->addWidget(m_netAccount.edit, 1, 1);
    netGrid->addWidget(m_netPassword.label, 1, 2);
    netGrid->addWidget(m_netPassword.edit, 1, 3);

    m_senderGroup = addGroup(&kSenderGroup, "senderGroup");
    m_senderServer = addField(&kSenderServer, "senderServer", L::kSenderServer, N::kSenderServer);
    m_senderPort = addField(&kSenderPort, "senderPort", L::kSenderPort, N::kSenderPort);
    m_senderAddress = addField(&kSenderAddress, "senderAddress", L::kSenderAddress, N::kSenderAddress);
    m_senderAccount = addField(&kSenderAccount, "senderAccount", L::kSenderAccount, N::kSenderAccount);
    m_senderPassword = addField(&kSenderPassword, "senderPassword", L::kSenderPassword, N::kSenderPassword);
    auto* senderGrid = new QGridLayout(m_senderGroup);
    senderGrid->setColumnStretch(1, 1);
    senderGrid->setColumnStretch(3, 1);
    senderGrid->addWidget(m_senderServer.label, 0, 0);
    senderGrid->addWidget(m_senderServer.edit, 0, 1, 1, 3);
    senderGrid->addWidget(m_senderPort.label, 1, 0);
    senderGrid->addWidget(m_senderPort.edit, 1, 1);
    senderGrid->addWidget(m_senderAddress.label, 1, 2);
    senderGrid->addWidget(m_senderAddress.edit, 1, 3);
    senderGrid->addWidget(m_senderAccount.label, 2, 0);
    senderGrid->addWidget(m_senderAccount.edit, 2, 1);
    senderGrid->addWidget(m_senderPassword.label, 2, 2);
    senderGrid->addWidget(m_senderPassword.edit, 2, 3);

    auto* mailColumn = new QVBoxLayout(m_mailGroup);
    mailColumn->addWidget(m_networkGroup);
    mailColumn->addWidget(m_senderGroup);

    m_nextPage = new QPushButton(this);
    m_nextPage->setObjectName(QStringLiteral("nextPage"));
    // As the default button, Next Page is pressed by Enter in any line edit of the dialog.
    m_nextPage->setDefault(true);
    m_nextPage->setMinimumWidth(110);
    bindText(m_nextPage, kNextPage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_nextPage);
    buttons->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(m_topBox);
    page->addWidget(m_operatorGroup);
    page->addLayout(middle);
    page->addWidget(m_mailGroup);
    page->addLayout(buttons);
    // SetFixedSize makes the dialog follow the layout's size hint, so the user cannot resize it.
    page->setSizeConstraint(QLayout::SetFixedSize);

    // Controls that never change their state.
    m_senderAccount.label->setEnabled(false);
    // The mail account is never typed; senderAddressEdited copies the address into it.
    m_senderAccount.edit->setEnabled(false);
    setMasked({m_senderPassword.edit, m_ftpPassword.edit}, true);

    // User actions only: picking an entry, typing.
    connect(m_sendOptions, &QComboBox::activated, this, &WinWirelessParamSet::chooseSendOption);
    connect(m_operatorMode, &QComboBox::activated, this, &WinWirelessParamSet::chooseOperatorMode);
    connect(m_country, &QComboBox::activated, this, &WinWirelessParamSet::chooseCountry);
    connect(m_operator, &QComboBox::activated, this, &WinWirelessParamSet::chooseOperator);
    connect(m_ftpDirType, &QComboBox::activated, this, &WinWirelessParamSet::chooseDirType);
    // textEdited is not emitted by setText, so showing the record's address does not overwrite the
    // account.
    connect(m_senderAddress.edit, &QLineEdit::textEdited, this, &WinWirelessParamSet::senderAddressEdited);
    connect(m_mmsPort.edit, &QLineEdit::textEdited, this, [this] { filterDigits(m_mmsPort.edit); });
    connect(m_senderPort.edit, &QLineEdit::textEdited, this, [this] { filterDigits(m_senderPort.edit); });
    // The FTP port takes digits in the FTP labelling, the SIM card number in the cloud one.
    connect(m_ftpPort.edit, &QLineEdit::textEdited, this, [this] {
        // The labelling is checked at each keystroke, so the filter follows a later switch between
        // FTP and cloud.
        if (s_eFtpEditUse == FTP_EDIT_USE_FTP)
            filterDigits(m_ftpPort.edit);
    });
    connect(m_ftpUser.edit, &QLineEdit::textEdited, this, [this] {
        if (s_eFtpEditUse == FTP_EDIT_USE_CLOUD)
            filterDigits(m_ftpUser.edit);
    });
    connect(m_nextPage, &QPushButton::clicked, this, &WinWirelessParamSet::pressNextPage);

    // Keyboard order: top to bottom, the MMS column before the FTP column.
    const QWidget* order[] = {m_sendOptions,         m_operatorMode,         m_country,
                              m_operator,            m_mmsUrl.edit,          m_mmsApn.edit,
                              m_mmsGateway.edit,     m_mmsPort.edit,         m_mmsAccount.edit,
                              m_mmsPassword.edit,    m_ftpServer.edit,       m_ftpPort.edit,
                              m_ftpUser.edit,        m_ftpPassword.edit,     m_ftpDirType,
                              m_ftpDir.edit,         m_netApn.edit,          m_netAccount.edit,
                              m_netPassword.edit,    m_senderServer.edit,    m_senderPort.edit,
                              m_senderAddress.edit,  m_senderAccount.edit,   m_senderPassword.edit,
                              m_nextPage};
    // The loop chains neighbouring pairs: 25 widgets give 24 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

// ---- Texts ---------------------------------------------------------------------------------

// Every input control is named by the label it shows.
void WinWirelessParamSet::applyAccessibleNames()
{
    // Label texts are read as they currently stand, so this must run after PageTexts_Apply;
    // applyFtpLabelling keeps that order.
    const std::pair<QWidget*, QLabel*> labelled[] = {
        {m_sendOptions, m_sendStatusLabel},          {m_operatorMode, m_operatorModeLabel},
        {m_country, m_countryLabel},                 {m_operator, m_operatorLabel},
        {m_mmsUrl.edit, m_mmsUrl.label},             {m_mmsGateway.edit, m_mmsGateway.label},
        {m_mmsPort.edit, m_mmsPort.label},           {m_mmsAccount.edit, m_mmsAccount.label},
        {m_mmsPassword.edit, m_mmsPassword.label},   {m_ftpServer.edit, m_ftpServer.label},
        {m_ftpPort.edit, m_ftpPort.label},           {m_ftpUser.edit, m_ftpUser.label},
        {m_ftpPassword.edit, m_ftpPassword.label},   {m_netApn.edit, m_netApn.label},
        {m_netAccount.edit, m_netAccount.label},     {m_netPassword.edit, m_netPassword.label},
        {m_senderServer.edit, m_senderServer.label}, {m_senderPort.edit, m_senderPort.label},
        {m_senderAddress.edit, m_senderAddress.label}, {m_senderAccount.edit, m_senderAccount.label},
        {m_senderPassword.edit, m_senderPassword.label},
    };
    // Each control gets its label's text as its accessible name.
    for (const auto& [control, label] : labelled)
        control->setAccessibleName(label->text());
    // The MMS APN field is labelled by the bearer selector, which shows "APN".
    m_mmsApn.edit->setAccessibleName(QtText(kMmsBearerEntries[0]));
    m_mmsBearer->setAccessibleName(QtText(kMmsBearerEntries[0]));
    // The directory type and the directory stand under the directory group's title.
    m_ftpDirType->setAccessibleName(m_ftpDirGroup->title());
    m_ftpDir.edit->setAccessibleName(m_ftpDirGroup->title());
    m_nextPage->setAccessibleName(m_nextPage->text());
}

// The FTP group's labels, limits, masking and field names: FTP account or cloud account.
void WinWirelessParamSet::applyFtpLabelling()
{
    namespace L = WirelessFieldLimit;
    namespace N = WirelessFieldName;
    // In the cloud labelling, the three reused fields hold the registered mail, the login password
    // (masked) and the SIM card number. Their validators are given the cloud limits and field
    // names; the text already in them is not checked again here.
    if (s_eFtpEditUse == FTP_EDIT_USE_CLOUD) {
        bindText(m_ftpGroup, kCloudGroup);
        bindText(m_ftpServer.label, kCloudRegisteredMail);
        bindText(m_ftpPort.label, kCloudLoginPassword);
        bindText(m_ftpUser.label, kCloudSimCardNumber);
        m_ftpServer.validator->setLimit(L::kCloudRegisteredMail, N::kCloudRegisteredMail);
        m_ftpPort.validator->setLimit(L::kCloudLoginPassword, N::kCloudLoginPassword);
        m_ftpUser.validator->setLimit(L::kCloudSimCardNumber, N::kCloudSimCardNumber);
        setMasked({m_ftpPort.edit}, true);
    } else {
        bindText(m_ftpGroup, kFtpGroup);
        bindText(m_ftpServer.label, kFtpServer);
        bindText(m_ftpPort.label, kFtpPort);
        bindText(m_ftpUser.label, kFtpUser);
        m_ftpServer.validator->setLimit(L::kFtpServer, N::kFtpServer);
        m_ftpPort.validator->setLimit(L::kFtpPort, N::kFtpPort);
        m_ftpUser.validator->setLimit(L::kFtpUser, N::kFtpUser);
        setMasked({m_ftpPort.edit}, false);
    }
    // The texts are applied after every rebinding above, so relabelled widgets show their new
    // texts at once.
    PageTexts_Apply(m_texts);
    applyAccessibleNames();
}

// Must run before refresh: it fills the lists that refresh then selects and enables.
void WinWirelessParamSet::AppUiStringSet_WinWirelessParamSet()
{
    const S_SEND_SET& s = g_sSendSet;
    setWindowTitle(QtText(kTitle));
    // The network labels are rebound on every opening, so they always follow m_wifi.
    bindText(m_netApn.label, m_wifi ? kNetworkApnWifi : kNetworkApn);
    bindText(m_netAccount.label, m_wifi ? kNetworkAccountWifi : kNetworkAccount);
    applyFtpLabelling();  // also applies the fixed texts and the accessible names

    // The channel is shown by its combo position, derived from bySendBy for this variant.
    PageList_Fill(m_sendOptions, PageList_Entries(SendOptions_Entries(m_wifi)), SendBy_ToComboIndex(s.bySendBy, m_wifi));
    PageList_Fill(m_operatorMode, PageList_Entries(OperatorMode_Entries(m_wifi)),
                  WirelessPage_IsManualMode() ? OPERATOR_MODE_MANUAL : OPERATOR_MODE_PRESET);
    PageList_Fill(m_mmsBearer, PageList_Entries(kMmsBearerEntries), 0);
    // The directory-type position equals the stored iFtpDirType, since chooseDirType stores the
    // position directly.
    PageList_Fill(m_ftpDirType, PageList_Entries(kFtpDirTypeEntries), s.sFtpSet.iFtpDirType);
    WinWirelessParamSet_FillOperatorSelectors(WirelessPage_IsManualMode());
    Diag_Printf("##AppUiStringSet_WinWirelessParamSet(), lCurSel = %d,  bySendBy=%d\n",
                m_sendOptions->currentIndex(), s.bySendBy);
    Diag_Printf("## s_eFtpEditUse = %d ##\n", s_eFtpEditUse);
}

void WinWirelessParamSet::WinWirelessParamSet_FillOperatorSelectors(bool manual)
{
    const S_SEND_SET& s = g_sSendSet;
    // Both lists are cleared first, so repeated calls never add duplicate entries.
    m_country->clear();
    m_operator->clear();
    // In manual mode each list holds a single "others" entry at position 0, and both lists are
    // disabled.
    if (manual) {
        PageList_Select(m_operatorMode, OPERATOR_MODE_MANUAL);
        m_country->addItem(QtText(kOperatorCountryOthers));
        m_operator->addItem(QtText(kOperatorCountryOthers));
        PageList_Select(m_country, 0);
        PageList_Select(m_operator, 0);
    } else {
        PageList_Select(m_operatorMode, OPERATOR_MODE_PRESET);
        // In preset mode all countries are listed in the interface language, the operators of the
        // stored country follow, and the stored indices are selected.
        for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c)
            m_country->addItem(QtText(Preset_CountryName(g_byUiLanguage, c)));
        for (std::string_view name : Preset_OperatorNames(g_byUiLanguage, s.byOperatorCountry))
            m_operator->addItem(QtText(name));
        PageList_Select(m_country, s.byOperatorCountry);
        PageList_Select(m_operator, s.byOperator);
    }
    m_country->setEnabled(!manual);
    m_operator->setEnabled(!manual);
}

// ---- Opening -------------------------------------------------------------------------------

void WinWirelessParamSet::runOpeningSequence()
{
    setWindowIcon(Artwork_WindowIcon());
    // The sender fields start disabled; refresh enables them again only for email, or for the
    // remote switch when g_bNoRemoteCmd22 is 0.
    for (const Field* f : {&m_senderServer, &m_senderPort, &m_senderAddress, &m_senderPassword})
        f->edit->setEnabled(false);
    // The record: CFG.BIN or the defaults at the first opening, the saved copy afterwards,
    // brought into a state this model and the page can show.
    WirelessPage_PrepareRecord(m_wifi);
    // Texts and lists come before refresh, because refresh selects entries and enables or disables
    // controls in them.
    AppUiStringSet_WinWirelessParamSet();
    WinWirelessParamSet_Refresh();
    const S_SEND_SET& s = g_sSendSet;
    // The sender fields are filled from the record only here. refresh itself shows the network
    // fields but never the sender fields.
    if (s.bySendBy == SEND_BY_EMAIL || s.byRemoteSwitch == 1) {
        showNetworkFromRecord();
        showSenderFromRecord();
    }
}

// ---- Refresh -------------------------------------------------------------------------------

void WinWirelessParamSet::WinWirelessParamSet_Refresh() { refresh(true); }

// showFtpRecord is true when coming from WinWirelessParamSet_Refresh. The selector handlers pass
// false so that FTP text already typed stays in place.
void WinWirelessParamSet::refresh(bool showFtpRecord)
{
    S_SEND_SET& s = g_sSendSet;
    const bool manual = WirelessPage_IsManualMode();
    const bool remote = s.byRemoteSwitch == 1;
    // Email and MMS share this branch; both use the sender and network fields, and both show as
    // position 1.
    const bool email = s.bySendBy == SEND_BY_EMAIL || s.bySendBy == SEND_BY_MMS;
    const bool ftpOrCloud = s.bySendBy == SEND_BY_FTP || s.bySendBy == SEND_BY_CLOUD;

    const std::initializer_list<QWidget*> network{m_netApn.edit, m_netAccount.edit, m_netPassword.edit};
    const std::initializer_list<QWidget*> sender{m_senderServer.edit, m_senderPort.edit, m_senderAddress.edit,
                                                 m_senderPassword.edit};
    const std::initializer_list<QWidget*> mms{m_mmsUrl.edit,     m_mmsApn.edit,     m_mmsGateway.edit,
                                              m_mmsPort.edit,    m_mmsAccount.edit, m_mmsPassword.edit};
    const std::initializer_list<QWidget*> ftp{m_ftpServer.edit, m_ftpPort.edit, m_ftpUser.edit,
                                              m_ftpPassword.edit, m_ftpDirType, m_ftpDir.edit};

    // The FTP group's visibility here follows g_bWirelessPageFtpGroupShown. The other branch sets
    // that flag true, so once FTP or cloud has been chosen, going back to Off keeps the group
    // visible but disabled.
    if (!email && !ftpOrCloud) {
        // Off (and any channel this program does not know).
        PageList_Select(m_sendOptions, 0);
        setTextsEnabled({m_operatorMode, m_country, m_operator}, false);
        setTextsEnabled(network, false);
        setTextsEnabled(sender, false);
        setTextsEnabled(mms, false);
        m_ftpGroup->setVisible(g_bWirelessPageFtpGroupShown);
        setTextsEnabled(ftp, false);
    } else {
        if (ftpOrCloud) {
            // The FTP group's labelling follows the channel it serves.
            const int use = s.bySendBy == SEND_BY_FTP ? FTP_EDIT_USE_FTP : FTP_EDIT_USE_CLOUD;
            // The page is relabelled only when the use changes, so texts and accessible names are
            // not redone on every refresh.
            if (use != s_eFtpEditUse) {
                s_eFtpEditUse = use;
                applyFtpLabelling();
            }
            Diag_Printf("~~~SendBy=%d, DebugFlag=%d~~~\r\n", s.bySendBy, s.DebugFlag);
        }
        PageList_Select(m_sendOptions, email ? 1 : SendBy_ToComboIndex(s.bySendBy, m_wifi));
        m_operatorMode->setEnabled(true);
        WinWirelessParamSet_FillOperatorSelectors(manual);
        // For FTP or cloud in preset mode, the network record is filled from the stored operator's
        // preset before it is shown.
        if (ftpOrCloud && !manual)
            Preset_ApplyNet(s.byOperatorCountry, s.byOperator);
        // The network fields can be typed only in manual mode; in preset mode they show, masked,
        // the preset values.
        setTextsEnabled(network, manual);
        showNetworkFromRecord();
        setTextsEnabled(sender, email || (remote && g_bNoRemoteCmd22 == 0));
        // The MMS fields are editable only with the remote switch on in manual mode.
        setTextsEnabled(mms, remote && manual);
        if (remote)
            showMmsFromRecord();
        m_ftpGroup->setVisible(true);
        g_bWirelessPageFtpGroupShown = true;
        setTextsEnabled(ftp, ftpOrCloud);
    }

    if (ftpOrCloud) {
        // The root type forces "/" into the record and locks the edit. Any other type unlocks the
        // edit without touching its text.
        if (s.sFtpSet.iFtpDirType == FTP_DIR_TYPE_ROOT) {
            RecordText_Set(s.sFtpSet.szFtpDir, "/");
            m_ftpDir.edit->setEnabled(false);
        } else {
            m_ftpDir.edit->setEnabled(true);
        }
        if (s.bySendBy == SEND_BY_FTP) {
            // With showFtpRecord false, only the root "/" is refreshed into the directory edit;
            // the other FTP text typed by the user stays.
            if (showFtpRecord)
                showFtpFromRecord();
            else if (s.sFtpSet.iFtpDirType == FTP_DIR_TYPE_ROOT)
                showRecordText(m_ftpDir.edit, s.sFtpSet.szFtpDir);
        } else {
            if (showFtpRecord)
                showCloudFromRecord();
            // For the cloud, the directory edit stays locked even when the type is not root.
            m_ftpDir.edit->setEnabled(false);
        }
    }

    // What the FTP group shows: every control for FTP, three re-used fields for the cloud.
    const bool ftpControls = s_eFtpEditUse == FTP_EDIT_USE_FTP;
    m_ftpPassword.label->setVisible(ftpControls);
    m_ftpPassword.edit->setVisible(ftpControls);
    m_ftpDirGroup->setVisible(ftpControls);

    // The sender account stays disabled whatever the branches above enabled.
    m_senderAccount.edit->setEnabled(false);
    // Preset values are not for reading off the screen.
    setMasked({m_mmsUrl.edit, m_mmsApn.edit, m_mmsGateway.edit, m_mmsPort.edit, m_mmsAccount.edit,
               m_mmsPassword.edit, m_netApn.edit, m_netAccount.edit, m_netPassword.edit},
              !manual);
    // The MMS title and its labels are always drawn disabled, while the MMS edits keep the state
    // set above.
    setTitleEnabled(m_mmsGroup, false);
    setTextsEnabled({m_mmsUrl.label, m_mmsGateway.label, m_mmsPort.label, m_mmsAccount.label, m_mmsPassword.label},
                    false);

    // The WiFi variant, on every refresh, sets the record's country to "others" and greys the
    // operator area, the FTP titles and the APN. It then enables the account and password,
    // overriding the preset-mode disabling at the network step.
    if (m_wifi) {
        s.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        m_operatorMode->setEnabled(false);
        setTitleEnabled(m_operatorGroup, false);
        setTextsEnabled({m_countryLabel, m_operatorLabel, m_sendStatusLabel, m_operatorModeLabel}, false);
        setTitleEnabled(m_ftpGroup, false);
        setTitleEnabled(m_ftpDirGroup, false);
        setTextsEnabled({m_netApn.label, m_netApn.edit}, false);
        setTextsEnabled({m_netAccount.label, m_netAccount.edit, m_netPassword.label, m_netPassword.edit}, true);
    }
}

// ---- Record -> fields ----------------------------------------------------------------------

void WinWirelessParamSet::showNetworkFromRecord()
{
    const S_SMTP_SET& smtp = g_sSendSet.sSmtpSet;
    showRecordText(m_netApn.edit, smtp.szWLNetApN);
    showRecordText(m_netAccount.edit, smtp.szWLNetAccount);
    showRecordText(m_netPassword.edit, smtp.szWLNetPassword);
}

void WinWirelessParamSet::showSenderFromRecord()
{
    const S_SMTP_SET& smtp = g_sSendSet.sSmtpSet;
    showRecordText(m_senderServer.edit, smtp.szServer);
    // A port of 0 shows as an empty field.
    m_senderPort.edit->setText(portText(smtp.iPort));
    showRecordText(m_senderAddress.edit, smtp.szAddr);
    showRecordText(m_senderAccount.edit, smtp.szUserName);
    showRecordText(m_senderPassword.edit, smtp.szPassword);
}

void WinWirelessParamSet::showMmsFromRecord()
{
    const S_MMS_SET& mms = g_sSendSet.sMmsSet;
    showRecordText(m_mmsUrl.edit, mms.szUrl);
    showRecordText(m_mmsApn.edit, mms.szApn);
    showRecordText(m_mmsGateway.edit, mms.szGateway);
    showRecordText(m_mmsPort.edit, mms.szPort);
    showRecordText(m_mmsAccount.edit, mms.szAccount);
    showRecordText(m_mmsPassword.edit, mms.szPassword);
}

void WinWirelessParamSet::showFtpFromRecord()
{
    const S_FTP_SET& ftp = g_sSendSet.sFtpSet;
    showRecordText(m_ftpServer.edit, ftp.szServer);
    m_ftpPort.edit->setText(portText(ftp.iPort));
    showRecordText(m_ftpUser.edit, ftp.szUserName);
    showRecordText(m_ftpPassword.edit, ftp.szPassword);
    showRecordText(m_ftpDir.edit, ftp.szFtpDir);
}

void WinWirelessParamSet::showCloudFromRecord()
{
    const S_VURAZIDI_SET& cloud = g_sSendSet.sVurAzidiSet;
    // The cloud account reuses the FTP edits: the app key goes in the server edit, the app secret
    // in the port edit and the SIM card number in the user edit.
    showRecordText(m_ftpServer.edit, cloud.szAppKey);
    showRecordText(m_ftpPort.edit, cloud.szAppSecret);
    showRecordText(m_ftpUser.edit, cloud.szSimCardNum);
}

void WinWirelessParamSet::clearMmsFields()
{
    // Only the edits are emptied; the record is left as it is.
    for (const Field* f : {&m_mmsUrl, &m_mmsApn, &m_mmsGateway, &m_mmsPort, &m_mmsAccount, &m_mmsPassword})
        f->edit->clear();
}

void WinWirelessParamSet::clearFtpFields()
{
    for (const Field* f : {&m_ftpServer, &m_ftpPort, &m_ftpUser, &m_ftpPassword, &m_ftpDir})
        f->edit->clear();
}

// ---- Events --------------------------------------------------------------------------------

void WinWirelessParamSet::chooseSendOption(int position)
{
    S_SEND_SET& s = g_sSendSet;
    // The combo position is mapped to a channel for this variant.
    const std::uint8_t sendBy = SendBy_FromComboIndex(position, m_wifi);
    // The channel already chosen: nothing typed is thrown away.
    if (sendBy == s.bySendBy)
        return;
    s.bySendBy = sendBy;
    if (sendBy != SEND_BY_CLOUD)
        Diag_Printf("DebugFlag = %d\n", s.DebugFlag);
    // Email clears the MMS edits. FTP or cloud clears the FTP edits and relabels the group. Any
    // other channel clears the MMS and network edits, and also the sender edits unless the remote
    // switch is on.
    switch (sendBy) {
    case SEND_BY_EMAIL:
        clearMmsFields();
        break;
    case SEND_BY_FTP:
    case SEND_BY_CLOUD:
        clearFtpFields();
        // Setting s_eFtpEditUse here means refresh finds it already equal and does not relabel a
        // second time.
        s_eFtpEditUse = sendBy == SEND_BY_FTP ? FTP_EDIT_USE_FTP : FTP_EDIT_USE_CLOUD;
        applyFtpLabelling();
        break;
    default:
        clearMmsFields();
        for (const Field* f : {&m_netApn, &m_netAccount, &m_netPassword})
            f->edit->clear();
        if (s.byRemoteSwitch != 1)
            for (const Field* f : {&m_senderServer, &m_senderPort, &m_senderAddress, &m_senderAccount, &m_senderPassword})
                f->edit->clear();
        break;
    }
    // The record keeps the values of cleared fields until the next Next Page.
    WinWirelessParamSet_Refresh();
}

void WinWirelessParamSet::chooseOperatorMode(int position)
{
    S_SEND_SET& s = g_sSendSet;
    const bool manual = WirelessPage_IsManualMode();
    // Choosing the mode already in force does nothing, so typed values survive a repeated pick.
    if (position == OPERATOR_MODE_MANUAL && !manual) {
        s.byOperatorCountry = OPERATOR_COUNTRY_OTHERS;
        // refresh runs before the record is cleared. The network values it shows from the old
        // record are then overwritten by the empty ones shown below.
        refresh(false);
        // Manual input starts empty.
        S_MMS_SET& mms = s.sMmsSet;
        clearRecordText(mms.szUrl);
        clearRecordText(mms.szApn);
        clearRecordText(mms.szGateway);
        clearRecordText(mms.szPort);
        clearRecordText(mms.szAccount);
        clearRecordText(mms.szPassword);
        clearRecordText(s.sSmtpSet.szWLNetApN);
        clearRecordText(s.sSmtpSet.szWLNetAccount);
        clearRecordText(s.sSmtpSet.szWLNetPassword);
        showMmsFromRecord();
        showNetworkFromRecord();
    } else if (position == OPERATOR_MODE_PRESET && manual) {
        // Leaving manual input always lands on the first operator of the first country.
        s.byOperatorCountry = 0;
        s.byOperator = 0;
        // The presets are written to the record before refresh, so refresh shows the new network
        // values straight away.
        Preset_ApplyMms(0, 0);
        Preset_ApplyNet(0, 0);
        showMmsFromRecord();
        refresh(false);
    }
}

void WinWirelessParamSet::chooseCountry(int position)
{
    S_SEND_SET& s = g_sSendSet;
    // Picks are ignored in manual mode, outside the country range, or on the country already
    // stored.
    if (WirelessPage_IsManualMode() || position < 0 || position >= OPERATOR_COUNTRY_COUNT ||
        position == s.byOperatorCountry)
        return;
    s.byOperatorCountry = static_cast<std::uint8_t>(position);
    s.byOperator = 0;
    // refresh refills the operator list for the new country with operator 0 selected, before the
    // presets for that pair are applied and shown.
    refresh(false);
    Preset_ApplyMms(position, 0);
    Preset_ApplyNet(position, 0);
    showNetworkFromRecord();
    if (s.byRemoteSwitch == 1)
        showMmsFromRecord();
}

void WinWirelessParamSet::chooseOperator(int position)
{
    S_SEND_SET& s = g_sSendSet;
    // A position outside the operators of one country, or equal to the stored one, changes
    // nothing.
    if (WirelessPage_IsManualMode() || position < 0 || position >= OPERATORS_PER_COUNTRY || position == s.byOperator)
        return;
    s.byOperator = static_cast<std::uint8_t>(position);
    Preset_ApplyMms(s.byOperatorCountry, s.byOperator);
    Preset_ApplyNet(s.byOperatorCountry, s.byOperator);
    showNetworkFromRecord();
    if (s.byRemoteSwitch == 1)
        showMmsFromRecord();
}

void WinWirelessParamSet::chooseDirType(int position)
{
    // A position of -1 means no entry is current, and it is ignored.
    if (position < 0)
        return;
    S_FTP_SET& ftp = g_sSendSet.sFtpSet;
    ftp.iFtpDirType = position;
    if (position == FTP_DIR_TYPE_ROOT) {
        RecordText_Set(ftp.szFtpDir, "/");
        m_ftpDir.edit->setEnabled(false);
    } else {
        m_ftpDir.edit->setEnabled(true);
    }
    // The edit shows the record's directory, not what was typed. After root and then another type,
    // the edit is unlocked but still shows "/".
    showRecordText(m_ftpDir.edit, ftp.szFtpDir);
}

void WinWirelessParamSet::senderAddressEdited(const QString& text)
{
    // The mail account is the sender's address.
    if (!text.isEmpty())
        m_senderAccount.edit->setText(text);
}

void WinWirelessParamSet::filterDigits(QLineEdit* edit)
{
    // Keeps only digits. The text and caret are set only when something was dropped, so an
    // ordinary keystroke does not move the caret. setText does not emit textEdited, so this does
    // not run again for its own change.
    const FieldFilterResult f = FieldCheck_Filter(StdText(edit->text()), FIELD_CHARS_DIGITS);
    if (!f.changed)
        return;
    edit->setText(QtText(f.text));
    edit->setCursorPosition(f.caret);
}

void WinWirelessParamSet::refuseTyping(const Field& field)
{
    const S_FIELD_TEXT_FAILURE& why = field.validator->lastRefusal();
    // When lastRefusal tests false, no tip is shown.
    if (!why)
        return;
    // The tip is placed at the edit's bottom-left corner, just under the field.
    QToolTip::showText(field.edit->mapToGlobal(QPoint(0, field.edit->height())),
                       QtText(FieldText_Message(why, g_byUiLanguage)), field.edit);
}

// ---- Next Page -----------------------------------------------------------------------------

S_WIRELESS_PAGE_FIELDS WinWirelessParamSet::readFields() const
{
    // Every value is taken as typed from the edits, whatever the channel or labelling; nothing is
    // written to the record here.
    S_WIRELESS_PAGE_FIELDS f;
    f.mmsUrl = StdText(m_mmsUrl.edit->text());
    f.mmsApn = StdText(m_mmsApn.edit->text());
    f.mmsGateway = StdText(m_mmsGateway.edit->text());
    f.mmsPort = StdText(m_mmsPort.edit->text());
    f.mmsAccount = StdText(m_mmsAccount.edit->text());
    f.mmsPassword = StdText(m_mmsPassword.edit->text());
    f.netApn = StdText(m_netApn.edit->text());
    f.netAccount = StdText(m_netAccount.edit->text());
    f.netPassword = StdText(m_netPassword.edit->text());
    f.senderServer = StdText(m_senderServer.edit->text());
    f.senderPort = StdText(m_senderPort.edit->text());
    f.senderAddress = StdText(m_senderAddress.edit->text());
    f.senderAccount = StdText(m_senderAccount.edit->text());
    f.senderPassword = StdText(m_senderPassword.edit->text());
    f.ftpServer = StdText(m_ftpServer.edit->text());
    f.ftpPort = StdText(m_ftpPort.edit->text());
    f.ftpUser = StdText(m_ftpUser.edit->text());
    f.ftpPassword = StdText(m_ftpPassword.edit->text());
    // The directory type is read as a combo position, the same number that iFtpDirType stores.
    f.ftpDirType = m_ftpDirType->currentIndex();
    f.ftpDir = StdText(m_ftpDir.edit->text());
    return f;
}

void WinWirelessParamSet::pressNextPage()
{
    const S_NEXT_PAGE_RESULT result = NextPage_Run(readFields(), m_wifi);
    // A failed check shows its message as a warning and keeps the dialog on this page.
    if (!result.ok()) {
        UiMessage(this, result.Text(), UiText::kCaptionWarning, UiIcon::Warning);
        return;
    }
    emit nextPageRequested();
}

// ---- Closing -------------------------------------------------------------------------------

void WinWirelessParamSet::done(int result)
{
    // accept, reject and the close button all pass through done, so the record is saved on every
    // close before the dialog is hidden.
    WirelessPage_SaveRecord();
    QDialog::done(result);
}
