/*
 * A Qt dialog for the send settings of the loaded record: recipients, coordinates, picture size,
 * send mode, remote control and the output folder. The constructor builds every control and then
 * runs the opening sequence, which fills the controls from g_sSendSet and decides what is enabled
 * or shown. While building, each label, group, list and named widget is recorded with its text set
 * in m_texts, m_lists and m_names, so AppUiStringSet_WinSendParamSet sets all texts in one pass.
 * Edits are filtered as they are typed. Previous page and Generate read every field through
 * readValues and hand the values to the record code.
 */
#include "sendset/WinSendParamSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/cam_model.h"
#include "res/artwork.h"
#include "sendset/remote_interval.h"
#include "sendset/send_page_form.h"
#include "sendset/send_page_state.h"
#include "sendset/send_page_texts.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/record_text_validator.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_state.h"

namespace {

// The edit's text after the character filter, with the caret where the removed character stood.
void filterChars(QLineEdit* edit, std::string_view allowed)
{
    // The result carries the filtered text, whether anything was removed and the caret to restore.
    // setText alone would put the caret at the end.
    const FieldFilterResult f = FieldCheck_Filter(StdText(edit->text()), allowed);
    // Unchanged text is not set again, so the caret and undo history stay as typed.
    if (!f.changed)
        return;
    edit->setText(QtText(f.text));
    edit->setCursorPosition(f.caret);
}

// A phone field takes this much typed or pasted text, so that a number written with blanks,
// brackets or dashes reaches the filter whole; the limit applies to the filtered number.
constexpr int kPhoneTypedChars = 64;

// Width of an edit that shows chars characters of sample comfortably.
int editWidth(const QLineEdit* edit, int chars, QChar sample = QLatin1Char('0'))
{
    // For example, if a digit is 7 pixels wide, 6 digits give 42 + 14 = 56 pixels.
    return edit->fontMetrics().horizontalAdvance(QString(chars, sample)) + 14;
}

}  // namespace

// m_modelId is taken once, at construction, so the remote interval entries, the enabling and
// readValues all follow the model that was current when the dialog opened.
WinSendParamSet::WinSendParamSet(std::optional<int> sendOptionPosition, QWidget* parent)
    : QDialog(parent), m_modelId(CamModelId()), m_sendOptionPosition(sendOptionPosition)
{
    setObjectName(QStringLiteral("WinSendParamSet"));
    // Only a title and a close button; the dialog has no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before the opening sequence fills and enables them.
    buildControls();
    runOpeningSequence();
}

WinSendParamSet::~WinSendParamSet() = default;

// ---- Building ------------------------------------------------------------------------------

QLabel* WinSendParamSet::addLabel(const S_UI_STRING_SET* text, const char* objectName)
{
    // The label stays empty until AppUiStringSet_WinSendParamSet applies m_texts.
    auto* label = new QLabel(this);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    m_texts.push_back({label, text});
    return label;
}

QLineEdit* WinSendParamSet::addEdit(const char* objectName, int maxChars, const S_UI_STRING_SET* label)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    // For phone edits this is the wider kPhoneTypedChars; the real limit is checked after
    // filtering, in phoneEdited.
    edit->setMaxLength(maxChars);
    // With a label, the edit is also recorded in m_names with that text.
    if (label)
        name(edit, {label});
    return edit;
}

QComboBox* WinSendParamSet::addList(const char* objectName, std::vector<const S_UI_STRING_SET*> entries)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(objectName));
    // The entries arrive later, from m_lists, and the list then widens to fit them.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMaxVisibleItems(16);
    m_lists.push_back({list, std::move(entries)});
    return list;
}

void WinSendParamSet::name(QWidget* widget, std::vector<const S_UI_STRING_SET*> parts)
{
    m_names.push_back({widget, std::move(parts)});
}

