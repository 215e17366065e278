/*
 * Declares the dialog that shows one camera model's setup record as lists and edits. The variant
 * and model are fixed at construction, and the build helpers create the controls for them.
 * Controls are filled from a CamSetupForm by showForm and read back into one by readForm. Their
 * shown and enabled states arrive as a CamSetupEnabling passed to applyEnabling. The slots handle
 * the Set Clock and PIR unit lists, the browse, Default and Generate buttons, and the clock
 * timer's tick.
 */
#pragma once
// The camera setup page: edits the camera settings record of the selected model and writes
// menu.dat. Setup variant B (the offered models) adds the TV system, two extra lists and the
// coordinates to the controls of variant A.

#include <QDialog>
#include <QTimer>
#include <array>
#include <vector>

#include "camsetup/cam_setup_enabling.h"
#include "camsetup/cam_setup_form.h"
#include "camsetup/option_lists.h"
#include "catalogue/cam_model.h"
#include "fields/field_checks.h"
#include "ui/page_texts.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct S_UI_STRING_SET;
struct SetFileStoreResult;

class DlgCamSetup : public QDialog {
    Q_OBJECT
public:
    explicit DlgCamSetup(SetupVariant variant, QWidget* parent = nullptr);
    ~DlgCamSetup() override;

    SetupVariant variant() const { return m_variant; }

    // Title, labels and list entries in the interface language.
    void AppUiStringSet_DlgCamSetup();

    // Closing copies the controls into the record (no file is written) and stops the clock.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void chooseSetClock(int position);
    void chooseMode();
    void choosePirUnit(int unit);
    void browse();
    void pressDefault();
    void pressGenerate();
    void tick();

private:
    QComboBox* addList(const char* objectName, CamSetting setting);
    QLabel* addLabel(const S_UI_STRING_SET* text, const char* objectName = nullptr);
    QLineEdit* addEdit(const char* objectName, int maxChars);
    void name(QWidget* widget, std::vector<const S_UI_STRING_SET*> parts);
    QLabel* addListRow(QGridLayout* grid, int& row, const S_UI_STRING_SET* text, QComboBox* list,
                       const char* labelName = nullptr);
    void buildControls();
    QGridLayout* buildSettingsGrid();
    QGridLayout* buildClockAndTimers();
    QGroupBox* buildCoordinates();
    void runOpeningSequence();

    CamSetupForm readForm() const;
    void showForm(const CamSetupForm& form);
    void fillPirValues(int unit);
    void applyEnabling(const CamSetupEnabling& e, bool modesOnly);
    ClockTexts clockTexts() const;
    void showClock(const ClockTexts& texts);
    void showPcClock();
    void clockEdited(int index);
    void clockLeft(int index);
    void coordinateEdited(bool latitude, int index);
    void writeAndReport(const S_UI_STRING_SET& success);

    const SetupVariant m_variant;
    // Const, so the model cannot change while the dialog is open; every conversion for this page
    // uses this one model.
    const std::uint16_t m_modelId;
    QTimer* m_clockTimer = nullptr;
    int m_lastPirUnit = PIR_UNIT_MIN;
    bool m_closed = false;

    std::vector<ListBinding> m_lists;
    std::vector<TextBinding> m_texts;
    std::vector<NameBinding> m_names;

    QComboBox* m_capMode = nullptr;
    QComboBox* m_imgSize = nullptr;
    QComboBox* m_videoSize = nullptr;
    QComboBox* m_picNum = nullptr;
    QComboBox* m_timeStamp = nullptr;
    QComboBox* m_senseLevel = nullptr;
    QLabel* m_sidePirLabel = nullptr;
    QComboBox* m_sidePir = nullptr;
    QComboBox* m_videoLen = nullptr;
    QComboBox* m_pirValue = nullptr;
    QComboBox* m_pirUnit = nullptr;
    QLabel* m_dateFormatLabel = nullptr;
    QComboBox* m_dateFormat = nullptr;
    QLabel* m_beepSoundLabel = nullptr;
    QComboBox* m_beepSound = nullptr;
    QComboBox* m_sdCycle = nullptr;
    QLabel* m_languageLabel = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_tvSystemLabel = nullptr;  // variant B only, like the two extra lists
    QComboBox* m_tvSystem = nullptr;
    QLabel* m_extra1Label = nullptr;
    QComboBox* m_extra1 = nullptr;
    QLabel* m_extra2Label = nullptr;
    QComboBox* m_extra2 = nullptr;

    QComboBox* m_setClock = nullptr;
    // Year, month, day, hour, minute and second edits, in the same order as the six texts of
    // CamSetupForm::clock.
    std::array<QLineEdit*, 6> m_clock{};
    std::array<QComboBox*, 2> m_timerMode{};
    // Per timer: start hour, start minute, end hour, end minute, matching the four record bytes
    // that follow each timer mode byte.
    std::array<std::array<QComboBox*, 4>, 2> m_timer{};
    QComboBox* m_serialMode = nullptr;
    // The four serial-number character lists, one for each byte after the serial mode byte.
    std::array<QComboBox*, 4> m_serial{};
    QComboBox* m_lapseMode = nullptr;
    // Hour, minute and second lists of the time lapse, matching the three bytes after its mode
    // byte.
    std::array<QComboBox*, 3> m_lapse{};

    QGroupBox* m_coordinates = nullptr;  // variant B only
    QComboBox* m_lonDir = nullptr;
    QComboBox* m_latDir = nullptr;
    // Degree, minute and second edits. The direction lists are separate because the record keeps
    // each direction byte ahead of its three number bytes.
    std::array<QLineEdit*, 3> m_lon{};
    std::array<QLineEdit*, 3> m_lat{};

    QGroupBox* m_saveGroup = nullptr;
    QLineEdit* m_savePath = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_generate = nullptr;
};
