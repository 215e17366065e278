/*
 * Reads and writes the pixel files drawn ahead of time, and chooses which of them to scale from
 * when none has the wanted size. A pixel file is a 16-byte header followed by raw rows of 4 bytes
 * per pixel. savePrerendered writes it through a QSaveFile, and Read accepts it only when magic,
 * format, both sides and the total length agree. The ratio and icon-size lists come from build
 * definitions. SourcesFor orders a list for a wanted value, and ScaledFromFirst walks that order,
 * reading each name in turn and scaling the first image it can read.
 */
#include "res/prerendered.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Given by the build, which draws these (res/CMakeLists.txt).
constexpr qreal kPictureRatios[] = {TRAILCFG_PICTURE_RATIOS};
constexpr int kIconSizes[] = {TRAILCFG_ICON_SIZES};
// Both lists must be ascending and start at 1 or more, as the header's "smallest first" promises;
// a build definition breaking this fails to compile.
static_assert(std::ranges::is_sorted(kPictureRatios) && kPictureRatios[0] >= 1);
static_assert(std::ranges::is_sorted(kIconSizes) && kIconSizes[0] >= 1);

// The values in drawn ordered as the Prerendered_*Sources() functions give them for wanted.
template <typename T>
QList<T> SourcesFor(std::span<const T> drawn, T wanted)
{
    // A copy of the drawn values, reordered below; the spans themselves stay in build order.
    QList<T> sources(drawn.begin(), drawn.end());
    // Two-part key: values at or above wanted come before smaller ones, and on each side the
    // nearer value comes first. For ratios {1, 1.25, 1.5, 2} and wanted 1.4 the order is 1.5, 2,
    // 1.25, 1. An exact match counts as larger at distance 0, so it comes first.
    std::stable_sort(sources.begin(), sources.end(), [wanted](T a, T b) {
        const bool aLarger = a >= wanted;
        const bool bLarger = b >= wanted;
        if (aLarger != bLarger)
            return aLarger;
        return std::abs(a - wanted) < std::abs(b - wanted);
    });
    return sources;
}

// A file is this header, then the rows top to bottom, 4 bytes per pixel in QImage's layout.
struct PixelsHeader {
    // Copied to and from the file with memcpy, so the three numbers are in the machine's own byte
    // order.
    std::array<char, 4> magic;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;  // QImage::Format
};
static_assert(sizeof(PixelsHeader) == 16);
static_assert(offsetof(PixelsHeader, magic) == 0);
static_assert(offsetof(PixelsHeader, width) == 4);
static_assert(offsetof(PixelsHeader, height) == 8);
static_assert(offsetof(PixelsHeader, format) == 12);

constexpr std::array<char, 4> kMagic = {'T', 'C', 'P', 'X'};

// Only these two 4-byte formats are written or accepted. That keeps every row at exactly width × 4
// bytes and makes the stored format value one QImage can be built with.
bool StorableFormat(std::uint32_t format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

QString InPixelsFolder(const QString& svgPath, const QString& suffix)
{
    // All pixel files sit in one resource folder, named after the SVG's file name without its last
    // extension: ":/res/model_101.svg" gives ":/res/pixels/model_101" followed by suffix.
    return QStringLiteral(":/res/pixels/") + QFileInfo(svgPath).completeBaseName() + suffix;
}

// The image in name at the size its header gives; a null image when it is not there or not
// well formed.
QImage Read(const QString& name)
{
    // An upper bound on each side, so a damaged header cannot make the length arithmetic or the
    // QImage allocation huge.
    constexpr std::uint32_t kLargest = 4096;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < qint64(sizeof(PixelsHeader)))
        return {};
    PixelsHeader header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (header.magic != kMagic || !StorableFormat(header.format) || header.width < 1 || header.height < 1
        || header.width > kLargest || header.height > kLargest)
        return {};
    const qint64 rowBytes = qint64(header.width) * 4;
    // The file must be exactly the header plus height rows of width × 4 bytes, or it is refused.
    // For 167 × 155 that is 16 + 668 × 155 = 103556 bytes.
    if (bytes.size() != qint64(sizeof header) + rowBytes * header.height)
        return {};
    QImage image(int(header.width), int(header.height), QImage::Format(header.format));
    if (image.isNull())
        return {};
    const char* row = bytes.constData() + sizeof header;
    // Copied one scan line at a time into the image's own storage, advancing the source by one
    // stored row each time.
    for (int y = 0; y < image.height(); ++y, row += rowBytes)
        std::memcpy(image.scanLine(y), row, size_t(rowBytes));
    return image;
}

