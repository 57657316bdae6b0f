#include "gui/position/shared/market_figures.h"

#include <QString>

#include "settings/qt_text.h"

namespace velmora {

std::u16string modelTitle(PricingModel model) {
    switch (model) {
        case PricingModel::black: return u"Блэк";
        case PricingModel::whaley: return u"Уэйли";
        case PricingModel::binomial: return u"Биномиальное дерево";
    }
    return u"";
}

std::u16string curveRuleTitle(CurveRule rule) {
    return rule == CurveRule::ratio ? u"Отношение цен" : u"Разность цен";
}

std::u16string styleTitle(OptionStyle style) {
    return style == OptionStyle::margined ? u"Маржируемые" : u"Премия при сделке";
}

std::u16string smileTitle(const std::optional<Smile>& smile) {
    if (!smile) {
        return u"—";
    }
    if (smile->kind() == SmileKind::svi) {
        return u"SVI";
    }
    return u"по точкам (" + toU16(QString::number(smile->curve().logMoneyness().size())) + u")";
}

std::u16string smileDetails(const std::optional<Smile>& smile) {
    if (!smile) {
        return u"Улыбки нет: все страйки по волатильности экспирации";
    }
    const auto number = [](double value) { return toU16(QString::number(value, 'g', 6)); };
    std::u16string text;
    if (smile->kind() == SmileKind::svi) {
        const SviParams& p = smile->svi();
        text = u"SVI: a = " + number(p.a) + u", b = " + number(p.b) + u", rho = " +
               number(p.rho) + u", m = " + number(p.m) + u", s = " + number(p.s);
    } else {
        const std::vector<double>& k = smile->curve().logMoneyness();
        text = u"По точкам: " + toU16(QString::number(k.size())) + u", ln(K/F) от " +
               number(k.front()) + u" до " + number(k.back());
    }
    return text + u"; полная дисперсия за " + number(smile->years()) +
           u" г. Ноги пока оцениваются по волатильности экспирации";
}

namespace {

// A list's name inside a line, its first letter in lower case ("кривая: отношение цен").
std::u16string inLine(const std::u16string& name) {
    QString text = toQString(name);
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return toU16(text);
}

// The market's expiries that hold a leg, in date order.
std::vector<std::size_t> heldExpiries(const PositionEngine& engine) {
    std::vector<bool> held(engine.position().market.expiries.size(), false);
    for (const ResolvedLeg& leg : engine.legs()) {
        held[leg.expiry] = true;
    }
    std::vector<std::size_t> out;
    for (std::size_t e = 0; e < held.size(); ++e) {
        if (held[e]) {
            out.push_back(e);
        }
    }
    return out;
}

std::u16string shiftText(double shift) {
    return (shift > 0.0 ? u"+" : u"") + shownAmount(shift * 100.0) + u" п. п.";
}

}  // namespace

std::vector<SummaryRow> marketRows(const PositionEngine& engine) {
    const Position& position = engine.position();
    std::vector<SummaryRow> rows = {
        {u"Ставка", shownPercent(engine.rate())},
        {u"Модель", modelTitle(position.model)},
        {u"Кривая", curveRuleTitle(position.curveRule)},
        {u"Множитель", shownAmount(engine.multiplier())},
    };
    if (engine.style() == OptionStyle::margined) {
        rows.push_back({u"Опционы", styleTitle(engine.style())});
    }
    if (const double shift = engine.scenario().volatilityShift; shift != 0.0) {
        rows.push_back({u"Сдвиг волатильности", shiftText(shift)});
    }
    for (const std::size_t e : heldExpiries(engine)) {
        const ExpiryMarket& expiry = position.market.expiries[e];
        rows.push_back({shownDate(expiry.date),
                        u"фьючерс " + shownAmount(expiry.futuresPrice) + u", вол. " +
                            shownPercent(expiry.volatility) +
                            (expiry.smile ? u", улыбка " + smileTitle(expiry.smile) : u"")});
    }
    return rows;
}

std::vector<std::u16string> marketCaption(const PositionEngine& engine, const SYSTEMTIME& date) {
    const Position& position = engine.position();
    std::u16string first = u"Рынок на " + shownDateTime(engine.now()) + u" · ставка " +
                           shownPercent(engine.rate()) + u" · модель " + modelTitle(position.model) +
                           u" · кривая: " + inLine(curveRuleTitle(position.curveRule)) +
                           u" · множитель " + shownAmount(engine.multiplier());
    if (engine.style() == OptionStyle::margined) {
        first += u" · опционы маржируемые";
    }
    if (const double shift = engine.scenario().volatilityShift; shift != 0.0) {
        first += u" · сдвиг волатильности " + shiftText(shift);
    }
    first += u" · анализ на " + shownDate(date);
    std::u16string second;
    for (const std::size_t e : heldExpiries(engine)) {
        const ExpiryMarket& expiry = position.market.expiries[e];
        second += (second.empty() ? u"" : u" · ") + shownDate(expiry.date) + u": фьючерс " +
                  shownAmount(expiry.futuresPrice) + u", волатильность " +
                  shownPercent(expiry.volatility);
    }
    return {first, second};
}

}  // namespace velmora
