/*
 * A Qt dialog for the send settings page. It builds the controls, fills them from the session's
 * send record at opening and again whenever a card is read from a newly chosen folder, and handles
 * Previous Page, Generate and closing. The rules with no Qt in them live in the sendset functions.
 * This class reads its widgets into an S_SEND_PAGE_VALUES and applies what those functions return.
 * m_shown and m_shownNoRemoteCmd22 capture the page as last opened or generated, so recordEdited
 * can tell whether closing would lose edits. Each phone field keeps its last accepted text in
 * m_phoneTexts, so that an over-long edit can be undone.
 */
#include "sendset/send_settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "sendset/send_page_texts.h"
#include "session/session.h"
#include "setfile/card_file.h"
#include "setfile/record_text.h"
#include "setfile/send_set.h"
#include "setfile/set_file.h"
#include "ui/coordinate_box.h"
#include "ui/digit_filter.h"
#include "ui/page_close.h"
#include "ui/page_fit.h"
#include "ui/page_keys.h"
#include "ui/page_mnemonics.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/record_text_validator.h"
#include "ui/output_card.h"
#include "ui/save_path_box.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_state.h"

namespace {

// A phone field takes this much typed or pasted text, so that a number written with blanks,
// brackets or dashes reaches the filter whole; the limit applies to the filtered number.
constexpr int kPhoneTypedChars = 64;

}  // namespace

