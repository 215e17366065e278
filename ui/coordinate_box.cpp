#include "ui/coordinate_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "fields/decimal_coordinate.h"
#include "ui/digit_filter.h"
#include "ui/page_builder.h"
#include "ui/qt_text.h"

namespace {
// Room for a place as phones and maps give it, a geo: link with its tail included.
constexpr int kPasteChars = 256;
}  // namespace

CoordinateBox::CoordinateBox(PageBuilder& builder, const char* objectName,
                             std::span<const S_UI_STRING_SET> lonDirections,
                             std::span<const S_UI_STRING_SET> latDirections, CoordinateLimits limits, QWidget* parent)
    : QGroupBox(parent), m_limits(limits)
{
    using namespace CoordinateText;
    setObjectName(QString::fromLatin1(objectName));
    builder.bindText(this, kCoordinate);
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(5, 1);
    const std::array<const S_UI_STRING_SET*, 3> parts{&kDegree, &kMinute, &kSecond};
    grid->addWidget(builder.label(&kDirection), 0, 1);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(builder.label(parts[i]), 0, 2 + i);

    const std::array<const char*, 3> lonObjects{"lonDegree", "lonMinute", "lonSecond"};
    const std::array<const char*, 3> latObjects{"latDegree", "latMinute", "latSecond"};
    for (int row = 1; row <= 2; ++row) {
        const bool latitude = row == 2;
        const S_UI_STRING_SET* axis = latitude ? &kLatitude : &kLongitude;
        grid->addWidget(builder.label(axis), row, 0);
        QComboBox*& dir = latitude ? m_latDir : m_lonDir;
        // The lists' order is the record's, which differs between the pages.
        const auto entries = latitude ? latDirections : lonDirections;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::string_view english = entries[k].text[UI_LANGUAGE_ENGLISH];
            if (english == (latitude ? "N" : "E"))
                m_northOrEast[latitude] = static_cast<int>(k);
            if (english == (latitude ? "S" : "W"))
                m_southOrWest[latitude] = static_cast<int>(k);
        }
        dir = builder.list(latitude ? "latDir" : "lonDir",
                           ui::listEntries(latitude ? latDirections : lonDirections));
        builder.name(dir, {axis, &kDirection});
        grid->addWidget(dir, row, 1);
        auto& edits = latitude ? m_lat : m_lon;
        for (int i = 0; i < 3; ++i) {
            const int chars =
                i == 0 ? (latitude ? limits.latitudeDegree : limits.longitudeDegree) : limits.minuteSecond;
            edits[i] = builder.numberEdit(latitude ? latObjects[i] : lonObjects[i], chars, 4);
            ui::showRange(edits[i], 0, i == 0 ? (latitude ? 90 : 180) : 59);
            builder.name(edits[i], {axis, parts[i]});
            grid->addWidget(edits[i], row, 2 + i, Qt::AlignLeft);
            // The field's own limit would cut a pasted place to its first digits: the box keeps
            // the limit itself once it has read what came in.
            edits[i]->setMaxLength(kPasteChars);
            connect(edits[i], &QLineEdit::textEdited, this, [this, latitude, i] { fieldChanged(latitude, i); });
            // The edit's text, not the signal's: a change made while a change is handled is
            // followed by a late signal with the older text.
            connect(edits[i], &QLineEdit::textChanged, this,
                    [this, latitude, i] { m_shown[latitude][i] = this->edits(latitude)[i]->text(); });
            if (i == 0)
                connect(edits[i], &QLineEdit::editingFinished, this, [this, latitude] { finishTyping(latitude); });
        }
    }
}

CoordTexts CoordinateBox::texts(bool latitude) const
{
    CoordTexts texts;
    for (int i = 0; i < 3; ++i)
        texts[i] = ui::stdText(edits(latitude)[i]->text());
    if (const auto degrees = fields::typedDegrees(texts[0]))
        return fields::decimalCoordinateTexts(*degrees, latitude);  // beyond the range: its maximum
    return texts;
}

void CoordinateBox::showTexts(bool latitude, const CoordTexts& texts)
{
    for (int i = 0; i < 3; ++i)
        if (edits(latitude)[i]->text() != ui::qtText(texts[i]))
            edits(latitude)[i]->setText(ui::qtText(texts[i]));
}

