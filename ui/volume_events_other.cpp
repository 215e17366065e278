// Systems with neither the disk service's bus nor the device broadcast: the watcher polls.
#include "ui/volume_events.h"

VolumeEvents::VolumeEvents(QObject* parent) : QObject(parent) {}

VolumeEvents::~VolumeEvents() = default;
