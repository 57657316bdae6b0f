#pragma once

#include <optional>
#include <string>

#include "platform/language.h"

namespace velmora {

// The language of a run, as the program settles it at its start: the --lang option, else (for
// the window) the choice stored from Вид → Язык, else the locale's language.
Language chooseLanguage(std::optional<Language> option, std::optional<Language> stored);

// Makes `language` the run's: for an English run the core's texts (platform/words.h) look up the
// English catalogue built into the program, and so does the Qt code's tr() once the Qt
// application exists (installed then, or at once when it is already made); a Russian run shows
// the texts as written and installs nothing. Called once at the start, before any text is made.
void startLanguage(Language language);
// Installs the English catalogue into the Qt application made after startLanguage.
void installLanguage();

// What `--lang ru|en` (or `--lang=en`) asked for, taken out of the arguments so that the
// command line's and the window's options never see it. A value that is neither is `refused`.
struct LanguageOption {
    std::optional<Language> language;
    std::optional<std::string> refused;
};
LanguageOption takeLanguageOption(int& argc, char** argv);
// The line that says why: "velmora: у --lang бывает ru или en, а не «de»", in the run's language.
std::string refusedLanguageLine(const std::string& value);

}  // namespace velmora
