#include "gui/app/application.h"

#include <cstdio>

#include <QApplication>

#include "gui/app/app_icon.h"
#include "gui/app/first_frame.h"
#include "gui/app/main_window.h"
#include "gui/app/resources/strings.h"
#include "gui/app/single_instance.h"
#include "settings/qt_text.h"
#include "gui/widgets/dialog_builder.h"

namespace velmora {

namespace {

// Set in the environment, the program says "first-frame" on standard output once its window is
// on the screen: the start-up benchmark waits for it.
constexpr char kReportFirstFrame[] = "VELMORA_REPORT_FIRST_FRAME";

}  // namespace

int runApplication(const WindowZoom& zoom) {
    QApplication::setApplicationName(toQString(resource::kClassName));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    SingleInstance instance;
    if (instance.askRunningInstance()) {
        return 0;  // the running instance has come forward
    }
    QApplication::setWindowIcon(appIcon());
    setIconLoader(iconResource);

    MainWindow window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &MainWindow::bringToFront);
    window.show();
    // The guard is taken once the window is on the screen. A start that raced with this one
    // ends in whichever claimed first.
    // The zoom is remembered by the start that is the running instance.
    afterFirstFrame(window, [&instance, &zoom] {
        if (qEnvironmentVariableIsSet(kReportFirstFrame)) {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
        }
        if (!instance.claim()) {
            QCoreApplication::exit(0);
            return;
        }
        rememberZoom(zoom);
    });
    return QApplication::exec();
}

}  // namespace velmora
