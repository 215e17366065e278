#pragma once
// Follows the cards as they are plugged in and pulled out: reads the removable volumes from the
// platform at once when the system says a volume came or went, and besides polls it, once a
// second when the system says nothing (no disk service) and every few seconds as a safety net
// when it does. It says so only when the list has changed, so that a window showing it neither
// flickers nor loses its selection between changes.

#include <QObject>
#include <QTimer>
#include <vector>

#include "ui/platform.h"

class VolumeEvents;

class VolumeWatcher : public QObject {
    Q_OBJECT
public:
    explicit VolumeWatcher(QObject* parent = nullptr);

    // The volumes as last seen (read at once, then at every poll).
    const std::vector<RemovableVolume>& volumes() const { return m_volumes; }
    // Reads the list now and from then on as the system says and at every poll; stop() pauses
    // both (a hidden window's).
    void start();
    void stop();
    // Reads the list now; emits changed() when it differs from the last one.
    void poll();

signals:
    void changed();

private:
    // Polls every second, or every few seconds while the system tells of volumes.
    void setPace();
    // A burst of the system's signals (drive, partition, mount) is read once.
    void pollSoon();

    QTimer m_timer;
    QTimer m_soon;
    VolumeEvents* m_events = nullptr;
    std::vector<RemovableVolume> m_volumes;
};
