/*
 * Holds the window's title, object name and menu texts as UTF-16; an ampersand marks the next
 * letter as the item's mnemonic in Qt.
 */
#pragma once

#include <string_view>

namespace velmora::resource {

inline constexpr std::u16string_view kTitle = u"Velmora";
inline constexpr std::u16string_view kClassName = u"Velmora";
inline constexpr std::u16string_view kFileMenu = u"Файл";
inline constexpr std::u16string_view kPositionItem = u"По&зиция...";
inline constexpr std::u16string_view kAboutItem = u"О &программе...";
inline constexpr std::u16string_view kExitItem = u"&Выход";

}  // namespace velmora::resource
