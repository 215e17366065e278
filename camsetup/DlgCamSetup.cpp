/*
 * Builds a camera setup page of option lists, clock, timer, serial and time-lapse controls, plus,
 * for variant B, extra lists and a coordinates group, then keeps them in step with a settings
 * record for the model. The constructor builds every control first and then runs the opening
 * sequence, which loads the record from the save folder, shows it and starts a one-second clock
 * timer. Labels, accessible names and list entries are not set where they are made: they are
 * collected in m_texts, m_names and m_lists and filled in the current language by
 * AppUiStringSet_DlgCamSetup. User choices recompute which controls are shown and enabled.
 * Generate and Default write the record to the menu file under g_szSavePath, read it back into
 * g_iMenuLayout and report the outcome. Closing copies the controls back into the record.
 */
#include "camsetup/DlgCamSetup.h"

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
#include "camsetup/cam_setup_texts.h"
#include "camsetup/menu_write_report.h"
#include "fields/field_checks.h"
#include "res/artwork.h"
#include "setfile/menu_file.h"
#include "ui/platform.h"
#include "ui/qt_text.h"

namespace {

// Parts of the accessible names that no label on the page shows.
constexpr S_UI_STRING_SET kYear{{"年", "Year"}};
constexpr S_UI_STRING_SET kMonth{{"月", "Month"}};
constexpr S_UI_STRING_SET kDay{{"日", "Day"}};
constexpr S_UI_STRING_SET kUnit{{"单位", "Unit"}};
// These read the same in both languages; they only tell the four serial character lists apart in
// their accessible names.
constexpr S_UI_STRING_SET kChar1{{"1", "1"}};
constexpr S_UI_STRING_SET kChar2{{"2", "2"}};
constexpr S_UI_STRING_SET kChar3{{"3", "3"}};
constexpr S_UI_STRING_SET kChar4{{"4", "4"}};

// These three arrays are parallel and indexed by clock edit position, year first and second last;
// buildClockAndTimers and clockLeft both depend on that order.
constexpr std::array<const S_UI_STRING_SET*, 6> kClockNames{&kYear, &kMonth, &kDay, &CamSetupText::kHour,
                                                             &CamSetupText::kMin, &CamSetupText::kSec};
constexpr std::array<const char*, 6> kClockObjects{"clockYear", "clockMonth", "clockDay",
                                                   "clockHour", "clockMinute", "clockSecond"};
constexpr std::array<ClockEdit, 6> kClockEdits{ClockEdit::Year, ClockEdit::Month,  ClockEdit::Day,
                                               ClockEdit::Hour, ClockEdit::Minute, ClockEdit::Second};

// A null widget is skipped, so applyEnabling can pass every control whatever the variant built.
void applyState(QWidget* w, CamControlState s)
{
    if (!w)
        return;
    w->setVisible(s.shown);
    w->setEnabled(s.enabled);
}

// A null list reads as CAM_NO_SELECTION, so readForm can read lists the variant did not build.
int position(const QComboBox* list) { return list ? list->currentIndex() : CAM_NO_SELECTION; }

// The edit's text after the filter, with the caret where the removed character stood.
void filterDigits(QLineEdit* edit)
{
    // The text is only rewritten when the filter changed it. setText moves the caret to the end,
    // so the caret is restored afterwards.
    const FieldFilterResult f = FieldCheck_Filter(StdText(edit->text()));
    if (!f.changed)
        return;
    edit->setText(QtText(f.text));
    edit->setCursorPosition(f.caret);
}

}  // namespace

// The model id is read once here and used by every later lookup. The opening sequence needs the
// controls, so it must run after buildControls.
DlgCamSetup::DlgCamSetup(SetupVariant variant, QWidget* parent)
    : QDialog(parent), m_variant(variant), m_modelId(CamModelId())
{
    setObjectName(QStringLiteral("DlgCamSetup"));
    // The customize hint limits the frame to a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    runOpeningSequence();
}

DlgCamSetup::~DlgCamSetup() = default;

// ---- Building ------------------------------------------------------------------------------

QComboBox* DlgCamSetup::addList(const char* objectName, CamSetting setting)
{
    // The list stays empty here. Its entries for this setting and model are kept in m_lists, and
    // PageTexts_Apply fills the list in the current language.
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMaxVisibleItems(16);
    m_lists.push_back({list, PageList_Entries(CamOptions_List(setting, m_modelId))});
    return list;
}

// No text is set here. The label is queued in m_texts so the language pass gives it its text, and
// it gets an object name only when one is passed.
QLabel* DlgCamSetup::addLabel(const S_UI_STRING_SET* text, const char* objectName)
{
    auto* label = new QLabel(this);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    m_texts.push_back({label, text});
    return label;
}

