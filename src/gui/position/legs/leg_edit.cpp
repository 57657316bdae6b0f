/*
 * Turns text typed into a cell of the legs table into a checked new position, and supplies the
 * columns' wording and the defaults of a new leg. editLeg copies the position, setField reads the
 * text into the copied leg, and checked then judges the position as a whole; the caller gets
 * either the new position or a message, and its own position is never changed. A change of expiry,
 * kind or strike can also replace the entry price by the fair value from typedFairEntry, which
 * newLeg uses too, so an entry given by the program can later be told from one that differs from
 * it.
 */
#include "gui/position/legs/leg_edit.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "gui/position/shared/position_texts.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/fair_entry.h"
#include "position/position_check.h"
#include "position/units.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// Quotes at most the first 31 characters of what was typed, so a long paste cannot swell the
// message.
QString refused(const QString& name, const QString& text, const std::u16string& why) {
    return name + QStringLiteral(" «") + text.left(31) + QStringLiteral("»: ") +
           QString::fromStdU16String(why);
}

// Matches the displayed names of the kinds, ignoring case and surrounding spaces.
std::optional<LegKind> kindOf(const QString& text) {
    for (const LegKind kind : {LegKind::call, LegKind::put, LegKind::future}) {
        if (text.trimmed().compare(kindText(kind), Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

// Compares the text with each expiry as it is displayed and returns the market's own moment, so
// the leg gets the full date and time even where the text shows less. If two expiries read the
// same, the first is taken.
std::optional<SYSTEMTIME> expiryOf(const Market& market, const QString& text) {
    for (const ExpiryMarket& expiry : market.expiries) {
        if (text.trimmed() == dateText(expiry.date)) {
            return expiry.date;
        }
    }
    return std::nullopt;
}

// A leg moved to another kind: a future has no strike and no volatility of its own, an option
// gets a strike at the money when it had none; an entry of the other kind gives way to the fair
// value of the new one (see setField).
void changeKind(const Position& position, PositionLeg& leg, LegKind kind) {
    leg.kind = kind;
    if (kind == LegKind::future) {
        leg.strike = 0.0;
        // Both are dropped for good: turning the leg back into an option gives it an at-the-money
        // strike, not its former one.
        leg.volatility.reset();
    } else if (!(leg.strike > 0.0)) {
        // Reached for an option without a positive strike, such as a former future with its 0. A
        // call turned into a put keeps its strike.
        leg.strike = atTheMoneyStrike(position, leg.expiry);
    }
}

// Whether a change of the leg's contract (its expiry, kind or strike) takes its entry along:
// while the entry is the fair value it was given (a leg being set up after it was added), and
// when a future becomes an option or an option a future, whose prices have nothing in common.
bool entryFollows(const Position& position, const PositionLeg& before, const PositionLeg& after) {
    if (!before.entry) {
        return false;  // a leg without an entry keeps following the market
    }
    // The exact comparison works because both sides come from the same rounding in typedFairEntry.
    // Once the market has moved, the fair value differs and the entry counts as a fixed trade
    // price. When no fair value can be computed, the comparison with a present entry is false. A
    // hand-typed entry thus survives a change from call to put, but not one from call to future.
    return (before.kind == LegKind::future) != (after.kind == LegKind::future) ||
           typedFairEntry(position, before) == before.entry;
}

std::optional<QString> setNumber(PositionLeg& leg, LegColumn column, const QString& text) {
    const QString name = columnTitle(column);
    const std::optional<double> value =
        column == LegColumn::volatility ? readTypedPercent(text) : readTypedNumber(text);
    // Quantity is read again as a whole number, so the value parsed above is not used for it and a
    // fraction gets its own message.
    if (column == LegColumn::quantity) {
        const std::optional<long long> whole = readTypedWhole(text);
        if (!whole) {
            return refused(name, text, say(VELMORA_TR("PositionWindow", "нужно целое число")));
        }
        // The range is checked on the wide integer, before the narrowing to 32 bits, so that an
        // oversized number is refused rather than wrapped.
        if (const auto why = quantityProblem(*whole)) {
            return refused(name, text, *why);
        }
        leg.quantity = static_cast<std::int32_t>(*whole);
        return std::nullopt;
    }
    if (!value) {
        return refused(
            name, text,
            column == LegColumn::volatility
                ? say(VELMORA_TR("PositionWindow", "нужно число процентов, например 25.5"))
                : say(VELMORA_TR("PositionWindow", "нужно число, например 14000 или 0.25")));
    }
    std::optional<std::u16string> why;
    // The leg takes the value even when a problem is found. This does no harm in editLeg, which
    // drops its copy on a problem; another caller must likewise discard the leg after a refusal.
    if (column == LegColumn::strike) {
        why = strikeProblem(*value);
        leg.strike = *value;
    } else if (column == LegColumn::entry) {
        why = entryProblem(leg.kind, *value);
        leg.entry = *value;
    } else {
        why = volatilityProblem(*value);
        leg.volatility = *value;
    }
    return why ? std::optional<QString>(refused(name, text, *why)) : std::nullopt;
}

std::optional<QString> setContract(const Position& position, PositionLeg& leg, LegColumn column,
                                   const QString& text);

std::optional<QString> setField(const Position& position, PositionLeg& leg, LegColumn column,
                                const QString& text) {
    if (column == LegColumn::expiry || column == LegColumn::kind || column == LegColumn::strike) {
        // The leg as it was is needed after the change, to tell whether its entry was still the
        // fair value of the old contract.
        const PositionLeg before = leg;
        const std::optional<QString> problem = setContract(position, leg, column, text);
        if (!problem && entryFollows(position, before, leg)) {
            // Priced with the new contract already in place. If that has no fair value, the entry
            // becomes empty and the leg follows the market.
            leg.entry = typedFairEntry(position, leg);
        }
        return problem;
    }
    const QString name = columnTitle(column);
    switch (column) {
        case LegColumn::entry:
        case LegColumn::volatility:
            // Empty text is a valid input for these two columns and removes the leg's own value.
            // It is tested before the kind, so clearing the volatility of a future is accepted,
            // while typing one is refused.
            if (text.trimmed().isEmpty()) {
                (column == LegColumn::entry ? leg.entry : leg.volatility).reset();
                return std::nullopt;
            }
            if (column == LegColumn::volatility && leg.kind == LegKind::future) {
                return name + QCoreApplication::translate("PositionWindow",
                                                          ": у фьючерса нет волатильности");
            }
            return setNumber(leg, column, text);
        case LegColumn::quantity: return setNumber(leg, column, text);
        default:
            return name +
                   QCoreApplication::translate("PositionWindow", ": вычисляется, не вводится");
    }
}

// The leg's expiry, kind or strike.
std::optional<QString> setContract(const Position& position, PositionLeg& leg, LegColumn column,
                                   const QString& text) {
    const QString name = columnTitle(column);
    switch (column) {
        case LegColumn::expiry:
            if (const auto date = expiryOf(position.market, text)) {
                leg.expiry = *date;
                return std::nullopt;
            }
            return refused(name, text,
                           say(VELMORA_TR("PositionWindow", "нужна одна из экспираций рынка")));
        case LegColumn::kind:
            if (const auto kind = kindOf(text)) {
                changeKind(position, leg, *kind);
                return std::nullopt;
            }
            return refused(name, text,
                           say(VELMORA_TR("PositionWindow", "нужно «Колл», «Пут» или «Фьючерс»")));
        // Only the strike arrives here, since setField passes on no columns but expiry, kind and
        // strike.
        default:
            if (leg.kind == LegKind::future) {
                return name +
                       QCoreApplication::translate("PositionWindow", ": у фьючерса нет страйка");
            }
            return setNumber(leg, column, text);
    }
}

}  // namespace

// Relies on the order of LegColumn: the columns that can be typed into come first and volatility
// is the last of them. A new editable column has to be placed before it.
bool isEditableColumn(LegColumn column) {
    return static_cast<int>(column) <= static_cast<int>(LegColumn::volatility);
}

// Indexed by the column's value, so the titles must keep the order of LegColumn, as must the tips
// in columnTip; a column added to the enumeration needs an entry in both. The array holds the
// source texts and the translation is looked up at each call, so it follows the translator
// installed at that time.
QString columnTitle(LegColumn column) {
    static const char* const titles[] = {QT_TRANSLATE_NOOP("PositionWindow", "Экспирация"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Вид"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Страйк"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Кол-во"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Цена входа"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Волат."),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Стоимость"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Прибыль"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "IV входа"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Дельта"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Гамма"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Тета"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "Вега"),
                                         QT_TRANSLATE_NOOP("PositionWindow", "За день")};
    return QCoreApplication::translate("PositionWindow", titles[static_cast<int>(column)]);
}

QString columnUnit(LegColumn column) {
    switch (column) {
        case LegColumn::entry:
        case LegColumn::value: return toQString(say(kPointsUnit));
        case LegColumn::profit:
        case LegColumn::dayChange: return toQString(say(kMoneyUnit));
        case LegColumn::volatility:
        case LegColumn::impliedVolatility: return QStringLiteral("%");
        case LegColumn::delta: return toQString(say(kDeltaUnit));
        case LegColumn::gamma: return toQString(say(kGammaUnit));
        case LegColumn::theta: return toQString(say(kThetaUnit));
        case LegColumn::vega: return toQString(say(kVegaUnit));
        // Expiry, kind, strike and quantity have no unit, and columnHeader then shows the bare
        // title, without a comma.
        default: return {};
    }
}

QString columnHeader(LegColumn column) {
    const QString unit = columnUnit(column);
    return unit.isEmpty() ? columnTitle(column) : columnTitle(column) + QStringLiteral(", ") + unit;
}

QString columnTip(LegColumn column) {
    static const char* const tips[] = {
        QT_TRANSLATE_NOOP("PositionWindow", "Дата экспирации ноги: одна из экспираций рынка"),
        QT_TRANSLATE_NOOP("PositionWindow", "Колл, пут или фьючерс"),
        QT_TRANSLATE_NOOP("PositionWindow", "Страйк опциона"),
        QT_TRANSLATE_NOOP("PositionWindow", "Количество: купленные больше 0, проданные меньше 0"),
        QT_TRANSLATE_NOOP(
            "PositionWindow",
            "Цена входа за единицу, в пунктах; новая нога входит по стоимости по модели в момент "
            "добавления; пусто — стоимость по модели сейчас (серым), она следует за рынком"),
        QT_TRANSLATE_NOOP("PositionWindow",
                          "Собственная волатильность ноги, в процентах; пусто — волатильность "
                          "экспирации (серым)"),
        QT_TRANSLATE_NOOP(
            "PositionWindow",
            "Стоимость единицы по модели на выбранную дату при текущей цене фьючерса, в пунктах"),
        QT_TRANSLATE_NOOP(
            "PositionWindow",
            "Прибыль ноги на выбранную дату при текущей цене фьючерса, в д.е.: (стоимость − цена "
            "входа) × количество × множитель"),
        QT_TRANSLATE_NOOP("PositionWindow",
                          "Подразумеваемая волатильность цены входа, в процентах"),
        QT_TRANSLATE_NOOP("PositionWindow",
                          "Дельта ноги: её количество, умноженное на дельту единицы, в контрактах "
                          "ближнего фьючерса"),
        QT_TRANSLATE_NOOP(
            "PositionWindow",
            "Гамма ноги: изменение её дельты (в контрактах) на пункт цены ближнего фьючерса"),
        QT_TRANSLATE_NOOP("PositionWindow",
                          "Тета ноги: изменение её стоимости за один календарный день, в д.е. "
                          "(пункты × множитель)"),
        QT_TRANSLATE_NOOP("PositionWindow",
                          "Вега ноги: изменение её стоимости на 1 п.п. волатильности, в д.е. "
                          "(пункты × множитель)"),
        QT_TRANSLATE_NOOP("PositionWindow",
                          "Изменение стоимости ноги от прежнего рынка к рынку последнего импорта, "
                          "в д.е.: (стоимость сейчас − прежняя) × количество × множитель"),
    };
    return QCoreApplication::translate("PositionWindow", tips[static_cast<int>(column)]);
}

// Reports only the first problem found. Since the whole position is checked, an edit of one leg
// can be refused for a problem elsewhere in it.
EditOutcome checked(const Position& position) {
    const std::vector<std::u16string> problems = checkPosition(position);
    if (!problems.empty()) {
        return {std::nullopt, userMessage(problems.front())};
    }
    return {position, QString()};
}

EditOutcome editLeg(const Position& position, std::size_t leg, LegColumn column,
                    const QString& text) {
    if (leg >= position.legs.size()) {
        return {std::nullopt, QCoreApplication::translate("PositionWindow", "Нет такой ноги")};
    }
    // Fields are set on the copy, while prices and strikes are worked out from the unchanged
    // original with the edited leg passed separately.
    Position next = position;
    if (const auto problem = setField(position, next.legs[leg], column, text)) {
        return {std::nullopt, *problem};
    }
    return checked(next);
}

double atTheMoneyStrike(const Position& position, const SYSTEMTIME& expiry) {
    const auto index = expiryIndex(position.market, expiry);
    // Uses the futures price of the leg's own expiry, or the market's general one when the expiry
    // is not among the market's.
    const double F =
        index ? position.market.expiries[*index].futuresPrice : position.market.futuresPrice;
    // A step of about a hundredth of the price, 1, 2 or 5 times a power of ten.
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(F / 100.0, 1e-9))));
    // For F = 5230 a hundredth is 52.3, so the magnitude is 10; 20 and 50 fit under 52.3 but 100
    // does not, leaving a step of 50. The strike is then round(104.6) * 50 = 5250. The floor of
    // 1e-9 above keeps the logarithm defined for a zero or negative price.
    double step = magnitude;
    for (const double factor : {2.0, 5.0, 10.0}) {
        if (magnitude * factor <= F / 100.0) {
            step = magnitude * factor;
        }
    }
    const double strike = std::round(F / step) * step;
    // A price under half a step rounds to zero, which is no strike for an option, so the price
    // itself is returned.
    return strike > 0.0 ? strike : F;
}

