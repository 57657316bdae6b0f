#include "gui/position/window/position_entry.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include "gui/position/document/new_position.h"
#include "gui/position/window/position_window.h"
#include "gui/position/window/window_settings.h"
#include "platform/clock.h"
#include "position/from_combination.h"

namespace velmora {
namespace {

// The process's one position window, and where its new positions come from while their owner
// lives. Both belong to the application's thread alone, as every widget does: no worker reaches
// them (the analysis and the recovery copies get values, never the window), and a lock would not
// make a widget safe on another thread. Debug builds check the thread at each use.
struct Entry {
    QPointer<PositionWindow> window;
    PositionInputsSource source;
    QPointer<const QObject> sourceOwner;
};

Entry& entry() {
    Q_ASSERT(QCoreApplication::instance() == nullptr ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
    static Entry instance;
    return instance;
}

QPointer<PositionWindow>& window() {
    return entry().window;
}

Position newFromSource() {
    const SYSTEMTIME now = localNow();
    const Entry& current = entry();
    if (current.source && current.sourceOwner != nullptr) {
        return current.source(now);
    }
    return newPosition(storedPositionInputs(), now);
}

void bringForward(PositionWindow& shown) {
    if (shown.isMinimized()) {
        shown.showNormal();
    }
    shown.show();
    shown.raise();
    shown.activateWindow();
}

}  // namespace

void setNewPositionSource(PositionInputsSource source, const QObject& owner) {
    entry().source = std::move(source);
    entry().sourceOwner = &owner;
}

PositionWindow& positionWindow() {
    if (window() == nullptr) {
        window() = new PositionWindow(&newFromSource);
    }
    return *window();
}

PositionDocument& positionDocument() {
    return positionWindow().document();
}

bool hasPositionWindow() {
    return window() != nullptr;
}

void showPositionWindow() {
    const bool shown = hasPositionWindow() && window()->isVisible();
    PositionWindow& target = positionWindow();
    if (!shown) {
        const QStringList recent = readWindowSettings().recentFiles;
        if (!recent.isEmpty() && QFileInfo(recent.constFirst()).isFile()) {
            target.files().openPath(recent.constFirst());
        }
    }
    bringForward(target);
}

bool openPositionFile(const QString& path) {
    PositionWindow& target = positionWindow();
    bringForward(target);
    return target.files().openPath(path);
}

bool openPositionFromCombination(const Combination& combination, const CalcParams& params,
                                 const SYSTEMTIME& now) {
    PositionWindow& target = positionWindow();
    bringForward(target);
    return target.files().showUnsaved(positionFromCombination(combination, params, now));
}

bool restorePositionCopy(const RecoveryCopy& copy, const QString& path) {
    PositionWindow& target = positionWindow();
    bringForward(target);
    return target.files().restoreCopy(copy, path);
}

bool closePositionWindow() {
    if (!hasPositionWindow() || !window()->isVisible()) {
        return true;
    }
    return window()->close();
}

void destroyPositionWindow() {
    delete window().data();
    window() = nullptr;
}

}  // namespace velmora
