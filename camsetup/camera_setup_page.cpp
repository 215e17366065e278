/*
 * Runs the camera setup dialog for the model selected when it was built. The controls are laid out
 * from the shared setting table, and each list takes its entries from that model's option lists.
 * Opening prepares the session's working record, shows it through a CamSetupForm and keeps that
 * form in m_shown as the baseline for unwritten edits. A one-second timer refreshes the clock
 * edits while the record's Set Clock mode is Auto. Default and Generate copy the controls into the
 * record, write menu.dat and read it back, and done copies the controls into the record once so
 * the session keeps them.
 */
#include "camsetup/camera_setup_page.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "base/diag.h"
#include "camsetup/auto_clock_line.h"
#include "camsetup/cam_setting_table.h"
#include "camsetup/cam_setup_texts.h"
#include "camsetup/menu_write_report.h"
#include "fields/field_checks.h"
#include "res/artwork.h"
#include "session/session.h"
#include "setfile/card_file.h"
#include "setfile/menu_file.h"
#include "ui/coordinate_box.h"
#include "ui/digit_filter.h"
#include "ui/page_close.h"
#include "ui/page_fit.h"
#include "ui/page_keys.h"
#include "ui/page_mnemonics.h"
#include "ui/platform.h"
#include "ui/qt_text.h"
#include "ui/output_card.h"
#include "ui/save_path_box.h"

namespace {

using namespace CamSetupText;

// Parts of the accessible names that no label on the page shows.
constexpr S_UI_STRING_SET kYear{{"年", "Year"}};
constexpr S_UI_STRING_SET kMonth{{"月", "Month"}};
constexpr S_UI_STRING_SET kDay{{"日", "Day"}};
constexpr S_UI_STRING_SET kUnit{{"单位", "Unit"}};
// The four serial number lists are told apart in their accessible names only by these digits.
constexpr S_UI_STRING_SET kChar1{{"1", "1"}};
constexpr S_UI_STRING_SET kChar2{{"2", "2"}};
constexpr S_UI_STRING_SET kChar3{{"3", "3"}};
constexpr S_UI_STRING_SET kChar4{{"4", "4"}};

// Indexed like ClockTexts and CamSetupForm::clock (year, month, day, hour, minute, second);
// kClockObjects, kClockRanges and kClockEdits follow the same order.
constexpr std::array<const S_UI_STRING_SET*, 6> kClockNames{&kYear, &kMonth, &kDay, &kHour, &kMin, &kSec};
constexpr std::array<const char*, 6> kClockObjects{"clockYear", "clockMonth", "clockDay",
                                                   "clockHour", "clockMinute", "clockSecond"};
// What each clock field takes (the day: at most 31, the month decides).
constexpr std::array<std::pair<int, int>, 6> kClockRanges{
    {{CLOCK_YEAR_MIN, CLOCK_YEAR_MAX}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}}};
// Tells fields::clockEditLeft which edit lost focus, indexed like m_clock.
constexpr std::array<ClockEdit, 6> kClockEdits{ClockEdit::Year, ClockEdit::Month,  ClockEdit::Day,
                                               ClockEdit::Hour, ClockEdit::Minute, ClockEdit::Second};

// The rows of the settings column (the clock and timer column is laid out below).
bool inSettingsColumn(const CamSettingRow& r)
{
    // Other kinds, such as the Set Clock, serial number, time lapse and coordinate rows, are laid
    // out by buildClockAndTimers and buildControls.
    return r.kind == CamSettingKind::List || r.kind == CamSettingKind::Interval;
}

// A null widget is skipped, so applyEnabling can pass m_coordinates on variant A, where it is
// never created.
void applyState(QWidget* w, CamControlState s)
{
    if (!w)
        return;
    w->setVisible(s.shown);
    w->setEnabled(s.enabled);
}

// An empty list's currentIndex is -1, the same value as CAM_NO_SELECTION, so an empty list and a
// missing list read alike.
int position(const QComboBox* list) { return list ? list->currentIndex() : CAM_NO_SELECTION; }

}  // namespace