QGroupBox* WinSendParamSet::buildDestination()
{
    using namespace SendPageText;
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("destinationGroup"));
    m_texts.push_back({group, &kDestination});
    auto* grid = new QGridLayout(group);
    // Column 3, which holds the e-mail edits, takes the spare width; the phone edits keep a fixed
    // width.
    grid->setColumnStretch(3, 1);
    const std::array<const S_UI_STRING_SET*, 4> labels{&kPhone1, &kPhone2, &kEmail1, &kEmail2};
    const std::array<const char*, 4> objects{"phone1", "phone2", "email1", "email2"};
    // Phones in the left column, e-mail addresses in the right, made column by column so the
    // keyboard goes down one column and then the other.
    for (int i = 0; i < 4; ++i) {
        const bool phone = i < 2;
        QLabel* label = addLabel(labels[i]);
        // Phone edits accept kPhoneTypedChars characters while typing. E-mail edits are capped at
        // kEmail characters, and limitBytes below also limits them in bytes.
        m_recipients[i] = addEdit(objects[i], phone ? kPhoneTypedChars : SendFieldLimit::kEmail, labels[i]);
        label->setBuddy(m_recipients[i]);
        QLineEdit* edit = m_recipients[i];
        if (phone) {
            // Sized for the filtered phone limit plus one character, not for the typed limit.
            edit->setFixedWidth(editWidth(edit, SendFieldLimit::kPhone + 1));
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { phoneEdited(edit); });
        } else {
            edit->setMinimumWidth(editWidth(edit, 24, QLatin1Char('x')));
            limitBytes(edit, SendFieldLimit::kEmail, SendFieldName::kRecipients[i]);
        }
        const int column = phone ? 0 : 2;
        // i % 2 gives the row: phone 1 at row 0 and phone 2 at row 1 in columns 0–1, e-mail 1 at
        // row 0 and e-mail 2 at row 1 in columns 2–3.
        grid->addWidget(label, i % 2, column);
        grid->addWidget(edit, i % 2, column + 1);
    }
    return group;
}

QGroupBox* WinSendParamSet::buildCoordinates()
{
    using namespace SendPageText;
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("coordinateGroup"));
    m_texts.push_back({group, &kCoordinate});
    auto* grid = new QGridLayout(group);
    // Column 5, after direction and the three parts, takes the spare width so the inputs stay at
    // the left.
    grid->setColumnStretch(5, 1);
    const std::array<const S_UI_STRING_SET*, 4> heads{&kDirection, &kDegree, &kMinute, &kSecond};
    // Header row: direction, degree, minute and second over columns 1 to 4; column 0 holds the
    // axis names below.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(addLabel(heads[i]), 0, 1 + i);
    const std::array<const char*, 3> lonObjects{"lonDegree", "lonMinute", "lonSecond"};
    const std::array<const char*, 3> latObjects{"latDegree", "latMinute", "latSecond"};
    const std::array<const S_UI_STRING_SET*, 3> parts{&kDegree, &kMinute, &kSecond};
    // Row 1 is longitude, row 2 latitude.
    for (int row = 1; row <= 2; ++row) {
        const bool latitude = row == 2;
        const S_UI_STRING_SET* axis = latitude ? &kLatitude : &kLongitude;
        grid->addWidget(addLabel(axis), row, 0);
        // A reference to the member pointer, so the assignment below sets m_latDir or m_lonDir.
        QComboBox*& dir = latitude ? m_latDir : m_lonDir;
        dir = addList(latitude ? "latDir" : "lonDir", PageList_Entries(latitude ? std::span(kLatitudeDirections)
                                                                          : std::span(kLongitudeDirections)));
        name(dir, {axis, &kDirection});
        grid->addWidget(dir, row, 1);
        auto& edits = latitude ? m_lat : m_lon;
        for (int i = 0; i < 3; ++i) {
            // Degrees take their axis's own limit; minutes and seconds share one limit.
            const int chars = i == 0 ? (latitude ? SendFieldLimit::kLatitudeDegree : SendFieldLimit::kLongitudeDegree)
                                     : SendFieldLimit::kMinuteSecond;
            edits[i] = addEdit(latitude ? latObjects[i] : lonObjects[i], chars, nullptr);
            edits[i]->setAlignment(Qt::AlignRight);
            edits[i]->setFixedWidth(editWidth(edits[i], 4));
            name(edits[i], {axis, parts[i]});
            grid->addWidget(edits[i], row, 2 + i, Qt::AlignLeft);
            // The axis and part index are captured by value, so each edit reports which part
            // changed.
            connect(edits[i], &QLineEdit::textEdited, this, [this, latitude, i] { coordinateEdited(latitude, i); });
        }
    }
    return group;
}

