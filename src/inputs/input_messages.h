#pragma once

#include <string_view>

namespace velmora {

// The message boxes of rejected input: the parameters page and the leg editor show the same text.
inline constexpr std::u16string_view kBadParametersText = u"Неправильно заданы параметры!";
inline constexpr std::u16string_view kErrorCaption = u"Ошибка";

// A calculation date outside today .. expiry (the leg editor; the command line's --date).
inline constexpr std::u16string_view kBadCalcDateText = u"Дата расчета задана неверно!";

}  // namespace velmora
