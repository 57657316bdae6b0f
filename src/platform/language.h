#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// The language a run speaks: Russian, the program's own, or English. Every text of the program
// is written in Russian; English is its translation, looked up in the catalogue (words.h).
enum class Language : std::uint8_t { russian, english };

// The language of the run: Russian until the program sets another at its start, before any text
// is made. Read from any thread.
Language language();
void setLanguage(Language language);

// The language that the environment asks for, read as gettext reads it: LANGUAGE (a list such
// as "fr:en", its first language that the program speaks) unless the locale is C or POSIX, else
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. English for "en" and
// "en_*" ("en_GB.UTF-8"), Russian for anything else, C and POSIX included. `variable` gives a
// variable's value, null when it is not set.
Language localeLanguage(const char* (*variable)(const char* name));

// "ru" or "en", as --lang and the stored choice spell them; nothing for any other text.
std::optional<Language> languageNamed(std::string_view name);
std::string_view languageName(Language language);

}  // namespace velmora
