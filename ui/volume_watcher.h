#pragma once
// Follows the cards as they are plugged in and pulled out: asks the platform for the removable
// volumes once a second while it runs and says so only when the list has changed, so that a
// window showing it neither flickers nor loses its selection between changes.

#include <QObject>
#include <QTimer>
#include <vector>

#include "ui/platform.h"

class VolumeWatcher : public QObject {
    Q_OBJECT
public:
    explicit VolumeWatcher(QObject* parent = nullptr);

    // The volumes as last seen (read at once, then at every poll).
    const std::vector<RemovableVolume>& volumes() const { return m_volumes; }
    // Reads the list now and from then on every second; stop() pauses (a hidden window's).
    void start();
    void stop();
    // Reads the list now; emits changed() when it differs from the last one.
    void poll();

signals:
    void changed();

private:
    QTimer m_timer;
    std::vector<RemovableVolume> m_volumes;
};
