#pragma once

#include <functional>

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace velmora::test {

// Waits for what a test needs instead of for a fixed time: a loaded machine then only makes a
// test slower, never wrong, and an idle one does not wait at all.

// Runs the event loop, as the application's own would run it (sockets, processes and timers are
// served the whole time), until `done` holds, looked at every few milliseconds, or until
// `timeoutMs` has passed. True when `done` holds.
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer look;
    look.setInterval(2);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    look.start();
    loop.exec();
    return done();
}

// Lets the events that wait run, and those that they post in turn, until a pass of the event loop
// finds none left: layouts, zero-interval timers, the window system's events, data on a socket.
// Nothing waits for time to pass. False when events still came after `passes` passes.
[[nodiscard]] inline bool runPendingEvents(int passes = 1000) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < passes; ++pass) {
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora::test