// Scaled from the first source that is there and well formed.
template <typename T, typename NameOf>
QImage ScaledFromFirst(const QList<T>& sources, NameOf nameOf, QSize pixelSize)
{
    // An empty size reads no file and gives a null image.
    if (pixelSize.isEmpty())
        return {};
    // A missing or malformed source is skipped and the next one tried. An image already at
    // pixelSize is returned unscaled.
    for (T source : sources) {
        const QImage image = Read(nameOf(source));
        if (!image.isNull())
            return image.size() == pixelSize
                ? image
                : image.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return {};
}

}  // namespace

std::span<const qreal> res::prerenderedPictureRatios()
{
    return kPictureRatios;
}

std::span<const int> res::prerenderedIconSizes()
{
    return kIconSizes;
}

QString res::prerenderedPictureName(const QString& svgPath, qreal ratio)
{
    // Shortest form: "2", "1.25".
    return InPixelsFolder(svgPath, QStringLiteral("@%1x.pixels").arg(QString::number(ratio, 'g', 6)));
}

QString res::prerenderedIconName(const QString& svgPath, int pixelSize)
{
    return InPixelsFolder(svgPath, QStringLiteral("-%1.pixels").arg(pixelSize));
}

QImage res::loadPrerendered(const QString& name, QSize pixelSize)
{
    const QImage image = Read(name);
    // An image of any other size counts as absent, so the caller falls back rather than showing
    // pixels at the wrong size.
    return image.size() == pixelSize ? image : QImage();
}

QList<qreal> res::prerenderedPictureSources(qreal ratio)
{
    return SourcesFor(res::prerenderedPictureRatios(), ratio);
}

QList<int> res::prerenderedIconSources(int pixelSize)
{
    return SourcesFor(res::prerenderedIconSizes(), pixelSize);
}

QImage res::scaledPrerenderedPicture(const QString& svgPath, QSize pixelSize, qreal ratio)
{
    return ScaledFromFirst(
        res::prerenderedPictureSources(ratio), [&](qreal source) { return res::prerenderedPictureName(svgPath, source); },
        pixelSize);
}

QImage res::scaledPrerenderedIcon(const QString& svgPath, QSize pixelSize)
{
    // A non-square request chooses its sources by its longer side, then stretches to the exact
    // size, ignoring aspect.
    return ScaledFromFirst(
        res::prerenderedIconSources(std::max(pixelSize.width(), pixelSize.height())),
        [&](int source) { return res::prerenderedIconName(svgPath, source); }, pixelSize);
}

bool res::savePrerendered(const QImage& image, const QString& path)
{
    if (image.isNull() || !StorableFormat(image.format()))
        return false;
    // The format stored is QImage's own enumerator, which Read hands back to QImage after
    // StorableFormat accepts it.
    PixelsHeader header{kMagic, std::uint32_t(image.width()), std::uint32_t(image.height()),
                        std::uint32_t(image.format())};
    // QSaveFile replaces path only on commit. Writing stops at the first short write, commit is
    // then skipped, and no partial file is left at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header);
    const qint64 rowBytes = qint64(image.width()) * 4;
    for (int y = 0; written && y < image.height(); ++y)
        written = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
    return written && file.commit();
}