// The model id is fixed here, so a page always serves one model even if the session's selection
// changes later.
CameraSetupPage::CameraSetupPage(Session& session, SetupVariant variant, OutputCard& card, QWidget* parent)
    : QDialog(parent), m_session(session), m_variant(variant), m_modelId(session::selectedModelId(session.model)), m_card(card),
      m_build(this)
{
    setObjectName(QStringLiteral("DlgCamSetup"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The widgets must exist before runOpeningSequence fills them and starts the clock timer.
    buildControls();
    ui::installPageKeys(this);
    // A new output folder offers the card's menu.dat for that folder through readCard.
    connect(m_saveBox, &SavePathBox::folderChanged, this, &CameraSetupPage::readCard);
    runOpeningSequence();
}

CameraSetupPage::~CameraSetupPage() = default;

// ---- Building ------------------------------------------------------------------------------

QComboBox* CameraSetupPage::addList(const char* objectName, CamSetting setting)
{
    // Entries come from the model's own option list, so the same setting can offer different
    // entries on different models.
    return m_build.list(objectName, ui::listEntries(camsetup::optionList(setting, m_modelId)));
}

// A grid row of a list: its label in the first column, the list in the second, the list named
// by the label; row moves on to the next row.
QLabel* CameraSetupPage::addListRow(QGridLayout* grid, int& row, const S_UI_STRING_SET* text, QComboBox* list,
                                    const char* labelName)
{
    QLabel* label = m_build.label(text, labelName);
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
    m_build.name(list, {text});
    ++row;
    return label;
}

QGridLayout* CameraSetupPage::buildSettingsGrid()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    int row = 0;
    for (const CamSettingRow& r : camsetup::settingRows()) {
        // Rows of other kinds are skipped, and so are rows marked variant B only when the page is
        // variant A.
        if (!inSettingsColumn(r) || (r.variantBOnly && m_variant != SetupVariant::B))
            continue;
        // The PIR value list is filled from the unit, so it has no entries of its own.
        const bool interval = r.kind == CamSettingKind::Interval;
        QComboBox* list = interval ? m_build.list(r.object) : addList(r.object, r.setting);
        // The label can depend on the model, as with the TV system and extra lists.
        const S_UI_STRING_SET* text = camsetup::settingLabel(r, m_modelId);
        grid->setRowMinimumHeight(row, list->sizeHint().height());  // rows keep their height when a list hides
        QLabel* label = addListRow(grid, row, text, list, r.labelObject);
        // showForm, readForm and applyEnabling walk m_settings, reading and writing the form
        // through the row's pointer to member and its state members.
        m_settings.push_back({&r, label, list});
        if (r.unitText)
            grid->addWidget(m_build.label(r.unitText), row - 1, 2);
        if (interval) {
            m_pirValue = list;
            m_pirUnit = addList("pirUnit", CamSetting::PirUnit);
            // The unit list shares the PIR value row, in the column that other rows use for their
            // unit label.
            grid->addWidget(m_pirUnit, row - 1, 2);
            m_build.name(m_pirUnit, {&kPirInterval, &kUnit});
        }
        if (r.value == &CamSetupForm::extra1) {
            const auto& c = kExtra1LabelColour;
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue));
            label->setPalette(palette);
        }
        if (r.value == &CamSetupForm::extra1) {
            // On the 68-byte layout this list is the time zone, which showPcClock, showAutoClock
            // and pressDefault read.
            m_extra1 = list;
            // The zone picked is the one the line under the clock names.
            connect(list, &QComboBox::activated, this, &CameraSetupPage::showAutoClock);
        }
    }
    // The stretch after the last row keeps the rows packed at the top when the clock column is
    // taller.
    grid->setRowStretch(row, 1);
    return grid;
}

