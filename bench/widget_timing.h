#pragma once

// What the plain timing programs on real widgets share: the offscreen platform unless another is
// asked for, the options --strikes N and --runs N, medians and the slowest of milliseconds, and a message box
// failing the run.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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

}  // namespace velmora::bench
