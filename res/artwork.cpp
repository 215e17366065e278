#include "res/artwork.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "res/prerendered.h"
#include "res/svg_render.h"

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


// A ratio the platform reports as zero, negative or absurd must not produce an empty or huge
// pixmap.
qreal SaneRatio(qreal devicePixelRatio)
{
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio < 1.0)
        return 1.0;
    return devicePixelRatio > 8.0 ? 8.0 : devicePixelRatio;
}

QPixmap RenderPicture(const QString& path, int width, int height, qreal devicePixelRatio)
{
    const qreal ratio = SaneRatio(devicePixelRatio);
    // Drawn once per picture and pixel ratio; the cache shares one copy between the windows and
    // gives up pictures not shown for a while when it grows past its limit.
    const QString key = QStringLiteral("trailcfg%1@%2").arg(path).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QSize pixelSize(qRound(width * ratio), qRound(height * ratio));
    const QImage image = res::drawPicture(path, pixelSize, ratio, ArtworkSvg::IfAvailable);
    if (image.isNull())
        return {};
    pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// An icon drawn from its drawing at each size when that size is first asked for (a window
// manager asks for a few, the offscreen platform for none), then kept. Every state and mode
// shows the same picture: the icons are window icons, never disabled or checked.
class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : m_path(std::move(path)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (size.isEmpty() || size.width() > 1024 || size.height() > 1024)
            return {};
        for (const QPixmap& drawn : m_drawn)
            if (drawn.size() == size)
                return drawn;
        const QImage image = res::drawIcon(m_path, size, ArtworkSvg::IfAvailable);
        if (image.isNull())
            return {};
        m_drawn.push_back(QPixmap::fromImage(image));
        return m_drawn.back();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // Drawn at any size, so no list of sizes: a window system that needs pixels for a window
    // icon then asks for a few of its own choosing (X11: 16 to 128).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }

    // A drawing that cannot be read makes a null icon; read once, when first asked (one drawn
    // ahead of time was read by the build).
    bool isNull() override
    {
        if (m_valid < 0)
            m_valid = res::drawIcon(m_path, QSize(16, 16), ArtworkSvg::IfAvailable).isNull() ? 0 : 1;
        return m_valid == 0;
    }
    QString key() const override { return QStringLiteral("trailcfg-svg"); }
    QIconEngine* clone() const override { return new SvgIconEngine(*this); }

private:
    QString m_path;
    int m_valid = -1;  // unknown until isNull() is asked
    std::vector<QPixmap> m_drawn;
};

// One icon per drawing for the whole process, so a page opened again draws nothing.
QIcon SharedIcon(const QString& path)
{
    return QIcon(new SvgIconEngine(path));
}

}  // namespace

QImage res::drawPicture(const QString& svgPath, QSize pixelSize, qreal ratio, ArtworkSvg svg)
{
    const auto& drawn = res::prerenderedPictureRatios();
    if (std::ranges::any_of(drawn, [ratio](qreal d) { return qFuzzyCompare(d, ratio); })) {
        QImage image = res::loadPrerendered(res::prerenderedPictureName(svgPath, ratio), pixelSize);
        if (!image.isNull())
            return image;
    }
    if (svg == ArtworkSvg::IfAvailable && res::svgRenderAvailable()) {
        QImage image = res::renderSvg(svgPath, pixelSize, true);
        if (!image.isNull())
            return image;
    }
    return res::scaledPrerenderedPicture(svgPath, pixelSize, ratio);
}

QImage res::drawIcon(const QString& svgPath, QSize pixelSize, ArtworkSvg svg)
{
    if (pixelSize.width() == pixelSize.height()) {
        QImage image = res::loadPrerendered(res::prerenderedIconName(svgPath, pixelSize.width()), pixelSize);
        if (!image.isNull())
            return image;
    }
    if (svg == ArtworkSvg::IfAvailable && res::svgRenderAvailable()) {
        QImage image = res::renderSvg(svgPath, pixelSize, false);
        if (!image.isNull())
            return image;
    }
    return res::scaledPrerenderedIcon(svgPath, pixelSize);
}

QPixmap res::banner(qreal devicePixelRatio, bool chinese)
{
    return RenderPicture(chinese ? QStringLiteral(":/res/banner_zh.svg") : QStringLiteral(":/res/banner.svg"),
                         ARTWORK_BANNER_WIDTH,
                         ARTWORK_BANNER_HEIGHT, devicePixelRatio);
}

QPixmap res::modelPicture(int pictureNumber, qreal devicePixelRatio)
{
    for (const PictureResource& picture : kPictures) {
        if (picture.number == pictureNumber)
            return RenderPicture(QString::fromLatin1(picture.path), ARTWORK_PICTURE_WIDTH,
                                 ARTWORK_PICTURE_HEIGHT, devicePixelRatio);
    }
    return {};
}

QIcon res::appIcon()
{
    static const QIcon icon = SharedIcon(QStringLiteral(":/res/icon_app.svg"));
    return icon;
}

QIcon res::windowIcon()
{
    static const QIcon icon = SharedIcon(QStringLiteral(":/res/icon_window.svg"));
    return icon;
}
