#include "gui/position/shared/position_texts.h"

#include <charconv>
#include <cmath>

#include <QHash>
#include <QRegularExpression>

#include "gui/position/shared/position_figures.h"
#include "platform/text.h"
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
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, static_cast<qsizetype>(result.ptr - digits));
}

QString fieldNumber(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("—");
    }
    char digits[32];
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

std::optional<double> readTypedNumber(const QString& text) {
    const QString trimmed = QString::fromStdU16String(readControlText(text)).trimmed();
    double value = 0.0;
    if (trimmed.isEmpty() || !readWholeDecimal(toU16(trimmed), value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> readTypedWhole(const QString& text) {
    const QString trimmed = QString::fromStdU16String(readControlText(text)).trimmed();
    bool ok = false;
    const long long value = trimmed.toLongLong(&ok, 10);
    if (!ok || trimmed.startsWith(u'+')) {
        return std::nullopt;
    }
    return value;
}

QDate toQDate(const SYSTEMTIME& time) {
    return QDate(time.year, time.month, time.day);
}

QDateTime toQDateTime(const SYSTEMTIME& time) {
    return QDateTime(toQDate(time), QTime(time.hour, time.minute, time.second, time.millisecond));
}

SYSTEMTIME fromQDateTime(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    SYSTEMTIME out{};
    out.year = static_cast<std::uint16_t>(d.year());
    out.month = static_cast<std::uint16_t>(d.month());
    out.day = static_cast<std::uint16_t>(d.day());
    out.hour = static_cast<std::uint16_t>(t.hour());
    out.minute = static_cast<std::uint16_t>(t.minute());
    out.second = static_cast<std::uint16_t>(t.second());
    out.millisecond = static_cast<std::uint16_t>(t.msec());
    return out;
}

QString dateText(const SYSTEMTIME& time) {
    return toQDate(time).toString(QStringLiteral("dd.MM.yyyy"));
}

QString dateTimeText(const SYSTEMTIME& time) {
    return toQDateTime(time).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString kindText(LegKind kind) {
    switch (kind) {
        case LegKind::call: return QStringLiteral("Колл");
        case LegKind::put: return QStringLiteral("Пут");
        case LegKind::future: return QStringLiteral("Фьючерс");
    }
    return {};
}

namespace {

QString fieldName(const QString& field) {
    static const QHash<QString, QString> names{
        {QStringLiteral("kind"), QStringLiteral("вид")},
        {QStringLiteral("expiry"), QStringLiteral("экспирация")},
        {QStringLiteral("strike"), QStringLiteral("страйк")},
        {QStringLiteral("quantity"), QStringLiteral("количество")},
        {QStringLiteral("entry"), QStringLiteral("цена входа")},
        {QStringLiteral("volatility"), QStringLiteral("волатильность")},
        {QStringLiteral("futuresPrice"), QStringLiteral("цена фьючерса")},
        {QStringLiteral("rate"), QStringLiteral("ставка")},
        {QStringLiteral("multiplier"), QStringLiteral("множитель")},
        {QStringLiteral("now"), QStringLiteral("сейчас")},
        {QStringLiteral("legs"), QStringLiteral("ноги")},
    };
    return names.value(field, field);
}

}  // namespace

QString userMessage(const std::u16string& message) {
    const QString text = toQString(message);
    static const QRegularExpression path(
        QStringLiteral("^(legs|expiries)\\[(\\d+)\\](?:\\.(\\w+))?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = path.match(text);
    if (match.hasMatch()) {
        const int index = match.captured(2).toInt() + 1;
        QString where = match.captured(1) == u"legs" ? QStringLiteral("Нога %1").arg(index)
                                                      : QStringLiteral("Экспирация %1").arg(index);
        if (!match.captured(3).isEmpty()) {
            where += QStringLiteral(", ") + fieldName(match.captured(3));
        }
        return where + QStringLiteral(": ") + match.captured(4);
    }
    static const QRegularExpression plain(QStringLiteral("^(\\w+): (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch field = plain.match(text);
    if (field.hasMatch() && fieldName(field.captured(1)) != field.captured(1)) {
        QString name = fieldName(field.captured(1));
        name[0] = name[0].toUpper();
        return name + QStringLiteral(": ") + field.captured(2);
    }
    return text;
}

}  // namespace velmora
