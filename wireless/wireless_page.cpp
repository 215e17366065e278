/*
 * Dialog that shows and edits the session's send record; each control is built from one row of
 * WirelessControlTable and placed into group boxes by the groups its row names. The page holds
 * little logic itself: every user choice goes with the record and page state to a wireless::
 * function, and apply() carries out the returned step by clearing fields, setting enabling,
 * relabelling, refilling lists and showing texts. Text typed but not yet stored is kept in
 * m_typed, keyed by control and labelling. Next Page and closing both check and store the fields
 * through runNextPage, and done() saves the record.
 */
#include "wireless/wireless_page.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>
#include <vector>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "res/artwork.h"
#include "session/session.h"
#include "setfile/send_set.h"
#include "ui/digit_filter.h"
#include "ui/page_close.h"
#include "ui/page_fit.h"
#include "ui/page_keys.h"
#include "ui/page_mnemonics.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/record_text_validator.h"
#include "ui/typeable_list.h"
#include "wireless/next_page_checks.h"
#include "wireless/operator_presets.h"
#include "wireless/send_options.h"
#include "wireless/wireless_page_actions.h"
#include "wireless/wireless_page_enabling.h"
#include "wireless/wireless_page_fields.h"
#include "wireless/wireless_page_state.h"
#include "wireless/wireless_page_text.h"

namespace {

using namespace WirelessPageText;
using C = WirelessControl;

// A group box's title drawn as enabled or disabled while the controls inside keep their own
// state (disabling the box itself would disable everything in it).
void setTitleEnabled(QGroupBox* box, bool enabled)
{
    // Reads the application's colours for the wanted state and writes them into both the Active
    // and Inactive groups, so the title looks the same with or without window focus.
    const QPalette app = QApplication::palette(box);
    QPalette p = box->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text}) {
        const QColor c = app.color(enabled ? QPalette::Active : QPalette::Disabled, role);
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    }
    box->setPalette(p);
}

// Titles are only ever dimmed (the model does not change while the page exists); an enabled
// title keeps the style's own palette.
void dimTitle(QGroupBox* box, bool enabled)
{
    if (!enabled)
        setTitleEnabled(box, false);
}

// Keeps a control's colours its own, so a group title drawn disabled does not grey it too.
void keepOwnColours(QWidget* w)
{
    // Setting every group and role explicitly makes these colours the widget's own, so a palette
    // later set on its group box by setTitleEnabled does not propagate down to it.
    const QPalette app = QApplication::palette(w);
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::WindowText, QPalette::Text})
            p.setColor(group, role, app.color(group, role));
    w->setPalette(p);
}

void retainSizeWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace

QWidget* WirelessPage::Control::widget() const
{
    // buildControls gives each control either an edit (text rows) or a list, so this returns
    // whichever one it has.
    return edit ? static_cast<QWidget*>(edit) : static_cast<QWidget*>(list);
}

