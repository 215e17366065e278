// Coordinates as phones and maps give them, pasted (clipboard and Ctrl+V) or typed into the
// coordinate fields of the camera setup page and the send settings page as a user would, then
// written to the card.

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <memory>

#include "camsetup/camera_setup_page.h"
#include "gui_test_support.h"
#include "sendset/send_settings_page.h"
#include "setfile/menu_file.h"
#include "setfile/send_record.h"
#include "wireless/wireless_page.h"

using namespace guitest;

namespace {

const int kM1 = model("QOR-M1");
const int kM600 = model("QOR-600-4G");
constexpr int kCloud = 3;  // the send option of the camera cloud

const char* const kFields[] = {"lonDegree", "lonMinute", "lonSecond", "latDegree", "latMinute", "latSecond"};

// What the coordinate group shows: "W 0 7 40 / N 51 30 27" (direction as the English list shows it).
QString coordinates(QWidget* page)
{
    QStringList lon{list(page, "lonDir")->currentText()}, lat{list(page, "latDir")->currentText()};
    for (int i = 0; i < 3; ++i) {
        lon << edit(page, kFields[i])->text();
        lat << edit(page, kFields[3 + i])->text();
    }
    return lon.join(QLatin1Char(' ')) + QStringLiteral(" / ") + lat.join(QLatin1Char(' '));
}

// The user copies text elsewhere, clicks into the field (the caret after what it shows), may
// select everything with Ctrl+A, and pastes with Ctrl+V.
Step paste(QWidget* page, const char* field, const QString& text, bool selectAll)
{
    QLineEdit* e = edit(page, field);
    if (Step s = usable(e, field); !s)
        return s;
    QGuiApplication::clipboard()->setText(text);
    if (QGuiApplication::clipboard()->text() != text)
        return Step::failed(QStringLiteral("the clipboard did not take the text"));
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 2, e->height() / 2));
    e->end(false);
    if (selectAll)
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    return Step::done();
}

}  // namespace

class CoordinatePasteTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_run = std::make_unique<PageRun>(); }
    void cleanup() { m_run.reset(); }

    void cameraPageTakesAPlaceInAnyField_data();
    void cameraPageTakesAPlaceInAnyField();
    void pastedPlaceIsWhatGenerateWrites();
    void decimalTypedIntoADegreeField_data();
    void decimalTypedIntoADegreeField();
    void sendPageTakesAPlaceAndWritesIt();

private:
    CameraSetupPage* openCameraPage() { return m_run->open<CameraSetupPage>(kM1, "camSetupButton"); }

    std::unique_ptr<PageRun> m_run;
};

void CoordinatePasteTest::cameraPageTakesAPlaceInAnyField_data()
{
    QTest::addColumn<QString>("typedFirst");  // what the user typed into the field before
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");

    // The page opens with E 0 0 0 / N 0 0 0 (its defaults).
    QTest::newRow("pair into a minute field") << "" << "lonMinute" << "51.5074, -0.1278" << true
                                              << "W 0 7 40 / N 51 30 27" << 0;
    QTest::newRow("pair after the 0 a field shows") << "" << "latSecond" << "51.5074, -0.1278" << false
                                                    << "W 0 7 40 / N 51 30 27" << 0;
    QTest::newRow("hemisphere letters") << "" << "latDegree" << QString::fromUtf8("33.8568° S, 151.2153° E") << true
                                        << "E 151 12 55 / S 33 51 24" << 0;
    QTest::newRow("geo link with tail") << "" << "lonSecond" << "geo:-33.8568,151.2153;u=35" << true
                                        << "E 151 12 55 / S 33 51 24" << 0;
    QTest::newRow("geo link with query") << "" << "latMinute" << "geo:0,0?q=51.5074,-0.1278(Big Ben)" << true
                                         << "W 0 7 40 / N 51 30 27" << 0;
    QTest::newRow("carried to the top of the range") << "" << "lonDegree" << "89.99999, 179.99999" << true
                                                     << "E 180 0 0 / N 90 0 0" << 0;
    // One decimal value fills the coordinate of its degree field; its sign is the direction.
    QTest::newRow("decimal into longitude degree") << "" << "lonDegree" << "-0.1278" << true << "W 0 7 40 / N 0 0 0" << 0;
    QTest::newRow("decimal into latitude degree") << "" << "latDegree" << "51.5" << true << "E 0 0 0 / N 51 30 0" << 0;
    QTest::newRow("decimal with letter") << "" << "latDegree" << QString::fromUtf8("33.8568° S") << true
                                         << "E 0 0 0 / S 33 51 24" << 0;
    // Not a place: the field takes the digits as typed, within its limit and range, as before.
    QTest::newRow("latitude 91 is no place") << "" << "latDegree" << "91.5, 0.5" << true << "E 0 0 0 / N 90 0 0" << 1;
    QTest::newRow("decimal comma is no place") << "" << "lonMinute" << "51,5" << true << "E 0 51 0 / N 0 0 0" << 0;
    QTest::newRow("words") << "" << "lonDegree" << "London" << true << "E 0 0 0 / N 0 0 0" << 0;
    QTest::newRow("a decimal into a minute field") << "" << "latMinute" << "51.5" << true << "E 0 0 0 / N 0 51 0"
                                                   << 0;
    QTest::newRow("whole number keeps the field's limit") << "" << "latDegree" << "12345" << true
                                                          << "E 0 0 0 / N 12 0 0" << 0;
    // What the field showed is replaced, even where the place ends with the same digits.
    QTest::newRow("over digits the place ends with") << "33" << "latDegree" << "-33.8568, 151.2153" << true
                                                     << "E 151 12 55 / S 33 51 24" << 0;
    QTest::newRow("after digits the field holds") << "12" << "lonMinute" << "51.5074, -0.1278" << false
                                                  << "W 0 7 40 / N 51 30 27" << 0;
}

