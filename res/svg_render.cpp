#include "res/svg_render.h"

#include <QPainter>
#include <QSvgRenderer>

QImage SvgRender_Image(const QString& path, QSize pixelSize, bool opaqueBackground)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(opaqueBackground ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
    painter.end();
    return image;
}