QLineEdit* DlgCamSetup::addEdit(const char* objectName, int maxChars)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMaxLength(maxChars);
    edit->setAlignment(Qt::AlignRight);
    // The edit is as wide as maxChars plus one zeros, plus 14 pixels of margin. For maxChars 4
    // that is the width of "00000" plus 14.
    const int width = edit->fontMetrics().horizontalAdvance(QString(maxChars + 1, QLatin1Char('0')));
    edit->setFixedWidth(width + 14);
    return edit;
}

// The parts are kept in order, for the language pass to build the widget's accessible name from
// them.
void DlgCamSetup::name(QWidget* widget, std::vector<const S_UI_STRING_SET*> parts)
{
    m_names.push_back({widget, std::move(parts)});
}

// A grid row of a list: its label in the first column, the list in the second, the list named
// by the label; row moves on to the next row.
QLabel* DlgCamSetup::addListRow(QGridLayout* grid, int& row, const S_UI_STRING_SET* text, QComboBox* list,
                                const char* labelName)
{
    QLabel* label = addLabel(text, labelName);
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
    // The list's accessible name comes from the same text as its label.
    name(list, {text});
    ++row;
    return label;
}

QGridLayout* DlgCamSetup::buildSettingsGrid()
{
    using namespace CamSetupText;
    auto* grid = new QGridLayout;
    // Columns 0 to 2 keep their natural width, and any extra width goes right of the unit column.
    grid->setColumnStretch(3, 1);
    int row = 0;
    // One row per setting: label, list, and what stands right of the list.
    auto addRow = [&](const S_UI_STRING_SET* text, QComboBox* list, const char* labelName = nullptr) {
        grid->setRowMinimumHeight(row, list->sizeHint().height());  // rows keep their height when a list hides
        return addListRow(grid, row, text, list, labelName);
    };

    m_capMode = addList("capMode", CamSetting::CapMode);
    addRow(&kCapMode, m_capMode);
    m_imgSize = addList("imgSize", CamSetting::ImgSize);
    addRow(&kImgSize, m_imgSize);
    m_videoSize = addList("videoSize", CamSetting::VideoSize);
    addRow(&kVideoSize, m_videoSize);
    m_picNum = addList("picNum", CamSetting::PicNum);
    addRow(&kPicNum, m_picNum);
    m_timeStamp = addList("timeStamp", CamSetting::TimeStamp);
    addRow(&kTimeStamp, m_timeStamp);
    m_senseLevel = addList("senseLevel", CamSetting::SenseLevel);
    addRow(&kSenseLevel, m_senseLevel);
    m_sidePir = addList("sidePir", CamSetting::SidePir);
    m_sidePirLabel = addRow(&kSidePir, m_sidePir, "sidePirLabel");
    m_videoLen = addList("videoLen", CamSetting::VideoLen);
    addRow(&kVideoLen, m_videoLen);
    // addRow has already moved row on, so row - 1 places the unit label in column 2 of the video
    // length row.
    grid->addWidget(addLabel(&kVideoLenUnit), row - 1, 2);

    // The value list is filled from the unit, so it is not in the list table.
    m_pirValue = new QComboBox(this);
    // The PIR value list is made by hand, not through addList, so it stays out of m_lists and out
    // of the language pass. fillPirValues fills it for the unit in m_lastPirUnit.
    m_pirValue->setObjectName(QStringLiteral("pirValue"));
    m_pirValue->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pirValue->setMaxVisibleItems(16);
    m_pirUnit = addList("pirUnit", CamSetting::PirUnit);
    addRow(&kPirInterval, m_pirValue);
    // The unit list sits in column 2 of the value's row, right of the values. Its accessible name
    // is built from the interval text plus "Unit".
    grid->addWidget(m_pirUnit, row - 1, 2);
    name(m_pirUnit, {&kPirInterval, &kUnit});

    m_dateFormat = addList("dateFormat", CamSetting::DateFormat);
    m_dateFormatLabel = addRow(&kDateFormat, m_dateFormat, "dateFormatLabel");
    m_beepSound = addList("beepSound", CamSetting::BeepSound);
    m_beepSoundLabel = addRow(&kBeepSound, m_beepSound, "beepSoundLabel");
    m_sdCycle = addList("sdCycle", CamSetting::SdCycle);
    addRow(&kSdCycle, m_sdCycle);
    m_language = addList("language", CamSetting::Language);
    m_languageLabel = addRow(&kLanguage, m_language, "languageLabel");

    // Only variant B has these three lists. Their label texts depend on the model, and the extra1
    // label is drawn in kExtra1LabelColour.
    if (m_variant == SetupVariant::B) {
        m_tvSystem = addList("tvSystem", CamSetting::TvSystem);
        m_tvSystemLabel = addRow(&CamOptions_TvSystemLabel(m_modelId), m_tvSystem, "tvSystemLabel");
        m_extra1 = addList("extra1", CamSetting::Extra1);
        m_extra1Label = addRow(&CamOptions_Extra1Label(m_modelId), m_extra1, "extra1Label");
        const auto& c = kExtra1LabelColour;
        QPalette palette = m_extra1Label->palette();
        palette.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue));
        m_extra1Label->setPalette(palette);
        m_extra2 = addList("extra2", CamSetting::Extra2);
        m_extra2Label = addRow(&CamOptions_Extra2Label(m_modelId), m_extra2, "extra2Label");
    }
    // The stretch row below the last setting keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    return grid;
}