QGridLayout* CameraSetupPage::buildClockAndTimers()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    int row = 0;

    const CamSettingRow& clockMode = camsetup::settingRowOf(CamSettingKind::ClockMode);
    m_setClock = addList(clockMode.object, clockMode.setting);
    addListRow(grid, row, clockMode.label, m_setClock);
    auto* clockRow = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        // The year edit takes four digits and the five others take two.
        const int chars = i == 0 ? CAM_EDIT_YEAR_CHARS : CAM_EDIT_CLOCK_CHARS;
        m_clock[i] = m_build.numberEdit(kClockObjects[i], chars, chars + 1);
        ui::showRange(m_clock[i], kClockRanges[i].first, kClockRanges[i].second);
        m_build.name(m_clock[i], {&kSetClock, kClockNames[i]});
        // The filter sees focus leaving a clock edit, so eventFilter can check and correct the
        // whole clock.
        m_clock[i]->installEventFilter(this);
        // textEdited fires only on typing, not on setText, so clock texts set by showClock are not
        // filtered again.
        connect(m_clock[i], &QLineEdit::textEdited, this, [this, i] { ui::applyDigitFilter(m_clock[i]); });
        // The separators give "YYYY-MM-DD hh:mm:ss": a dash before month and day, a gap before the
        // hour, colons before minute and second.
        if (i == 1 || i == 2)
            clockRow->addWidget(new QLabel(QStringLiteral("-"), this));
        if (i == 3)
            clockRow->addSpacing(12);
        if (i == 4 || i == 5)
            clockRow->addWidget(new QLabel(QStringLiteral(":"), this));
        clockRow->addWidget(m_clock[i]);
    }
    clockRow->addStretch(1);
    // The clock line spans columns 1 and 2, under the Set Clock list that addListRow put in column
    // 1.
    grid->addLayout(clockRow, row, 1, 1, 2);
    ++row;
    m_autoClock = new QLabel(this);
    m_autoClock->setObjectName(QStringLiteral("autoClock"));
    // A long zone name wraps rather than widening the page; the rows below stay where they are
    // when the line hides (Set Clock Input or Off).
    m_autoClock->setWordWrap(true);
    QSizePolicy keepRoom = m_autoClock->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_autoClock->setSizePolicy(keepRoom);
    grid->addWidget(m_autoClock, row, 1, 1, 2);
    ++row;

    // Timer 1 and Timer 2: mode, then start and end as hour and minute lists.
    const std::array<const CamSettingRow*, 2> timers{camsetup::settingRowOf(&CamSetupForm::timer1Mode),
                                                     camsetup::settingRowOf(&CamSetupForm::timer2Mode)};
    // Per timer, the names follow the CamSetupForm timer order: start hour, start minute, end
    // hour, end minute.
    const std::array<std::array<const char*, 4>, 2> listObjects{{
        {"timer1StartHour", "timer1StartMin", "timer1EndHour", "timer1EndMin"},
        {"timer2StartHour", "timer2StartMin", "timer2EndHour", "timer2EndMin"},
    }};
    for (int t = 0; t < 2; ++t) {
        m_timerMode[t] = addList(timers[t]->object, timers[t]->setting);
        addListRow(grid, row, timers[t]->label, m_timerMode[t]);
        for (int half = 0; half < 2; ++half) {
            const S_UI_STRING_SET* startOrEnd = half == 0 ? &kStart : &kEnd;
            auto* line = new QHBoxLayout;
            line->addWidget(m_build.label(startOrEnd));
            for (int k = 0; k < 2; ++k) {
                // Position in the form's four-value array: half 0, k 1 gives 1 (start minute);
                // half 1, k 0 gives 2 (end hour).
                const int i = half * 2 + k;
                const S_UI_STRING_SET* unit = k == 0 ? &kHour : &kMin;
                // Even positions are hour lists and odd positions are minute lists.
                m_timer[t][i] = addList(listObjects[t][i], k == 0 ? CamSetting::Hour : CamSetting::Minute);
                m_build.name(m_timer[t][i], {timers[t]->label, startOrEnd, unit});
                line->addWidget(m_timer[t][i]);
                line->addWidget(m_build.label(unit));
            }
            line->addStretch(1);
            grid->addLayout(line, row, 1, 1, 2);
            ++row;
        }
        // Choosing a timer mode re-enables only the mode-driven lists (modesOnly true).
        connect(m_timerMode[t], &QComboBox::activated, this, &CameraSetupPage::chooseMode);
    }

    const CamSettingRow& serial = camsetup::settingRowOf(CamSettingKind::SerialNumber);
    m_serialMode = addList(serial.object, serial.setting);
    addListRow(grid, row, serial.label, m_serialMode);
    auto* serialRow = new QHBoxLayout;
    const std::array<const S_UI_STRING_SET*, 4> charNames{&kChar1, &kChar2, &kChar3, &kChar4};
    const std::array<const char*, 4> serialObjects{"serial1", "serial2", "serial3", "serial4"};
    for (int i = 0; i < 4; ++i) {
        // All four serial characters use the same SerialChar entry list.
        m_serial[i] = addList(serialObjects[i], CamSetting::SerialChar);
        m_build.name(m_serial[i], {serial.label, charNames[i]});
        serialRow->addWidget(m_serial[i]);
    }
    serialRow->addStretch(1);
    grid->addLayout(serialRow, row, 1, 1, 2);
    ++row;
    connect(m_serialMode, &QComboBox::activated, this, &CameraSetupPage::chooseMode);

    const CamSettingRow& lapse = camsetup::settingRowOf(CamSettingKind::TimeLapse);
    m_lapseMode = addList(lapse.object, lapse.setting);
    addListRow(grid, row, lapse.label, m_lapseMode);
    auto* lapseRow = new QHBoxLayout;
    const std::array<const S_UI_STRING_SET*, 3> lapseUnits{&kHour, &kMin, &kSec};
    const std::array<CamSetting, 3> lapseLists{CamSetting::Hour, CamSetting::Minute, CamSetting::Second};
    const std::array<const char*, 3> lapseObjects{"lapseHour", "lapseMin", "lapseSec"};
    for (int i = 0; i < 3; ++i) {
        m_lapse[i] = addList(lapseObjects[i], lapseLists[i]);
        m_build.name(m_lapse[i], {lapse.label, lapseUnits[i]});
        lapseRow->addWidget(m_lapse[i]);
        lapseRow->addWidget(m_build.label(lapseUnits[i]));
    }
    lapseRow->addStretch(1);
    // No row increment follows, because the time lapse line is the last row of this grid.
    grid->addLayout(lapseRow, row, 1, 1, 2);
    connect(m_lapseMode, &QComboBox::activated, this, &CameraSetupPage::chooseMode);
    return grid;
}

