#include "ui/volume_watcher.h"

VolumeWatcher::VolumeWatcher(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &VolumeWatcher::poll);
    m_volumes = ui::platform().removableVolumes();
}

void VolumeWatcher::start()
{
    poll();
    m_timer.start();
}

void VolumeWatcher::stop() { m_timer.stop(); }

void VolumeWatcher::poll()
{
    std::vector<RemovableVolume> now = ui::platform().removableVolumes();
    if (now == m_volumes)
        return;
    m_volumes = std::move(now);
    emit changed();
}
