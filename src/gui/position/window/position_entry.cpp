#include "gui/position/window/position_entry.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

#include "gui/position/document/new_position.h"
#include "gui/position/window/position_window.h"
#include "gui/position/window/window_settings.h"
#include "platform/clock.h"
#include "position/from_combination.h"

namespace velmora {
namespace {

QPointer<PositionWindow>& window() {
    static QPointer<PositionWindow> instance;
    return instance;
}

PositionInputsSource& source() {
    static PositionInputsSource instance;
    return instance;
}

Position newFromSource() {
    const SYSTEMTIME now = localNow();
    if (source()) {
        return source()(now);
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

void setNewPositionSource(PositionInputsSource next) {
    source() = std::move(next);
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