// sendOptionPosition is the wireless page's send options selection when it is known. recordEdited
// carries in edits made before this page opened, and they count until a card is read or written.
SendSettingsPage::SendSettingsPage(Session& session, OutputCard& card, std::optional<int> sendOptionPosition,
                                   bool recordEdited, QWidget* parent)
    : QDialog(parent), m_session(session), m_modelId(session::selectedModelId(session.model)), m_card(card), m_sendOptionPosition(sendOptionPosition), m_build(this),
      m_recordEdited(recordEdited)
{
    setObjectName(QStringLiteral("WinSendParamSet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before the keys are installed, the folder signal is connected and
    // the opening sequence fills them.
    buildControls();
    ui::installPageKeys(this);  // Escape closes the page as its close box does
    // Choosing another output folder offers to read that folder's card for this model.
    connect(m_saveBox, &SavePathBox::folderChanged, this, &SendSettingsPage::readCard);
    runOpeningSequence();
}

void SendSettingsPage::showCardNote() { m_saveBox->showCard(setfile::sendCardFile(m_session.folder, m_modelId)); }

bool SendSettingsPage::recordEdited() const
{
    // The check box is written into the session as soon as it is clicked, so it is compared apart
    // from the widget values that readValues collects.
    return m_recordEdited || !sendset::sameValues(readValues(), m_shown) ||
           m_session.pages.noRemoteCmd22 != m_shownNoRemoteCmd22;
}

void SendSettingsPage::readCard()
{
    // Stops without changing the page if the card is not taken or cannot be loaded. offerCard is
    // told whether edits would be lost.
    if (!m_saveBox->offerCard(setfile::sendCardFile(m_session.folder, m_modelId), recordEdited()) ||
        !wireless::loadFromCard(m_session.send, m_session.pages, m_session.folder, m_modelId))
        return;
    m_recordEdited = false;
    // The card's channel stands now, not what the wireless page showed; nothing shown before
    // the card was read stays.
    m_sendOptionPosition.reset();
    // The opening sequence shows only the non-empty texts of the record. Clearing first keeps the
    // old page's texts from surviving into the card's values. Read-only fields are left alone.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!edit->isReadOnly())
            edit->clear();
    runOpeningSequence();
}

SendSettingsPage::~SendSettingsPage() = default;

// ---- Building ------------------------------------------------------------------------------

// A field named by its label (nullptr: named by the caller).
QLineEdit* SendSettingsPage::addEdit(const char* objectName, int maxChars, const S_UI_STRING_SET* label)
{
    QLineEdit* edit = m_build.edit(objectName, maxChars);
    // With no label, the caller names the field itself.
    if (label)
        m_build.name(edit, {label});
    return edit;
}

QGroupBox* SendSettingsPage::buildDestination()
{
    using namespace SendPageText;
    QGroupBox* group = m_build.group(&kDestination, "destinationGroup");
    auto* grid = new QGridLayout(group);
    // The stretch column after the e-mail fields keeps the grid packed to the left.
    grid->setColumnStretch(3, 1);
    const std::array<const S_UI_STRING_SET*, 4> labels{&kPhone1, &kPhone2, &kEmail1, &kEmail2};
    const std::array<const char*, 4> objects{"phone1", "phone2", "email1", "email2"};
    // Phones in the left column, e-mail addresses in the right, made column by column so the
    // keyboard goes down one column and then the other.
    for (int i = 0; i < 4; ++i) {
        const bool phone = i < 2;
        QLabel* label = m_build.label(labels[i]);
        // Phone fields take up to kPhoneTypedChars, and phoneEdited enforces the real limit.
        // E-mail fields are limited in bytes by limitBytes below.
        m_recipients[i] = addEdit(objects[i], phone ? kPhoneTypedChars : SendFieldLimit::kEmail, labels[i]);
        label->setBuddy(m_recipients[i]);
        QLineEdit* edit = m_recipients[i];
        if (phone) {
            edit->setFixedWidth(ui::editWidth(edit, SendFieldLimit::kPhone + 1));
            // textEdited fires only for the user's edits, not for setText. Numbers shown from the
            // record therefore never pass through phoneEdited's length check.
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { phoneEdited(edit); });
        } else {
            edit->setMinimumWidth(ui::editWidth(edit, 24, QLatin1Char('x')));
            ui::limitBytes(edit, SendFieldLimit::kEmail, SendFieldName::kRecipients[i], m_session);
        }
        const int column = phone ? 0 : 2;
        // i % 2 gives the row: phones 0 and 1 go to rows 0 and 1 of column 0, and e-mails 2 and 3
        // to rows 0 and 1 of column 2.
        grid->addWidget(label, i % 2, column);
        grid->addWidget(edit, i % 2, column + 1);
    }
    return group;
}

QGroupBox* SendSettingsPage::buildPictures()
{
    using namespace SendPageText;
    QGroupBox* group = m_build.group(nullptr, "pictureGroup");
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(3, 1);
    QLabel* sizeLabel = m_build.label(&kImageSize);
    m_imageSize = m_build.list("imageSize", ui::listEntries(kImageSizes));
    sizeLabel->setBuddy(m_imageSize);
    m_build.name(m_imageSize, {&kImageSize});
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(m_imageSize, 0, 1);

    // Kept as a member because the opening sequence disables this label along with the field.
    m_maxNumLabel = m_build.label(&kMaxSentNum, "maxNumLabel");
    // The opening always clears and disables this field, so it never holds a value.
    m_maxNum = addEdit("maxNum", 5, &kMaxSentNum);
    m_maxNum->setFixedWidth(ui::editWidth(m_maxNum, 6));
    m_maxNumLabel->setBuddy(m_maxNum);
    m_maxNumUnit = m_build.label(&kPerDay, "maxNumUnit");
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(m_maxNum);
    maxRow->addWidget(m_maxNumUnit);
    maxRow->addStretch(1);
    grid->addWidget(m_maxNumLabel, 1, 0);
    grid->addLayout(maxRow, 1, 1, 1, 2);
    return group;
}

QGroupBox* SendSettingsPage::buildSendMode()
{
    using namespace SendPageText;
    QGroupBox* group = m_build.group(&kSendModeGroup, "sendModeGroup");
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    QLabel* modeLabel = m_build.label(&kSendMode);
    m_sendMode = m_build.list("sendMode", ui::listEntries(kSendModes));
    modeLabel->setBuddy(m_sendMode);
    m_build.name(m_sendMode, {&kSendMode});
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(m_sendMode, 0, 1);
    // Kept as a member so the opening sequence can hide it.
    m_dailyTimeLabel = m_build.label(&kDailySendTime, "dailyTimeLabel");
    m_dailyTime = m_build.list("dailyTime", ui::listEntries(kDailySendHours));
    m_dailyTimeLabel->setBuddy(m_dailyTime);
    m_build.name(m_dailyTime, {&kDailySendTime});
    grid->addWidget(m_dailyTimeLabel, 1, 0);
    grid->addWidget(m_dailyTime, 1, 1);
    return group;
}

QGroupBox* SendSettingsPage::buildRemote()
{
    using namespace SendPageText;
    QGroupBox* group = m_build.group(&kRemoteGroup, "remoteGroup");
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    int row = 0;

    m_remoteIntervalLabel = m_build.label(&kRemoteInterval, "remoteIntervalLabel");
    // The entries depend on the model: 26 with "0 Hours", otherwise 25.
    m_remoteInterval = m_build.list("remoteInterval", sendset::remoteIntervalEntries(m_modelId));
    m_remoteIntervalLabel->setBuddy(m_remoteInterval);
    m_build.name(m_remoteInterval, {&kRemoteInterval});
    grid->addWidget(m_remoteIntervalLabel, row, 0);
    grid->addWidget(m_remoteInterval, row, 1, Qt::AlignLeft);
    ++row;

    m_noRemoteCmd22 = new QCheckBox(this);
    m_noRemoteCmd22->setObjectName(QStringLiteral("noRemoteCmd22"));
    m_build.bindText(m_noRemoteCmd22, kNoRemoteCmd22);
    m_build.name(m_noRemoteCmd22, {&kNoRemoteCmd22});
    grid->addWidget(m_noRemoteCmd22, row, 0, 1, 2);
    ++row;

    m_remotePhoneLabel = m_build.label(&kRemotePhone, "remotePhoneLabel");
    m_remotePhone = addEdit("remotePhone", kPhoneTypedChars, &kRemotePhone);
    m_remotePhone->setFixedWidth(ui::editWidth(m_remotePhone, SendFieldLimit::kRemotePhone + 1));
    m_remotePhoneLabel->setBuddy(m_remotePhone);
    grid->addWidget(m_remotePhoneLabel, row, 0);
    grid->addWidget(m_remotePhone, row, 1, Qt::AlignLeft);
    ++row;
    m_remotePhoneNote = m_build.label(&kRemotePhoneNote, "remotePhoneNote");
    grid->addWidget(m_remotePhoneNote, row, 0, 1, 2);
    ++row;

    m_remoteEmailLabel = m_build.label(&kRemoteEmail, "remoteEmailLabel");
    m_remoteEmail = addEdit("remoteEmail", SendFieldLimit::kRemoteEmail, &kRemoteEmail);
    m_remoteEmail->setMinimumWidth(ui::editWidth(m_remoteEmail, 24, QLatin1Char('x')));
    // The page's eventFilter catches this field's loss of focus.
    m_remoteEmail->installEventFilter(this);
    m_remoteEmailLabel->setBuddy(m_remoteEmail);
    grid->addWidget(m_remoteEmailLabel, row, 0);
    grid->addWidget(m_remoteEmail, row, 1);
    ++row;
    m_remoteEmailNote = m_build.label(&kRemoteEmailNote, "remoteEmailNote");
    grid->addWidget(m_remoteEmailNote, row, 0, 1, 2);
    ++row;
    grid->setRowStretch(row, 1);

    // activated fires only on the user's choice, so the selectEntry calls during opening do not
    // run chooseRemoteInterval.
    connect(m_remoteInterval, &QComboBox::activated, this, &SendSettingsPage::chooseRemoteInterval);
    // clicked, unlike toggled, is not emitted by the setChecked call at opening.
    connect(m_noRemoteCmd22, &QCheckBox::clicked, this, &SendSettingsPage::clickNoRemoteCmd22);
    connect(m_remotePhone, &QLineEdit::textEdited, this, [this] { phoneEdited(m_remotePhone); });
    ui::limitBytes(m_remoteEmail, SendFieldLimit::kRemoteEmail, SendFieldName::kRemoteEmail, m_session);
    return group;
}

void SendSettingsPage::buildControls()
{
    // Made in keyboard order: the left column top to bottom, then the right column, the
    // output folder and the buttons.
    auto* left = new QVBoxLayout;
    left->addWidget(buildDestination());
    m_coordinates = new CoordinateBox(m_build, "coordinateGroup", SendPageText::kLongitudeDirections,
                                      SendPageText::kLatitudeDirections,
                                      {SendFieldLimit::kLongitudeDegree, SendFieldLimit::kLatitudeDegree,
                                       SendFieldLimit::kMinuteSecond},
                                      this);
    left->addWidget(m_coordinates);
    left->addWidget(buildPictures());
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(buildSendMode());
    right->addWidget(buildRemote(), 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);

    m_saveBox = new SavePathBox(m_session, m_build, m_card, this);
    m_previous = m_build.button(SendPageText::kPreviousPage, "previousPage");
    m_generate = m_build.button(SendPageText::kGenerate, "generate");
    m_close = m_build.button(PageCloseText::kClose, "close");
    // Gives the output folder's browse button the same minimum width as the page's own buttons.
    for (QPushButton* b : {m_saveBox->browseButton(), m_previous, m_generate, m_close})
        b->setMinimumWidth(96);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_generate);
    buttons->addWidget(m_close);

    auto* content = new QVBoxLayout;
    content->addLayout(columns);
    content->addWidget(m_saveBox);
    ui::arrangePage(this, content, buttons);

    connect(m_previous, &QPushButton::clicked, this, &SendSettingsPage::pressPreviousPage);
    connect(m_generate, &QPushButton::clicked, this, &SendSettingsPage::pressGenerate);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// ---- Texts ---------------------------------------------------------------------------------

void SendSettingsPage::applyTexts()
{
    // The title carries the model's name, in the session's language.
    setWindowTitle(ui::qtTitle(SendPageText::kTitle, catalogue::modelNameOf(m_modelId), m_session.language));
    m_build.apply(m_session.language);
    ui::assignMnemonics(this, m_session.language);
}

// ---- Opening -------------------------------------------------------------------------------

void SendSettingsPage::runOpeningSequence()
{
    const bool wifi = catalogue::isWifi(m_modelId);
    setWindowIcon(res::windowIcon());
    // The maximum-number field is cleared here and again after the image size is shown further
    // down.
    m_maxNum->clear();
    m_noRemoteCmd22->setChecked(m_session.pages.noRemoteCmd22 != 0);
    m_saveBox->showFolder();

    applyTexts();
    // Each list starts at its first entry before the record's values are applied.
    for (QComboBox* list : {m_imageSize, m_sendMode, m_dailyTime, m_remoteInterval})
        ui::selectEntry(list, 0);

    // Everything below reads s after prepareRecord has normalised it, and s refers to the live
    // record.
    sendset::prepareRecord(m_session.send, m_session.pages);
    const S_SEND_SET& s = m_session.send.record;

    // Coordinates as stored, through the same clamping as typed values.
    ui::selectEntry(m_coordinates->direction(false), s.sLongitude.byDir <= 1 ? s.sLongitude.byDir : 0);
    // A direction byte above 1 shows position 0 (E or N). The same holds for the longitude above.
    ui::selectEntry(m_coordinates->direction(true), s.sLatitude.byDir <= 1 ? s.sLatitude.byDir : 0);
    m_coordinates->showClamped(false, sendset::coordinateTexts(s.sLongitude));
    m_coordinates->showClamped(true, sendset::coordinateTexts(s.sLatitude));

    // A recipient whose stored length is 0 is not shown, and its field keeps whatever it held.
    for (int i = 0; i < 4; ++i)
        if (s.uwRecpLen[i] != 0)
            showText(m_recipients[i], setfile::recordText(s.szRecp[i]));

    const S_SEND_PAGE_ENABLING e = sendset::enabling(s, m_modelId, wifi, m_session.pages.ftpEditUse);
    // The two phone recipients are shown but are never editable on this page.
    m_recipients[0]->setEnabled(false);
    m_recipients[1]->setEnabled(false);
    m_recipients[2]->setEnabled(e.emails);
    m_recipients[3]->setEnabled(e.emails);
    m_imageSize->setEnabled(e.imageSize);
    m_coordinates->setInputs(e.coordinateInputs.shown, e.coordinateInputs.enabled);
    m_coordinates->setVisible(e.coordinateBlock);

    // Only bySendImgSize 1 selects Thumbnail; every other value selects Full Image.
    ui::selectEntry(m_imageSize, s.bySendImgSize == 1 ? 1 : 0);
    m_maxNum->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_maxNum, m_maxNumLabel, m_maxNumUnit})
        w->setEnabled(false);

    // Position 0 whenever remote control is off at opening.
    ui::selectEntry(m_remoteInterval, e.remoteListPosition);
    m_remoteInterval->setEnabled(e.remoteList);
    // Empty remote texts are skipped, like the recipients above.
    if (!setfile::recordText(s.szRemotePhoneNum).empty())
        showText(m_remotePhone, setfile::recordText(s.szRemotePhoneNum));
    if (!setfile::recordText(s.szRemoteEmail).empty())
        showText(m_remoteEmail, setfile::recordText(s.szRemoteEmail));

    // prepareRecord has made this hour 0 .. 23, which is within the 24 entries.
    ui::selectEntry(m_dailyTime, s.byDailySendTime);
    ui::selectEntry(m_sendMode, 0);
    // Uses the opening's on state. Later choices in the interval list call applyRemoteFields
    // again.
    applyRemoteFields(e.remoteOn);
    for (QLabel* label :
         {m_remoteIntervalLabel, m_remotePhoneLabel, m_remoteEmailLabel, m_remotePhoneNote, m_remoteEmailNote})
        label->setEnabled(e.remoteLabels);

    // Pictures are always sent at once: the daily send time is hidden with its label.
    m_dailyTimeLabel->setEnabled(false);
    m_dailyTimeLabel->hide();
    m_dailyTime->setEnabled(false);
    m_dailyTime->hide();
    m_sendMode->setEnabled(false);
    showCardNote();
    // The baseline is taken after everything is shown, so the opening itself never counts as an
    // edit.
    m_shown = readValues();
    m_shownNoRemoteCmd22 = m_session.pages.noRemoteCmd22;
}

