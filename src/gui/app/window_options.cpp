#include "gui/app/window_options.h"

#include <QByteArray>
#include <QtGlobal>

#include "inputs/settings_store.h"
#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr std::string_view kZoomOption = "--zoom";
constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";

// The value as it may be shown on one line: control characters become '?'.
std::string printable(std::string_view value) {
    std::string shown(value);
    for (char& c : shown) {
        c = static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return shown;
}

std::string zoomError(std::string_view given) {
    return "velmora: " + printable(given) + sayUtf8("App", ": масштаб должен быть 1, 2, 3 или 4");
}

}  // namespace

WindowOptionsRead readWindowOptions(int argc, const char* const* argv) {
    WindowOptionsRead read;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string given(argument);
        std::string_view value;
        if (argument == kZoomOption) {
            if (i + 1 == argc) {
                read.error = zoomError(given);
                return read;
            }
            // Steps over the value too, so the loop does not take it for an option of its own.
            value = argv[++i];
            given += ' ';
            given += value;
        } else if (argument.starts_with(kZoomOption) && argument[kZoomOption.size()] == '=') {
            // The bare option was handled above, so an argument with this prefix is longer and the
            // index in the test is in range.
            value = argument.substr(kZoomOption.size() + 1);
        } else {
            continue;
        }
        read.options.zoom = zoomFromText(fromAscii(value));
        if (!read.options.zoom) {
            read.error = zoomError(given);
            return read;
        }
    }
    return read;
}

std::optional<int> zoomFromText(std::u16string_view text) {
    if (text.size() != 1 || text[0] < u'0' + kMinZoom || text[0] > u'0' + kMaxZoom) {
        return std::nullopt;
    }
    return text[0] - u'0';
}

WindowZoom chooseZoom(const WindowOptions& options, bool environmentScales,
                      std::u16string_view storedText) {
    if (environmentScales) {
        // The 1 is a neutral value: the environment's own factor is not read, and applyWindowZoom
        // leaves the variable as it is.
        return WindowZoom{1, false, true};
    }
    if (options.zoom) {
        return WindowZoom{*options.zoom, true, false};
    }
    return WindowZoom{zoomFromText(storedText).value_or(kMinZoom), false, false};
}

WindowZoom applyWindowZoom(const WindowOptions& options) {
    const bool environmentScales = !qEnvironmentVariableIsEmpty(kScaleVariable);
    const WindowZoom zoom =
        chooseZoom(options, environmentScales,
                   environmentScales ? std::u16string() : readSetting(kSettingZoom, u"1"));
    // Once set here, the variable would make a second call report fromEnvironment and lose the
    // remember flag.
    if (!zoom.fromEnvironment && zoom.factor != kMinZoom) {
        qputenv(kScaleVariable, QByteArray::number(zoom.factor));
    }
    return zoom;
}

void rememberZoom(const WindowZoom& zoom) {
    if (zoom.remember) {
        writeSetting(kSettingZoom, formatInteger(zoom.factor));
    }
}

}  // namespace velmora
