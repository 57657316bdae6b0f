#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The window's zoom: every logical pixel drawn as a block of N x N device pixels.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 4;

// The options that only shape the window. They are read before the application object exists,
// since the zoom must be in place when Qt looks at the screens.
struct WindowOptions {
    std::optional<int> zoom;  // --zoom N, when given
};

struct WindowOptionsRead {
    WindowOptions options;
    std::string error;  // empty, or one line for standard error: a usage error
};

// The window options among the arguments that follow the program's name: "--zoom N" or
// "--zoom=N", the last one given counting. Every other argument is left alone, Qt's own
// included.
WindowOptionsRead readWindowOptions(int argc, const char* const* argv);

// 1 to 4 from a text that is exactly one of those digits; nothing from any other text.
std::optional<int> zoomFromText(std::u16string_view text);

// The zoom of a window start and where it came from. A zoom given on the command line is
// remembered; QT_SCALE_FACTOR in the environment overrides the option and the setting.
struct WindowZoom {
    int factor = 1;
    bool remember = false;
    bool fromEnvironment = false;
};

// `storedText` is the UI_ZOOM setting; an unusable one reads as 1.
WindowZoom chooseZoom(const WindowOptions& options, bool environmentScales,
                      std::u16string_view storedText);

// Chooses the zoom from the environment, the options and the setting, and asks Qt for it through
// QT_SCALE_FACTOR. Runs before the QApplication is built.
WindowZoom applyWindowZoom(const WindowOptions& options);

// Stores a zoom that the command line gave as the UI_ZOOM setting.
void rememberZoom(const WindowZoom& zoom);

}  // namespace velmora