void CameraSetupPage::buildControls()
{
    QGridLayout* settings = buildSettingsGrid();
    QGridLayout* clock = buildClockAndTimers();

    auto* right = new QVBoxLayout;
    right->addLayout(clock);
    // Only variant B shows coordinates; otherwise m_coordinates stays unset, and showForm and
    // readForm test it before use.
    if (m_variant == SetupVariant::B) {
        m_coordinates = new CoordinateBox(m_build, camsetup::settingRowOf(CamSettingKind::Coordinates).object,
                                          camsetup::optionList(CamSetting::LonDir, m_modelId),
                                          camsetup::optionList(CamSetting::LatDir, m_modelId),
                                          {CAM_EDIT_LON_DEGREE_CHARS, CAM_EDIT_LAT_DEGREE_CHARS, CAM_EDIT_COORD_CHARS},
                                          this);
        // A coordinate text out of range raises a warning, then brings the offending field into
        // view.
        connect(m_coordinates, &CoordinateBox::outOfRange, this, [this](QLineEdit* field) {
            ui::showMessage(this, UiText::kOutOfRange, UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
            ui::revealField(field);
        });
        right->addWidget(m_coordinates);
    }
    right->addStretch(1);

    m_saveBox = new SavePathBox(m_session, m_build, m_card, this);
    m_default = m_build.button(kDefault, "default");
    m_generate = m_build.button(kGenerate, "generate");
    m_close = m_build.button(PageCloseText::kClose, "close");
    for (QPushButton* b : {m_saveBox->browseButton(), m_default, m_generate, m_close})
        b->setMinimumWidth(96);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_default);
    buttons->addWidget(m_generate);
    buttons->addWidget(m_close);

    auto* columns = new QHBoxLayout;
    columns->addLayout(settings);
    columns->addSpacing(18);
    columns->addLayout(right, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(columns);
    content->addWidget(m_saveBox);
    ui::arrangePage(this, content, buttons);

    // activated fires on a user's choice only, so the positions that showForm selects do not run
    // these handlers.
    connect(m_setClock, &QComboBox::activated, this, &CameraSetupPage::chooseSetClock);
    connect(m_pirUnit, &QComboBox::activated, this, &CameraSetupPage::choosePirUnit);
    connect(m_default, &QPushButton::clicked, this, &CameraSetupPage::pressDefault);
    connect(m_generate, &QPushButton::clicked, this, &CameraSetupPage::pressGenerate);
    // close() on a dialog goes through reject, so the Close button asks about unwritten edits like
    // the window's close button does.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
    // A one-second tick; runOpeningSequence starts the timer and done stops it.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &CameraSetupPage::tick);

    // Keyboard order: the settings column top to bottom, then the clock and timer column,
    // the coordinates, the output folder and the buttons (the order the widgets were made in,
    // with the PIR value list before its unit).
    setTabOrder(m_pirValue, m_pirUnit);
}

// ---- Texts ---------------------------------------------------------------------------------

void CameraSetupPage::applyTexts()
{
    // The title carries the model's name in the session's language.
    setWindowTitle(ui::qtTitle(CamSetupText::kTitle, catalogue::modelNameOf(m_modelId), m_session.language));
    // Texts, accessible names and lists in the current language, each list keeping its position.
    m_build.apply(m_session.language);
    // fillPirValues empties the list, so the position is read first and selected again after the
    // refill.
    const int keptValue = m_pirValue->currentIndex();
    fillPirValues(m_lastPirUnit);
    ui::selectEntry(m_pirValue, keptValue);
    ui::assignMnemonics(this, m_session.language);
}

void CameraSetupPage::fillPirValues(int unit)
{
    m_pirValue->clear();
    for (const S_UI_STRING_SET& entry : camsetup::optionList(camsetup::pirValueList(unit), m_modelId))
        m_pirValue->addItem(ui::qtText(entry, m_session.language));
}

// ---- Opening -------------------------------------------------------------------------------

void CameraSetupPage::runOpeningSequence()
{
    setWindowIcon(res::windowIcon());
    // One reading of the clock: the clock edits show it and the PC's time zone is the one in
    // force at that instant.
    const LocalClock now = ui::platform().localDateTime();
    // The same reading serves the clock edits and the zone tracking in showPcClock, which compares
    // later readings with this one.
    m_lastReading = now;
    // prepareRecord returns the model's layout and the page makes it the session's layout, which
    // writes and the time-zone code then use.
    m_session.camera.layout = camsetup::prepareRecord(m_session.camera, m_session.folder, m_modelId, now);
    applyTexts();
    showRecord(now);
    m_saveBox->showFolder();
    showCardNote();
    // The timer starts only if it is not already running.
    if (!m_clockTimer->isActive())
        m_clockTimer->start();
}

void CameraSetupPage::showRecord(const LocalClock& now)
{
    const CamSetupForm form = camsetup::formFromRecord(m_session.camera, m_modelId);
    // Any unit other than PIR_UNIT_SEC, -1 included, counts as minutes.
    m_lastPirUnit = form.pirUnit == PIR_UNIT_SEC ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    showForm(form);
    // A full pass (modesOnly false) also sets the labels and lists of the settings column and the
    // coordinates.
    applyEnabling(camsetup::enabling(m_modelId, form), false);
    // The record's clock texts are replaced by the opening clock: empty for Off, the reading now
    // otherwise.
    showClock(camsetup::openingClockTexts(form.setClock, now));
    // The baseline is read back from the controls rather than taken from form, so it matches what
    // readForm will later return when nothing was touched.
    m_shown = readForm();
}

// sameSettings ignores the clock unless Set Clock is Input, so Auto's ticking clock never counts
// as an edit.
bool CameraSetupPage::hasUnwrittenEdits() const { return !camsetup::sameSettings(readForm(), m_shown); }

void CameraSetupPage::showCardNote() { m_saveBox->showCard(setfile::menuCardFile(m_session.folder, m_modelId)); }

void CameraSetupPage::readCard()
{
    // offerCard is told about unwritten edits; when it returns false the record and controls stay
    // as they are.
    if (!m_saveBox->offerCard(setfile::menuCardFile(m_session.folder, m_modelId), hasUnwrittenEdits()))
        return;
    const LocalClock now = ui::platform().localDateTime();
    // A card without a matching menu.dat leaves the record, the controls and m_lastReading
    // unchanged.
    if (camsetup::loadFromCard(m_session.camera, m_session.folder, m_modelId, now)) {
        m_lastReading = now;
        showRecord(now);
    }
}

// ---- Controls <-> form ---------------------------------------------------------------------

void CameraSetupPage::showForm(const CamSetupForm& f)
{
    m_lastPirUnit = f.pirUnit == PIR_UNIT_SEC ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    // The unit goes first and the value list is refilled for it, so the PIR value list already has
    // its entries when the loop below selects its position.
    ui::selectEntry(m_pirUnit, m_lastPirUnit);
    fillPirValues(m_lastPirUnit);
    for (const SettingControls& c : m_settings)
        ui::selectEntry(c.list, f.*(c.row->value));
    ui::selectEntry(m_setClock, f.setClock);
    for (int t = 0; t < 2; ++t) {
        ui::selectEntry(m_timerMode[t], t == 0 ? f.timer1Mode : f.timer2Mode);
        for (int i = 0; i < 4; ++i)
            ui::selectEntry(m_timer[t][i], t == 0 ? f.timer1[i] : f.timer2[i]);
    }
    ui::selectEntry(m_serialMode, f.serialMode);
    for (int i = 0; i < 4; ++i)
        ui::selectEntry(m_serial[i], f.serial[i]);
    ui::selectEntry(m_lapseMode, f.lapseMode);
    for (int i = 0; i < 3; ++i)
        ui::selectEntry(m_lapse[i], f.lapse[i]);
    if (m_coordinates) {
        ui::selectEntry(m_coordinates->direction(false), f.lonDir);
        ui::selectEntry(m_coordinates->direction(true), f.latDir);
        m_coordinates->showTexts(false, f.lon);
        m_coordinates->showTexts(true, f.lat);
    }
    // The line runs last, after the Set Clock and zone positions are in place.
    showAutoClock();
}

CamSetupForm CameraSetupPage::readForm() const
{
    // Fields with no control on this page keep their defaults: on variant A the directions stay -1
    // and the coordinate texts stay empty.
    CamSetupForm f;
    for (const SettingControls& c : m_settings)
        f.*(c.row->value) = position(c.list);
    // An empty unit list (index -1) reads as minutes, as in showForm.
    f.pirUnit = m_pirUnit->currentIndex() == PIR_UNIT_SEC ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    f.setClock = position(m_setClock);
    f.clock = clockTexts();
    f.timer1Mode = position(m_timerMode[0]);
    f.timer2Mode = position(m_timerMode[1]);
    for (int i = 0; i < 4; ++i) {
        f.timer1[i] = position(m_timer[0][i]);
        f.timer2[i] = position(m_timer[1][i]);
    }
    f.serialMode = position(m_serialMode);
    for (int i = 0; i < 4; ++i)
        f.serial[i] = position(m_serial[i]);
    f.lapseMode = position(m_lapseMode);
    for (int i = 0; i < 3; ++i)
        f.lapse[i] = position(m_lapse[i]);
    if (m_coordinates) {
        f.lonDir = position(m_coordinates->direction(false));
        f.latDir = position(m_coordinates->direction(true));
        f.lon = m_coordinates->texts(false);
        f.lat = m_coordinates->texts(true);
    }
    return f;
}

void CameraSetupPage::applyEnabling(const CamSetupEnabling& e, bool modesOnly)
{
    // These lists and edits depend on the mode lists, and they are all that a mode change touches.
    for (QLineEdit* edit : m_clock)
        applyState(edit, e.clockEdits);
    for (int i = 0; i < 4; ++i) {
        applyState(m_timer[0][i], e.timer1Lists);
        applyState(m_timer[1][i], e.timer2Lists);
        applyState(m_serial[i], e.serialLists);
    }
    for (QComboBox* list : m_lapse)
        applyState(list, e.lapseLists);
    // modesOnly leaves the settings column and the coordinates as the last full pass set them.
    if (modesOnly)
        return;
    for (const SettingControls& c : m_settings) {
        // A row whose table entry has no state member keeps the state it was built with.
        if (c.row->labelState)
            applyState(c.label, e.*(c.row->labelState));
        if (c.row->listState)
            applyState(c.list, e.*(c.row->listState));
    }
    applyState(m_coordinates, e.coordinates);
}

// ---- Clock ---------------------------------------------------------------------------------

ClockTexts CameraSetupPage::clockTexts() const
{
    ClockTexts texts;
    for (int i = 0; i < 6; ++i)
        texts[i] = ui::stdText(m_clock[i]->text());
    return texts;
}

void CameraSetupPage::showClock(const ClockTexts& texts)
{
    // An unchanged edit is left alone, so the once-a-second refresh does not reset the cursor or
    // selection of an edit that already shows the right text.
    for (int i = 0; i < 6; ++i)
        if (m_clock[i]->text() != ui::qtText(texts[i]))
            m_clock[i]->setText(ui::qtText(texts[i]));
}

void CameraSetupPage::showPcClock()
{
    const LocalClock now = ui::platform().localDateTime();
    showClock(camsetup::clockTexts(now));
    // The zone follows the PC's clocks when they change while the page is open.
    if (m_session.camera.layout == MENU_LAYOUT_68)
        ui::selectEntry(m_extra1, camsetup::zoneAfterReading(m_modelId, position(m_extra1), m_lastReading, now));
    m_lastReading = now;
    showAutoClock();
}

void CameraSetupPage::showAutoClock()
{
    // isHidden, not isVisible: at opening the dialog is not shown yet, but only a Set Clock list
    // that was explicitly hidden should hide the line.
    const bool shown = !m_setClock->isHidden() && position(m_setClock) == SET_CLOCK_AUTO;
    m_autoClock->setVisible(shown);
    if (!shown)
        return;
    // With no zone list, the offset is worked out for no selection.
    const int zone = m_extra1 ? position(m_extra1) : CAM_NO_SELECTION;
    const QString line = ui::qtText(camsetup::autoClockText(m_lastReading,
                                                            camsetup::utcOffsetWritten(m_modelId, zone, m_lastReading),
                                                            ui::platform().timeZoneName(), m_session.language));
    m_autoClock->setText(line);
    m_autoClock->setAccessibleName(line);
}

void CameraSetupPage::tick()
{
    // The record's mode is checked, not the list; chooseSetClock stores every change into the
    // record, so the two agree.
    if (camsetup::recordClockMode(m_session.camera, m_modelId) == SET_CLOCK_AUTO)
        showPcClock();
}

void CameraSetupPage::clockLeft(int index)
{
    // The whole clock is checked with the edit that was left; only a corrected result is shown
    // again.
    const ClockCheckResult r = fields::clockEditLeft(clockTexts(), kClockEdits[index]);
    if (r.corrected)
        showClock(r.texts);
}

bool CameraSetupPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Disabled clock edits are not checked, since their texts are not the user's.
        for (int i = 0; i < 6; ++i)
            if (watched == m_clock[i] && m_clock[i]->isEnabled())
                clockLeft(i);
    }
    // The event is always passed on, so focus handling goes on as usual.
    return QDialog::eventFilter(watched, event);
}