QGridLayout* DlgCamSetup::buildClockAndTimers()
{
    using namespace CamSetupText;
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    int row = 0;

    m_setClock = addList("setClock", CamSetting::SetClock);
    addListRow(grid, row, &kSetClock, m_setClock);
    auto* clockRow = new QHBoxLayout;
    // The six edits are laid out as year-month-day, a gap, then hour:minute:second. The year edit
    // allows CAM_EDIT_YEAR_CHARS characters and the others CAM_EDIT_CLOCK_CHARS.
    for (int i = 0; i < 6; ++i) {
        m_clock[i] = addEdit(kClockObjects[i], i == 0 ? CAM_EDIT_YEAR_CHARS : CAM_EDIT_CLOCK_CHARS);
        name(m_clock[i], {&kSetClock, kClockNames[i]});
        // The dialog watches each edit so that eventFilter can check the clock when focus leaves.
        // textEdited fires only on user edits, not on setText, so shown times are not filtered
        // again.
        m_clock[i]->installEventFilter(this);
        connect(m_clock[i], &QLineEdit::textEdited, this, [this, i] { clockEdited(i); });
        if (i == 1 || i == 2)
            clockRow->addWidget(new QLabel(QStringLiteral("-"), this));
        if (i == 3)
            clockRow->addSpacing(12);
        if (i == 4 || i == 5)
            clockRow->addWidget(new QLabel(QStringLiteral(":"), this));
        clockRow->addWidget(m_clock[i]);
    }
    clockRow->addStretch(1);
    // The clock edits span columns 1 and 2 of the Set Clock row.
    grid->addLayout(clockRow, row, 1, 1, 2);
    ++row;

    // Timer 1 and Timer 2: mode, then start and end as hour and minute lists.
    const std::array<const S_UI_STRING_SET*, 2> timerTexts{&kTimer1, &kTimer2};
    const std::array<const char*, 2> modeObjects{"timer1Mode", "timer2Mode"};
    const std::array<std::array<const char*, 4>, 2> listObjects{{
        {"timer1StartHour", "timer1StartMin", "timer1EndHour", "timer1EndMin"},
        {"timer2StartHour", "timer2StartMin", "timer2EndHour", "timer2EndMin"},
    }};
    for (int t = 0; t < 2; ++t) {
        m_timerMode[t] = addList(modeObjects[t], CamSetting::OnOff);
        addListRow(grid, row, timerTexts[t], m_timerMode[t]);
        for (int half = 0; half < 2; ++half) {
            const S_UI_STRING_SET* startOrEnd = half == 0 ? &kStart : &kEnd;
            auto* line = new QHBoxLayout;
            line->addWidget(addLabel(startOrEnd));
            for (int k = 0; k < 2; ++k) {
                // i runs 0 start hour, 1 start minute, 2 end hour, 3 end minute; for example half
                // 1 and k 0 give i 2, the end hour.
                const int i = half * 2 + k;
                const S_UI_STRING_SET* unit = k == 0 ? &kHour : &kMin;
                m_timer[t][i] = addList(listObjects[t][i], k == 0 ? CamSetting::Hour : CamSetting::Minute);
                name(m_timer[t][i], {timerTexts[t], startOrEnd, unit});
                line->addWidget(m_timer[t][i]);
                line->addWidget(addLabel(unit));
            }
            line->addStretch(1);
            grid->addLayout(line, row, 1, 1, 2);
            ++row;
        }
        // activated fires only on a user choice, not when showForm selects an entry, so loading a
        // form does not re-run the enabling.
        connect(m_timerMode[t], &QComboBox::activated, this, &DlgCamSetup::chooseMode);
    }

    m_serialMode = addList("serialMode", CamSetting::OnOff);
    addListRow(grid, row, &kSerialNumber, m_serialMode);
    auto* serialRow = new QHBoxLayout;
    const std::array<const S_UI_STRING_SET*, 4> charNames{&kChar1, &kChar2, &kChar3, &kChar4};
    const std::array<const char*, 4> serialObjects{"serial1", "serial2", "serial3", "serial4"};
    for (int i = 0; i < 4; ++i) {
        m_serial[i] = addList(serialObjects[i], CamSetting::SerialChar);
        name(m_serial[i], {&kSerialNumber, charNames[i]});
        serialRow->addWidget(m_serial[i]);
    }
    serialRow->addStretch(1);
    grid->addLayout(serialRow, row, 1, 1, 2);
    ++row;
    connect(m_serialMode, &QComboBox::activated, this, &DlgCamSetup::chooseMode);

    m_lapseMode = addList("lapseMode", CamSetting::TimeLapseMode);
    addListRow(grid, row, &kTimeLapse, m_lapseMode);
    auto* lapseRow = new QHBoxLayout;
    const std::array<const S_UI_STRING_SET*, 3> lapseUnits{&kHour, &kMin, &kSec};
    const std::array<CamSetting, 3> lapseLists{CamSetting::Hour, CamSetting::Minute, CamSetting::Second};
    const std::array<const char*, 3> lapseObjects{"lapseHour", "lapseMin", "lapseSec"};
    for (int i = 0; i < 3; ++i) {
        m_lapse[i] = addList(lapseObjects[i], lapseLists[i]);
        name(m_lapse[i], {&kTimeLapse, lapseUnits[i]});
        lapseRow->addWidget(m_lapse[i]);
        lapseRow->addWidget(addLabel(lapseUnits[i]));
    }
    lapseRow->addStretch(1);
    grid->addLayout(lapseRow, row, 1, 1, 2);
    connect(m_lapseMode, &QComboBox::activated, this, &DlgCamSetup::chooseMode);
    return grid;
}

