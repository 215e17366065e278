#pragma once
// The system's word that removable volumes came or went (a card mounted, unmounted, pulled
// out): on Linux the disk service's signals on the system bus, on Windows the device change
// broadcast to the program's windows. It only says when to read the list again; the list
// itself comes from the platform. One operating system per file: volume_events_*.cpp.

#include <QObject>

class VolumeEvents : public QObject {
    Q_OBJECT
public:
    explicit VolumeEvents(QObject* parent = nullptr);
    ~VolumeEvents() override;

    // Whether the system tells of volumes now (on Linux: while the disk service runs); when it
    // does not, only reading the list again and again finds a card.
    bool listening() const { return m_listening; }

signals:
    // A volume may have come or gone.
    void volumesChanged();
    // listening() changed (the disk service started or stopped).
    void listeningChanged();

private:
    void setListening(bool listening)
    {
        if (listening == m_listening)
            return;
        m_listening = listening;
        emit listeningChanged();
    }

    bool m_listening = false;
};
