#include <cstdio>

#include <QApplication>
#include <QCoreApplication>

#include "gui/app/application.h"
#include "gui/app/window_options.h"
#include "cli/command_line.h"

namespace {

constexpr int kUsageError = 1;  // the command line's exit code for a usage error

}  // namespace

int main(int argc, char** argv) {
    // A command runs on a QCoreApplication: no display, no window system.
    if (velmora::cli::wantsCommandLine(argc, argv)) {
        QCoreApplication app(argc, argv);
        return velmora::cli::runCommandLine();
    }
    // The window's options come first: the zoom must be in place before Qt looks at the screens.
    const velmora::WindowOptionsRead read = velmora::readWindowOptions(argc, argv);
    if (!read.error.empty()) {
        std::fputs((read.error + '\n').c_str(), stderr);
        return kUsageError;
    }
    const velmora::WindowZoom zoom = velmora::applyWindowZoom(read.options);
    QApplication app(argc, argv);
    return velmora::runApplication(zoom);
}