void CoordinatePasteTest::cameraPageTakesAPlaceInAnyField()
{
    QFETCH(QString, typedFirst);
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(bool, selectAll);
    QFETCH(QString, shown);
    QFETCH(int, warnings);
    CameraSetupPage* page = openCameraPage();
    QVERIFY(page);
    QCOMPARE(coordinates(page), QString("E 0 0 0 / N 0 0 0"));
    if (!typedFirst.isEmpty())
        retype(edit(page, field.toLatin1().constData()), typedFirst);
    STEP(paste(page, field.toLatin1().constData(), clipboard, selectAll));
    QCOMPARE(coordinates(page), shown);
    QCOMPARE(int(m_run->sandbox.platform.messages.size()), warnings);
}

void CoordinatePasteTest::pastedPlaceIsWhatGenerateWrites()
{
    // The record's latitude list is S, N: north is stored as 1.
    Sandbox& s = m_run->sandbox;
    CameraSetupPage* page = openCameraPage();
    QVERIFY(page);
    STEP(paste(page, "lonMinute", "51.5074, -0.1278", true));
    STEP(click(page, "generate"));
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    std::uint8_t r[68];
    QVERIFY(setfile::loadRecord(s.menuPath(), r, sizeof r).ok);
    const std::uint8_t expected[] = {1, 0, 7, 40, 1, 51, 30, 27};  // W 0 7 40, N 51 30 27
    QCOMPARE(std::memcmp(r + offsetof(S_SET_MENU_DATA1, byLonDir), expected, sizeof expected), 0);
}

void CoordinatePasteTest::decimalTypedIntoADegreeField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");
    QTest::newRow("51.5 north") << "latDegree" << "51.5" << "E 0 0 0 / N 51 30 0" << 0;
    QTest::newRow("longitude of three digits") << "lonDegree" << "123.456" << "E 123 27 22 / N 0 0 0" << 0;
    QTest::newRow("point without fraction") << "latDegree" << "51." << "E 0 0 0 / N 51 0 0" << 0;
    QTest::newRow("latitude beyond 90") << "latDegree" << "90.5" << "E 0 0 0 / N 90 0 0" << 1;
    QTest::newRow("longitude beyond 180") << "lonDegree" << "180.01" << "E 180 0 0 / N 0 0 0" << 1;
    QTest::newRow("a lone point") << "lonDegree" << "." << "E 0 0 0 / N 0 0 0" << 0;
}

void CoordinatePasteTest::decimalTypedIntoADegreeField()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, warnings);
    CameraSetupPage* page = openCameraPage();
    QVERIFY(page);
    QLineEdit* e = edit(page, field.toLatin1().constData());
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, keys);
    // Nothing is cut or read while the number is typed: the field shows the keys.
    QCOMPARE(e->text(), keys);
    QTest::keyClick(e, Qt::Key_Tab);  // leaving the field reads it
    QCOMPARE(coordinates(page), shown);
    QCOMPARE(int(m_run->sandbox.platform.messages.size()), warnings);
}

void CoordinatePasteTest::sendPageTakesAPlaceAndWritesIt()
{
    // The send page's lists are E, W and N, S; the camera cloud channel stores the coordinates.
    Sandbox& s = m_run->sandbox;
    auto* w = m_run->open<WirelessPage>(kM600, "wirelessButton");
    QVERIFY(w);
    STEP(chooseEntry(list(w, "sendOptions"), kCloud));
    for (const auto& [field, text] : {std::pair{"ftpServer", "owner@example.org"}, std::pair{"ftpPort", "cloudpw"},
                                      std::pair{"ftpUser", "8613800138000"}}) {
        STEP(usable(edit(w, field), field));
        retype(edit(w, field), QString::fromLatin1(text));
    }
    STEP(click(w, "nextPage"));
    auto* p = qobject_cast<SendSettingsPage*>(m_run->nav.currentPage());
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowExposed(p));
    STEP(paste(p, "latSecond", "-33.8568, 151.2153", false));
    QCOMPARE(coordinates(p), QString("E 151 12 55 / S 33 51 24"));
    STEP(paste(p, "lonDegree", QString::fromUtf8("0.1278° W"), true));
    QCOMPARE(coordinates(p), QString("W 0 7 40 / S 33 51 24"));
    STEP(click(p, "generate"));
    QCOMPARE(s.platform.messages.back().headline(), std::string("Generate Success!"));
    S_SEND_SET r{};
    QVERIFY(setfile::loadRecord(inFolder(s.dir.path(), "CFG.BIN"), &r, sizeof r).ok);
    const S_COORDINATE lon{1, 0, 7, 40};
    const S_COORDINATE lat{1, 33, 51, 24};
    QCOMPARE(std::memcmp(&r.sLongitude, &lon, sizeof lon), 0);
    QCOMPARE(std::memcmp(&r.sLatitude, &lat, sizeof lat), 0);
}

QTEST_MAIN(CoordinatePasteTest)
#include "coordinate_paste_test.moc"
