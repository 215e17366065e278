#pragma once
// The program's built-in artwork: banner, model pictures and icons, drawn from the SVG files
// compiled into the program as Qt resources (":/res/...").

#include <QIcon>
#include <QImage>
#include <QPixmap>

// Logical sizes at which the main window paints the pictures, unscaled.
inline constexpr int ARTWORK_BANNER_WIDTH = 360;
inline constexpr int ARTWORK_BANNER_HEIGHT = 52;
inline constexpr int ARTWORK_PICTURE_WIDTH = 167;
inline constexpr int ARTWORK_PICTURE_HEIGHT = 155;

namespace res {

// The banner, 360 x 52 logical pixels, rendered for the given device pixel ratio; chinese: the
// banner whose name is written in Chinese.
QPixmap banner(qreal devicePixelRatio, bool chinese = false);

// The model picture with a catalogue picture number, 167 x 155 logical pixels; a null pixmap for
// a number that has no picture.
QPixmap modelPicture(int pictureNumber, qreal devicePixelRatio);

// Icon resource 102 (the program's own icon) and 103 (the window icon).
QIcon appIcon();
QIcon windowIcon();

}  // namespace res

// How the functions above get artwork at a size that has no pixels drawn ahead of time: drawn
// from its SVG where this Qt can (ArtworkSvg::IfAvailable), else scaled from the nearest larger
// pixels drawn ahead of time. ArtworkSvg::Off skips the SVG, as a Qt without SVG support does.
enum class ArtworkSvg { IfAvailable, Off };

namespace res {

// The drawing at svgPath (":/res/model_101.svg") at a pixel ratio, pixelSize pixels, uncached; a
// null image when there is no such drawing.
QImage drawPicture(const QString& svgPath, QSize pixelSize, qreal ratio, ArtworkSvg svg);

// The icon drawing at svgPath at pixelSize, transparent around it, uncached; a null image when
// there is no such drawing.
QImage drawIcon(const QString& svgPath, QSize pixelSize, ArtworkSvg svg);

}  // namespace res