void SendSettingsPage::applyRemoteFields(bool on)
{
    // The remote e-mail follows the session's noRemoteCmd22 value, not the check box widget.
    const S_REMOTE_FIELDS r = sendset::remoteFields(on, m_session.pages.noRemoteCmd22);
    m_remotePhone->setEnabled(r.phone);
    m_noRemoteCmd22->setEnabled(r.noCmd22);
    m_remoteEmail->setEnabled(r.email);
}

// ---- Fields --------------------------------------------------------------------------------

bool SendSettingsPage::isPhone(const QLineEdit* edit) const
{
    return edit == m_recipients[0] || edit == m_recipients[1] || edit == m_remotePhone;
}

void SendSettingsPage::showText(QLineEdit* edit, const std::string& utf8)
{
    // Putting the caret at 0 keeps the start of a long text in view.
    edit->setText(ui::qtText(utf8));
    edit->setCursorPosition(0);
    if (isPhone(edit)) {
        // A number from the file is shown whole, whatever its length.
        ui::applyDigitFilter(edit, FIELD_CHARS_PHONE);
        // The shown number becomes the text phoneEdited falls back to.
        m_phoneTexts[edit] = edit->text();
    }
}

// Characters outside "0123456789+" go; a number longer than the field's limit is refused, the
// field keeping the number it had.
void SendSettingsPage::phoneEdited(QLineEdit* edit)
{
    // operator[] inserts an empty text for a field that has never been shown. A refused first edit
    // then empties that field.
    QString& kept = m_phoneTexts[edit];
    // Where the caret stood before the text went in.
    const int caretBefore = std::clamp(edit->cursorPosition() - static_cast<int>(edit->text().size() - kept.size()),
                                       0, static_cast<int>(kept.size()));
    // caretBefore subtracts the length the edit added. For example, with kept "123", pasting "45"
    // after "1" leaves "14523" with the caret at 3, so 3 - (5 - 3) = 1. It is used only when the
    // edit is refused.
    ui::applyDigitFilter(edit, FIELD_CHARS_PHONE);
    const int limit = edit == m_remotePhone ? SendFieldLimit::kRemotePhone : SendFieldLimit::kPhone;
    // The limit counts the filtered text. A number typed with blanks or dashes is judged by its
    // digits and "+" alone.
    if (edit->text().size() > limit) {
        edit->setText(kept);
        edit->setCursorPosition(caretBefore);
        return;
    }
    // An accepted edit becomes the new fallback text.
    kept = edit->text();
}

