/*
 * Numbers become text here through std::to_chars or the shared formatters, and typed text becomes
 * a number again through readControlText and readWholeDecimal. The writers answer a value that is
 * not finite with a dash, which withUnit recognises, and the readers answer unusable text with an
 * empty optional. percentNumber and readTypedPercent are a pair: both move the decimal point in
 * the text instead of multiplying or dividing the double, so that what one writes the other reads
 * back without a second rounding. userMessage rewrites the path at the head of a message with the
 * help of fieldName.
 */
#include "gui/position/shared/position_texts.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <QHash>
#include <QRegularExpression>

#include "gui/position/shared/position_figures.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/units.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// The significant digits of a field's number: more than a price or a volatility is typed with,
// fewer than the 15 at which the rounding of a computation shows.
constexpr int kFieldDigits = 12;

}  // namespace

QString shortNumber(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    char digits[32];
    // Without a precision to_chars picks the shortest digits that read back to the same double.
    // The longest such text has 24 characters, so the buffer holds it. No terminating zero is
    // written, which is why the length comes from result.ptr.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, static_cast<qsizetype>(result.ptr - digits));
}

QString fieldNumber(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    char digits[32];
    // The general format drops trailing zeros, so 14449.999999999998 rounds to twelve digits and
    // shows as 14450. It turns to an exponent below 0.0001 and from 1e12 on.
    const auto result = std::to_chars(digits, digits + sizeof digits, value,
                                      std::chars_format::general, kFieldDigits);
    return QString::fromLatin1(digits, static_cast<qsizetype>(result.ptr - digits));
}

QString fixedNumber(double value, int decimals) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    return toQString(formatFixed(value, decimals));
}

QString amountText(double value) {
    return toQString(figureText(value));
}

// The figure is compared with the very dash the number functions return. If they change their mark
// for "no number", this test has to change with them, or the dash gets a unit.
QString withUnit(const QString& figure, std::u16string_view unit) {
    if (figure == u"—") {
        return figure;
    }
    return figure + u' ' + QString::fromUtf16(unit.data(), static_cast<qsizetype>(unit.size()));
}

QString titleWithUnit(const QString& title, std::u16string_view unit) {
    return title + QStringLiteral(", ") +
           QString::fromUtf16(unit.data(), static_cast<qsizetype>(unit.size()));
}

QString moneyText(double value) {
    return withUnit(amountText(value), say(kMoneyUnit));
}