QGroupBox* DlgCamSetup::buildCoordinates()
{
    using namespace CamSetupText;
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("coordinates"));
    m_texts.push_back({group, &kCoordinate});
    // Row 0 holds the headings at columns 1 to 4. Row 1 is longitude and row 2 latitude, each with
    // its axis label, direction list and degree, minute and second edits.
    auto* grid = new QGridLayout(group);
    const std::array<const S_UI_STRING_SET*, 3> parts{&kDegree, &kMinute, &kSecond};
    grid->addWidget(addLabel(&kDirection), 0, 1);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(addLabel(parts[i]), 0, 2 + i);
    grid->setColumnStretch(5, 1);

    const std::array<const char*, 3> lonObjects{"lonDegree", "lonMinute", "lonSecond"};
    const std::array<const char*, 3> latObjects{"latDegree", "latMinute", "latSecond"};
    for (int row = 1; row <= 2; ++row) {
        const bool latitude = row == 2;
        const S_UI_STRING_SET* axis = latitude ? &kLatitude : &kLongitude;
        grid->addWidget(addLabel(axis), row, 0);
        // A reference to the member pointer, so the assignment below sets m_latDir or m_lonDir
        // itself.
        QComboBox*& dir = latitude ? m_latDir : m_lonDir;
        dir = addList(latitude ? "latDir" : "lonDir", latitude ? CamSetting::LatDir : CamSetting::LonDir);
        name(dir, {axis, &kDirection});
        grid->addWidget(dir, row, 1);
        auto& edits = latitude ? m_lat : m_lon;
        for (int i = 0; i < 3; ++i) {
            // The degree edit's length depends on the axis; minutes and seconds share
            // CAM_EDIT_COORD_CHARS.
            const int chars = i == 0 ? (latitude ? CAM_EDIT_LAT_DEGREE_CHARS : CAM_EDIT_LON_DEGREE_CHARS)
                                     : CAM_EDIT_COORD_CHARS;
            edits[i] = addEdit(latitude ? latObjects[i] : lonObjects[i], chars);
            // This replaces the width addEdit set, so all three columns are four digits wide
            // whatever their character limits.
            edits[i]->setFixedWidth(edits[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
            name(edits[i], {axis, parts[i]});
            grid->addWidget(edits[i], row, 2 + i, Qt::AlignLeft);
            // The axis and index are captured by value, so each edit reports which of the six it
            // is.
            connect(edits[i], &QLineEdit::textEdited, this, [this, latitude, i] { coordinateEdited(latitude, i); });
        }
    }
    return group;
}

void DlgCamSetup::buildControls()
{
    using namespace CamSetupText;
    // The settings grid is built before the clock column, and creation order sets the keyboard
    // order described below.
    QGridLayout* settings = buildSettingsGrid();
    QGridLayout* clock = buildClockAndTimers();

    auto* right = new QVBoxLayout;
    right->addLayout(clock);
    // Only variant B builds the coordinates group. showForm, readForm and applyEnabling test or
    // skip m_coordinates when it was not built.
    if (m_variant == SetupVariant::B) {
        m_coordinates = buildCoordinates();
        right->addWidget(m_coordinates);
    }
    right->addStretch(1);

    m_saveGroup = new QGroupBox(this);
    m_saveGroup->setObjectName(QStringLiteral("saveGroup"));
    m_texts.push_back({m_saveGroup, &kSavePath});
    m_savePath = new QLineEdit(m_saveGroup);
    m_savePath->setObjectName(QStringLiteral("savePath"));
    // Only Browse changes the output folder, so the edit only shows it (it can be selected
    // and copied); the path is never cut short.
    m_savePath->setReadOnly(true);
    m_savePath->setMinimumWidth(280);
    name(m_savePath, {&kSavePath});
    m_browse = new QPushButton(m_saveGroup);
    m_browse->setObjectName(QStringLiteral("browse"));
    m_texts.push_back({m_browse, &kBrowse});
    auto* saveRow = new QHBoxLayout(m_saveGroup);
    saveRow->addWidget(m_savePath, 1);
    saveRow->addWidget(m_browse);

    m_default = new QPushButton(this);
    m_default->setObjectName(QStringLiteral("default"));
    m_texts.push_back({m_default, &kDefault});
    m_generate = new QPushButton(this);
    m_generate->setObjectName(QStringLiteral("generate"));
    m_texts.push_back({m_generate, &kGenerate});
    // With auto-default off, pressing Enter in a list or edit does not press any of these buttons.
    for (QPushButton* b : {m_browse, m_default, m_generate}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_default);
    buttons->addWidget(m_generate);

    auto* columns = new QHBoxLayout;
    columns->addLayout(settings);
    columns->addSpacing(18);
    columns->addLayout(right, 1);

    auto* page = new QVBoxLayout(this);
    // The dialog takes the layout's size hint and cannot be resized, so it follows the variant and
    // the text lengths.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addLayout(columns);
    page->addWidget(m_saveGroup);
    page->addLayout(buttons);

    // activated and clicked come only from the user, so programmatic selections never reach these
    // handlers.
    connect(m_setClock, &QComboBox::activated, this, &DlgCamSetup::chooseSetClock);
    connect(m_pirUnit, &QComboBox::activated, this, &DlgCamSetup::choosePirUnit);
    connect(m_browse, &QPushButton::clicked, this, &DlgCamSetup::browse);
    connect(m_default, &QPushButton::clicked, this, &DlgCamSetup::pressDefault);
    connect(m_generate, &QPushButton::clicked, this, &DlgCamSetup::pressGenerate);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
    // The timer ticks every second once the opening sequence starts it. tick only updates the
    // clock when the recorded mode is Auto.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &DlgCamSetup::tick);

    // Keyboard order: the settings column top to bottom, then the clock and timer column,
    // the coordinates, the output folder and the buttons (the order the widgets were made in,
    // with the PIR value list before its unit).
    setTabOrder(m_pirValue, m_pirUnit);
}

// ---- Texts ---------------------------------------------------------------------------------

void DlgCamSetup::AppUiStringSet_DlgCamSetup()
{
    // Each call re-applies every queued text, name and list in the current language.
    setWindowTitle(QtText(CamSetupText::kTitle));
    // Texts, accessible names and lists in the current language, each list keeping its position.
    PageTexts_Apply(m_texts, m_names, m_lists);
    // The PIR value list is outside m_lists, so it is refilled here in the new language. Its index
    // is saved first because clear resets it.
    const int keptValue = m_pirValue->currentIndex();
    fillPirValues(m_lastPirUnit);
    PageList_Select(m_pirValue, keptValue);
}

void DlgCamSetup::fillPirValues(int unit)
{
    // The value entries depend on the unit, with one list for seconds and one for minutes.
    m_pirValue->clear();
    for (const S_UI_STRING_SET& entry : CamOptions_List(CamOptions_PirValueList(unit), m_modelId))
        m_pirValue->addItem(QtText(entry));
}

// ---- Opening -------------------------------------------------------------------------------

void DlgCamSetup::runOpeningSequence()
{
    // The record is prepared from the save folder first, and the menu layout it returns goes to
    // g_iMenuLayout. Everything shown afterwards is read from that record.
    setWindowIcon(Artwork_WindowIcon());
    g_iMenuLayout = CamSetup_PrepareRecord(g_szSavePath, m_modelId);
    const CamSetupForm form = CamSetupForm_FromRecord(m_modelId);
    // Any unit other than seconds counts as minutes. m_lastPirUnit must be set before the language
    // pass fills the value list from it.
    m_lastPirUnit = form.pirUnit == PIR_UNIT_SEC ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    AppUiStringSet_DlgCamSetup();
    showForm(form);
    // This first pass applies every visibility and enabled state, not only the mode-dependent
    // ones.
    applyEnabling(CamSetup_Enabling(m_modelId, form), false);
    // The opening clock texts depend on the recorded Set Clock mode and the local date and time.
    showClock(CamSetup_OpeningClockTexts(form.setClock, Platform_Get().localDateTime()));
    m_savePath->setText(QtText(g_szSavePath));
    // The caret is put at 0 so the start of a long path stays in view.
    m_savePath->setCursorPosition(0);
    if (!m_clockTimer->isActive())
        m_clockTimer->start();
}

// ---- Controls <-> form ---------------------------------------------------------------------

void DlgCamSetup::showForm(const CamSetupForm& f)
{
    PageList_Select(m_capMode, f.capMode);
    PageList_Select(m_imgSize, f.imgSize);
    PageList_Select(m_videoSize, f.videoSize);
    PageList_Select(m_picNum, f.picNum);
    PageList_Select(m_timeStamp, f.timeStamp);
    PageList_Select(m_senseLevel, f.senseLevel);
    PageList_Select(m_sidePir, f.sidePir);
    PageList_Select(m_videoLen, f.videoLen);
    m_lastPirUnit = f.pirUnit == PIR_UNIT_SEC ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    // The unit is selected and the value list refilled before the value is picked. Otherwise the
    // index would land in the previous unit's list.
    PageList_Select(m_pirUnit, m_lastPirUnit);
    fillPirValues(m_lastPirUnit);
    PageList_Select(m_pirValue, f.pirValue);
    PageList_Select(m_dateFormat, f.dateFormat);
    PageList_Select(m_beepSound, f.beepSound);
    PageList_Select(m_sdCycle, f.sdCycle);
    PageList_Select(m_language, f.language);
    PageList_Select(m_tvSystem, f.tvSystem);
    PageList_Select(m_extra1, f.extra1);
    PageList_Select(m_extra2, f.extra2);
    PageList_Select(m_setClock, f.setClock);
    for (int t = 0; t < 2; ++t) {
        PageList_Select(m_timerMode[t], t == 0 ? f.timer1Mode : f.timer2Mode);
        for (int i = 0; i < 4; ++i)
            PageList_Select(m_timer[t][i], t == 0 ? f.timer1[i] : f.timer2[i]);
    }
    PageList_Select(m_serialMode, f.serialMode);
    for (int i = 0; i < 4; ++i)
        PageList_Select(m_serial[i], f.serial[i]);
    PageList_Select(m_lapseMode, f.lapseMode);
    for (int i = 0; i < 3; ++i)
        PageList_Select(m_lapse[i], f.lapse[i]);
    // Coordinates are only shown when the group exists; their texts go into the edits as they are.
    if (m_coordinates) {
        PageList_Select(m_lonDir, f.lonDir);
        PageList_Select(m_latDir, f.latDir);
        for (int i = 0; i < 3; ++i) {
            m_lon[i]->setText(QtText(f.lon[i]));
            m_lat[i]->setText(QtText(f.lat[i]));
        }
    }
}

CamSetupForm DlgCamSetup::readForm() const
{
    CamSetupForm f;
    f.capMode = position(m_capMode);
    f.imgSize = position(m_imgSize);
    f.videoSize = position(m_videoSize);
    f.picNum = position(m_picNum);
    f.timeStamp = position(m_timeStamp);
    f.senseLevel = position(m_senseLevel);
    f.sidePir = position(m_sidePir);
    f.videoLen = position(m_videoLen);
    // The unit is normalised the same way as in showForm: anything but seconds reads as minutes.
    f.pirUnit = m_pirUnit->currentIndex() == PIR_UNIT_SEC ? PIR_UNIT_SEC : PIR_UNIT_MIN;
    f.pirValue = position(m_pirValue);
    f.dateFormat = position(m_dateFormat);
    f.beepSound = position(m_beepSound);
    f.sdCycle = position(m_sdCycle);
    f.language = position(m_language);
    f.tvSystem = position(m_tvSystem);
    f.extra1 = position(m_extra1);
    f.extra2 = position(m_extra2);
    f.setClock = position(m_setClock);
    // The clock goes into the form as the raw edit texts.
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
        f.lonDir = position(m_lonDir);
        f.latDir = position(m_latDir);
        for (int i = 0; i < 3; ++i) {
            f.lon[i] = StdText(m_lon[i]->text());
            f.lat[i] = StdText(m_lat[i]->text());
        }
    }
    return f;
}

