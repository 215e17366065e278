#include "res/svg_render.h"

#include <QBuffer>
#include <QImageReader>

QImage res::renderSvg(const QString& path, QSize pixelSize, bool opaqueBackground)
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

bool res::svgRenderAvailable()
{
    // A fact about the Qt the program runs with, the same for the whole process.
    static const bool available = [] {
        QByteArray tiny("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>");
        QBuffer buffer(&tiny);
        QImageReader reader(&buffer, "svg");
        reader.setAutoDetectImageFormat(false);
        return reader.canRead();
    }();
    return available;
}