QGroupBox* WinSendParamSet::buildPictures()
{
    using namespace SendPageText;
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("pictureGroup"));
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(3, 1);
    QLabel* sizeLabel = addLabel(&kImageSize);
    m_imageSize = addList("imageSize", PageList_Entries(kImageSizes));
    sizeLabel->setBuddy(m_imageSize);
    name(m_imageSize, {&kImageSize});
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(m_imageSize, 0, 1);

    // Kept as members because the opening sequence clears and disables them.
    m_maxNumLabel = addLabel(&kMaxSentNum, "maxNumLabel");
    m_maxNum = addEdit("maxNum", 5, &kMaxSentNum);
    m_maxNum->setFixedWidth(editWidth(m_maxNum, 6));
    m_maxNumLabel->setBuddy(m_maxNum);
    m_maxNumUnit = addLabel(&kPerDay, "maxNumUnit");
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(m_maxNum);
    maxRow->addWidget(m_maxNumUnit);
    maxRow->addStretch(1);
    grid->addWidget(m_maxNumLabel, 1, 0);
    grid->addLayout(maxRow, 1, 1, 1, 2);
    return group;
}

QGroupBox* WinSendParamSet::buildSendMode()
{
    using namespace SendPageText;
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("sendModeGroup"));
    m_texts.push_back({group, &kSendModeGroup});
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    QLabel* modeLabel = addLabel(&kSendMode);
    m_sendMode = addList("sendMode", PageList_Entries(kSendModes));
    modeLabel->setBuddy(m_sendMode);
    name(m_sendMode, {&kSendMode});
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(m_sendMode, 0, 1);
    m_dailyTimeLabel = addLabel(&kDailySendTime, "dailyTimeLabel");
    m_dailyTime = addList("dailyTime", PageList_Entries(kDailySendHours));
    m_dailyTimeLabel->setBuddy(m_dailyTime);
    name(m_dailyTime, {&kDailySendTime});
    grid->addWidget(m_dailyTimeLabel, 1, 0);
    grid->addWidget(m_dailyTime, 1, 1);
    return group;
}

QGroupBox* WinSendParamSet::buildRemote()
{
    using namespace SendPageText;
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("remoteGroup"));
    m_texts.push_back({group, &kRemoteGroup});
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    int row = 0;

    m_remoteIntervalLabel = addLabel(&kRemoteInterval, "remoteIntervalLabel");
    // The entries depend on the model, so m_modelId must already be set when this runs; the
    // constructor's initialiser list sets it.
    m_remoteInterval = addList("remoteInterval", SendPage_RemoteIntervalEntries(m_modelId));
    m_remoteIntervalLabel->setBuddy(m_remoteInterval);
    name(m_remoteInterval, {&kRemoteInterval});
    grid->addWidget(m_remoteIntervalLabel, row, 0);
    grid->addWidget(m_remoteInterval, row, 1, Qt::AlignLeft);
    ++row;

    m_noRemoteCmd22 = new QCheckBox(this);
    m_noRemoteCmd22->setObjectName(QStringLiteral("noRemoteCmd22"));
    m_texts.push_back({m_noRemoteCmd22, &kNoRemoteCmd22});
    name(m_noRemoteCmd22, {&kNoRemoteCmd22});
    grid->addWidget(m_noRemoteCmd22, row, 0, 1, 2);
    ++row;

    m_remotePhoneLabel = addLabel(&kRemotePhone, "remotePhoneLabel");
    m_remotePhone = addEdit("remotePhone", kPhoneTypedChars, &kRemotePhone);
    m_remotePhone->setFixedWidth(editWidth(m_remotePhone, SendFieldLimit::kRemotePhone + 1));
    m_remotePhoneLabel->setBuddy(m_remotePhone);
    grid->addWidget(m_remotePhoneLabel, row, 0);
    grid->addWidget(m_remotePhone, row, 1, Qt::AlignLeft);
    ++row;
    m_remotePhoneNote = addLabel(&kRemotePhoneNote, "remotePhoneNote");
    grid->addWidget(m_remotePhoneNote, row, 0, 1, 2);
    ++row;

    m_remoteEmailLabel = addLabel(&kRemoteEmail, "remoteEmailLabel");
    m_remoteEmail = addEdit("remoteEmail", SendFieldLimit::kRemoteEmail, &kRemoteEmail);
    m_remoteEmail->setMinimumWidth(editWidth(m_remoteEmail, 24, QLatin1Char('x')));
    // The dialog watches this edit for losing focus (see eventFilter).
    m_remoteEmail->installEventFilter(this);
    m_remoteEmailLabel->setBuddy(m_remoteEmail);
    grid->addWidget(m_remoteEmailLabel, row, 0);
    grid->addWidget(m_remoteEmail, row, 1);
    ++row;
    m_remoteEmailNote = addLabel(&kRemoteEmailNote, "remoteEmailNote");
    grid->addWidget(m_remoteEmailNote, row, 0, 1, 2);
    ++row;
    // The empty row after the last one takes the spare height, so the fields stay at the top.
    grid->setRowStretch(row, 1);

    // activated is emitted only for the user's choices. The opening sequence selects positions
    // without reaching chooseRemoteInterval and calls applyRemoteFields itself.
    connect(m_remoteInterval, &QComboBox::activated, this, &WinSendParamSet::chooseRemoteInterval);
    // clicked is not emitted by setChecked, so the opening sequence does not write
    // g_bNoRemoteCmd22 back.
    connect(m_noRemoteCmd22, &QCheckBox::clicked, this, &WinSendParamSet::clickNoRemoteCmd22);
    connect(m_remotePhone, &QLineEdit::textEdited, this, [this] { phoneEdited(m_remotePhone); });
    // Unlike the remote phone edit, which is filtered, the remote e-mail is limited in bytes by a
    // validator.
    limitBytes(m_remoteEmail, SendFieldLimit::kRemoteEmail, SendFieldName::kRemoteEmail);
    return group;
}