S_SEND_PAGE_VALUES SendSettingsPage::readValues() const
{
    S_SEND_PAGE_VALUES v;
    for (int i = 0; i < 4; ++i)
        v.recipients[i] = ui::stdText(m_recipients[i]->text());
    v.longitude = sendset::coordinateFromTexts(m_coordinates->direction(false)->currentIndex(), m_coordinates->texts(false), false);
    v.latitude = sendset::coordinateFromTexts(m_coordinates->direction(true)->currentIndex(), m_coordinates->texts(true), true);
    // Only position 1 reads as Thumbnail; -1 and 0 give Full Image.
    v.imageSize = m_imageSize->currentIndex() == 1 ? 1 : 0;
    // Converts the list position through the model's list layout. For example, position 1 is 0
    // hours with "0 Hours" and 1 hour without it.
    v.remoteInterval = sendset::remoteIntervalFromListIndex(m_remoteInterval->currentIndex(), m_modelId);
    v.remotePhone = ui::stdText(m_remotePhone->text());
    v.remoteEmail = ui::stdText(m_remoteEmail->text());
    v.sendOptionPosition = sendOptionPosition();
    return v;
}

int SendSettingsPage::sendOptionPosition() const
{
    // After a card is read, m_sendOptionPosition is empty, so the position comes from the channel
    // in the record.
    return m_sendOptionPosition ? *m_sendOptionPosition
                                : wireless::sendByToComboIndex(m_session.send.record.bySendBy, catalogue::isWifi(m_modelId));
}

