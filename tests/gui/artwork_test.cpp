// The built-in artwork: every picture the catalogue names is there, is drawn at the size the main
// window paints it, stays sharp on high-DPI screens and can be told apart from the others.

#include "catalogue/cam_model.h"
#include "res/artwork.h"
#include "res/prerendered.h"
#include "res/svg_render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Every picture number used by any slot of any series, each once.
QList<int> CataloguePictures()
{
    QList<int> numbers;
    for (int series = 0; series < CAM_SERIES_COUNT; ++series) {
        for (int position = 0; position < catalogue::modelCount(series); ++position) {
            const S_CAM_MODEL* model = catalogue::model(series, position);
            if (model && !numbers.contains(model->picture))
                numbers.append(model->picture);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Share of pixels that differ from the top-left one: a blank or single-colour render is near 0.
double DrawnShare(const QImage& image)
{
    const QRgb background = image.pixel(0, 0);
    qint64 drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != background;
    return double(drawn) / (double(image.width()) * image.height());
}

// Mean difference of the premultiplied channels, 0 to 255: a smooth scaling of the same drawing
// stays within a few levels; a blurred, shifted or different picture does not.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x]))
                   + std::abs(qBlue(p[x]) - qBlue(q[x])) + std::abs(qAlpha(p[x]) - qAlpha(q[x]));
    }
    return sum / (4.0 * first.width() * first.height());
}

// Every drawing's resource path: pictures and icons.
QStringList Drawings(const char* prefix)
{
    QStringList paths;
    for (const QString& file : QDir(QStringLiteral(":/res")).entryList({QStringLiteral("*.svg")}))
        if (file.startsWith(QLatin1String(prefix)))
            paths.append(QStringLiteral(":/res/") + file);
    return paths;
}

QSize PictureSize(const QString& svgPath, qreal ratio)
{
    const QSize canvas = QSvgRenderer(svgPath).viewBox().size();
    return QSize(qRound(canvas.width() * ratio), qRound(canvas.height() * ratio));
}

double DifferingShare(const QImage& a, const QImage& b)
{
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return double(differing) / (double(a.width()) * a.height());
}

// Artwork scaled from pixels drawn at another size against the drawing at its own size (measured:
// pictures up to 1.3, icons up to 5.6 at 18 pixels, where every edge pixel counts).
constexpr double kMaxScaledPictureDifference = 3.0;
constexpr double kMaxScaledIconDifference = 8.0;

}  // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A broken reference (gradient, image) is reported as a warning and then drawn wrongly or
        // not at all.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void catalogueNamesElevenPictures()
    {
        // Ten model pictures (QOR-M1 and QOR-M1-WIFI share one) and the generic one of the
        // earlier series.
        QCOMPARE(CataloguePictures(),
                 (QList<int>{101, 107, 111, 119, 121, 123, 125, 127, 129, 132, 135}));
    }

    void modelPicture_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<qreal>("ratio");
        for (int picture : CataloguePictures()) {
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%d@%.1fx", picture, ratio) << picture << ratio;
        }
    }

    void modelPicture()
    {
        QFETCH(int, picture);
        QFETCH(qreal, ratio);
        const QPixmap pixmap = res::modelPicture(picture, ratio);
        QVERIFY(!pixmap.isNull());
        // One screen pixel per image pixel; at a fractional ratio the logical size can only be
        // met to within a fraction of a pixel.
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QSizeF logical = pixmap.deviceIndependentSize();
        QVERIFY(std::abs(logical.width() - ARTWORK_PICTURE_WIDTH) < 0.5);
        QVERIFY(std::abs(logical.height() - ARTWORK_PICTURE_HEIGHT) < 0.5);
        QCOMPARE(pixmap.size(), QSize(qRound(ARTWORK_PICTURE_WIDTH * ratio),
                                      qRound(ARTWORK_PICTURE_HEIGHT * ratio)));
        const QImage image = pixmap.toImage();
        QVERIFY(!image.hasAlphaChannel() || image.pixelColor(0, 0).alpha() == 255);
        QVERIFY2(DrawnShare(image) > 0.2, "the picture is blank or nearly so");
    }

    void banner_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("1x") << 1.0 << false;
        QTest::newRow("2x") << 2.0 << false;
        QTest::newRow("1x Chinese") << 1.0 << true;
        QTest::newRow("2x Chinese") << 2.0 << true;
    }

    void banner()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, chinese);
        const QPixmap pixmap = res::banner(ratio, chinese);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(ARTWORK_BANNER_WIDTH, ARTWORK_BANNER_HEIGHT));
        QCOMPARE(pixmap.size(), QSize(qRound(ARTWORK_BANNER_WIDTH * ratio),
                                      qRound(ARTWORK_BANNER_HEIGHT * ratio)));
        QVERIFY(DrawnShare(pixmap.toImage()) > 0.2);
    }

    void unknownPictureIsNull_data()
    {
        QTest::addColumn<int>("picture");
        for (int picture : {-1, 0, 100, 102, 103, 108, 113, 120, 136, 512, 100000})
            QTest::addRow("%d", picture) << picture;
    }

    void unknownPictureIsNull()
    {
        QFETCH(int, picture);
        QVERIFY(res::modelPicture(picture, 1.0).isNull());
    }

    void unusableRatioFallsBackToOne_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -2.0;
        QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<qreal>::infinity();
    }

    void unusableRatioFallsBackToOne()
    {
        QFETCH(qreal, ratio);
        const QPixmap pixmap = res::modelPicture(107, ratio);
        QCOMPARE(pixmap.size(), QSize(ARTWORK_PICTURE_WIDTH, ARTWORK_PICTURE_HEIGHT));
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
    }

    void picturesDifferFromEachOther()
    {
        const QList<int> numbers = CataloguePictures();
        QList<QImage> images;
        for (int picture : numbers)
            images.append(res::modelPicture(picture, 1.0).toImage());
        for (int i = 0; i < images.size(); ++i) {
            for (int j = i + 1; j < images.size(); ++j) {
                // More than the caption: the housing, its colours or its badges differ.
                const double share = DifferingShare(images[i], images[j]);
                QVERIFY2(share > 0.05, qPrintable(QStringLiteral("pictures %1 and %2 differ in %3% of pixels")
                                                      .arg(numbers[i]).arg(numbers[j]).arg(share * 100, 0, 'f', 1)));
            }
        }
    }

    void resourceCanvases()
    {
        // Each drawing is made for the canvas the program paints it on, so nothing is stretched.
        const QStringList files = QDir(QStringLiteral(":/res")).entryList({QStringLiteral("*.svg")});
        QCOMPARE(files.size(), 15);
        for (const QString& file : files) {
            QSvgRenderer renderer(QStringLiteral(":/res/") + file);
            QVERIFY2(renderer.isValid(), qPrintable(file));
            QRectF expected(0, 0, 64, 64);
            if (file.startsWith(QLatin1String("model_")))
                expected = QRectF(0, 0, ARTWORK_PICTURE_WIDTH, ARTWORK_PICTURE_HEIGHT);
            else if (file.startsWith(QLatin1String("banner")))
                expected = QRectF(0, 0, ARTWORK_BANNER_WIDTH, ARTWORK_BANNER_HEIGHT);
            QCOMPARE(renderer.viewBoxF(), expected);
        }
    }

    void drawingsAreSelfContained()
    {
        // The renderer silently skips clipping, masks, filters and patterns, so a drawing that
        // relies on them looks different in the program; pictures from outside the file and
        // named fonts would not be there on the user's PC.
        const QStringList files = QDir(QStringLiteral(":/res")).entryList({QStringLiteral("*.svg")});
        const QRegularExpression fontFamily(QStringLiteral("font-family=\"([^\"]*)\""));
        for (const QString& file : files) {
            QFile svg(QStringLiteral(":/res/") + file);
            QVERIFY(svg.open(QIODevice::ReadOnly));
            const QByteArray bytes = svg.readAll();
            QVERIFY2(bytes.size() < 12 * 1024, qPrintable(file));
            for (const char* unsupported : {"<image", "<clipPath", "<mask", "<filter", "<pattern",
                                            "clip-path=", "mask=", "filter=", "href="})
                QVERIFY2(!bytes.contains(unsupported), qPrintable(file + QStringLiteral(": ") + QLatin1String(unsupported)));
            for (const QRegularExpressionMatch& match : fontFamily.globalMatch(QString::fromUtf8(bytes)))
                QCOMPARE(match.captured(1), QStringLiteral("sans-serif"));
        }
    }

    void icons_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("program icon") << res::appIcon();
        QTest::newRow("window icon") << res::windowIcon();
    }

    void icons()
    {
        QFETCH(QIcon, icon);
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 64}) {
            const QImage image = icon.pixmap(size, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // A transparent corner lets the title bar show through; the middle is the camera.
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
        }
        // On a 2x screen the icon is drawn at twice the pixels, not enlarged: its edge has as
        // many half-covered pixels as at 1x, not twice as many.
        const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QImage drawn = sharp.toImage();
        drawn.setDevicePixelRatio(1.0);
        const QImage direct = icon.pixmap(64, 64).toImage();
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), direct.convertToFormat(QImage::Format_ARGB32));
    }

    void drawnAheadOfTimeAsTheDrawingsDraw()
    {
        // The program reads the pictures and icons most screens need from pixels drawn while it
        // was built (on Windows, which has no SVG support, it has nothing else); each must be
        // there and be exactly what drawing its SVG gives, so an edited drawing cannot leave stale
        // pixels behind. Pictures at the Windows scales 100, 125, 150, 200 and 300 %; icons at
        // what X11 window managers ask for and Windows' small and large icons at 100 to 200 %.
        const QList<qreal> ratios = {1, 1.25, 1.5, 2, 3};
        const QList<int> sizes = {16, 20, 24, 32, 40, 48, 64, 128, 256};
        QCOMPARE(QList<qreal>(res::prerenderedPictureRatios().begin(), res::prerenderedPictureRatios().end()), ratios);
        QCOMPARE(QList<int>(res::prerenderedIconSizes().begin(), res::prerenderedIconSizes().end()), sizes);
        const QStringList files = QDir(QStringLiteral(":/res")).entryList({QStringLiteral("*.svg")});
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            const QString svg = QStringLiteral(":/res/") + file;
            QList<QPair<QString, QImage>> expected;
            if (file.startsWith(QLatin1String("icon_"))) {
                for (int size : sizes)
                    expected.append({res::prerenderedIconName(svg, size), res::renderSvg(svg, QSize(size, size), false)});
            } else {
                for (qreal ratio : ratios)
                    expected.append({res::prerenderedPictureName(svg, ratio), res::renderSvg(svg, PictureSize(svg, ratio), true)});
            }
            for (const auto& [name, drawn] : expected) {
                const QImage read = res::loadPrerendered(name, drawn.size());
                QVERIFY2(!read.isNull(), qPrintable(name + QStringLiteral(" is missing")));
                QVERIFY2(read.convertToFormat(QImage::Format_ARGB32) == drawn.convertToFormat(QImage::Format_ARGB32),
                         qPrintable(name + QStringLiteral(" differs from its drawing")));
            }
        }
    }

    void prerenderedNames_data()
    {
        // As the build names the files: whole ratios as before, others with their decimals.
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1.0 << QStringLiteral(":/res/pixels/model_101@1x.pixels");
        QTest::newRow("1.25") << 1.25 << QStringLiteral(":/res/pixels/model_101@1.25x.pixels");
        QTest::newRow("1.5") << 1.5 << QStringLiteral(":/res/pixels/model_101@1.5x.pixels");
        QTest::newRow("3") << 3.0 << QStringLiteral(":/res/pixels/model_101@3x.pixels");
    }

    void prerenderedNames()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, name);
        QCOMPARE(res::prerenderedPictureName(QStringLiteral(":/res/model_101.svg"), ratio), name);
    }

    void picturesWithoutSvg_data()
    {
        // Where Qt cannot draw SVG (Windows), a ratio with no pixels of its own is scaled down
        // from the next larger one drawn ahead of time: sharper than enlarging a smaller one.
        // Above the largest, the largest is enlarged.
        QTest::addColumn<QString>("svg");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("source");
        const QList<QPair<qreal, qreal>> ratios = {{1, 1},     {1.25, 1.25}, {1.5, 1.5}, {1.75, 2},
                                                   {2, 2},     {2.5, 3},     {3, 3},     {4, 3}};
        for (const QString& svg : Drawings("model_") + Drawings("banner")) {
            for (const auto& [ratio, source] : ratios)
                QTest::addRow("%s@%gx", qPrintable(QFileInfo(svg).completeBaseName()), ratio) << svg << ratio << source;
        }
    }

    void picturesWithoutSvg()
    {
        QFETCH(QString, svg);
        QFETCH(qreal, ratio);
        QFETCH(qreal, source);
        QCOMPARE(res::prerenderedPictureSources(ratio).constFirst(), source);
        const QSize size = PictureSize(svg, ratio);
        const QImage image = res::drawPicture(svg, size, ratio, ArtworkSvg::Off);
        QCOMPARE(image.size(), size);
        QVERIFY2(DrawnShare(image) > 0.2, "the picture is blank or nearly so");
        const double difference = MeanDifference(image, res::renderSvg(svg, size, true));
        QVERIFY2(difference < kMaxScaledPictureDifference, qPrintable(QString::number(difference)));
    }

    void iconsWithoutSvg_data()
    {
        // The same for icons: a window system may ask for any size (Windows at 175 %: 28 and 56).
        QTest::addColumn<QString>("svg");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("source");
        const QList<QPair<int, int>> sizes = {{16, 16}, {18, 20}, {20, 20},   {24, 24},   {28, 32},  {40, 40},
                                              {48, 48}, {56, 64}, {96, 128}, {200, 256}, {300, 256}};
        for (const QString& svg : Drawings("icon_")) {
            for (const auto& [size, source] : sizes)
                QTest::addRow("%s-%d", qPrintable(QFileInfo(svg).completeBaseName()), size) << svg << size << source;
        }
    }

    void iconsWithoutSvg()
    {
        QFETCH(QString, svg);
        QFETCH(int, size);
        QFETCH(int, source);
        QCOMPARE(res::prerenderedIconSources(size).constFirst(), source);
        const QImage image = res::drawIcon(svg, QSize(size, size), ArtworkSvg::Off);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
        const double difference = MeanDifference(image, res::renderSvg(svg, QSize(size, size), false));
        QVERIFY2(difference < kMaxScaledIconDifference, qPrintable(QString::number(difference)));
    }

    void otherSizesDrawnFromSvg()
    {
        // Where Qt draws SVG (Linux), sizes not drawn ahead of time are drawn, not scaled.
        QVERIFY(res::svgRenderAvailable());
        const QString picture = QStringLiteral(":/res/model_121.svg");
        const QSize size = PictureSize(picture, 1.75);
        QCOMPARE(res::drawPicture(picture, size, 1.75, ArtworkSvg::IfAvailable),
                 res::renderSvg(picture, size, true));
        const QString icon = QStringLiteral(":/res/icon_app.svg");
        QCOMPARE(res::drawIcon(icon, QSize(28, 28), ArtworkSvg::IfAvailable),
                 res::renderSvg(icon, QSize(28, 28), false));
    }

    void windowsIconFile_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 20, 24, 32, 40, 48, 64, 256})
            QTest::addRow("%d", size) << size;
    }

    void windowsIconFile()
    {
        // The icon file built into the Windows program: a directory of PNG pictures of the
        // program's icon, one per size Explorer, the taskbar and the title bar ask for.
        QFETCH(int, size);
        QFile file(QStringLiteral(TRAILCFG_WINDOWS_ICON_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        QVERIFY(bytes.size() > 6 + 8 * 16);
        QCOMPARE(u16(0), 0);  // reserved
        QCOMPARE(u16(2), 1);  // an icon, not a cursor
        QCOMPARE(u16(4), 8);
        const int index = QList<int>{16, 20, 24, 32, 40, 48, 64, 256}.indexOf(size);
        const qsizetype entry = 6 + 16 * index;
        QCOMPARE(int(quint8(bytes[entry])), size % 256);      // 0 stands for 256
        QCOMPARE(int(quint8(bytes[entry + 1])), size % 256);
        QCOMPARE(u16(entry + 4), 1);   // planes
        QCOMPARE(u16(entry + 6), 32);  // bits per pixel
        const quint32 length = u32(entry + 8);
        const quint32 offset = u32(entry + 12);
        QVERIFY(offset >= 6 + 8 * 16 && qint64(offset) + length <= bytes.size());
        const QByteArray png = bytes.mid(offset, length);
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.size(), QSize(size, size));
        const QImage drawn = res::renderSvg(QStringLiteral(":/res/icon_app.svg"), QSize(size, size), false);
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
        // Read as a whole by Qt's own reader of icon files, where this Qt has it.
        if (QImageReader::supportedImageFormats().contains("ico")) {
            QImageReader reader(QStringLiteral(TRAILCFG_WINDOWS_ICON_FILE), "ico");
            QCOMPARE(reader.imageCount(), 8);
            QVERIFY(reader.jumpToImage(index));
            QCOMPARE(reader.read().size(), QSize(size, size));
        }
    }

    void prerenderedFileChecks_data()
    {
        // A file that does not say exactly what was asked for is not painted (it would be
        // stretched, cut or garbage); the SVG is drawn instead.
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<bool>("usable");
        QTest::newRow("as written") << QByteArray() << QSize(3, 2) << true;
        QTest::newRow("other size asked") << QByteArray() << QSize(2, 3) << false;
        QTest::newRow("empty size asked") << QByteArray() << QSize(0, 0) << false;
        QTest::newRow("cut short") << QByteArray("truncate") << QSize(3, 2) << false;
        QTest::newRow("one byte more") << QByteArray("append") << QSize(3, 2) << false;
        QTest::newRow("other magic") << QByteArray("magic") << QSize(3, 2) << false;
        QTest::newRow("unknown pixel format") << QByteArray("format") << QSize(3, 2) << false;
        QTest::newRow("header size disagrees") << QByteArray("width") << QSize(3, 2) << false;
        QTest::newRow("no file") << QByteArray("remove") << QSize(3, 2) << false;
    }

    void prerenderedFileChecks()
    {
        QFETCH(QByteArray, change);
        QFETCH(QSize, asked);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("test.pixels"));
        QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(x, y, qRgba(10 * x, 20 * y, 30, 255 - 40 * x));
        QVERIFY(res::savePrerendered(image, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (change == "truncate")
            bytes.chop(1);
        else if (change == "append")
            bytes.append('\0');
        else if (change == "magic")
            bytes[0] = 'X';
        else if (change == "format")
            bytes[12] = char(QImage::Format_Indexed8);
        else if (change == "width")
            bytes[4] = 2;  // 2 x 2 announced, 3 x 2 stored
        QVERIFY(file.resize(0));
        QVERIFY(file.write(bytes) == bytes.size());
        file.close();
        if (change == "remove")
            QVERIFY(QFile::remove(path));
        const QImage read = res::loadPrerendered(path, asked);
        QCOMPARE(!read.isNull(), usable);
        if (usable)
            QCOMPARE(read, image);
    }

    void drawnOncePerRatio()
    {
        // The pages ask for the same artwork at every opening; it is drawn once and shared.
        QCOMPARE(res::banner(2.0).cacheKey(), res::banner(2.0).cacheKey());
        QCOMPARE(res::modelPicture(123, 1.0).cacheKey(), res::modelPicture(123, 1.0).cacheKey());
        QVERIFY(res::modelPicture(123, 1.0).cacheKey() != res::modelPicture(123, 2.0).cacheKey());
        QVERIFY(res::modelPicture(123, 1.0).cacheKey() != res::modelPicture(125, 1.0).cacheKey());
        QCOMPARE(res::windowIcon().pixmap(32, 32).cacheKey(), res::windowIcon().pixmap(32, 32).cacheKey());
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