void DlgCamSetup::applyEnabling(const CamSetupEnabling& e, bool modesOnly)
{
    // The clock, timer, serial and time-lapse controls depend on the mode lists and are always
    // updated. The rest changes only when modesOnly is false, as at opening and after Default.
    for (QLineEdit* edit : m_clock)
        applyState(edit, e.clockEdits);
    for (int i = 0; i < 4; ++i) {
        applyState(m_timer[0][i], e.timer1Lists);
        applyState(m_timer[1][i], e.timer2Lists);
        applyState(m_serial[i], e.serialLists);
    }
    for (QComboBox* list : m_lapse)
        applyState(list, e.lapseLists);
    if (modesOnly)
        return;
    applyState(m_sidePirLabel, e.sidePirLabel);
    applyState(m_sidePir, e.sidePir);
    applyState(m_dateFormatLabel, e.dateFormatLabel);
    applyState(m_dateFormat, e.dateFormat);
    applyState(m_beepSoundLabel, e.beepSoundLabel);
    applyState(m_beepSound, e.beepSound);
    applyState(m_languageLabel, e.languageLabel);
    applyState(m_language, e.language);
    applyState(m_tvSystemLabel, e.tvSystemLabel);
    applyState(m_tvSystem, e.tvSystem);
    applyState(m_extra1Label, e.extra1Label);
    applyState(m_extra1, e.extra1);
    applyState(m_extra2Label, e.extra2Label);
    applyState(m_extra2, e.extra2);
    applyState(m_coordinates, e.coordinates);
}

