#include "gui/position/legs/leg_edit.h"

#include <cmath>

#include "gui/position/shared/position_texts.h"
#include "position/position_check.h"

namespace velmora {
namespace {

QString refused(const QString& name, const QString& text, const std::u16string& why) {
    return name + QStringLiteral(" «") + text.left(31) + QStringLiteral("»: ") +
           QString::fromStdU16String(why);
}

std::optional<LegKind> kindOf(const QString& text) {
    for (const LegKind kind : {LegKind::call, LegKind::put, LegKind::future}) {
        if (text.trimmed().compare(kindText(kind), Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<SYSTEMTIME> expiryOf(const Market& market, const QString& text) {
    for (const ExpiryMarket& expiry : market.expiries) {
        if (text.trimmed() == dateText(expiry.date)) {
            return expiry.date;
        }
    }
    return std::nullopt;
}

// A leg moved to another kind: a future has no strike and no volatility of its own, an option
// gets a strike at the money when it had none; an entry of the other kind is dropped.
void changeKind(const Position& position, PositionLeg& leg, LegKind kind) {
    const bool wasFuture = leg.kind == LegKind::future;
    leg.kind = kind;
    if (kind == LegKind::future) {
        leg.strike = 0.0;
        leg.volatility.reset();
    } else if (!(leg.strike > 0.0)) {
        leg.strike = atTheMoneyStrike(position, leg.expiry);
    }
    if (wasFuture != (kind == LegKind::future)) {
        leg.entry.reset();
    }
}

std::optional<QString> setNumber(PositionLeg& leg, LegColumn column, const QString& text) {
    const QString name = columnTitle(column);
    const std::optional<double> value = readTypedNumber(text);
    if (column == LegColumn::quantity) {
        const std::optional<long long> whole = readTypedWhole(text);
        if (!whole) {
            return refused(name, text, u"нужно целое число");
        }
        if (const auto why = quantityProblem(*whole)) {
            return refused(name, text, *why);
        }
        leg.quantity = static_cast<std::int32_t>(*whole);
        return std::nullopt;
    }
    if (!value) {
        return refused(name, text, u"нужно число, например 14000 или 0.25");
    }
    std::optional<std::u16string> why;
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

std::optional<QString> setField(const Position& position, PositionLeg& leg, LegColumn column,
                                const QString& text) {
    const QString name = columnTitle(column);
    switch (column) {
        case LegColumn::expiry:
            if (const auto date = expiryOf(position.market, text)) {
                leg.expiry = *date;
                return std::nullopt;
            }
            return refused(name, text, u"нужна одна из пяти экспираций");
        case LegColumn::kind:
            if (const auto kind = kindOf(text)) {
                changeKind(position, leg, *kind);
                return std::nullopt;
            }
            return refused(name, text, u"нужно «Колл», «Пут» или «Фьючерс»");
        case LegColumn::strike:
            if (leg.kind == LegKind::future) {
                return name + QStringLiteral(": у фьючерса нет страйка");
            }
            return setNumber(leg, column, text);
        case LegColumn::entry:
        case LegColumn::volatility:
            if (text.trimmed().isEmpty()) {
                (column == LegColumn::entry ? leg.entry : leg.volatility).reset();
                return std::nullopt;
            }
            if (column == LegColumn::volatility && leg.kind == LegKind::future) {
                return name + QStringLiteral(": у фьючерса нет волатильности");
            }
            return setNumber(leg, column, text);
        case LegColumn::quantity:
            return setNumber(leg, column, text);
        default:
            return name + QStringLiteral(": вычисляется, не вводится");
    }
}

}  // namespace

bool isEditableColumn(LegColumn column) {
    return static_cast<int>(column) <= static_cast<int>(LegColumn::volatility);
}

QString columnTitle(LegColumn column) {
    static const char* const titles[] = {"Экспирация", "Вид",      "Страйк",  "Кол-во",
                                         "Цена входа", "Волат.",   "Стоимость", "Прибыль",
                                         "IV входа",   "Дельта",   "Гамма",   "Тета",
                                         "Вега"};
    return QString::fromUtf8(titles[static_cast<int>(column)]);
}

QString columnTip(LegColumn column) {
    static const char* const tips[] = {
        "Дата экспирации ноги: одна из пяти ближайших",
        "Колл, пут или фьючерс",
        "Страйк опциона",
        "Количество: купленные больше 0, проданные меньше 0",
        "Цена входа за единицу; пусто — стоимость по модели сейчас (серым)",
        "Собственная волатильность ноги; пусто — волатильность экспирации (серым)",
        "Стоимость единицы по модели на выбранную дату при текущей цене фьючерса",
        "Прибыль ноги в деньгах на выбранную дату при текущей цене фьючерса: (стоимость − цена "
        "входа) × количество × множитель",
        "Подразумеваемая волатильность цены входа",
        "Дельта одной купленной единицы по цене фьючерса ноги",
        "Гамма одной купленной единицы по цене фьючерса ноги",
        "Тета одной купленной единицы за торговый день",
        "Вега одной купленной единицы на пункт волатильности",
    };
    return QString::fromUtf8(tips[static_cast<int>(column)]);
}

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
        return {std::nullopt, QStringLiteral("Нет такой ноги")};
    }
    Position next = position;
    if (const auto problem = setField(position, next.legs[leg], column, text)) {
        return {std::nullopt, *problem};
    }
    return checked(next);
}

double atTheMoneyStrike(const Position& position, const SYSTEMTIME& expiry) {
    const auto index = expiryIndex(position.market, expiry);
    const double F = index ? position.market.expiries[*index].futuresPrice
                           : position.market.futuresPrice;
    // A step of about a hundredth of the price, 1, 2 or 5 times a power of ten.
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(F / 100.0, 1e-9))));
    double step = magnitude;
    for (const double factor : {2.0, 5.0, 10.0}) {
        if (magnitude * factor <= F / 100.0) {
            step = magnitude * factor;
        }
    }
    const double strike = std::round(F / step) * step;
    return strike > 0.0 ? strike : F;
}

PositionLeg newLeg(const Position& position) {
    PositionLeg leg;
    leg.kind = LegKind::call;
    leg.expiry = position.legs.empty() ? position.market.expiries.front().date
                                       : position.legs.back().expiry;
    leg.strike = atTheMoneyStrike(position, leg.expiry);
    leg.quantity = 1;
    return leg;
}

}  // namespace velmora
