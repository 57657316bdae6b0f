/*
 * Settles the language of a run and connects the English catalogue to the program's texts.
 * takeLanguageOption takes the option out of the arguments, chooseLanguage ranks it above the
 * stored choice and the locale, and startLanguage acts on the result. The catalogue and the flag
 * that it loaded are shared state: startLanguage fills them and installLanguage relies on them, so
 * an application made later needs installLanguage after both.
 */
#include "language/run_language.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include "platform/language.h"
#include "platform/utf8.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr std::string_view kOption = "--lang";

// The English catalogue, as long as the run: texts are looked up until the last one is written.
QTranslator& catalogue() {
    static QTranslator translator;
    return translator;
}

bool catalogueLoaded = false;

std::optional<std::u16string> catalogueText(const char* context, const char* key) {
    const QString found = catalogue().translate(context, key);
    // QTranslator gives an empty string for a key it has no translation of; nullopt reports that
    // as no text rather than as a blank one.
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return found.toStdU16String();
}

const char* environment(const char* name) {
    return std::getenv(name);
}

}  // namespace

Language chooseLanguage(std::optional<Language> option, std::optional<Language> stored) {
    if (option) {
        return *option;
    }
    return stored ? *stored : localeLanguage(&environment);
}

void startLanguage(Language language) {
    setLanguage(language);
    if (language != Language::english) {
        return;
    }
    catalogueLoaded = catalogue().load(QStringLiteral(":/i18n/velmora_en.qm"));
    if (catalogueLoaded) {
        setTranslator(&catalogueText);
        installLanguage();
    }
}

void installLanguage() {
    if (catalogueLoaded && QCoreApplication::instance() != nullptr) {
        QCoreApplication::installTranslator(&catalogue());
    }
}

std::string refusedLanguageLine(const std::string& value) {
    return utf8(fill(say(VELMORA_TR("Language", "velmora: у --lang бывает ru или en, а не «%1»")),
                     {QString::fromLocal8Bit(value).left(80).toStdU16String()}));
}

// Compacts argv in place: kept is never ahead of i, so no unread argument is overwritten. For
// {velmora, --lang, en, a.csv} argc becomes 2 and argv[1] is a.csv. When the option is repeated,
// the last value wins.
LanguageOption takeLanguageOption(int& argc, char** argv) {
    LanguageOption taken;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--") {
            // What follows is an operand, a file name perhaps: left alone.
            while (i < argc) {
                argv[kept++] = argv[i++];
            }
            break;
        }
        std::optional<std::string_view> value;
        if (argument == kOption) {
            value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
        } else if (argument.substr(0, kOption.size() + 1) == "--lang=") {
            value = argument.substr(kOption.size() + 1);
        }
        if (!value) {
            argv[kept++] = argv[i];
            continue;
        }
        taken.language = languageNamed(*value);
        if (!taken.language) {
            // A refusal returns before argc is updated, so the caller still sees the old count.
            taken.refused = std::string(*value);
            return taken;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return taken;
}

}  // namespace velmora
