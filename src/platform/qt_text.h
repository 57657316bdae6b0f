#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <QString>

#include "platform/text.h"

namespace velmora {

// UTF-16 texts of the core at the Qt boundary (Qt Core only: the settings backing uses them too).
inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// A control's text as the device's 32-unit buffers read it: the first 31 units.
inline std::u16string readControlText(const QString& text) {
    return std::u16string(firstTextUnits(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()))));
}

}  // namespace velmora