// ---- Clock ---------------------------------------------------------------------------------

ClockTexts DlgCamSetup::clockTexts() const
{
    ClockTexts texts;
    for (int i = 0; i < 6; ++i)
        texts[i] = StdText(m_clock[i]->text());
    return texts;
}

void DlgCamSetup::showClock(const ClockTexts& texts)
{
    // An edit is only rewritten when its text differs. A setText on every tick would move the
    // caret of an edit being typed in to its end.
    for (int i = 0; i < 6; ++i)
        if (m_clock[i]->text() != QtText(texts[i]))
            m_clock[i]->setText(QtText(texts[i]));
}

void DlgCamSetup::showPcClock()
{
    showClock(CamSetupForm_ClockTexts(Platform_Get().localDateTime()));
}

void DlgCamSetup::tick()
{
    // The mode is read from the record, not from the list. chooseSetClock writes the record first,
    // so a new choice takes effect on the next tick.
    if (CamSetup_RecordClockMode(m_modelId) == SET_CLOCK_AUTO)
        showPcClock();
}

void DlgCamSetup::clockEdited(int index) { filterDigits(m_clock[index]); }

void DlgCamSetup::clockLeft(int index)
{
    // The check sees all six texts and is told which edit was left. Any correction goes through
    // showClock, which rewrites only the edits whose text changed.
    const ClockCheckResult r = FieldCheck_ClockEditLeft(clockTexts(), kClockEdits[index]);
    if (r.corrected)
        showClock(r.texts);
}

