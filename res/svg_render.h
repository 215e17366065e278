#pragma once
// Drawing one SVG file into an image of a given pixel size: the same code draws the artwork ahead
// of time while the program is built and at run time for sizes drawn ahead of time does not cover.

#include <QImage>
#include <QSize>
#include <QString>

namespace res {

// The drawing at path scaled to pixelSize, on white (opaqueBackground) or on transparent pixels,
// with premultiplied alpha; a null image when the file cannot be read or the size is unusable.
QImage renderSvg(const QString& path, QSize pixelSize, bool opaqueBackground);

// Whether this Qt draws SVG files at all (Qt's SVG image format plugin is there; a Qt built without
// Qt SVG has none). Found out when first asked, by loading that one plugin, and then kept.
bool svgRenderAvailable();

}  // namespace res