std::optional<double> readTypedNumber(const QString& text) {
    // Trimming comes after readControlText, so blanks in front count towards the units it keeps.
    const QString trimmed = QString::fromStdU16String(readControlText(text)).trimmed();
    double value = 0.0;
    // A text of blanks alone is empty by now and is refused before it is parsed. A value that
    // parses to infinity is refused too, so callers receive finite numbers.
    if (trimmed.isEmpty() || !readWholeDecimal(toU16(trimmed), value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Works on the decimal digits and moves the point by two places. For 0.285 the digits are 285 and
// the exponent -1, so the point stands after 2 digits: 28.5. For 0.07 it stands after 1 digit: 7.
// For 1e-05 it is at -2, which puts two zeros behind "0.": 0.001.
QString percentNumber(double fraction) {
    if (!std::isfinite(fraction)) {
        return QStringLiteral("—");
    }
    // The digits d.ddd of a field's number (at most kFieldDigits of them, so that a computed value
    // shows no rounding tail: 0.27999999999999997 reads 28) and their exponent, then the
    // exponent two higher. A value typed with fewer digits shows them all and reads back whole.
    char buffer[40];
    // One digit stands before the point, so kFieldDigits - 1 decimals make kFieldDigits
    // significant digits in all.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fraction,
                                      std::chars_format::scientific, kFieldDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    // The scientific format pads with zeros: 0.285 arrives as 2.85000000000e-01. One digit must
    // remain, so that zero is still "0" for the test below.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent = 0;
    // std::from_chars accepts a minus but no plus, so a plus after the 'e' is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    // Returns before the sign is put back, so a negative zero shows as "0" as well.
    if (digits == "0") {
        return QStringLiteral("0");
    }
    // The value is 0.d1d2d3... times 10^(point), the point after `point` digits.
    const int point = exponent + 2 + 1;
    std::string out;
    // Three places for the point: before all the digits (zeros go in front), at or behind the last
    // one (zeros fill up, 1.5 gives 150), or among them.
    if (point <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    }
    // The sign takes up a unit too. A fraction of 1e-40 would need 37 zeros after "0." and reads
    // 1e-38 in the exponent form.
    if (out.size() + (negative ? 1 : 0) > kMaxTextUnits) {
        // Too long to type back whole: the digits with the exponent two higher.
        out = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
              std::to_string(exponent + 2);
    }
    return QString::fromLatin1(negative ? "-" + out : out);
}

QString volatilityNumber(double fraction) {
    const QString text = percentNumber(fraction);
    // The eight characters include the sign and the point. The shortened text is for reading:
    // 24.25 typed back gives 0.2425, not the computed fraction it came from.
    return text.size() > 8 ? fixedNumber(fraction * 100.0, 2) : text;
}

// readTypedNumber decides whether the text is a number at all. After that the exponent in the text
// is lowered by two and the result parsed afresh: "1.1" becomes "1.1e-2", and "2.5e1" becomes
// "2.5e-1", which is 0.25.
std::optional<double> readTypedPercent(const QString& text) {
    const std::optional<double> percent = readTypedNumber(text);
    if (!percent) {
        return std::nullopt;
    }
    // The same decimal with its exponent two lower, read once: no second rounding.
    const QString trimmed = QString::fromStdU16String(readControlText(text)).trimmed();
    const qsizetype e = trimmed.indexOf(u'e', 0, Qt::CaseInsensitive);
    long long exponent = 0;
    if (e >= 0) {
        bool ok = false;
        exponent = trimmed.mid(e + 1).toLongLong(&ok);
        // An exponent that does not fit a long long cannot be shifted in the text, so the value
        // already read is divided instead.
        if (!ok) {
            return *percent / 100.0;
        }
    }
    const QString shifted =
        (e >= 0 ? trimmed.left(e) : trimmed) + u'e' + QString::number(exponent - 2);
    double fraction = 0.0;
    // The shifted text is longer than the typed one. Should the reader refuse it, plain division
    // still gives a fraction, at the price of a second rounding.
    if (!readWholeDecimal(toU16(shifted), fraction) || !std::isfinite(fraction)) {
        return *percent / 100.0;
    }
    return fraction;
}

std::optional<long long> readTypedWhole(const QString& text) {
    const QString trimmed = QString::fromStdU16String(readControlText(text)).trimmed();
    bool ok = false;
    // Empty text, a fraction and a number beyond 64 bits all clear `ok`. In base 10 a leading zero
    // means nothing: "010" is 10.
    const long long value = trimmed.toLongLong(&ok, 10);
    if (!ok || trimmed.startsWith(u'+')) {
        return std::nullopt;
    }
    return value;
}

// Numbers that form no calendar date, such as month 0, give an invalid QDate, whose text is empty.
QDate toQDate(const SYSTEMTIME& time) {
    return QDate(time.year, time.month, time.day);
}

QDateTime toQDateTime(const SYSTEMTIME& time) {
    // Built as local time, QDateTime's default. fromQDateTime takes the date and time fields back
    // as they stand, without a zone conversion.
    return QDateTime(toQDate(time), QTime(time.hour, time.minute, time.second, time.millisecond));
}

SYSTEMTIME fromQDateTime(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    SYSTEMTIME out{};
    // These casts narrow from int to 16 unsigned bits, so the moment has to be valid and its year
    // within 0 to 65535.
    out.year = static_cast<std::uint16_t>(d.year());
    out.month = static_cast<std::uint16_t>(d.month());
    out.day = static_cast<std::uint16_t>(d.day());
    out.hour = static_cast<std::uint16_t>(t.hour());
    out.minute = static_cast<std::uint16_t>(t.minute());
    out.second = static_cast<std::uint16_t>(t.second());
    out.millisecond = static_cast<std::uint16_t>(t.msec());
    return out;
}

// The pattern itself goes through the translator. SmileTab finds its chosen expiry again by this
// text, so two different dates must not read alike.
QString dateText(const SYSTEMTIME& time) {
    return toQDate(time).toString(QCoreApplication::translate("PositionWindow", "dd.MM.yyyy"));
}

QString dateTimeText(const SYSTEMTIME& time) {
    return toQDateTime(time).toString(
        QCoreApplication::translate("PositionWindow", "dd.MM.yyyy HH:mm"));
}

QString kindText(LegKind kind) {
    switch (kind) {
        case LegKind::call: return QCoreApplication::translate("PositionWindow", "Колл");
        case LegKind::put: return QCoreApplication::translate("PositionWindow", "Пут");
        case LegKind::future: return QCoreApplication::translate("PositionWindow", "Фьючерс");
    }
    // Reached only by a value outside the enumeration. A new kind needs its own case above, or its
    // text is empty.
    return {};
}

namespace {

QString fieldName(const QString& field) {
    // Built at the first call and kept, so the names stay in the language that was installed then.
    static const QHash<QString, QString> names{
        {QStringLiteral("kind"), QCoreApplication::translate("PositionWindow", "вид")},
        {QStringLiteral("expiry"), QCoreApplication::translate("PositionWindow", "экспирация")},
        {QStringLiteral("strike"), QCoreApplication::translate("PositionWindow", "страйк")},
        {QStringLiteral("quantity"), QCoreApplication::translate("PositionWindow", "количество")},
        {QStringLiteral("entry"), QCoreApplication::translate("PositionWindow", "цена входа")},
        {QStringLiteral("volatility"),
         QCoreApplication::translate("PositionWindow", "волатильность")},
        {QStringLiteral("futuresPrice"),
         QCoreApplication::translate("PositionWindow", "цена фьючерса")},
        {QStringLiteral("rate"), QCoreApplication::translate("PositionWindow", "ставка")},
        {QStringLiteral("multiplier"), QCoreApplication::translate("PositionWindow", "множитель")},
        {QStringLiteral("now"), QCoreApplication::translate("PositionWindow", "сейчас")},
        {QStringLiteral("legs"), QCoreApplication::translate("PositionWindow", "ноги")},
        {QStringLiteral("date"), QCoreApplication::translate("PositionWindow", "дата")},
        {QStringLiteral("smile"), QCoreApplication::translate("PositionWindow", "улыбка")},
        {QStringLiteral("style"), QCoreApplication::translate("PositionWindow", "опционы")},
        {QStringLiteral("expiries"), QCoreApplication::translate("PositionWindow", "экспирации")},
    };
    // An unknown name comes back unchanged, which userMessage takes as the sign that it is not a
    // field.
    return names.value(field, field);
}

}  // namespace

QString userMessage(const std::u16string& message) {
    const QString text = toQString(message);
    // Captures the list, the index from 0, the field if one is named, and the rest. The dot
    // matches line breaks too, so a message of several lines is kept whole.
    static const QRegularExpression path(
        QStringLiteral("^(legs|expiries)\\[(\\d+)\\](?:\\.(\\w+))?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = path.match(text);
    if (match.hasMatch()) {
        // Indexes count from 0 and the window from 1: "expiries[0]: ..." reads "Экспирация 1:
        // ...".
        const int index = match.captured(2).toInt() + 1;
        QString where =
            match.captured(1) == u"legs"
                ? QCoreApplication::translate("PositionWindow", "Нога %1").arg(index)
                : QCoreApplication::translate("PositionWindow", "Экспирация %1").arg(index);
        if (!match.captured(3).isEmpty()) {
            where += QStringLiteral(", ") + fieldName(match.captured(3));
        }
        return where + QStringLiteral(": ") + match.captured(4);
    }
    static const QRegularExpression plain(QStringLiteral("^(\\w+): (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch field = plain.match(text);
    // A word and a colon alone do not make a field. "rate: ..." becomes "Ставка: ...", while a
    // message that begins with some other word passes through untouched.
    if (field.hasMatch() && fieldName(field.captured(1)) != field.captured(1)) {
        QString name = fieldName(field.captured(1));
        name[0] = name[0].toUpper();
        return name + QStringLiteral(": ") + field.captured(2);
    }
    return text;
}

}  // namespace velmora