QGroupBox* WinSendParamSet::buildSavePath()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("saveGroup"));
    m_texts.push_back({group, &SendPageText::kSavePath});
    m_savePath = new QLineEdit(group);
    m_savePath->setObjectName(QStringLiteral("savePath"));
    // Only Browse changes the output folder, so the edit only shows it (it can be selected
    // and copied); the path is never cut short.
    m_savePath->setReadOnly(true);
    m_savePath->setMinimumWidth(280);
    name(m_savePath, {&SendPageText::kSavePath});
    m_browse = new QPushButton(group);
    m_browse->setObjectName(QStringLiteral("browse"));
    m_texts.push_back({m_browse, &SendPageText::kBrowse});
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_savePath, 1);
    row->addWidget(m_browse);
    return group;
}

void WinSendParamSet::buildControls()
{
    // Made in keyboard order: the left column top to bottom, then the right column, the
    // output folder and the buttons.
    auto* left = new QVBoxLayout;
    left->addWidget(buildDestination());
    m_coordinates = buildCoordinates();
    left->addWidget(m_coordinates);
    left->addWidget(buildPictures());
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(buildSendMode());
    right->addWidget(buildRemote(), 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);

    QGroupBox* save = buildSavePath();
    m_previous = new QPushButton(this);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_texts.push_back({m_previous, &SendPageText::kPreviousPage});
    m_generate = new QPushButton(this);
    m_generate->setObjectName(QStringLiteral("generate"));
    m_texts.push_back({m_generate, &SendPageText::kGenerate});
    // Auto-default is off, so Enter in a field presses none of these buttons.
    for (QPushButton* b : {m_browse, m_previous, m_generate}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_generate);

    auto* page = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized; hiding controls later shrinks it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addLayout(columns);
    page->addWidget(save);
    page->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, &WinSendParamSet::browse);
    connect(m_previous, &QPushButton::clicked, this, &WinSendParamSet::pressPreviousPage);
    connect(m_generate, &QPushButton::clicked, this, &WinSendParamSet::pressGenerate);
}

// ---- Texts ---------------------------------------------------------------------------------

void WinSendParamSet::AppUiStringSet_WinSendParamSet()
{
    // The title first, then every recorded text, list entry set and name. runOpeningSequence calls
    // this before it selects any list position.
    setWindowTitle(QtText(SendPageText::kTitle));
    PageTexts_Apply(m_texts, m_names, m_lists);
}

// ---- Opening -------------------------------------------------------------------------------

