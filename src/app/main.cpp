#include <QApplication>
#include <QCoreApplication>

#include "app/application.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
    // A command runs on a QCoreApplication: no display, no window system.
    if (velmora::cli::wantsCommandLine(argc, argv)) {
        QCoreApplication app(argc, argv);
        return velmora::cli::runCommandLine();
    }
    QApplication app(argc, argv);
    return velmora::runApplication();
}
