#pragma once
// The coordinate group shared by the camera setup and send settings pages: longitude and
// latitude, each a direction list and degree, minute and second fields. Typed digits are
// filtered and each field is kept in its range as it changes.

#include <QGroupBox>
#include <array>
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

    CoordTexts texts(bool latitude) const;
    // Shows texts as they are (a field keeps its caret when its text does not change).
    void showTexts(bool latitude, const CoordTexts& texts);
    // Shows texts read from a file put in range (FieldCheck_CoordinateLoaded).
    void showClamped(bool latitude, const CoordTexts& texts);
    // Direction lists and fields shown and enabled (the titles and headings stay).
    void setInputs(bool shown, bool enabled);

signals:
    // A typed value left its range and was corrected.
    void outOfRange();

private:
    void fieldChanged(bool latitude, int index);

    QComboBox* m_lonDir = nullptr;
    QComboBox* m_latDir = nullptr;
    std::array<QLineEdit*, 3> m_lon{};
    std::array<QLineEdit*, 3> m_lat{};
};
