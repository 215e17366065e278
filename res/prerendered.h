#pragma once
// Artwork drawn ahead of time, while the program is built, at the pixel sizes most screens ask
// for: the pictures at 1x and 2x, the icons at the sizes window systems ask for. The pixels are
// stored as they are in memory (the resource compiler compresses them), so reading one costs a
// decompression and a copy, where drawing the SVG lays out text through the font system and
// decoding a PNG unfilters it row by row; other sizes are drawn from the SVG when first asked for.
//
// The build names the files as these functions do (res/CMakeLists.txt); a test checks that every
// picture and icon has them.

#include <QImage>
#include <QSize>
#include <QString>

// The resource of a picture drawn at an integer pixel ratio: ":/res/model_101.svg" at 2 is
// ":/res/pixels/model_101@2x.pixels".
QString Prerendered_PictureName(const QString& svgPath, int ratio);

// The resource of an icon drawn at a square pixel size: ":/res/icon_app.svg" at 32 is
// ":/res/pixels/icon_app-32.pixels".
QString Prerendered_IconName(const QString& svgPath, int pixelSize);

// Fusion's group box frame, copied while building from Qt's resources (where Fusion reads it
// through the image format plugins) into the program's.
inline constexpr char PRERENDERED_FUSION_FRAME_SOURCE[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
inline constexpr char PRERENDERED_FUSION_FRAME[] = ":/res/pixels/fusion_groupbox.pixels";

// The image in resource (or file) name if it is there, well formed and has pixelSize; a null
// image otherwise, and the caller draws the SVG.
QImage Prerendered_Load(const QString& name, QSize pixelSize);

// The image in resource (or file) name at the size its header gives (at most 1024 x 1024), for
// pixels copied rather than drawn; a null image when it is not there or not well formed.
QImage Prerendered_LoadAnySize(const QString& name);

// Writes image (32 bits per pixel: opaque or premultiplied alpha) to path as Prerendered_Load
// reads it; false when it cannot.
bool Prerendered_Save(const QImage& image, const QString& path);
