#include "res/prerendered.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

QString PixelsFolderName(const QString& svgPath, const QString& suffix)
{
    return QStringLiteral(":/res/pixels/") + QFileInfo(svgPath).completeBaseName() + suffix;
}

}  // namespace

QString Prerendered_PictureName(const QString& svgPath, int ratio)
{
    return PixelsFolderName(svgPath, QStringLiteral("@%1x.png").arg(ratio));
}

QString Prerendered_IconName(const QString& svgPath, int pixelSize)
{
    return PixelsFolderName(svgPath, QStringLiteral("-%1.png").arg(pixelSize));
}

QImage Prerendered_Load(const QString& name, QSize pixelSize)
{
    if (!QFileInfo::exists(name))
        return {};
    // Told the format, the reader goes straight to its PNG decoder instead of loading every
    // image format plugin installed to ask each whether it reads the file.
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.size() != pixelSize)
        return {};
    return image;
}
