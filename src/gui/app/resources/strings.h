/*
 * Holds the main window's title and object name, and the texts of its menu.
 */
#pragma once

#include <string_view>

#include "platform/words.h"

namespace velmora::resource {

inline constexpr std::u16string_view kTitle = u"Velmora";
inline constexpr std::u16string_view kClassName = u"Velmora";
inline constexpr SourceText kFileMenu = VELMORA_TR("MainWindow", "Файл");
// The & precedes the letter Qt uses as the item's mnemonic, here "з".
inline constexpr SourceText kPositionItem = VELMORA_TR("MainWindow", "По&зиция...");
inline constexpr SourceText kAboutItem = VELMORA_TR("MainWindow", "О &программе...");
inline constexpr SourceText kExitItem = VELMORA_TR("MainWindow", "&Выход");

}  // namespace velmora::resource
