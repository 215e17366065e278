// A card in a Windows card reader: a removable drive letter, whatever the card's file system.
// Run under Wine with a drive declared removable (tests/gui/windows_gui_tests.cmake sets one up
// and names it in TRAILCFG_CARD_DRIVE); skipped without one.

#include <QtTest>
#include <windows.h>

#include <memory>

#include "camsetup/camera_setup_page.h"
#include "gui_test_support.h"
#include "setfile/menu_records.h"

using namespace guitest;

namespace {

std::wstring wide(const QString& s) { return s.toStdWString(); }

// The record in a menu.dat, unscrambled; empty when the file is missing or of another size.
std::vector<std::uint8_t> fileRecord(const QString& path, int size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!setfile::loadRecord(path.toStdString(), bytes.data(), size).ok)
        bytes.clear();
    return bytes;
}

}  // namespace

class WindowsCardTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_drive = qEnvironmentVariable("TRAILCFG_CARD_DRIVE");
        if (m_drive.isEmpty())
            QSKIP("no removable drive to test with (TRAILCFG_CARD_DRIVE)");
        m_root = m_drive + QStringLiteral("\\");
        m_menu = m_root + QStringLiteral("menu.dat");
        SetFileAttributesW(wide(m_menu).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wide(m_menu).c_str());
        // What the system lists, before the session puts its recording platform in place.
        ui::installPlatform(nullptr);
        m_listed = ui::platform().removableVolumes();
        m_run = std::make_unique<PageRun>();
        m_run->sandbox.platform.volumes = m_listed;
    }
    void cleanup()
    {
        m_run.reset();
        if (!m_menu.isEmpty()) {
            SetFileAttributesW(wide(m_menu).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(wide(m_menu).c_str());
        }
    }

    void removableDriveIsListedAsACard();
    void cardIsReadAndWrittenAndAReadOnlyFileIsKept();

private:
    QString m_drive, m_root, m_menu;
    std::vector<RemovableVolume> m_listed;
    std::unique_ptr<PageRun> m_run;
};

void WindowsCardTest::removableDriveIsListedAsACard()
{
    bool found = false;
    for (const RemovableVolume& v : m_listed)
        found = found || qs(v.path) == m_root;
    QVERIFY2(found, qPrintable(m_root + QStringLiteral(" is not among the cards listed")));
    // The computer's own system drive never is.
    for (const RemovableVolume& v : m_listed)
        QVERIFY(qs(v.path).compare(QStringLiteral("C:\\"), Qt::CaseInsensitive) != 0);
}

void WindowsCardTest::cardIsReadAndWrittenAndAReadOnlyFileIsKept()
{
    Sandbox& s = m_run->sandbox;
    S_SET_MENU_DATA1 onCard{};
    onCard.byImgSize = 2;
    QVERIFY(setfile::storePath(m_menu.toStdString(), &onCard, sizeof onCard).ok);

    Navigator& nav = m_run->nav;
    nav.start();
    MainWindow* w = mainWindow(nav);
    auto* cards = child<QComboBox>(w, "cardList");
    int card = -1;
    for (int i = 0; i < cards->count(); ++i)
        if (cards->itemData(i).toString() == m_root)
            card = i;
    QVERIFY2(card >= 0, qPrintable(entries(cards).join(QStringLiteral(" | "))));
    STEP(chooseEntry(cards, card));
    QVERIFY(shown(child<QLabel>(w, "menuStatus")).startsWith(QStringLiteral("menu.dat: on the card, written ")));

    // The page opens on what the card holds.
    auto* page = openFromMainWindow<CameraSetupPage>(nav, model("QOR-M1"), "camSetupButton");
    QVERIFY(page);
    QCOMPARE(list(page, "imgSize")->currentIndex(), 2);
    STEP(chooseEntry(list(page, "imgSize"), 1));
    STEP(click(page, "generate"));
    QCOMPARE(s.platform.messages.size(), std::size_t(1));
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    auto written = fileRecord(m_menu, sizeof onCard);
    QCOMPARE(written.size(), sizeof onCard);
    QCOMPARE(int(written[1]), 1);

    // A file the owner made read-only is not replaced, and stays read-only.
    QVERIFY(SetFileAttributesW(wide(m_menu).c_str(), FILE_ATTRIBUTE_READONLY));
    STEP(chooseEntry(list(page, "imgSize"), 0));
    STEP(click(page, "generate"));
    QCOMPARE(s.platform.messages.size(), std::size_t(2));
    QCOMPARE(s.platform.messages.back().icon, UiIcon::Warning);
    qInfo("read-only card file: %s", s.platform.messages.back().text.c_str());
    QCOMPARE(fileRecord(m_menu, sizeof onCard), written);
    const DWORD attributes = GetFileAttributesW(wide(m_menu).c_str());
    QVERIFY(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY));
}

QTEST_MAIN(WindowsCardTest)
#include "windows_card_test.moc"
