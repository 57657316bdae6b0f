#pragma once

// What the plain timing programs on real widgets share: the offscreen platform unless another is
// asked for, the options --strikes N and --runs N, medians and the slowest of milliseconds, a
// message box failing the run, the wait for what a widget computes off the window's thread and
// the watch of the window's thread's longest busy stretch.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <QtTest/QTest>

#include "gui/widgets/message_box.h"

namespace velmora::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double slowest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Options {
    std::int32_t strikes = 100000;
    int runs = 11;
};

// Call before the application exists.
inline Options readOptions(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--strikes") == 0) {
            options.strikes = static_cast<std::int32_t>(std::atol(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    return options;
}

inline void failOnMessages() {
    setMessageBoxHook([](QWidget*, const QString& text, const QString&) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    });
}

// Whether a widget still computes what it shows off the window's thread (one that computes it
// on the window's thread, as a build before that did, never does).
template <class Widget>
auto computing(Widget& widget, int) -> decltype(widget.computing()) {
    return widget.computing();
}
template <class Widget>
bool computing(Widget&, long) {
    return false;
}

// Runs the events until the widget shows what it was last asked for off the window's thread.
template <class Widget>
void untilComputed(Widget& widget) {
    while (computing(widget, 0)) {
        QTest::qWait(1);
    }
}

// The longest stretch the window's thread went without taking a turn of its event loop.
class BusyWatch {
public:
    BusyWatch() {
        tick_.setInterval(0);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, static_cast<double>(sinceLast_.nsecsElapsed()) * 1e-6);
            sinceLast_.restart();
        });
    }
    void start() {
        longest_ = 0.0;
        sinceLast_.start();
        tick_.start();
    }
    // The longest gap, the last one (until now) included.
    double stop() {
        tick_.stop();
        return std::max(longest_, static_cast<double>(sinceLast_.nsecsElapsed()) * 1e-6);
    }

private:
    QTimer tick_;
    QElapsedTimer sinceLast_;
    double longest_ = 0.0;
};

}  // namespace velmora::bench