WirelessPage::WirelessPage(Session& session, bool recordEdited, QWidget* parent)
    : QDialog(parent), m_session(session), m_modelId(session::selectedModelId(session.model)), m_wifi(catalogue::isWifi(m_modelId)), m_build(this),
      m_recordEdited(recordEdited)
{
    setObjectName(QStringLiteral("WinWirelessParamSet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Controls must exist before the layout places them, and both before the opening sequence
    // fills and enables them.
    buildControls();
    buildLayout();
    // Enter in a field must not move on: only the focused button answers Enter. Escape closes
    // the page as its close box does, asking first about what is not on the card yet.
    ui::installPageKeys(this);
    runOpeningSequence();
    // Taken after the opening sequence, so what the page shows on arrival, defaults and a
    // preselected country included, counts as unchanged.
    m_opened = shown();
}

// Edited when the caller says the record already was, or when any field text or list position
// differs from the opening snapshot.
bool WirelessPage::recordEdited() const { return m_recordEdited || shown() != m_opened; }

WirelessPage::Shown WirelessPage::shown() const
{
    // Field texts plus every list's current index, in m_controls order.
    Shown now{readFields(), {}};
    for (const Control& c : m_controls)
        if (c.list)
            now.lists.push_back(c.list->currentIndex());
    return now;
}

WirelessPage::~WirelessPage() = default;

int WirelessPage::sendOptionPosition() const { return list(C::SendOptions)->currentIndex(); }

S_WIRELESS_PAGE_CONTEXT WirelessPage::context() const { return {m_wifi, m_session.pages.noRemoteCmd22}; }

// ---- Building ------------------------------------------------------------------------------

void WirelessPage::buildControls()
{
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        Control& c = m_controls[wireless::controlIndex(row.id)];
        if (row.text) {
            // Built with FTP labelling; applyFieldTexts later resets label, limit and name for the
            // use the page actually shows.
            const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, m_wifi, FTP_EDIT_USE_FTP);
            c.edit = m_build.edit(row.objectName);
            c.edit->setMinimumWidth(c.edit->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('x'))));
            keepOwnColours(c.edit);
            // The validator is kept so applyFieldTexts can change the byte limit, and the field
            // name in its messages, when the labelling changes.
            c.validator = ui::limitBytes(c.edit, shown.limit, *shown.name, m_session);
            QLineEdit* e = c.edit;
            // Digits only, for texts typed and texts shown from a file alike.
            if (row.digits != WirelessDigits::Never) {
                // Checked on each change because whether a field is digits only can depend on the
                // current ftpEditUse, so one edit may be filtered for one use and free for
                // another.
                connect(e, &QLineEdit::textChanged, this, [this, e, &row] {
                    if (wireless::fieldDigitsOnly(row, m_session.pages.ftpEditUse))
                        ui::applyDigitFilter(e);
                });
            }
            // textEdited fires only for typing, not for setText, so m_typed records just the
            // user's own text, keyed by control and the labelling in force.
            connect(e, &QLineEdit::textEdited, this,
                    [this, e, id = row.id] { m_typed.typed(id, m_labelling, ui::stdText(e->text())); });
        } else {
            c.list = m_build.list(row.objectName);
        }
        if (row.face.label) {
            // Named after its control with a Label suffix; the buddy lets the label's mnemonic
            // move focus to the control.
            c.label = m_build.label(nullptr, (std::string(row.objectName) + "Label").c_str());
            keepOwnColours(c.label);
            c.label->setBuddy(c.widget());
        }
    }

    m_topBox = m_build.group(nullptr, "sendBox");
    m_operatorGroup = m_build.group(&kOperatorSelection, "operatorGroup");
    m_mmsGroup = m_build.group(&kMmsGroup, "mmsGroup");
    m_ftpGroup = m_build.group(&kFtpGroup, "ftpGroup");
    m_ftpDirGroup = m_build.group(&kFtpDirGroup, "ftpDirGroup");
    m_mailGroup = m_build.group(&kMailGroup, "mailGroup");
    m_networkGroup = m_build.group(&kNetworkGroup, "networkGroup");
    m_senderGroup = m_build.group(&kSenderGroup, "senderGroup");
    m_nextPage = m_build.button(kNextPage, "nextPage");
    m_nextPage->setMinimumWidth(110);
    m_close = m_build.button(PageCloseText::kClose, "close");
    m_close->setMinimumWidth(110);

    // User actions only: picking an entry, typing.
    connect(list(C::SendOptions), &QComboBox::activated, this, &WirelessPage::chooseSendOption);
    connect(list(C::OperatorMode), &QComboBox::activated, this, &WirelessPage::chooseOperatorMode);
    // The countries are found by typing their name; picking or typing one chooses it.
    ui::makeTypeable(list(C::Country), [this](int row) { chooseCountry(row); });
    connect(list(C::Operator), &QComboBox::activated, this, &WirelessPage::chooseOperator);
    connect(list(C::FtpDirType), &QComboBox::activated, this, &WirelessPage::chooseDirType);
    connect(edit(C::SenderAddress), &QLineEdit::textEdited, this, &WirelessPage::senderAddressEdited);
    connect(m_nextPage, &QPushButton::clicked, this, &WirelessPage::pressNextPage);
    // Closing a QDialog goes through reject(), so this button asks about unsaved changes just as
    // Escape and the close box do.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // Keyboard order: the table's.
    QWidget* previous = nullptr;
    for (const Control& c : m_controls) {
        if (previous)
            setTabOrder(previous, c.widget());
        previous = c.widget();
    }
    setTabOrder(previous, m_nextPage);
    setTabOrder(m_nextPage, m_close);
}

