#pragma once

#include <optional>

#include "platform/language.h"

namespace velmora {

// The window's language as Вид → Язык stored it (UI_LANGUAGE); nothing when no choice is stored,
// so that the locale's language holds.
std::optional<Language> storedLanguage();

// Stores the choice of Вид → Язык for the next start.
void storeLanguage(Language language);

}  // namespace velmora
