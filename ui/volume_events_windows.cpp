// Windows: the system broadcasts WM_DEVICECHANGE to every top-level window when a volume
// arrives (a card inserted, a drive letter given) or is removed; the program's windows receive
// it through Qt's native event filter. Always listening: the broadcast needs no service.
#include "ui/volume_events.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#include <dbt.h>

namespace {

class DeviceChangeFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DeviceChangeFilter(VolumeEvents* events) : QObject(events), m_events(events)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DeviceChangeFilter() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_DEVICECHANGE ||
            (msg->wParam != DBT_DEVICEARRIVAL && msg->wParam != DBT_DEVICEREMOVECOMPLETE))
            return false;
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(msg->lParam);
        if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME)
            emit m_events->volumesChanged();
        return false;  // the other windows and Qt see it too
    }

private:
    VolumeEvents* m_events;
};

}  // namespace

VolumeEvents::VolumeEvents(QObject* parent) : QObject(parent)
{
    if (!QCoreApplication::instance())
        return;
    new DeviceChangeFilter(this);
    m_listening = true;
}

VolumeEvents::~VolumeEvents() = default;