// ---- Events --------------------------------------------------------------------------------

void CameraSetupPage::chooseSetClock(int mode)
{
    // Picking the entry that is already chosen changes nothing: a typed clock stays.
    if (mode < 0 || mode == camsetup::recordClockMode(m_session.camera, m_modelId))
        return;
    // The mode goes into the record at once, so tick sees it on the next second.
    camsetup::setRecordClockMode(m_session.camera, m_modelId, mode);
    applyEnabling(camsetup::enabling(m_modelId, readForm()), true);
    // Off empties the clock edits; Auto and Input both start from the PC's time.
    if (mode == SET_CLOCK_OFF)
        showClock({});
    else
        showPcClock();
    // For Off this hides the line, which showPcClock would otherwise have refreshed.
    showAutoClock();
}

void CameraSetupPage::chooseMode() { applyEnabling(camsetup::enabling(m_modelId, readForm()), true); }

void CameraSetupPage::choosePirUnit(int unit)
{
    if (unit < 0 || unit == m_lastPirUnit)
        return;
    // The new value position is worked out from the old unit and the position while the list still
    // holds the old unit's entries.
    const int value = camsetup::pirValueAfterUnitChange(m_lastPirUnit, unit, m_pirValue->currentIndex());
    fillPirValues(unit);
    ui::selectEntry(m_pirValue, value);
    // m_lastPirUnit is set last, so the next unit change converts from this one.
    m_lastPirUnit = unit;
}

