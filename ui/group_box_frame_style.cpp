#include "ui/group_box_frame_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include "res/prerendered.h"

namespace {

constexpr char kFusion[] = "fusion";
// Fusion's gap between the title and the frame, and the frame image's unscaled border.
constexpr int kTopMargin = 3;
constexpr QMargins kFrameBorder{6, 6, 6, 6};

class GroupBoxFrameStyle final : public QProxyStyle {
public:
    GroupBoxFrameStyle(QStyle* fusion, QPixmap frame) : QProxyStyle(fusion), m_frame(std::move(frame)) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // As Fusion of this Qt version: the frame starts below the title (or the check box),
        // only a group box without either has its frame at the top.
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        int top = kTopMargin;
        if (!box || box->isCheckable() || !box->title().isEmpty())
            top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), kFrameBorder, m_frame);
    }

private:
    QPixmap m_frame;
};

}  // namespace

void GroupBoxFrameStyle_Install()
{
    // Later Qt versions place the frame differently; they keep Fusion's own drawing.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (GroupBoxFrameStyle_IsInstalled()
        || QApplication::style()->name().compare(QLatin1String(kFusion), Qt::CaseInsensitive) != 0)
        return;
    // The frame image Fusion reads, copied into the program's resources while it was built.
    const QImage frame = Prerendered_LoadAnySize(QString::fromLatin1(PRERENDERED_FUSION_FRAME));
    QStyle* fusion = QStyleFactory::create(QLatin1String(kFusion));
    if (frame.isNull() || !fusion) {
        delete fusion;
        return;
    }
    QApplication::setStyle(new GroupBoxFrameStyle(fusion, QPixmap::fromImage(frame)));
#endif
}

bool GroupBoxFrameStyle_IsInstalled()
{
    return dynamic_cast<GroupBoxFrameStyle*>(QApplication::style()) != nullptr;
}
