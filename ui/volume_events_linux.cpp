// Linux: the disk service (UDisks2) on the system bus says when a drive or partition appears or
// goes (its object manager's InterfacesAdded and InterfacesRemoved) and when a file system is
// mounted or unmounted (MountPoints of a block device's Filesystem interface changed). Without
// a system bus or while the service is not running, nothing is said and the watcher polls.
#include "ui/volume_events.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>

namespace {

constexpr QLatin1String kService("org.freedesktop.UDisks2");
constexpr QLatin1String kRoot("/org/freedesktop/UDisks2");
constexpr QLatin1String kBlockDevices("/org/freedesktop/UDisks2/block_devices/");
constexpr QLatin1String kFilesystem("org.freedesktop.UDisks2.Filesystem");
constexpr QLatin1String kMountPoints("MountPoints");

// Receives the bus's signals (Qt D-Bus calls slots by name) and passes on those about volumes.
class DiskServiceSignals : public QObject {
    Q_OBJECT
public:
    explicit DiskServiceSignals(VolumeEvents* events) : QObject(events), m_events(events) {}

public slots:
    void objectsChanged() { emit m_events->volumesChanged(); }

    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated,
                           const QDBusMessage& message)
    {
        if (interface != kFilesystem || !message.path().startsWith(kBlockDevices))
            return;
        if (changed.contains(kMountPoints) || invalidated.contains(kMountPoints))
            emit m_events->volumesChanged();
    }

private:
    VolumeEvents* m_events;
};

}  // namespace

VolumeEvents::VolumeEvents(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    auto* receiver = new DiskServiceSignals(this);
    const QString objectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
    for (const char* name : {"InterfacesAdded", "InterfacesRemoved"})
        bus.connect(kService, kRoot, objectManager, QString::fromLatin1(name), receiver, SLOT(objectsChanged()));
    // Any object's: the block devices are many, each its own path (checked in the slot).
    bus.connect(kService, QString(), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), QStringList{kFilesystem}, QStringLiteral("sa{sv}as"), receiver,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));

    // The service may start after the program (activated on demand) or stop; a card may have
    // come or gone meanwhile.
    auto* watcher = new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                setListening(!newOwner.isEmpty());
                emit volumesChanged();
            });
    m_listening = bus.interface()->isServiceRegistered(kService).value();
}

VolumeEvents::~VolumeEvents() = default;

#include "volume_events_linux.moc"
