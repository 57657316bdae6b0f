/*
 * Keeps the window's language in the settings store under its name, and looks the language up by
 * that name on reading.
 */
#include "gui/position/window/window_language.h"

#include "inputs/settings_store.h"
#include "platform/utf8.h"

namespace velmora {

std::optional<Language> storedLanguage() {
    return languageNamed(utf8(readSetting(kSettingLanguage, u"")));
}

void storeLanguage(Language language) {
    const std::string_view name = languageName(language);
    writeSetting(kSettingLanguage, std::u16string(name.begin(), name.end()));
}

}  // namespace velmora