bool DlgCamSetup::eventFilter(QObject* watched, QEvent* event)
{
    // Only an enabled clock edit is checked when it loses focus. The event is still passed on, not
    // consumed.
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 6; ++i)
            if (watched == m_clock[i] && m_clock[i]->isEnabled())
                clockLeft(i);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Events --------------------------------------------------------------------------------

void DlgCamSetup::chooseSetClock(int mode)
{
    // Picking the entry that is already chosen changes nothing: a typed clock stays.
    if (mode < 0 || mode == CamSetup_RecordClockMode(m_modelId))
        return;
    // The record is updated before the enabling is recomputed, and tick reads the mode from that
    // record.
    CamSetup_SetRecordClockMode(m_modelId, mode);
    applyEnabling(CamSetup_Enabling(m_modelId, readForm()), true);
    // Off empties all six edits; any other mode shows the PC's time at once.
    if (mode == SET_CLOCK_OFF)
        showClock({});
    else
        showPcClock();
}

void DlgCamSetup::chooseMode() { applyEnabling(CamSetup_Enabling(m_modelId, readForm()), true); }

void DlgCamSetup::choosePirUnit(int unit)
{
    if (unit < 0 || unit == m_lastPirUnit)
        return;
    // The current index is mapped from the old unit's list to the new one. m_lastPirUnit is
    // updated last because the mapping needs the old unit.
    const int value = CamOptions_PirValueAfterUnitChange(m_lastPirUnit, unit, m_pirValue->currentIndex());
    fillPirValues(unit);
    PageList_Select(m_pirValue, value);
    m_lastPirUnit = unit;
}

