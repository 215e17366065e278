#pragma once
// "Shown" for the benchmarks: a window counts as shown once its first paint has been done
// (the whole window, children included), not merely once show() has returned.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <functional>

// Calls done once, from the event loop, after the first paint of window has finished.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> done) : QObject(window), m_done(std::move(done))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            // The children are painted in the same pass, after their parent.
            QMetaObject::invokeMethod(this, [this] { KeepMemoryMap(); m_done(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // TRAILCFG_BENCH_SMAPS=FILE: the process's memory map at the moment the window is shown,
    // for a look at where the memory goes (bench/memory_map.py).
    static void KeepMemoryMap()
    {
        if (const char* path = std::getenv("TRAILCFG_BENCH_SMAPS")) {
            std::ifstream in("/proc/self/smaps");
            std::ofstream out(path);
            out << in.rdbuf();
        }
    }

    std::function<void()> m_done;
    bool m_seen = false;
};
