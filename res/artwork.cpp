#include "res/artwork.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cmath>

namespace {

struct PictureResource {
    int number;
    const char* path;
};

// Picture numbers of the camera model catalogue and the drawing of each.
constexpr std::array<PictureResource, 11> kPictures = {{
    {101, ":/res/model_101.svg"},
    {107, ":/res/model_107.svg"},
    {111, ":/res/model_111.svg"},
    {119, ":/res/model_119.svg"},
    {121, ":/res/model_121.svg"},
    {123, ":/res/model_123.svg"},
    {125, ":/res/model_125.svg"},
    {127, ":/res/model_127.svg"},
    {129, ":/res/model_129.svg"},
    {132, ":/res/model_132.svg"},
    {135, ":/res/model_135.svg"},
}};

// Icon sizes prepared up front, so the icons need no image plugin at run time.
constexpr std::array<int, 8> kIconSizes = {16, 20, 24, 32, 48, 64, 128, 256};

// A ratio the platform reports as zero, negative or absurd must not produce an empty or huge
// pixmap.
qreal SaneRatio(qreal devicePixelRatio)
{
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio < 1.0)
        return 1.0;
    return devicePixelRatio > 8.0 ? 8.0 : devicePixelRatio;
}

QImage RenderSvg(const QString& path, QSize pixelSize, bool opaqueBackground)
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

QPixmap RenderPicture(const QString& path, int width, int height, qreal devicePixelRatio)
{
    const qreal ratio = SaneRatio(devicePixelRatio);
    const QSize pixelSize(qRound(width * ratio), qRound(height * ratio));
    const QImage image = RenderSvg(path, pixelSize, true);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon RenderIcon(const QString& path)
{
    QIcon icon;
    for (int size : kIconSizes) {
        const QImage image = RenderSvg(path, QSize(size, size), false);
        if (image.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

QPixmap Artwork_Banner(qreal devicePixelRatio, bool chinese)
{
    return RenderPicture(chinese ? QStringLiteral(":/res/banner_zh.svg") : QStringLiteral(":/res/banner.svg"),
                         ARTWORK_BANNER_WIDTH,
                         ARTWORK_BANNER_HEIGHT, devicePixelRatio);
}

QPixmap Artwork_ModelPicture(int pictureNumber, qreal devicePixelRatio)
{
    for (const PictureResource& picture : kPictures) {
        if (picture.number == pictureNumber)
            return RenderPicture(QString::fromLatin1(picture.path), ARTWORK_PICTURE_WIDTH,
                                 ARTWORK_PICTURE_HEIGHT, devicePixelRatio);
    }
    return {};
}

QIcon Artwork_AppIcon()
{
    return RenderIcon(QStringLiteral(":/res/icon_app.svg"));
}

QIcon Artwork_WindowIcon()
{
    return RenderIcon(QStringLiteral(":/res/icon_window.svg"));
}
