/*
 * Drives the position window with timed edits for a test, when the environment variable asks for
 * it. A timer raises the strikes of the option legs in turn through the legs table's model, and
 * each edit and each result of the recovery writer is printed as a line on standard output.
 * scriptedEdit applies the same choice of leg and the same step to a plain position, without a
 * window.
 */
#include "gui/position/recovery/scripted_edits.h"

#include <cstdio>

#include <QFile>
#include <QTimer>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/window/position_window.h"

namespace velmora {
namespace {

constexpr char kVariable[] = "VELMORA_TEST_EDITS";
constexpr double kStrikeStep = 5.0;

// The row of the leg that edit k changes; -1 without an option leg.
int editedRow(const Position& position, int k) {
    // Futures are skipped and the options take turns: with legs future, option, option the list is
    // {1, 2}, so edits 1, 2, 3 change rows 1, 2, 1.
    std::vector<int> options;
    for (std::size_t i = 0; i < position.legs.size(); ++i) {
        if (position.legs[i].kind != LegKind::future) {
            options.push_back(static_cast<int>(i));
        }
    }
    if (options.empty() || k < 1) {
        return -1;
    }
    return options[static_cast<std::size_t>((k - 1) % static_cast<int>(options.size()))];
}

}  // namespace

// Makes edit k alone, not the ones before it; the state after several edits comes from applying
// them in order. Without an option leg, or with k below 1, the copy comes back unchanged.
Position scriptedEdit(const Position& position, int k) {
    Position next = position;
    if (const int row = editedRow(position, k); row >= 0) {
        next.legs[static_cast<std::size_t>(row)].strike += kStrikeStep;
    }
    return next;
}

// Takes two whole numbers in milliseconds: "200, 1000" gives pace 200 and delay 1000, while "200"
// or "0,1000" is refused. The pace starts at 1, since a timer with interval 0 would fire whenever
// the event loop is idle. Both outputs are left untouched on failure.
bool readScriptedPace(const QString& text, int& pace, int& delay) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 2) {
        return false;
    }
    bool paceRead = false;
    bool delayRead = false;
    const int p = parts[0].trimmed().toInt(&paceRead);
    const int d = parts[1].trimmed().toInt(&delayRead);
    if (!paceRead || !delayRead || p < 1 || p > 10000 || d < 0 || d > 10000) {
        return false;
    }
    pace = p;
    delay = d;
    return true;
}

void startScriptedEdits(PositionWindow& window) {
    if (!qEnvironmentVariableIsSet(kVariable)) {
        return;
    }
    int pace = 0;
    int delay = 0;
    if (!readScriptedPace(qEnvironmentVariable(kVariable), pace, delay)) {
        std::fputs("velmora: VELMORA_TEST_EDITS: нужно «шаг,задержка» в миллисекундах\n", stderr);
        return;
    }
    // Set before the timer starts, so that the first scripted edit already runs with this delay.
    window.recovery().setDelay(delay);
    // What the recovery writer did, said as it is done: a test waits for a copy on the disk.
    QObject::connect(&window.recovery(), &RecoveryWriter::written, &window,
                     [](const QString& path) {
                         std::printf("copy written %s\n", QFile::encodeName(path).constData());
                         // Output to a pipe is buffered, and a killed process would lose the lines
                         // still waiting, so each one is flushed.
                         std::fflush(stdout);
                     });
    QObject::connect(&window.recovery(), &RecoveryWriter::failed, &window,
                     [](const QString& message) {
                         std::printf("copy failed %s\n", message.toUtf8().constData());
                         std::fflush(stdout);
                     });
    // The window owns the timer, so the edits end with the window they refer to.
    auto* timer = new QTimer(&window);
    timer->setInterval(pace);
    // k lives in the lambda from one tick to the next and counts the edits that were accepted.
    QObject::connect(timer, &QTimer::timeout, &window, [&window, k = 0]() mutable {
        const Position& position = window.document().position();
        const int row = editedRow(position, k + 1);
        if (row < 0) {
            // The timer keeps running, so edits begin once an option leg appears.
            return;
        }
        // Typed into the strike's cell, as the legs table takes a typed value.
        const double strike = position.legs[static_cast<std::size_t>(row)].strike + kStrikeStep;
        LegsModel& legs = window.legsModel();
        if (!legs.setData(legs.index(row, static_cast<int>(LegColumn::strike)), shortNumber(strike),
                          Qt::EditRole)) {
            // A refused value leaves k alone, and the next tick tries the same edit again.
            return;
        }
        ++k;
        std::printf("edit %d\n", k);
        std::fflush(stdout);
    });
    timer->start();
}

}  // namespace velmora