// Follows the last leg's expiry, so legs added in a row share it. Without legs the market must
// hold at least one expiry, since front() of an empty vector is undefined.
PositionLeg newLeg(const Position& position) {
    return newLeg(position, position.legs.empty() ? position.market.expiries.front().date
                                                  : position.legs.back().expiry);
}

PositionLeg newLeg(const Position& position, const SYSTEMTIME& expiry) {
    PositionLeg leg;
    leg.kind = LegKind::call;
    leg.expiry = expiry;
    leg.strike = atTheMoneyStrike(position, leg.expiry);
    leg.quantity = 1;
    // Fixed now, so that the trade keeps its price when the market moves.
    leg.entry = typedFairEntry(position, leg);
    return leg;
}

// Rounds the fair value by writing it out and reading it back, so the entry is exactly the number
// its decimal text stands for. No value is returned when the expiry is not in the market or the
// fair value is missing or not finite.
std::optional<double> typedFairEntry(const Position& position, const PositionLeg& leg) {
    const std::optional<double> fair = fairEntry(position, leg);
    const std::optional<std::size_t> e = expiryIndex(position.market, leg.expiry);
    if (!fair || !e || !std::isfinite(*fair)) {
        return std::nullopt;
    }
    const double F = position.market.expiries[*e].futuresPrice;
    const int magnitude = F > 0.0 ? static_cast<int>(std::floor(std::log10(F))) : 0;
    // Decimals shrink as the futures price grows: 14000 has magnitude 4 and gives 1 decimal, 2.5
    // gives 5, and 0.05, with magnitude -2, gives 7. The clamp keeps the count between 0 and 12
    // for extreme prices.
    const int decimals = std::clamp(5 - magnitude, 0, 12);
    double typed = 0.0;
    if (!readWholeDecimal(formatFixed(*fair, decimals), typed) || !std::isfinite(typed)) {
        // Falls back to the unrounded value when the text cannot be read back, rather than leaving
        // the leg without an entry.
        return fair;
    }
    return typed == 0.0 ? 0.0 : typed;  // never "-0"
}

}  // namespace velmora