void WinSendParamSet::runOpeningSequence()
{
    const bool wifi = CamModel_IsWifi(m_modelId);
    setWindowIcon(Artwork_WindowIcon());
    m_maxNum->clear();
    // The check box shows the process-wide flag, which clickNoRemoteCmd22 writes back.
    m_noRemoteCmd22->setChecked(g_bNoRemoteCmd22 != 0);
    m_savePath->setText(QtText(g_szSavePath));
    // The caret at 0 shows the start of a long path.
    m_savePath->setCursorPosition(0);

    AppUiStringSet_WinSendParamSet();
    // Every list starts at its first entry; the record's values are selected later.
    for (QComboBox* list : {m_imageSize, m_sendMode, m_dailyTime, m_remoteInterval})
        PageList_Select(list, 0);

    SendPage_PrepareRecord();
    const S_SEND_SET& s = g_sSendSet;

    // Coordinates as stored, through the same clamping as typed values.
    PageList_Select(m_lonDir, s.sLongitude.byDir <= 1 ? s.sLongitude.byDir : 0);
    // A direction byte of 0 or 1 selects that entry, and any larger byte selects the first, so a
    // stored 3 selects 0.
    PageList_Select(m_latDir, s.sLatitude.byDir <= 1 ? s.sLatitude.byDir : 0);
    const CoordTexts lon = SendPage_CoordinateTexts(s.sLongitude);
    const CoordTexts lat = SendPage_CoordinateTexts(s.sLatitude);
    for (int i = 0; i < 3; ++i) {
        m_lon[i]->setText(QtText(lon[i]));
        m_lat[i]->setText(QtText(lat[i]));
    }
    // Longitude first, then latitude; each runs coordinateEdited for degree, minute and second in
    // turn.
    clampCoordinates(false);
    clampCoordinates(true);

    // A recipient is shown only when its stored length is non-zero; phone numbers are then
    // filtered by showText.
    for (int i = 0; i < 4; ++i)
        if (s.uwRecpLen[i] != 0)
            showText(m_recipients[i], RecordText_Get(s.szRecp[i]));

    const S_SEND_PAGE_ENABLING e = SendPage_Enabling(s, m_modelId, wifi, s_eFtpEditUse);
    // The two phone recipients are always disabled here; only the e-mail pair follows the enabling
    // result.
    m_recipients[0]->setEnabled(false);
    m_recipients[1]->setEnabled(false);
    m_recipients[2]->setEnabled(e.emails);
    m_recipients[3]->setEnabled(e.emails);
    m_imageSize->setEnabled(e.imageSize);
    setCoordinateInputs(e.coordinateInputs.shown, e.coordinateInputs.enabled);
    m_coordinates->setVisible(e.coordinateBlock);

    // Any image-size byte other than 1 selects the first entry.
    PageList_Select(m_imageSize, s.bySendImgSize == 1 ? 1 : 0);
    // The maximum count is left empty and disabled, whatever the record holds.
    m_maxNum->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_maxNum, m_maxNumLabel, m_maxNumUnit})
        w->setEnabled(false);

    PageList_Select(m_remoteInterval, e.remoteListPosition);
    m_remoteInterval->setEnabled(e.remoteList);
    // An empty stored remote value leaves its edit empty, as it was built.
    if (!RecordText_Get(s.szRemotePhoneNum).empty())
        showText(m_remotePhone, RecordText_Get(s.szRemotePhoneNum));
    if (!RecordText_Get(s.szRemoteEmail).empty())
        showText(m_remoteEmail, RecordText_Get(s.szRemoteEmail));

    PageList_Select(m_dailyTime, s.byDailySendTime);
    // Send mode always shows its first entry and is disabled below.
    PageList_Select(m_sendMode, 0);
    // Phone, check box and e-mail follow the record's remote state here, not the list position.
    applyRemoteFields(e.remoteOn);
    for (QLabel* label :
         {m_remoteIntervalLabel, m_remotePhoneLabel, m_remoteEmailLabel, m_remotePhoneNote, m_remoteEmailNote})
        label->setEnabled(e.remoteLabels);

    // Pictures are always sent at once: the daily send time stays hidden.
    m_dailyTimeLabel->setEnabled(false);
    m_dailyTime->setEnabled(false);
    m_dailyTime->hide();
    m_sendMode->setEnabled(false);
}

void WinSendParamSet::setCoordinateInputs(bool shown, bool enabled)
{
    // shown sets visibility and enabled sets input; the coordinate group's own visibility is set
    // separately, by the caller.
    for (QComboBox* dir : {m_lonDir, m_latDir}) {
        dir->setVisible(shown);
        dir->setEnabled(enabled);
    }
    for (int i = 0; i < 3; ++i)
        for (QLineEdit* edit : {m_lon[i], m_lat[i]}) {
            edit->setVisible(shown);
            edit->setEnabled(enabled);
        }
}

