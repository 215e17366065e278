// Draws the artwork ahead of time while the program is built (res/CMakeLists.txt): one SVG file
// into pixel files named as the program looks them up.
//
//   trailcfg_render_artwork SVG OUTDIR picture RATIO...   the drawing at each pixel ratio (1, 1.25)
//   trailcfg_render_artwork SVG OUTDIR icon SIZE...       square, transparent, at each pixel size
//   trailcfg_render_artwork --ico SVG FILE SIZE...        a Windows icon file with the drawing at
//                                                         each pixel size (at most 256)

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

#include "res/icon_file.h"
#include "res/prerendered.h"
#include "res/svg_render.h"

namespace {

bool Write(const QImage& image, const QString& outDir, const QString& resourceName)
{
    const QString path = QDir(outDir).filePath(QFileInfo(resourceName).fileName());
    if (!res::savePrerendered(image, path)) {
        std::fprintf(stderr, "trailcfg_render_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The Windows icon file: what Explorer, the taskbar and the title bar show at 100 to 200 % and
// the large icon views.
int WriteIconFile(const QStringList& args)
{
    QList<QImage> images;
    for (int i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > 256) {
            std::fprintf(stderr, "trailcfg_render_artwork: bad icon size %s\n", qPrintable(args[i]));
            return 2;
        }
        images.append(res::renderSvg(args[2], QSize(size, size), false));
        if (images.back().isNull()) {
            std::fprintf(stderr, "trailcfg_render_artwork: cannot draw %s\n", qPrintable(args[2]));
            return 1;
        }
    }
    const QByteArray icon = res::buildIconFile(images);
    QSaveFile file(args[3]);
    if (icon.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(icon) != icon.size() || !file.commit()) {
        std::fprintf(stderr, "trailcfg_render_artwork: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Text in the drawings needs the font system of a GUI application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--ico"))
        return WriteIconFile(args);
    if (args.size() < 5 || (args[3] != QLatin1String("picture") && args[3] != QLatin1String("icon"))) {
        std::fprintf(stderr, "usage: trailcfg_render_artwork SVG OUTDIR picture RATIO... | icon SIZE...\n"
                             "       trailcfg_render_artwork --ico SVG FILE SIZE...\n");
        return 2;
    }
    const QString svg = args[1];
    const QString outDir = args[2];
    const bool picture = args[3] == QLatin1String("picture");
    // A picture's canvas is its view box, the size the program paints it at.
    const QSizeF canvas = QSvgRenderer(svg).viewBoxF().size();
    if (canvas.isEmpty()) {
        std::fprintf(stderr, "trailcfg_render_artwork: cannot read %s\n", qPrintable(svg));
        return 1;
    }
    for (int i = 4; i < args.size(); ++i) {
        bool ok = false;
        const double value = args[i].toDouble(&ok);
        // Pictures at pixel ratios from 1 to 8, icons at whole sizes up to 1024 pixels.
        const bool usable = ok && (picture ? value >= 1 && value <= 8 : value >= 1 && value <= 1024 && value == int(value));
        if (!usable) {
            std::fprintf(stderr, "trailcfg_render_artwork: bad ratio or size %s\n", qPrintable(args[i]));
            return 2;
        }
        const bool written = picture
            ? Write(res::renderSvg(svg, (canvas * value).toSize(), true).convertToFormat(QImage::Format_RGB32), outDir,
                    res::prerenderedPictureName(svg, value))
            : Write(res::renderSvg(svg, QSize(int(value), int(value)), false), outDir,
                    res::prerenderedIconName(svg, int(value)));
        if (!written)
            return 1;
    }
    return 0;
}
