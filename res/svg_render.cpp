#include "res/svg_render.h"

#include <QImageReader>

QImage SvgRender_Image(const QString& path, QSize pixelSize, bool opaqueBackground)
{
    if (pixelSize.isEmpty())
        return {};
    // Through Qt's SVG image format plugin, loaded only when a drawing is drawn at run time: most
    // starts read pixels drawn ahead of time and never load the SVG module. Told the format, the
    // reader loads that one plugin, not every image format plugin to ask each.
    QImageReader reader(path, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(pixelSize);
    reader.setBackgroundColor(opaqueBackground ? Qt::white : Qt::transparent);
    QImage image = reader.read();
    if (image.size() != pixelSize)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