void DlgCamSetup::coordinateEdited(bool latitude, int index)
{
    auto& edits = latitude ? m_lat : m_lon;
    // The edit that changed is filtered first. All three texts of its axis are then checked
    // together, and only edits whose text differs are rewritten.
    filterDigits(edits[index]);
    CoordTexts texts;
    for (int i = 0; i < 3; ++i)
        texts[i] = StdText(edits[i]->text());
    const CoordCheckResult r =
        FieldCheck_CoordinateChanged(texts, static_cast<CoordEdit>(index), latitude);
    if (r.corrected)
        for (int i = 0; i < 3; ++i)
            if (edits[i]->text() != QtText(r.texts[i]))
                edits[i]->setText(QtText(r.texts[i]));
    // The warning is shown after any correction has been written back.
    if (r.warn)
        UiMessage(this, UiText::kOutOfRange, UiText::kCaptionWarning, UiIcon::Warning);
}

void DlgCamSetup::browse()
{
    // An empty result, such as a cancelled choice, leaves the save path as it was.
    if (auto folder = Platform_Get().chooseFolder(this, g_szSavePath)) {
        g_szSavePath = *folder;
        m_savePath->setText(QtText(g_szSavePath));
        m_savePath->setCursorPosition(0);
    }
}

void DlgCamSetup::writeAndReport(const S_UI_STRING_SET& success)
{
    // The record is written to the menu file in the save folder. Only if that write succeeds is
    // the file read back into the record; a read-back counts only when it returns 1.
    const SetFileStoreResult stored = MenuFile_WritePath(MenuFile_PathIn(g_szSavePath), g_iMenuLayout);
    // A write that failed leaves the old file, if any, on the card: reading that back would put
    // its settings (its Set Clock mode too, which drives the clock) under the page's controls.
    // The record keeps what was copied from the controls.
    const bool readBack = stored.ok && MenuFile_ReadPath(MenuFile_PathIn(g_szSavePath), g_iMenuLayout) == 1;
    if (stored.ok && readBack)
        UiMessage(this, success, UiText::kCaptionNotice, UiIcon::Information);
    else
        UiMessage(this, MenuWrite_FailureText(stored, readBack), UiText::kCaptionWarning, UiIcon::Warning);
}

void DlgCamSetup::pressGenerate()
{
    // The controls are copied into the record before it is written.
    CamSetup_ApplyGenerate(m_modelId, readForm());
    writeAndReport(UiText::kGenerateSuccess);
}

void DlgCamSetup::pressDefault()
{
    // The defaults set the clock to Auto, so the clock edits show the PC's time, as choosing
    // Auto does; with Set Clock Off they are empty and the file would get a clock of zeros.
    showPcClock();
    // The defaults leave the time zone alone: it is taken from the list as it stands.
    const int shownTimeZone = g_iMenuLayout == MENU_LAYOUT_68 ? position(m_extra1) : CAM_NO_SELECTION;
    CamSetup_ApplyDefaultButton(m_modelId, clockTexts(), shownTimeZone);
    // The form is rebuilt from the record with the defaults applied. Its clock is taken from the
    // edits just set to the PC's time.
    CamSetupForm form = CamSetupForm_FromRecord(m_modelId);
    form.clock = clockTexts();
    m_pirValue->clear();
    showForm(form);
    // The defaults can change any setting, so every visibility and enabled state is re-applied.
    applyEnabling(CamSetup_Enabling(m_modelId, form), false);
    writeAndReport(CamSetupText::kDefaultSuccess);
}

// ---- Closing -------------------------------------------------------------------------------

void DlgCamSetup::done(int result)
{
    // m_closed makes sure the record is saved and the timer stopped only once, even if done runs
    // more than once.
    if (!m_closed) {
        m_closed = true;
        CamSetupForm_ToRecord(m_modelId, readForm());
        // The log shows the timer's id while it runs, or 0 when it does not.
        Diag_Printf("DlgCamSetup CLOSE, s_iTimerID = %d\n", m_clockTimer->isActive() ? m_clockTimer->timerId() : 0);
        m_clockTimer->stop();
    }
    QDialog::done(result);
}
