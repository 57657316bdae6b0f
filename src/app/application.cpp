/*
 * Starts the graphical application: the process first claims the single-instance guard and ends
 * with 0 if another holds it, and only then builds the main window and enters the event loop.
 */
#include "app/application.h"

#include <QApplication>

#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/resources/strings.h"
#include "app/single_instance.h"
#include "platform/ui/dialog_builder.h"
#include "platform/qt_text.h"

namespace velmora {

int runApplication(const WindowZoom& zoom) {
    QApplication::setApplicationName(toQString(resource::kClassName));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    SingleInstance instance;
    if (!instance.claim()) {
        return 0;
    }
    rememberZoom(zoom);
    QApplication::setWindowIcon(appIcon());
    setIconLoader(iconResource);

    // Declared after `instance`, so it is destroyed first and the guard outlives the window.
    MainWindow window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &MainWindow::bringToFront);
    window.show();
    return QApplication::exec();
}

}  // namespace velmora
