#include "platform/language.h"

#include <atomic>

namespace velmora {
namespace {

std::atomic<Language> runLanguage{Language::russian};

std::string_view valueOf(const char* (*variable)(const char*), const char* name) {
    const char* value = variable(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The language part of a locale name: "en" of "en_US.UTF-8@euro".
std::string_view languagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

// Only Russian and English are spoken; "ru" is the program's own language, so a list naming it
// first gets it as gettext would (no catalogue is needed for the source language).
std::optional<Language> spoken(std::string_view locale) {
    const std::string_view part = languagePart(locale);
    if (part == "en") {
        return Language::english;
    }
    if (part == "ru") {
        return Language::russian;
    }
    return std::nullopt;
}

}  // namespace

Language language() {
    return runLanguage.load(std::memory_order_relaxed);
}

void setLanguage(Language language) {
    runLanguage.store(language, std::memory_order_relaxed);
}

Language localeLanguage(const char* (*variable)(const char* name)) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = valueOf(variable, name);
        if (!locale.empty()) {
            break;
        }
    }
    // gettext leaves LANGUAGE aside in the C locale, whose messages are the program's own.
    const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
    if (!plain) {
        std::string_view list = valueOf(variable, "LANGUAGE");
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const std::optional<Language> found = spoken(list.substr(0, colon))) {
                return *found;
            }
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return spoken(locale).value_or(Language::russian);
}

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ru") {
        return Language::russian;
    }
    if (name == "en") {
        return Language::english;
    }
    return std::nullopt;
}

std::string_view languageName(Language language) {
    return language == Language::english ? "en" : "ru";
}

}  // namespace velmora