void WirelessPage::buildLayout()
{
    // Label and control side by side at (row, column), the control spanning span columns.
    auto place = [this](QGridLayout* grid, C c, int row, int column, int span = 1) {
        grid->addWidget(label(c), row, column);
        grid->addWidget(m_controls[wireless::controlIndex(c)].widget(), row, column + 1, 1, span);
    };
    // A group's fields in two columns, the first one across both.
    auto placeGroup = [&place](QGridLayout* grid, unsigned group) {
        // The first field takes row 0 with the control across columns 1 to 3; later ones alternate
        // pairs: i = 1 gives row 1 column 0, i = 2 row 1 column 2, i = 3 row 2 column 0.
        int i = 0;
        for (C c : wireless::groupFields(group)) {
            if (i == 0)
                place(grid, c, 0, 0, 3);
            else
                place(grid, c, (i + 1) / 2, (i - 1) % 2 * 2);
            ++i;
        }
    };
    auto pairRow = [this](QWidget* box, C left, C right) {
        // Left pair, a stretch, then the right pair, so the two selectors sit at opposite ends of
        // the box.
        auto* r = new QHBoxLayout(box);
        r->addWidget(label(left));
        r->addWidget(list(left));
        r->addStretch(1);
        r->addWidget(label(right));
        r->addWidget(list(right));
    };

    // Send options and operator parameter options; operator selection.
    pairRow(m_topBox, C::SendOptions, C::OperatorMode);
    pairRow(m_operatorGroup, C::Country, C::Operator);

    // MMS parameters; the bearer selector stands where the APN field's label would be.
    auto* mmsGrid = new QGridLayout(m_mmsGroup);
    mmsGrid->setColumnStretch(1, 1);
    int row = 0;
    for (C c : wireless::groupFields(WIRELESS_GROUP_MMS)) {
        // A field whose row has no label takes the bearer list in the label column.
        mmsGrid->addWidget(label(c) ? static_cast<QWidget*>(label(c)) : list(C::MmsBearer), row, 0);
        mmsGrid->addWidget(edit(c), row, 1);
        ++row;
    }
    mmsGrid->setRowStretch(row, 1);

    // FTP group: FTP account and upload directory, or (re-using three fields) the cloud account.
    auto* dirRow = new QHBoxLayout(m_ftpDirGroup);
    dirRow->addWidget(list(C::FtpDirType));
    dirRow->addWidget(edit(C::FtpDir), 1);
    auto* ftpGrid = new QGridLayout(m_ftpGroup);
    ftpGrid->setColumnStretch(1, 1);
    row = 0;
    // Fields also in the directory group are left out here; they sit in m_ftpDirGroup, which goes
    // below the stretch across both columns.
    for (C c : wireless::groupFields(WIRELESS_GROUP_FTP))
        if ((wireless::controlRow(c).groups & WIRELESS_GROUP_FTP_DIR) == 0)
            place(ftpGrid, c, row++, 0);
    ftpGrid->setRowStretch(row++, 1);
    ftpGrid->addWidget(m_ftpDirGroup, row, 0, 1, 2);
    // The page keeps its size when the FTP group or some of its controls are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ftpGroup, label(C::FtpPassword), edit(C::FtpPassword),
                                                       m_ftpDirGroup})
        retainSizeWhenHidden(w);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_mmsGroup, 1);
    middle->addWidget(m_ftpGroup, 1);

    // Network settings (or WiFi access) and the sender's mail account.
    auto* netGrid = new QGridLayout(m_networkGroup);
    netGrid->setColumnStretch(1, 1);
    netGrid->setColumnStretch(3, 1);
    placeGroup(netGrid, WIRELESS_GROUP_NETWORK);

    auto* senderGrid = new QGridLayout(m_senderGroup);
    senderGrid->setColumnStretch(1, 1);
    senderGrid->setColumnStretch(3, 1);
    placeGroup(senderGrid, WIRELESS_GROUP_SENDER);

    auto* mailColumn = new QVBoxLayout(m_mailGroup);
    mailColumn->addWidget(m_networkGroup);
    mailColumn->addWidget(m_senderGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_nextPage);
    buttons->addWidget(m_close);
    buttons->addStretch(1);

    auto* content = new QVBoxLayout;
    content->addWidget(m_topBox);
    content->addWidget(m_operatorGroup);
    content->addLayout(middle);
    content->addWidget(m_mailGroup);
    ui::arrangePage(this, content, buttons);
}

