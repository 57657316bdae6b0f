#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <QFile>
#include <QString>
#include <QStringView>

#include "platform/text.h"

namespace velmora {

// UTF-16 texts of the core at the Qt boundary (Qt Core only: the settings backing uses them too).
// The units are taken as they are: a leading U+FEFF or U+FFFE is part of the text, not a
// byte-order mark (QString::fromUtf16 would drop the one and byte-swap the text after the other).
inline QString toQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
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

// A file's path as the core's file calls take it: the bytes the system names the file by.
inline std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace velmora
