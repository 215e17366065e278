// The card list follows the disk service on the system bus: a private bus daemon stands in for
// the system bus, the test owns the service's name on it and says what the service says, and
// the volumes themselves come from the test's platform, as the watcher reads them.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "gui_test_support.h"
#include "ui/volume_watcher.h"

using namespace guitest;

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kCardPath = QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb1");
// Set in the child run that has no system bus at all.
const char* const kNoBusRun = "TRAILCFG_TEST_NO_SYSTEM_BUS";

using InterfaceMap = QMap<QString, QVariantMap>;

const RemovableVolume kCard{"CAMCARD", "/media/user/CAMCARD", 32'000'000'000, "FAT32", "/dev/sdb1"};

// What the disk service says when a card is plugged in, mounted, unmounted or pulled out, or
// about something else.
QDBusMessage serviceSignal(const QString& what)
{
    const QString root = QStringLiteral("/org/freedesktop/UDisks2");
    const QString objectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const QString filesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
    if (what == "added") {
        QDBusMessage m = QDBusMessage::createSignal(root, objectManager, QStringLiteral("InterfacesAdded"));
        const InterfaceMap added{{filesystem, QVariantMap{}}};
        m << QVariant::fromValue(QDBusObjectPath(kCardPath)) << QVariant::fromValue(added);
        return m;
    }
    if (what == "removed") {
        QDBusMessage m = QDBusMessage::createSignal(root, objectManager, QStringLiteral("InterfacesRemoved"));
        m << QVariant::fromValue(QDBusObjectPath(kCardPath)) << QStringList{filesystem};
        return m;
    }
    const bool mount = what == "mounted";
    const QString path = what == "other object" ? QStringLiteral("/org/freedesktop/UDisks2/drives/reader") : kCardPath;
    const QString interface = what == "other interface" ? QStringLiteral("org.freedesktop.UDisks2.Block") : filesystem;
    QDBusMessage m = QDBusMessage::createSignal(path, properties, QStringLiteral("PropertiesChanged"));
    const QVariantMap changed{{mount || what != "size" ? QStringLiteral("MountPoints") : QStringLiteral("Size"),
                               QVariant::fromValue(QByteArrayList{QByteArray("/media/user/CAMCARD", 20)})}};
    m << interface << changed << QStringList{};
    return m;
}

}  // namespace

class VolumeEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_sandbox = std::make_unique<Sandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    void serviceSignalsReadTheListAtOnce_data();
    void serviceSignalsReadTheListAtOnce();
    void pollingEverySecondWhileTheServiceIsAway();
    void pollsEverySecondWithoutASystemBus();

private:
    // Owns or gives up the service's name on the test's bus.
    void runService(bool run);
    // Starts a watcher on the test's platform, then puts a card in the platform's list; the
    // time until the watcher said so, or -1 when it said nothing within waitMs.
    qint64 cardSeenAfter(const std::function<void()>& then, int waitMs);

    std::unique_ptr<Sandbox> m_sandbox;
    QProcess m_daemon;
    std::optional<QDBusConnection> m_service;
};

void VolumeEventsTest::initTestCase()
{
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<QByteArrayList>();
    if (qEnvironmentVariableIsSet(kNoBusRun))
        return;  // the child run: no bus, on purpose
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed (Debian package dbus-daemon): no private bus to stand in for the system bus");
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QVERIFY(m_daemon.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
    const QByteArray address = m_daemon.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Read by Qt when the system bus is first used, which is after this.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    m_service = QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("disk service"));
    QVERIFY2(m_service->isConnected(), qPrintable(m_service->lastError().message()));
}

void VolumeEventsTest::cleanupTestCase()
{
    if (m_service) {
        m_service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("disk service"));
    }
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
}

void VolumeEventsTest::runService(bool run)
{
    if (run)
        QVERIFY(m_service->registerService(kService));
    else
        QVERIFY(m_service->unregisterService(kService));
    // The watcher hears of it through the bus.
    QDBusConnection system = QDBusConnection::systemBus();
    QTRY_COMPARE(system.interface()->isServiceRegistered(kService).value(), run);
    QTest::qWait(200);
}

qint64 VolumeEventsTest::cardSeenAfter(const std::function<void()>& then, int waitMs)
{
    RecordingPlatform& platform = m_sandbox->platform;
    platform.volumeEvents = true;
    platform.volumes.clear();
    VolumeWatcher watcher;
    QSignalSpy changed(&watcher, &VolumeWatcher::changed);
    watcher.start();
    QElapsedTimer clock;
    clock.start();
    platform.volumes = {kCard};
    then();
    if (!changed.wait(waitMs))
        return -1;
    return watcher.volumes() == std::vector<RemovableVolume>{kCard} ? clock.elapsed() : -2;
}

void VolumeEventsTest::serviceSignalsReadTheListAtOnce_data()
{
    QTest::addColumn<QString>("signal");  // empty: the service says nothing
    QTest::addColumn<bool>("readAtOnce");
    QTest::newRow("drive or partition added") << "added" << true;
    QTest::newRow("drive or partition removed") << "removed" << true;
    QTest::newRow("file system mounted") << "mounted" << true;
    QTest::newRow("file system's other property") << "size" << false;
    QTest::newRow("another interface's mount points") << "other interface" << false;
    QTest::newRow("another object's mount points") << "other object" << false;
    QTest::newRow("nothing said") << "" << false;
}

// While the service runs, what it says about volumes has the list read at once; the polls that
// remain as a safety net come seconds apart.
void VolumeEventsTest::serviceSignalsReadTheListAtOnce()
{
    QFETCH(QString, signal);
    QFETCH(bool, readAtOnce);
    runService(true);
    const qint64 seen = cardSeenAfter([&] {
        if (!signal.isEmpty())
            QVERIFY(m_service->send(serviceSignal(signal)));
    }, 2000);
    runService(false);
    if (readAtOnce) {
        QVERIFY2(seen >= 0, "the card was not seen within 2 s");
        QVERIFY2(seen < 600, qPrintable(QString::number(seen)));
    } else {
        QCOMPARE(seen, qint64(-1));
    }
}

// Without the service the list is read every second, and again after it stopped.
void VolumeEventsTest::pollingEverySecondWhileTheServiceIsAway()
{
    qint64 seen = cardSeenAfter([] {}, 2500);
    QVERIFY2(seen >= 0 && seen <= 1500, qPrintable(QString::number(seen)));

    if (qEnvironmentVariableIsSet(kNoBusRun))
        return;
    runService(true);
    RecordingPlatform& platform = m_sandbox->platform;
    platform.volumeEvents = true;
    platform.volumes.clear();
    VolumeWatcher watcher;
    QSignalSpy changed(&watcher, &VolumeWatcher::changed);
    watcher.start();
    runService(false);  // the service stops: polling every second again
    QElapsedTimer clock;
    clock.start();
    platform.volumes = {kCard};
    QVERIFY(changed.wait(2500));
    QVERIFY2(clock.elapsed() <= 1500, qPrintable(QString::number(clock.elapsed())));
}

// A machine without a system bus polls every second, and says nothing about it.
void VolumeEventsTest::pollsEverySecondWithoutASystemBus()
{
    if (qEnvironmentVariableIsSet(kNoBusRun))
        QSKIP("the child run itself");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kNoBusRun), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + m_sandbox->dir.path() + QStringLiteral("/no-bus"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("pollingEverySecondWhileTheServiceIsAway")});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

QTEST_MAIN(VolumeEventsTest)
#include "volume_events_test.moc"