// ---- Texts ---------------------------------------------------------------------------------

void WirelessPage::applyFieldTexts(int ftpEditUse)
{
    // m_labelling records which use the labels now show; applyEnabling relabels only when a step's
    // use differs, and m_typed is keyed by it.
    m_labelling = ftpEditUse;
    // The same group box is titled for the cloud account or for FTP.
    m_build.bindText(m_ftpGroup, ftpEditUse == FTP_EDIT_USE_CLOUD ? kCloudGroup : kFtpGroup);
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        const Control& c = m_controls[wireless::controlIndex(row.id)];
        const S_WIRELESS_FIELD_SHOWN shown = wireless::fieldShown(row, m_wifi, ftpEditUse);
        if (c.label)
            m_build.bindText(c.label, *shown.label);
        if (c.validator)
            c.validator->setLimit(shown.limit, *shown.name);
        if (c.edit) {
            // Port fields get a range hint of 1..FIELD_PORT_MAX; the others have their tooltip
            // cleared, dropping a hint left by a different labelling.
            if (shown.record.port)
                ui::showRange(c.edit, 1, FIELD_PORT_MAX);
            else
                c.edit->setToolTip(QString());
        }
    }
    // Texts are bound first and applied in the session language here, so the accessible names read
    // below already hold the translated label text.
    m_build.apply(m_session.language);
    // Every input control is named by the label it shows.
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        const Control& c = m_controls[wireless::controlIndex(row.id)];
        c.widget()->setAccessibleName(c.label ? c.label->text() : ui::qtText(*row.accessibleName, m_session.language));
        // A list typed into is read out by its field as well.
        if (c.list && c.list->lineEdit())
            c.list->lineEdit()->setAccessibleName(c.widget()->accessibleName());
    }
    m_nextPage->setAccessibleName(m_nextPage->text());
    m_close->setAccessibleName(m_close->text());
    ui::assignMnemonics(this, m_session.language);
}

void WirelessPage::applyTexts()
{
    const S_SEND_SET& s = m_session.send.record;
    // Manual mode comes from the record, and each selection below is derived from it: send option
    // from bySendBy, directory type straight from iFtpDirType.
    const bool manual = wireless::isManualMode(s);
    setWindowTitle(ui::qtTitle(kTitle, catalogue::modelNameOf(m_modelId), m_session.language));
    applyFieldTexts(m_session.pages.ftpEditUse);

    ui::fillList(list(C::SendOptions), ui::listEntries(wireless::sendOptionEntries(m_wifi)),
                 wireless::sendByToComboIndex(s.bySendBy, m_wifi), m_session.language);
    ui::fillList(list(C::OperatorMode), ui::listEntries(wireless::operatorModeEntries(m_wifi)),
                 manual ? OPERATOR_MODE_MANUAL : OPERATOR_MODE_PRESET, m_session.language);
    ui::fillList(list(C::MmsBearer), ui::listEntries(kMmsBearerEntries), 0, m_session.language);
    ui::fillList(list(C::FtpDirType), ui::listEntries(kFtpDirTypeEntries), s.sFtpSet.iFtpDirType, m_session.language);
    fillOperatorSelectors(manual);
    base::diagPage("##AppUiStringSet_WinWirelessParamSet(), lCurSel = %d,  bySendBy=%d\n", sendOptionPosition(),
                s.bySendBy);
    base::diagPage("## s_eFtpEditUse = %d ##\n", m_session.pages.ftpEditUse);
}

void WirelessPage::fillOperatorSelectors(bool manual)
{
    const S_SEND_SET& s = m_session.send.record;
    fillOperatorLists(manual, s.byOperatorCountry, s.byOperator);
}