int CoordinateBox::maxChars(bool latitude, int index) const
{
    if (index != 0)
        return m_limits.minuteSecond;
    return latitude ? m_limits.latitudeDegree : m_limits.longitudeDegree;
}

void CoordinateBox::fieldChanged(bool latitude, int index)
{
    QLineEdit* edit = edits(latitude)[index];
    const std::string whole = ui::stdText(edit->text());
    const auto caret = static_cast<std::size_t>(edit->text().left(edit->cursorPosition()).toUtf8().size());
    const std::string inserted = fields::insertedCoordinateText(ui::stdText(m_shown[latitude][index]), whole, caret);
    // More than one character at once: pasted, dropped or committed by an input method.
    if (ui::qtText(inserted).size() > 1 && takeDecimal(latitude, index, inserted, whole))
        return;
    // A decimal being typed ("51.5") is read when the degree field is left.
    if (index == 0 && fields::isTypingDecimal(whole))
        return;
    checkField(latitude, index);
}

bool CoordinateBox::takeDecimal(bool latitude, int index, const std::string& inserted, const std::string& whole)
{
    // A place fills both coordinates whichever field it went into (the field's earlier digits
    // are not part of it).
    for (const std::string& text : {inserted, whole}) {
        if (const auto p = fields::parseDecimalPair(text)) {
            showValue(false, p->longitude, std::signbit(p->longitude));
            showValue(true, p->latitude, std::signbit(p->latitude));
            return true;
        }
    }
    // One decimal value fills the coordinate of the degree field it went into; a whole number
    // is a number of degrees as typed.
    if (index != 0)
        return false;
    for (const std::string& text : {whole, inserted}) {
        const auto v = fields::parseDecimalValue(text, latitude);
        if (v && v->decimal) {
            showValue(latitude, v->degrees, v->southOrWest);
            return true;
        }
    }
    return false;
}

void CoordinateBox::showValue(bool latitude, double degrees, std::optional<bool> southOrWest)
{
    if (southOrWest)
        ui::selectEntry(direction(latitude), *southOrWest ? m_southOrWest[latitude] : m_northOrEast[latitude]);
    showTexts(latitude, fields::decimalCoordinateTexts(degrees, latitude));
}

void CoordinateBox::finishTyping(bool latitude)
{
    QLineEdit* edit = edits(latitude)[0];
    const std::string typed = ui::stdText(edit->text());
    if (!fields::isTypingDecimal(typed))
        return;
    const auto degrees = fields::typedDegrees(typed);
    if (!degrees) {
        // A lone point: empty, as the checks then show it.
        edit->clear();
        checkField(latitude, 0);
        return;
    }
    showValue(latitude, *degrees, std::nullopt);
    // Beyond 90 or 180 the fields show the maximum, with the warning a typed value gets.
    if (*degrees > (latitude ? 90 : 180))
        emit outOfRange(edit);
}

void CoordinateBox::checkField(bool latitude, int index)
{
    QLineEdit* edit = edits(latitude)[index];
    // Where the caret stands among the digits: what went in ends there.
    const QString before = edit->text().left(edit->cursorPosition());
    const int digitsBefore = static_cast<int>(std::count_if(before.begin(), before.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }));
    ui::applyDigitFilter(edit);
    const FieldCut cut = fields::cutCoordinateField(ui::stdText(edit->text()), digitsBefore, maxChars(latitude, index));
    if (cut.changed) {
        edit->setText(ui::qtText(cut.text));
        edit->setCursorPosition(cut.cursor);
    }
    const bool emptied = edit->text().isEmpty();
    const CoordCheckResult r = fields::coordinateChanged(texts(latitude), static_cast<CoordEdit>(index), latitude);
    if (r.corrected)
        showTexts(latitude, r.texts);
    // An emptied field shows the minimum selected, so the digits typed next replace it
    // (typed after it, "0" and 179 would be cut to "017").
    if (emptied && edit->hasFocus())
        edit->selectAll();
    if (r.warn)
        emit outOfRange(edit);
}

void CoordinateBox::showClamped(bool latitude, const CoordTexts& texts)
{
    // Clamped before it is shown: a field's character limit would cut a longer number first.
    showTexts(latitude, fields::coordinateLoaded(texts, latitude));
}

void CoordinateBox::setInputs(bool shown, bool enabled)
{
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
