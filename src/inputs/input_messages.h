#pragma once

#include <string_view>

#include "platform/words.h"

namespace velmora {

// The message boxes of rejected input: the parameters page and the leg editor show the same text.
inline constexpr SourceText kBadParametersText =
    VELMORA_TR("Inputs", "Неправильно заданы параметры!");
inline constexpr SourceText kErrorCaption = VELMORA_TR("Inputs", "Ошибка");

// No offer selected on the wizard's strategy page (the command line's --pick beyond the list).
inline constexpr SourceText kUnsupportedOfferText =
    VELMORA_TR("Inputs", "Указанная комбинация - пока не поддерживается!");

// A calculation date outside today .. expiry (the leg editor; the command line's --date).
inline constexpr SourceText kBadCalcDateText = VELMORA_TR("Inputs", "Дата расчета задана неверно!");

}  // namespace velmora
