#pragma once
// Windows icon files (.ico): the program's icon as Explorer, the taskbar and the window's title
// bar take it from the executable's resources, one PNG-compressed picture per size.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace res {

// An icon file holding images (square, 1 to 256 pixels, each size once) in the order given; an
// empty array when an image does not fit the format or cannot be compressed.
QByteArray buildIconFile(const QList<QImage>& images);

}  // namespace res