void WirelessPage::fillOperatorLists(bool manual, int country, int op)
{
    QComboBox* countries = list(C::Country);
    QComboBox* operators = list(C::Operator);
    countries->clear();
    operators->clear();
    if (manual) {
        // The mode selector is set here too, so the mode shown always matches how the operator
        // lists were filled, whoever asks for the refill.
        ui::selectEntry(list(C::OperatorMode), OPERATOR_MODE_MANUAL);
        // Manual mode offers a single Others entry in each list; the country entry carries
        // OPERATOR_COUNTRY_OTHERS as its value and is selected by it.
        ui::fillValued(countries, {{ui::qtText(kOperatorCountryOthers, m_session.language), OPERATOR_COUNTRY_OTHERS}},
                       OPERATOR_COUNTRY_OTHERS);
        operators->addItem(ui::qtText(kOperatorCountryOthers, m_session.language));
        ui::selectEntry(operators, 0);
    } else {
        ui::selectEntry(list(C::OperatorMode), OPERATOR_MODE_PRESET);
        // In the interface language's order; each entry carries the index the record stores.
        std::vector<ui::ValuedEntry> names;
        // Countries 0..42 only; collated reorders them for reading, so the selection is made by
        // each entry's stored index, not by position.
        for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c)
            names.push_back({ui::qtText(wireless::countryName(m_session.language, c)), c});
        ui::fillValued(countries, ui::collated(std::move(names), m_session.language), country);
        // Operators stay in table order, so a list position is the record's byOperator; an
        // out-of-range country leaves the list empty.
        for (std::string_view name : wireless::operatorNames(m_session.language, country))
            operators->addItem(ui::qtText(name));
        ui::selectEntry(operators, op);
    }
    countries->setEnabled(!manual);
    operators->setEnabled(!manual);
}

// ---- Opening and refresh -------------------------------------------------------------------

void WirelessPage::runOpeningSequence()
{
    setWindowIcon(res::windowIcon());
    // The record: CFG.BIN or the defaults at the first opening, the saved copy afterwards,
    // brought into a state this model and the page can show.
    if (wireless::prepareRecord(m_session.send, m_session.pages, m_session.folder, m_modelId) ==
        WirelessRecordSource::Defaults)
        wireless::preselectCountry(m_session.send.record, ui::platform().systemLocaleName());
    // Lists and labels are filled from the record first; the opening step then sets enabling and
    // field texts on top of them.
    applyTexts();
    apply(wireless::pageOpened(m_session.send.record, m_session.pages, context()));
}

void WirelessPage::apply(const S_WIRELESS_PAGE_STEP& step)
{
    // Order matters: cleared groups are emptied first, then enabling (which may relabel and refill
    // lists), then the directory override, and texts last so nothing clears them afterwards.
    for (C c : wireless::groupFields(step.clear))
        edit(c)->clear();
    if (step.enabling)
        applyEnabling(*step.enabling);
    if (step.ftpDirEnabled)
        edit(C::FtpDir)->setEnabled(*step.ftpDirEnabled);
    for (const auto& [c, text] : wireless::shownTexts(step.show, m_session.send.record)) {
        // With keepTyped, text the user typed under the labelling now in force wins over the
        // record's; without it the typed text is forgotten and the record's value shows.
        const std::string* typed = step.keepTyped ? m_typed.find(c, m_labelling) : nullptr;
        if (!step.keepTyped)
            m_typed.forget(c);
        edit(c)->setText(ui::qtText(typed ? *typed : text));
    }
}

void WirelessPage::applyEnabling(const S_WIRELESS_PAGE_ENABLING& e)
{
    // Relabelling resets labels, byte limits and tooltips before the lists and states below are
    // set.
    if (e.ftpEditUse != m_labelling)
        applyFieldTexts(e.ftpEditUse);
    ui::selectEntry(list(C::SendOptions), e.sendOptionPosition);
    if (e.operatorLists.refill)
        fillOperatorLists(e.operatorLists.manual, e.operatorLists.country, e.operatorLists.op);
    // e.controls is indexed in m_controls order; each widget, its label and, for edits, password
    // masking are set from it.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const Control& c = m_controls[i];
        const S_WIRELESS_CONTROL_STATE& state = e.controls[i];
        c.widget()->setEnabled(state.enabled);
        if (c.label)
            c.label->setEnabled(state.labelEnabled);
        if (c.edit)
            c.edit->setEchoMode(state.masked ? QLineEdit::Password : QLineEdit::Normal);
    }
    // What the FTP group shows: every control for FTP, three re-used fields for the cloud.
    m_ftpGroup->setVisible(e.ftpGroupShown);
    label(C::FtpPassword)->setVisible(e.ftpAccountShown);
    edit(C::FtpPassword)->setVisible(e.ftpAccountShown);
    m_ftpDirGroup->setVisible(e.ftpAccountShown);
    dimTitle(m_mmsGroup, e.mmsGroupTitle);
    dimTitle(m_operatorGroup, e.operatorGroupTitle);
    dimTitle(m_ftpGroup, e.ftpGroupTitles);
    dimTitle(m_ftpDirGroup, e.ftpGroupTitles);
}

