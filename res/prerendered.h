#pragma once
// Artwork drawn ahead of time, while the program is built, at the pixel sizes most screens ask
// for: the pictures at the scales Windows and X11 desktops offer, the icons at the sizes window
// systems ask for at those scales. The pixels are stored as they are in memory (the resource
// compiler compresses them), so reading one costs a decompression and a copy, where drawing the
// SVG lays out text through the font system and decoding a PNG unfilters it row by row. Other
// sizes are drawn from the SVG when first asked for, or, where Qt has no SVG image format plugin
// (Windows), scaled from the pixels drawn ahead of time.
//
// The build names the files as these functions do and draws the ratios and sizes listed here
// (both come from res/CMakeLists.txt); a test checks that every picture and icon has them.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <span>

namespace res {

// The pixel ratios every picture is drawn at, smallest first (1 and 2 among them).
std::span<const qreal> prerenderedPictureRatios();

// The square pixel sizes every icon is drawn at, smallest first.
std::span<const int> prerenderedIconSizes();

// The resource of a picture drawn at a pixel ratio: ":/res/model_101.svg" at 2 is
// ":/res/pixels/model_101@2x.pixels", at 1.25 ":/res/pixels/model_101@1.25x.pixels".
QString prerenderedPictureName(const QString& svgPath, qreal ratio);

// The resource of an icon drawn at a square pixel size: ":/res/icon_app.svg" at 32 is
// ":/res/pixels/icon_app-32.pixels".
QString prerenderedIconName(const QString& svgPath, int pixelSize);

// The image in resource (or file) name if it is there, well formed and has pixelSize; a null
// image otherwise, and the caller draws the SVG.
QImage loadPrerendered(const QString& name, QSize pixelSize);

// The ratios drawn ahead of time to scale a picture at ratio from, best first: those at least as
// large as ratio, nearest first, then the smaller ones, nearest first. Shrinking keeps the edges
// sharp where enlarging blurs them, so a larger one is used whenever there is one.
QList<qreal> prerenderedPictureSources(qreal ratio);

// The same for an icon of pixelSize pixels square.
QList<int> prerenderedIconSources(int pixelSize);

// The picture at ratio (pixelSize pixels) scaled smoothly from pixels drawn ahead of time at
// another ratio, the first of prerenderedPictureSources() that is there; a null image when none
// is.
QImage scaledPrerenderedPicture(const QString& svgPath, QSize pixelSize, qreal ratio);

// The icon at pixelSize scaled smoothly from the first of prerenderedIconSources() that is
// there; a null image when none is.
QImage scaledPrerenderedIcon(const QString& svgPath, QSize pixelSize);

// Writes image (32 bits per pixel: opaque or premultiplied alpha) to path as loadPrerendered
// reads it; false when it cannot.
bool savePrerendered(const QImage& image, const QString& path);

}  // namespace res