void WinSendParamSet::applyRemoteFields(bool on)
{
    // The same call serves the opening sequence and each new interval choice, and both read the
    // current g_bNoRemoteCmd22.
    const S_REMOTE_FIELDS r = SendPage_RemoteFields(on, g_bNoRemoteCmd22);
    m_remotePhone->setEnabled(r.phone);
    m_noRemoteCmd22->setEnabled(r.noCmd22);
    m_remoteEmail->setEnabled(r.email);
}

// ---- Fields --------------------------------------------------------------------------------

bool WinSendParamSet::isPhone(const QLineEdit* edit) const
{
    // The two phone recipients and the remote phone get the phone filter and limit; e-mail edits
    // do not.
    return edit == m_recipients[0] || edit == m_recipients[1] || edit == m_remotePhone;
}

void WinSendParamSet::showText(QLineEdit* edit, const std::string& utf8)
{
    edit->setText(QtText(utf8));
    edit->setCursorPosition(0);
    // Only the filter applies here, not the length limit. The filtered text becomes the one
    // phoneEdited restores when a later change is refused.
    if (isPhone(edit)) {
        // A number from the file is shown whole, whatever its length.
        filterChars(edit, FIELD_CHARS_PHONE);
        m_phoneTexts[edit] = edit->text();
    }
}

// Characters outside "0123456789+" go; a number longer than the field's limit is refused, the
// field keeping the number it had.
void WinSendParamSet::phoneEdited(QLineEdit* edit)
{
    // The last accepted text of each edit. operator[] makes an empty entry the first time an edit
    // is seen.
    QString& kept = m_phoneTexts[edit];
    // Where the caret stood before the text went in.
    const int caretBefore = std::clamp(edit->cursorPosition() - static_cast<int>(edit->text().size() - kept.size()),
                                       0, static_cast<int>(kept.size()));
    // The caret above is the caret now minus the characters added. Kept "123" with the caret at 2,
    // pasting "(45)" gives "12(45)3" with the caret at 6, and 6 − (7 − 3) = 2.
    filterChars(edit, FIELD_CHARS_PHONE);
    const int limit = edit == m_remotePhone ? SendFieldLimit::kRemotePhone : SendFieldLimit::kPhone;
    // The check counts the filtered text: "(010) 1234" counts as 7 characters. A number over the
    // limit puts back the kept text and the earlier caret rather than cutting the number short.
    if (edit->text().size() > limit) {
        edit->setText(kept);
        edit->setCursorPosition(caretBefore);
        return;
    }
    // Accepted: this text is what a later refusal restores.
    kept = edit->text();
}

// The record holds bytes of the PC's code page: typing that would not fit, or that the code
// page cannot hold, is refused and the field says why.
void WinSendParamSet::limitBytes(QLineEdit* edit, int maxBytes, const S_UI_STRING_SET& fieldName)
{
    // The validator is parented to the edit and is deleted with it.
    auto* validator = new RecordTextValidator(maxBytes, fieldName, edit);
    edit->setValidator(validator);
    // inputRejected is emitted when the validator refuses input. lastRefusal gives the reason, and
    // a reason that tests false shows no tip. The tip appears under the edit's bottom-left corner.
    connect(edit, &QLineEdit::inputRejected, this, [edit, validator] {
        const S_FIELD_TEXT_FAILURE& why = validator->lastRefusal();
        if (why)
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                               QtText(FieldText_Message(why, g_byUiLanguage)), edit);
    });
}

void WinSendParamSet::coordinateEdited(bool latitude, int index)
{
    auto& edits = latitude ? m_lat : m_lon;
    // Non-digits are removed first. Then all three parts go to the check together with which part
    // changed and the axis.
    filterChars(edits[index], FIELD_CHARS_DIGITS);
    CoordTexts texts;
    for (int i = 0; i < 3; ++i)
        texts[i] = StdText(edits[i]->text());
    const CoordCheckResult r = FieldCheck_CoordinateChanged(texts, static_cast<CoordEdit>(index), latitude);
    // Only parts whose text differs are set, so the caret of an unchanged edit stays where it was.
    if (!r.corrected)
        return;
    for (int i = 0; i < 3; ++i)
        if (edits[i]->text() != QtText(r.texts[i]))
            edits[i]->setText(QtText(r.texts[i]));
}

void WinSendParamSet::clampCoordinates(bool latitude)
{
    // Each part in turn, as if it had just been typed, so a correction made for one part is seen
    // by the next.
    for (int i = 0; i < 3; ++i)
        coordinateEdited(latitude, i);
}