// ---- Events --------------------------------------------------------------------------------

void WirelessPage::chooseSendOption(int position)
{
    // Each handler passes the record and page state to the matching wireless:: function and
    // applies the step it returns.
    apply(wireless::chooseSendOption(m_session.send.record, m_session.pages, context(), position));
}

void WirelessPage::chooseOperatorMode(int position)
{
    apply(wireless::chooseOperatorMode(m_session.send.record, m_session.pages, context(), position));
}

void WirelessPage::chooseCountry(int row)
{
    // The list is sorted for reading: the record stores the entry's catalogue index.
    const QVariant country = list(C::Country)->itemData(row);
    // An invalid value means the row has no entry or no stored index; the choice is then ignored.
    if (!country.isValid())
        return;
    apply(wireless::chooseCountry(m_session.send.record, m_session.pages, context(), country.toInt()));
}

void WirelessPage::chooseOperator(int position)
{
    apply(wireless::chooseOperator(m_session.send.record, position));
}

void WirelessPage::chooseDirType(int position)
{
    apply(wireless::chooseDirType(m_session.send.record, position));
}

void WirelessPage::senderAddressEdited(const QString& text)
{
    // The mail account is the sender's address.
    if (!text.isEmpty())
        edit(C::SenderAccount)->setText(text);
}

// ---- Next Page -----------------------------------------------------------------------------

S_WIRELESS_PAGE_FIELDS WirelessPage::readFields() const
{
    S_WIRELESS_PAGE_FIELDS f;
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        const Control& c = m_controls[wireless::controlIndex(row.id)];
        // Text rows fill their member from the edit; list rows fill their position member from the
        // current index.
        if (row.member)
            f.*row.member = ui::stdText(c.edit->text());
        if (row.position)
            f.*row.position = c.list->currentIndex();
    }
    return f;
}

void WirelessPage::pressNextPage()
{
    // runNextPage checks the fields and stores them in the send state; on failure its warning
    // names a field, which showField brings into view.
    const S_NEXT_PAGE_RESULT result = wireless::runNextPage(m_session.send, readFields(), m_wifi, m_session.pages.noRemoteCmd22);
    if (!result.ok()) {
        ui::showMessage(this, result.Text(m_session.language), UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
        showField(result.field());
        return;
    }
    m_typed.clear();  // the record holds what the page shows
    emit nextPageRequested();
}

void WirelessPage::showField(const S_UI_STRING_SET* name)
{
    if (!name)
        return;
    for (const S_WIRELESS_CONTROL_ROW& row : WirelessControlTable::kRows) {
        // Matched by name pointer under the current labelling; the first matching edit is
        // revealed.
        if (row.text && wireless::fieldShown(row, m_wifi, m_labelling).name == name) {
            ui::revealField(m_controls[wireless::controlIndex(row.id)].edit);
            return;
        }
    }
}

// ---- Closing -------------------------------------------------------------------------------

bool WirelessPage::writeToCard()
{
    // Same check as Next Page without revealing the field; false on failure or when no m_write is
    // set, otherwise what m_write returns.
    const S_NEXT_PAGE_RESULT result = wireless::runNextPage(m_session.send, readFields(), m_wifi, m_session.pages.noRemoteCmd22);
    if (!result.ok()) {
        ui::showMessage(this, result.Text(m_session.language), UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
        return false;
    }
    m_typed.clear();  // the record holds what the page shows
    return m_write && m_write();
}

void WirelessPage::reject()
{
    // mayClose gets whether anything changed and a way to write to the card; the dialog is
    // rejected only when it allows.
    if (ui::mayClose(this, recordEdited(), m_session.language, [this] { return writeToCard(); }))
        QDialog::reject();
}

void WirelessPage::done(int result)
{
    // Every way of ending the dialog, accepted or rejected, saves the record first; the opening
    // sequence starts later openings from the saved copy.
    wireless::saveRecord(m_session.send);
    QDialog::done(result);
}
