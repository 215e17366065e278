// Group box frames under Fusion: painted exactly as Fusion paints them, without the image format
// plugins Fusion's own drawing loads; other styles are left alone.

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "app/app_setup.h"
#include "gui_test_support.h"
#include "ui/group_box_frame_style.h"

namespace {

// Replaces the application's style by name, so each test sets the style it needs instead of
// inheriting one from an earlier test.
void UseStyle(const char* name)
{
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
}

// A null style leaves the box on the application's style, so two shots of the same title, check
// box and flatness differ only in the style that painted them; the fixed 220x90 size keeps their
// images comparable.
QImage Shot(QStyle* style, const QString& title, bool checkable, bool flat)
{
    QGroupBox box(title);
    if (style)
        box.setStyle(style);
    box.setCheckable(checkable);
    box.setFlat(flat);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QStringLiteral("Camera")));
    box.resize(220, 90);
    return box.grab().toImage();
}

// Image format plugins mapped into this process (Linux): the GIF, ICO, JPEG, SVG... readers.
QStringList MappedImagePlugins()
{
    // A map that cannot be opened gives an empty list, the same as no plugin mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // A library is mapped in several segments, each its own line, so the file name after the
        // last slash is kept only once.
        if (line.contains("/imageformats/") && !plugins.contains(QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1))))
            plugins.append(QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1)));
    }
    return plugins;
}

}  // namespace

class GroupBoxFrameTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowOpensWithoutImagePlugins()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads /proc/self/maps");
#endif
        // First in this process, before anything else has read an image: the program as it
        // starts.
        UseStyle("fusion");
        guitest::PageRun run;
        // With Fusion already the application style, preparing the application is expected to
        // install the frame style, as the next check requires.
        AppSetup_Prepare(*qApp);
        QVERIFY(GroupBoxFrameStyle_IsInstalled());
        run.nav.start();
        DlgMainSetup* w = guitest::mainWindow(run.nav);
        QVERIFY(w);
        QVERIFY(!w->findChildren<QGroupBox*>().isEmpty());
        (void)w->grab();
        QCOMPARE(MappedImagePlugins(), QStringList());
    }

    void paintsAsFusion_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("flat");
        QTest::newRow("titled") << QStringLiteral("Language") << false << false;
        QTest::newRow("Chinese title") << QStringLiteral("语言") << false << false;
        QTest::newRow("no title") << QString() << false << false;
        QTest::newRow("check box") << QStringLiteral("Remote control") << true << false;
        QTest::newRow("check box, no title") << QString() << true << false;
        QTest::newRow("flat") << QStringLiteral("Language") << false << true;
    }

    void paintsAsFusion()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, flat);
        UseStyle("fusion");
        GroupBoxFrameStyle_Install();
        QVERIFY(GroupBoxFrameStyle_IsInstalled());
        // A fresh Fusion style owned here paints the reference, while the application's style is
        // the one Install put in place.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        const QImage ours = Shot(nullptr, title, checkable, flat);
        const QImage theirs = Shot(fusion.get(), title, checkable, flat);
        QCOMPARE(ours.size(), theirs.size());
        // Compares every pixel; the size check above only makes a mismatch easier to read.
        QVERIFY(ours == theirs);
    }

    void otherStylesAreLeftAlone()
    {
        UseStyle("windows");
        GroupBoxFrameStyle_Install();
        // Under another style, Install leaves that style in place and reports nothing installed.
        QVERIFY(!GroupBoxFrameStyle_IsInstalled());
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    }

    void installedOnce()
    {
        UseStyle("fusion");
        GroupBoxFrameStyle_Install();
        QStyle* installed = QApplication::style();
        // A second Install keeps the style object already installed.
        GroupBoxFrameStyle_Install();
        QCOMPARE(QApplication::style(), installed);
    }
};

QTEST_MAIN(GroupBoxFrameTest)
#include "group_box_frame_test.moc"
