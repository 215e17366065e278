#include "ui/coordinate_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/digit_filter.h"
#include "ui/page_builder.h"
#include "ui/qt_text.h"

CoordinateBox::CoordinateBox(PageBuilder& builder, const char* objectName,
                             std::span<const S_UI_STRING_SET> lonDirections,
                             std::span<const S_UI_STRING_SET> latDirections, CoordinateLimits limits, QWidget* parent)
    : QGroupBox(parent)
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
        dir = builder.list(latitude ? "latDir" : "lonDir",
                           PageList_Entries(latitude ? latDirections : lonDirections));
        builder.name(dir, {axis, &kDirection});
        grid->addWidget(dir, row, 1);
        auto& edits = latitude ? m_lat : m_lon;
        for (int i = 0; i < 3; ++i) {
            const int chars =
                i == 0 ? (latitude ? limits.latitudeDegree : limits.longitudeDegree) : limits.minuteSecond;
            edits[i] = builder.numberEdit(latitude ? latObjects[i] : lonObjects[i], chars, 4);
            PageEdit_ShowRange(edits[i], 0, i == 0 ? (latitude ? 90 : 180) : 59);
            builder.name(edits[i], {axis, parts[i]});
            grid->addWidget(edits[i], row, 2 + i, Qt::AlignLeft);
            connect(edits[i], &QLineEdit::textEdited, this, [this, latitude, i] { fieldChanged(latitude, i); });
        }
    }
}

CoordTexts CoordinateBox::texts(bool latitude) const
{
    CoordTexts texts;
    for (int i = 0; i < 3; ++i)
        texts[i] = StdText(edits(latitude)[i]->text());
    return texts;
}

void CoordinateBox::showTexts(bool latitude, const CoordTexts& texts)
{
    for (int i = 0; i < 3; ++i)
        if (edits(latitude)[i]->text() != QtText(texts[i]))
            edits(latitude)[i]->setText(QtText(texts[i]));
}

void CoordinateBox::fieldChanged(bool latitude, int index)
{
    QLineEdit* edit = edits(latitude)[index];
    DigitFilter_Apply(edit);
    const bool emptied = edit->text().isEmpty();
    const CoordCheckResult r = FieldCheck_CoordinateChanged(texts(latitude), static_cast<CoordEdit>(index), latitude);
    if (r.corrected)
        showTexts(latitude, r.texts);
    // An emptied field shows the minimum selected, so the digits typed next replace it
    // (typed after it, "0" and 179 would be cut to "017").
    if (emptied && edit->hasFocus())
        edit->selectAll();
    if (r.warn)
        emit outOfRange();
}

void CoordinateBox::showClamped(bool latitude, const CoordTexts& texts)
{
    // Clamped before it is shown: a field's character limit would cut a longer number first.
    showTexts(latitude, FieldCheck_CoordinateLoaded(texts, latitude));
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
