// The test drivers themselves: built only with VELMORA_TEST_DRIVERS (test_drivers_off.cpp else).
#include "gui/app/test_drivers.h"

#include <cstdio>
#include <string>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "gui/position/window/position_entry.h"
#include "gui/position/recovery/scripted_edits.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr char kReportFirstFrame[] = "VELMORA_TEST_FIRST_FRAME";

void say(const std::string& line) {
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

void reportFirstFrame() {
    if (qEnvironmentVariableIsSet(kReportFirstFrame)) {
        say("first-frame");
    }
}

void reportShownWindows() {
    if (!qEnvironmentVariableIsSet(kReportFirstFrame)) {
        return;
    }
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            names << window->objectName();
        }
    }
    names.sort();
    say("windows " + names.join(u' ').toStdString());
}

void reportOpenedPosition(const QString& path) {
    if (qEnvironmentVariableIsSet(kReportFirstFrame)) {
        say("position " + nativePath(path));
    }
}

void startTestEdits() {
    if (hasPositionWindow()) {
        startScriptedEdits(positionWindow());
    }
}

}  // namespace velmora
