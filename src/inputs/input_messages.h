#pragma once

#include <string_view>

namespace velmora {

// The message boxes of rejected input: the parameters page and the leg editor show the same text.
inline constexpr std::u16string_view kBadParametersText = u"Неправильно заданы параметры!";
inline constexpr std::u16string_view kErrorCaption = u"Ошибка";

// No offer selected on the wizard's strategy page (the command line's --pick beyond the list).
inline constexpr std::u16string_view kUnsupportedOfferText =
    u"Указанная комбинация - пока не поддерживается!";

// A calculation date outside today .. expiry (the leg editor; the command line's --date).
inline constexpr std::u16string_view kBadCalcDateText = u"Дата расчета задана неверно!";

}  // namespace velmora
