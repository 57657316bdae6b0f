#pragma once

#include <functional>
#include <string>

namespace velmora {

// Reads an environment variable: its value, or empty when it is unset.
using EnvironmentReader = std::function<std::string(const char* name)>;

// The one line for standard error when the window cannot have a display: on X11 and Wayland
// systems, no platform asked for (neither Qt's -platform option nor QT_QPA_PLATFORM) and neither
// DISPLAY nor WAYLAND_DISPLAY set. Empty when a display may be there, and always on systems whose
// window system needs no such variable. `program` is the name the program was started under, for
// the ways to start it that the line gives.
std::string noDisplayLine(int argc, const char* const* argv, const EnvironmentReader& environment);

// Held while the QApplication is built: if Qt's platform plugin cannot start (a display named
// but not reachable, a platform that is not there), the program says so in one line on standard
// error and ends with exit status 1, in place of Qt's abort. Qt's own messages about the
// platform are held back meanwhile and passed on when the platform has started.
class WindowSystemStart {
public:
    explicit WindowSystemStart(const char* program);
    ~WindowSystemStart();

    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};

}  // namespace velmora