bool SendSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The text goes into the record as soon as the field loses focus. The event is still passed
    // on, not consumed.
    if (watched == m_remoteEmail && event->type() == QEvent::FocusOut)
        sendset::remoteEmailLeft(m_session.send.record, ui::stdText(m_remoteEmail->text()));
    return QDialog::eventFilter(watched, event);
}

// ---- Events --------------------------------------------------------------------------------

void SendSettingsPage::chooseRemoteInterval(int position) { applyRemoteFields(position > 0); }

void SendSettingsPage::clickNoRemoteCmd22(bool ticked)
{
    // Written straight into the session, where Generate and the remote-field rule read it and
    // recordEdited compares it.
    m_session.pages.noRemoteCmd22 = ticked ? 1 : 0;
    // Only the e-mail changes. The phone and the box stay as they are, since the box is clickable
    // only while remote control is on.
    m_remoteEmail->setEnabled(!ticked);
}

void SendSettingsPage::pressPreviousPage()
{
    // Every value that can be stored is stored even when one text fails.
    const S_FIELD_TEXT_FAILURE failure = sendset::saveToCopy(m_session.send, readValues());
    if (failure) {
        // Going back would lose the text; the user corrects it first.
        ui::showMessage(this, fields::textFailureMessage(failure, m_session.language), UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
        return;
    }
    emit previousPageRequested();
}

void SendSettingsPage::pressGenerate() { writeCard(this); }

void SendSettingsPage::reject()
{
    // The page closes only if mayClose agrees. Its callback writes the card and reports success,
    // so a failed Generate keeps the page open.
    if (ui::mayClose(this, recordEdited(), m_session.language, [this] { return writeCard(this); }))
        QDialog::reject();
}

bool SendSettingsPage::writeCard(QWidget* owner)
{
    // Stops before anything is written if the card is refused for Generate.
    if (m_card.refuseIfGone(owner, CardButton::Generate))
        return false;
    // The platform's local date and time stamp the record.
    const S_GENERATE_RESULT r = sendset::generate(m_session.send, readValues(), ui::platform().localDateTime(), m_session.folder,
                                                  m_modelId, m_session.pages.noRemoteCmd22);
    if (r.ok()) {
        // The pages opened again in this run start from the saved copy: let it hold what the
        // card now holds, so closing this page does not bring back the values before Generate.
        wireless::saveRecord(m_session.send);
        // The written values become the new baseline, so closing now asks nothing.
        m_shown = readValues();
        m_shownNoRemoteCmd22 = m_session.pages.noRemoteCmd22;
        m_recordEdited = false;
        showCardNote();
        ui::showSuccess(owner, UiText::kGenerateSuccess, {setfile::sendPathIn(m_session.folder)}, m_session.folder, m_session.language);
        m_card.generated(owner, {setfile::sendPathIn(m_session.folder)});
        return true;
    }
    // On failure the message is shown in the session's language, then the field it names is
    // revealed.
    ui::showMessage(owner, r.Text(m_session.language), UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
    ui::revealField(fieldNamed(r.field()));
    return false;
}

QWidget* SendSettingsPage::fieldNamed(const S_UI_STRING_SET* name) const
{
    // The fields named in messages, as the page limits them (a wireless page field is not here).
    for (int i = 0; i < 4; ++i)
        if (name == &SendFieldName::kRecipients[i])
            return m_recipients[i];
    if (name == &SendFieldName::kRemotePhone)
        return m_remotePhone;
    if (name == &SendFieldName::kRemoteEmail)
        return m_remoteEmail;
    // Null for a wireless page field and for a failure that names no field.
    return nullptr;
}
