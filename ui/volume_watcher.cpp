/*
 * Keeps the last read list of removable volumes and emits changed only when a fresh read differs
 * from it. Two timers drive the reads: a repeating one for polling, and a 100 ms single-shot one
 * that system volume signals start. When the system reports volumes, the repeating timer slows
 * from one second to five.
 */
#include "ui/volume_watcher.h"

#include "ui/volume_events.h"

namespace {

constexpr int kPollMs = 1000;
constexpr int kSafetyNetMs = 5000;
constexpr int kBurstMs = 100;

}  // namespace

VolumeWatcher::VolumeWatcher(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &VolumeWatcher::poll);
    m_soon.setSingleShot(true);
    m_soon.setInterval(kBurstMs);
    connect(&m_soon, &QTimer::timeout, this, &VolumeWatcher::poll);
    // On a platform that does not follow volume events, m_events stays null and only polling runs.
    if (ui::platform().followsVolumeEvents()) {
        m_events = new VolumeEvents(this);
        connect(m_events, &VolumeEvents::volumesChanged, this, &VolumeWatcher::pollSoon);
        connect(m_events, &VolumeEvents::listeningChanged, this, &VolumeWatcher::setPace);
    }
    // The pace is set before start(), and setPace runs again whenever VolumeEvents reports a
    // change in listening.
    setPace();
    // The first list is read at construction, so a poll right after start() emits only when
    // something has already changed.
    m_volumes = ui::platform().removableVolumes();
}

void VolumeWatcher::start()
{
    poll();
    m_timer.start();
}

void VolumeWatcher::stop()
{
    m_timer.stop();
    m_soon.stop();
}

void VolumeWatcher::setPace() { m_timer.setInterval(m_events && m_events->listening() ? kSafetyNetMs : kPollMs); }

void VolumeWatcher::pollSoon()
{
    // Signals are ignored while the watcher is stopped. While a quick read is pending, further
    // signals add nothing: three signals within 100 ms give one read.
    if (m_timer.isActive() && !m_soon.isActive())
        m_soon.start();
}

void VolumeWatcher::poll()
{
    std::vector<RemovableVolume> now = ui::platform().removableVolumes();
    // Equal lists emit nothing, so listeners keep their selection.
    if (now == m_volumes)
        return;
    m_volumes = std::move(now);
    emit changed();
}
