#pragma once
// The coordinate group shared by the camera setup and send settings pages: longitude and
// latitude, each a direction list and degree, minute and second fields. Typed digits are
// filtered and each field is kept in its range as it changes. A place in decimal degrees pasted
// into any field ("51.5074, -0.1278", a geo: link) fills both coordinates; a decimal number
// pasted or typed into a degree field ("51.5") fills that coordinate.

#include <QGroupBox>
#include <array>
#include <optional>
#include <span>

#include "catalogue/ui_string_set.h"
#include "fields/field_checks.h"

class PageBuilder;
class QComboBox;
class QLineEdit;

namespace CoordinateText {
inline constexpr S_UI_STRING_SET kCoordinate{{"坐标", "Coordinate"}};
inline constexpr S_UI_STRING_SET kLongitude{{"经度", "Longitude"}};
inline constexpr S_UI_STRING_SET kLatitude{{"纬度", "Latitude"}};
inline constexpr S_UI_STRING_SET kDirection{{"方向", "Direction"}};
inline constexpr S_UI_STRING_SET kDegree{{"度", "Degree"}};
inline constexpr S_UI_STRING_SET kMinute{{"分", "Minute"}};
inline constexpr S_UI_STRING_SET kSecond{{"秒", "Second"}};
}  // namespace CoordinateText

// How many digits each field takes.
struct CoordinateLimits {
    int longitudeDegree;
    int latitudeDegree;
    int minuteSecond;
};

class CoordinateBox : public QGroupBox {
    Q_OBJECT
public:
    // Texts and lists are bound through builder; the direction lists show the record's own
    // entries (their order is the byte the record stores).
    CoordinateBox(PageBuilder& builder, const char* objectName, std::span<const S_UI_STRING_SET> lonDirections,
                  std::span<const S_UI_STRING_SET> latDirections, CoordinateLimits limits, QWidget* parent);

    QComboBox* direction(bool latitude) const { return latitude ? m_latDir : m_lonDir; }
    const std::array<QLineEdit*, 3>& edits(bool latitude) const { return latitude ? m_lat : m_lon; }

    // The fields' texts; a decimal still being typed into the degree field is read as the
    // degrees, minutes and seconds it stands for.
    CoordTexts texts(bool latitude) const;
    // Shows texts as they are (a field keeps its caret when its text does not change).
    void showTexts(bool latitude, const CoordTexts& texts);
    // Shows texts read from a file put in range (fields::coordinateLoaded).
    void showClamped(bool latitude, const CoordTexts& texts);
    // Direction lists and fields shown and enabled (the titles and headings stay).
    void setInputs(bool shown, bool enabled);

signals:
    // A typed value left its range and was corrected in field.
    void outOfRange(QLineEdit* field);

private:
    void fieldChanged(bool latitude, int index);
    // Digit filter, length limit and range check of a field as the user changed it.
    void checkField(bool latitude, int index);
    // A place or a decimal value pasted into a field: true when the fields now show it.
    bool takeDecimal(bool latitude, int index, const std::string& inserted, const std::string& whole);
    // A decimal typed into a degree field, read when the field is left.
    void finishTyping(bool latitude);
    void showValue(bool latitude, double degrees, std::optional<bool> southOrWest);
    int maxChars(bool latitude, int index) const;

    QComboBox* m_lonDir = nullptr;
    QComboBox* m_latDir = nullptr;
    std::array<QLineEdit*, 3> m_lon{};
    std::array<QLineEdit*, 3> m_lat{};
    CoordinateLimits m_limits;
    // Positions of N/E and S/W in each direction list (index: latitude).
    std::array<int, 2> m_northOrEast{0, 0};
    std::array<int, 2> m_southOrWest{1, 1};
    // What each field showed before the user's latest change (index: latitude, then field).
    std::array<std::array<QString, 3>, 2> m_shown;
};
