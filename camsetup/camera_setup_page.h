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
#include "ui/page_builder.h"

class CoordinateBox;
struct CamSettingRow;
class QComboBox;
class SavePathBox;
class QGridLayout;
class QGroupBox;
class OutputCard;
struct Session;
class QLabel;
class QLineEdit;
class QPushButton;
struct S_UI_STRING_SET;
struct SetFileStoreResult;

class CameraSetupPage : public QDialog {
    Q_OBJECT
public:
    // card: the card the output folder was chosen on (the navigator's, for the run).
    CameraSetupPage(Session& session, SetupVariant variant, OutputCard& card, QWidget* parent = nullptr);
    ~CameraSetupPage() override;

    SetupVariant variant() const { return m_variant; }

    // Title, labels and list entries in the interface language.
    void applyTexts();

    // Closing copies the controls into the record (no file is written) and stops the clock.
    void done(int result) override;
    // Escape, the close box and Close: with edits not yet on the card the user is asked first.
    void reject() override;
    // Whether the controls hold settings not yet on the card (other than those the page opened
    // with or last wrote).
    bool hasUnwrittenEdits() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void chooseSetClock(int position);
    void chooseMode();
    void choosePirUnit(int unit);
    void pressDefault();
    void pressGenerate();
    void tick();

private:
    // The controls of one row of the settings column.
    struct SettingControls {
        const CamSettingRow* row;
        QLabel* label;
        QComboBox* list;
    };

    QComboBox* addList(const char* objectName, CamSetting setting);
    QLabel* addListRow(QGridLayout* grid, int& row, const S_UI_STRING_SET* text, QComboBox* list,
                       const char* labelName = nullptr);
    void buildControls();
    QGridLayout* buildSettingsGrid();
    QGridLayout* buildClockAndTimers();
    void runOpeningSequence();
    // The page shows the record (at the opening and after the card was read), the clock edits
    // the clock read at now.
    void showRecord(const LocalClock& now);
    // The line under the folder about the card's menu.dat.
    void showCardNote();
    // The output folder changed: the card's menu.dat, when it is this model's, is shown.
    void readCard();

    CamSetupForm readForm() const;
    void showForm(const CamSetupForm& form);
    void fillPirValues(int unit);
    void applyEnabling(const CamSetupEnabling& e, bool modesOnly);
    ClockTexts clockTexts() const;
    void showClock(const ClockTexts& texts);
    void showPcClock();
    // The line under the clock while Set Clock is Auto, for the clock last read.
    void showAutoClock();
    void clockLeft(int index);
    // True when the card holds the record now.
    bool writeAndReport(const S_UI_STRING_SET& success);
    // Generate: the controls into the record and onto the card; true when it succeeded.
    bool generate();

    Session& m_session;  // what this run of the pages works on
    const SetupVariant m_variant;
    const std::uint16_t m_modelId;
    OutputCard& m_card;
    QTimer* m_clockTimer = nullptr;
    int m_lastPirUnit = PIR_UNIT_MIN;
    LocalClock m_lastReading{};  // the PC's clock as the page last read it
    bool m_closed = false;

    PageBuilder m_build;
    CamSetupForm m_shown;  // what the controls showed when the page opened or last wrote
    std::vector<SettingControls> m_settings;  // the settings column, top to bottom
    QComboBox* m_pirValue = nullptr;
    QComboBox* m_pirUnit = nullptr;
    QComboBox* m_extra1 = nullptr;  // the time zone on the 68-byte layout

    QComboBox* m_setClock = nullptr;
    std::array<QLineEdit*, 6> m_clock{};
    QLabel* m_autoClock = nullptr;
    std::array<QComboBox*, 2> m_timerMode{};
    std::array<std::array<QComboBox*, 4>, 2> m_timer{};
    QComboBox* m_serialMode = nullptr;
    std::array<QComboBox*, 4> m_serial{};
    QComboBox* m_lapseMode = nullptr;
    std::array<QComboBox*, 3> m_lapse{};

    CoordinateBox* m_coordinates = nullptr;  // variant B only
    SavePathBox* m_saveBox = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_close = nullptr;
};
