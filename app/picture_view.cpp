/*
 * Draws the banner and the selected model's picture as pixmaps from the artwork resources, fetched
 * at the widget's device pixel ratio. Each widget keeps its pixmap until its setter replaces it
 * and paints nothing while it is null.
 */
#include "app/picture_view.h"

#include <QPainter>

#include "res/artwork.h"

namespace {
constexpr QSize kBannerArea{340, 72};
constexpr QSize kPictureArea{167, 155};
}  // namespace

BannerView::BannerView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kBannerArea);
}

void BannerView::setChinese(bool chinese)
{
    // m_language starts at -1, so the first call always loads; a repeat of the same language loads
    // nothing.
    if (m_language == int(chinese))
        return;
    m_language = int(chinese);
    m_banner = res::banner(devicePixelRatioF(), chinese);
    update();
}

void BannerView::paintEvent(QPaintEvent*)
{
    if (m_banner.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.drawPixmap(QPoint(0, 0), m_banner);
}

ModelPictureView::ModelPictureView(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    const int f = frameWidth();
    // Twice the frame's width is added, so the area inside the frame stays 167 x 155.
    setFixedSize(kPictureArea + QSize(2 * f, 2 * f));
}

void ModelPictureView::setPicture(int pictureNumber)
{
    m_pictureNumber = pictureNumber;
    m_picture = res::modelPicture(pictureNumber, devicePixelRatioF());
}

void ModelPictureView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    painter.drawPixmap(area.topLeft(), m_picture);
}