bool CameraSetupPage::writeAndReport(const S_UI_STRING_SET& success)
{
    // Held over the write and the read-back: another program's file is never what is read back.
    const SetFileFolderLock lock(m_session.folder);
    // The write uses the session's layout, which runOpeningSequence set from prepareRecord.
    const SetFileStoreResult stored =
        setfile::writeMenuFile(m_session.camera, setfile::menuPathIn(m_session.folder), m_session.camera.layout);
    // A write that failed leaves the old file, if any, on the card: reading that back would put
    // its settings (its Set Clock mode too, which drives the clock) under the page's controls.
    // The record keeps what was copied from the controls.
    const bool readBack =
        stored.ok && setfile::readMenuFile(m_session.camera, setfile::menuPathIn(m_session.folder), m_session.camera.layout).ok;
    // Only a write that was read back moves the baseline; after a failure m_shown is unchanged, so
    // the edits still count as unwritten.
    if (stored.ok && readBack) {
        m_shown = readForm();
        showCardNote();
        ui::showSuccess(this, success, {stored.path}, m_session.folder, m_session.language);
        return true;
    }
    // The failure text depends on both flags: a failed write, or a write whose read-back failed.
    ui::showMessage(this, camsetup::menuWriteFailureText(stored, readBack, m_session.language), UiText::kCaptionWarning, UiIcon::Warning, m_session.language);
    return false;
}

