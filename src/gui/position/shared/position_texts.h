#pragma once

#include <optional>
#include <string_view>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/system_time.h"
#include "position/position.h"

namespace velmora {

// The texts of the position window: numbers with '.' as the decimal point whatever the locale,
// dates in the Russian day.month.year form, and the position's problems in the user's words.

// The shortest text that reads back to the same double ("14000", "0.28", "1e-05").
QString shortNumber(double value);
// A stored number as a field shows it: its shortest text at twelve significant digits, so that
// the last bits of a computed value do not show ("0.28" for 0.27999999999999997, "14450" for
// 14449.999999999998) while a number typed with up to twelve digits shows as it was typed.
QString fieldNumber(double value);
// A fixed number of decimals ("0.573"); "—" for a value that is not a number.
QString fixedNumber(double value, int decimals);
// A profit or a greek: "1578", "-3422.5", "0.000148", with as many decimals as its size needs
// (figureText).
QString amountText(double value);
// A figure and its unit: "-40.6 д.е./день"; a figure that is no number ("—") stands alone.
QString withUnit(const QString& figure, std::u16string_view unit);
// A column's or a chart's title with its unit: "Тета, д.е./день".
QString titleWithUnit(const QString& title, std::u16string_view unit);
// An amount of money (amountText) with its unit: "1578 д.е.".
QString moneyText(double value);

// A typed decimal number: the first 31 units, blanks around it allowed, '.' as the point. None
// when the text is not one number.
std::optional<double> readTypedNumber(const QString& text);

// The window shows rates and volatilities in percent while the position keeps fractions. A
// fraction as a percent to type: the fraction's shortest text with the decimal point moved two
// places, so that readTypedPercent gives the same double back (0.285 "28.5", 0.07 "7", 1e-05
// "0.001"); "—" for a value that is not a number.
QString percentNumber(double fraction);
// A volatility as a field or a cell shows it: percentNumber, or for a computed one whose text
// would run past eight characters (the smile's 24.2521322…) its percent with two decimals.
QString volatilityNumber(double fraction);
// A typed percent (readTypedNumber's texts) as its fraction: the double nearest the typed
// decimal over 100, as if the decimal point had been moved in the text ("1.1" is the double of
// 0.011, which 1.1 / 100 is not). None when the text is not one number.
std::optional<double> readTypedPercent(const QString& text);
// A typed whole number within the signed 64-bit range ("-10", "3"; "2.0" is refused).
std::optional<long long> readTypedWhole(const QString& text);

QDate toQDate(const SYSTEMTIME& time);
QDateTime toQDateTime(const SYSTEMTIME& time);
SYSTEMTIME fromQDateTime(const QDateTime& time);
// "12.03.2025".
QString dateText(const SYSTEMTIME& time);
// "20.01.2025 10:00".
QString dateTimeText(const SYSTEMTIME& time);

// "Колл", "Пут", "Фьючерс".
QString kindText(LegKind kind);

// A message of checkPosition or of the file reader, its field named as the window names it:
// "legs[2].strike: нужно положительное число" reads "Нога 3, страйк: нужно положительное число".
QString userMessage(const std::u16string& message);

}  // namespace velmora
