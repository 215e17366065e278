// The built-in artwork: every picture the catalogue names is there, is drawn at the size the main
// window paints it, stays sharp on high-DPI screens and can be told apart from the others.

#include "catalogue/cam_model.h"
#include "res/artwork.h"
#include "res/prerendered.h"
#include "res/svg_render.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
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
        for (int position = 0; position < CamModel_GetCount(series); ++position) {
            const S_CAM_MODEL* model = CamModel_Get(series, position);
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

double DifferingShare(const QImage& a, const QImage& b)
{
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return double(differing) / (double(a.width()) * a.height());
}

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
        const QPixmap pixmap = Artwork_ModelPicture(picture, ratio);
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
        const QPixmap pixmap = Artwork_Banner(ratio, chinese);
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
        QVERIFY(Artwork_ModelPicture(picture, 1.0).isNull());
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
        const QPixmap pixmap = Artwork_ModelPicture(107, ratio);
        QCOMPARE(pixmap.size(), QSize(ARTWORK_PICTURE_WIDTH, ARTWORK_PICTURE_HEIGHT));
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
    }

    void picturesDifferFromEachOther()
    {
        const QList<int> numbers = CataloguePictures();
        QList<QImage> images;
        for (int picture : numbers)
            images.append(Artwork_ModelPicture(picture, 1.0).toImage());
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
        QTest::newRow("program icon") << Artwork_AppIcon();
        QTest::newRow("window icon") << Artwork_WindowIcon();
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
        // was built; each must be there and be exactly what drawing its SVG gives, so an edited
        // drawing cannot leave stale pixels behind.
        const QStringList files = QDir(QStringLiteral(":/res")).entryList({QStringLiteral("*.svg")});
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            const QString svg = QStringLiteral(":/res/") + file;
            QList<QPair<QString, QImage>> expected;
            if (file.startsWith(QLatin1String("icon_"))) {
                for (int size : {16, 32, 64, 128, 256})
                    expected.append({Prerendered_IconName(svg, size), SvgRender_Image(svg, QSize(size, size), false)});
            } else {
                const QSize canvas = QSvgRenderer(svg).viewBox().size();
                for (int ratio : {1, 2})
                    expected.append({Prerendered_PictureName(svg, ratio), SvgRender_Image(svg, canvas * ratio, true)});
            }
            for (const auto& [name, drawn] : expected) {
                const QImage read = Prerendered_Load(name, drawn.size());
                QVERIFY2(!read.isNull(), qPrintable(name + QStringLiteral(" is missing")));
                QVERIFY2(read.convertToFormat(QImage::Format_ARGB32) == drawn.convertToFormat(QImage::Format_ARGB32),
                         qPrintable(name + QStringLiteral(" differs from its drawing")));
            }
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
        QVERIFY(Prerendered_Save(image, path));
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
        const QImage read = Prerendered_Load(path, asked);
        QCOMPARE(!read.isNull(), usable);
        if (usable)
            QCOMPARE(read, image);
        // Read at whatever size the header gives, a damaged file is refused all the same.
        if (asked == image.size())
            QCOMPARE(!Prerendered_LoadAnySize(path).isNull(), usable);
    }

    void drawnOncePerRatio()
    {
        // The pages ask for the same artwork at every opening; it is drawn once and shared.
        QCOMPARE(Artwork_Banner(2.0).cacheKey(), Artwork_Banner(2.0).cacheKey());
        QCOMPARE(Artwork_ModelPicture(123, 1.0).cacheKey(), Artwork_ModelPicture(123, 1.0).cacheKey());
        QVERIFY(Artwork_ModelPicture(123, 1.0).cacheKey() != Artwork_ModelPicture(123, 2.0).cacheKey());
        QVERIFY(Artwork_ModelPicture(123, 1.0).cacheKey() != Artwork_ModelPicture(125, 1.0).cacheKey());
        QCOMPARE(Artwork_WindowIcon().pixmap(32, 32).cacheKey(), Artwork_WindowIcon().pixmap(32, 32).cacheKey());
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