bool CameraSetupPage::generate()
{
    // A missing card stops Generate before the record is changed.
    if (m_card.refuseIfGone(this, CardButton::Generate))
        return false;
    camsetup::applyGenerate(m_session.camera, m_modelId, readForm());
    if (!writeAndReport(UiText::kGenerateSuccess))
        return false;
    // The output card is told about the file written, but only after a write and read-back that
    // both worked.
    m_card.generated(this, {setfile::menuPathIn(m_session.folder)});
    return true;
}

// The result is used only by reject's close question, so it is dropped here.
void CameraSetupPage::pressGenerate() { generate(); }

void CameraSetupPage::pressDefault()
{
    if (m_card.refuseIfGone(this, CardButton::Default))
        return;
    // Default replaces every setting and the file at once: a menu.dat on the card is only
    // overwritten when the user says so.
    if (setfile::menuCardFile(m_session.folder, m_modelId).state != CardFileState::Missing &&
        !ui::askYesNo(this, CamSetupText::kDefaultQuestion, m_session.language))
        return;
    // The clock edits are set first, because applyDefaultButton and the form below take the clock
    // from them; with Off the PC's time fills the empty edits.
    showClock(camsetup::defaultClockTexts(position(m_setClock), clockTexts(), ui::platform().localDateTime()));
    // The defaults leave the time zone alone: it is taken from the list as it stands.
    const int shownTimeZone = m_session.camera.layout == MENU_LAYOUT_68 ? position(m_extra1) : CAM_NO_SELECTION;
    camsetup::applyDefaultButton(m_session.camera, m_modelId, clockTexts(), shownTimeZone);
    CamSetupForm form = camsetup::formFromRecord(m_session.camera, m_modelId);
    // The form's clock comes from the edits, so the record's clock texts never replace what the
    // edits show.
    form.clock = clockTexts();
    m_pirValue->clear();
    showForm(form);
    // The defaults can change which rows are shown, so a full enabling pass follows.
    applyEnabling(camsetup::enabling(m_modelId, form), false);
    // The controls already show the defaults even if the write fails; the baseline then stays at
    // the last one.
    writeAndReport(CamSetupText::kDefaultSuccess);
}

// ---- Closing -------------------------------------------------------------------------------

void CameraSetupPage::reject()
{
    // After done has run, closing is not asked again; otherwise mayClose may offer Generate
    // through the callback and decides from its result.
    if (m_closed || ui::mayClose(this, hasUnwrittenEdits(), m_session.language, [this] { return generate(); }))
        QDialog::reject();
}

void CameraSetupPage::done(int result)
{
    if (!m_closed) {
        // m_closed guards the copy, the log line and the timer stop, so a second done does none of
        // them again.
        m_closed = true;
        // Every close, whether accepted or rejected, leaves the controls in the record, and later
        // openings in this session take the record as it was left.
        camsetup::formToRecord(m_session.camera, m_modelId, readForm());
        // Logs the timer's id while it is active, or 0 when it is not.
        base::diagPage("DlgCamSetup CLOSE, s_iTimerID = %d\n", m_clockTimer->isActive() ? m_clockTimer->timerId() : 0);
        m_clockTimer->stop();
    }
    QDialog::done(result);
}