S_SEND_PAGE_VALUES WinSendParamSet::readValues() const
{
    S_SEND_PAGE_VALUES v;
    for (int i = 0; i < 4; ++i)
        v.recipients[i] = StdText(m_recipients[i]->text());
    CoordTexts lon, lat;
    for (int i = 0; i < 3; ++i) {
        lon[i] = StdText(m_lon[i]->text());
        lat[i] = StdText(m_lat[i]->text());
    }
    // The direction comes from the list position and the parts from the edits as shown; the last
    // argument tells latitude from longitude.
    v.longitude = SendPage_Coordinate(m_lonDir->currentIndex(), lon, false);
    v.latitude = SendPage_Coordinate(m_latDir->currentIndex(), lat, true);
    // Any position other than 1 reads as 0, as in the opening sequence.
    v.imageSize = m_imageSize->currentIndex() == 1 ? 1 : 0;
    // The position is turned back into an interval for this dialog's model, the same model its
    // entries were made for.
    v.remoteInterval = RemoteInterval_FromListIndex(m_remoteInterval->currentIndex(), m_modelId);
    v.remotePhone = StdText(m_remotePhone->text());
    v.remoteEmail = StdText(m_remoteEmail->text());
    v.sendOptionPosition = sendOptionPosition();
    return v;
}

int WinSendParamSet::sendOptionPosition() const
{
    // A position given at construction wins. Otherwise it comes from the record's bySendBy and
    // whether the model is Wi-Fi.
    return m_sendOptionPosition ? *m_sendOptionPosition : SendBy_ToComboIndex(g_sSendSet.bySendBy, CamModel_IsWifi(m_modelId));
}

bool WinSendParamSet::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the remote e-mail edit reports its text. The event still goes on to QDialog's filter
    // and is not consumed here.
    if (watched == m_remoteEmail && event->type() == QEvent::FocusOut)
        SendPage_RemoteEmailLeft(StdText(m_remoteEmail->text()));
    return QDialog::eventFilter(watched, event);
}

void WinSendParamSet::keyPressEvent(QKeyEvent* event)
{
    // Escape is accepted and dropped, since QDialog would otherwise reject and close the dialog;
    // the close button still closes it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Events --------------------------------------------------------------------------------

void WinSendParamSet::chooseRemoteInterval(int position) { applyRemoteFields(position > 0); }

void WinSendParamSet::clickNoRemoteCmd22(bool ticked)
{
    // Written straight to the process-wide flag that applyRemoteFields reads. Ticking the box
    // disables the remote e-mail.
    g_bNoRemoteCmd22 = ticked ? 1 : 0;
    m_remoteEmail->setEnabled(!ticked);
}

void WinSendParamSet::browse()
{
    // With no folder chosen, g_szSavePath and the edit stay as they were.
    if (auto folder = Platform_Get().chooseFolder(this, g_szSavePath)) {
        g_szSavePath = *folder;
        m_savePath->setText(QtText(g_szSavePath));
        m_savePath->setCursorPosition(0);
    }
}

void WinSendParamSet::pressPreviousPage()
{
    // readValues gathers every field. A failure tests true when a text cannot be stored, and the
    // dialog then stays on this page.
    const S_FIELD_TEXT_FAILURE failure = SendPage_SaveToCopy(readValues());
    if (failure) {
        // Going back would lose the text; the user corrects it first.
        UiMessage(this, FieldText_Message(failure, g_byUiLanguage), UiText::kCaptionWarning, UiIcon::Warning);
        return;
    }
    emit previousPageRequested();
}

void WinSendParamSet::pressGenerate()
{
    // The time comes from the platform and the folder from g_szSavePath. The dialog stays open
    // after either message.
    const S_GENERATE_RESULT r = SendSet_Generate(readValues(), Platform_Get().localDateTime(), g_szSavePath, m_modelId);
    if (r.ok()) {
        // The pages opened again in this run start from the saved copy: let it hold what the
        // card now holds, so closing this page does not bring back the values before Generate.
        WirelessPage_SaveRecord();
        UiMessage(this, UiText::kGenerateSuccess, UiText::kCaptionNotice, UiIcon::Information);
    } else {
        UiMessage(this, r.Text(), UiText::kCaptionWarning, UiIcon::Warning);
    }
}
