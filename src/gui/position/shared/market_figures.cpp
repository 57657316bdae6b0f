/*
 * Puts the market a position is valued on into words, for lists, printouts and picture captions.
 * The title functions name single settings, and marketRows and marketCaption join those names with
 * figures read from the engine. Both take their expiries from heldExpiries and leave out the
 * option style and the volatility shift unless these depart from the plain case, so a new market
 * setting has to be added to each of them. Numbers and dates go through the shown... helpers of
 * position_figures.h, which keeps their form the same in both.
 */
#include "gui/position/shared/market_figures.h"

#include <QString>

#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {

std::u16string modelTitle(PricingModel model) {
    switch (model) {
        case PricingModel::black: return say(VELMORA_TR("PositionWindow", "Блэк"));
        case PricingModel::whaley: return say(VELMORA_TR("PositionWindow", "Уэйли"));
        case PricingModel::binomial:
            return say(VELMORA_TR("PositionWindow", "Биномиальное дерево"));
    }
    // Reached only by a value none of the cases names; the title is then empty.
    return u"";
}

std::u16string curveRuleTitle(CurveRule rule) {
    return rule == CurveRule::ratio ? say(VELMORA_TR("PositionWindow", "Отношение цен"))
                                    : say(VELMORA_TR("PositionWindow", "Разность цен"));
}

std::u16string styleTitle(OptionStyle style) {
    return style == OptionStyle::margined ? say(VELMORA_TR("PositionWindow", "Маржируемые"))
                                          : say(VELMORA_TR("PositionWindow", "Премия при сделке"));
}

// Three outcomes: a dash for no smile, the bare name for SVI, and for any other kind the number of
// its points, so a curve through 12 points reads "по точкам (12)".
std::u16string smileTitle(const std::optional<Smile>& smile) {
    if (!smile) {
        return u"—";
    }
    if (smile->kind() == SmileKind::svi) {
        return u"SVI";
    }
    return fill(say(VELMORA_TR("PositionWindow", "по точкам (%1)")),
                {toU16(QString::number(smile->curve().logMoneyness().size()))});
}

std::u16string smileDetails(const std::optional<Smile>& smile) {
    if (!smile) {
        return say(
            VELMORA_TR("PositionWindow", "Улыбки нет: все страйки по волатильности экспирации"));
    }
    // Six significant digits, not fixed decimals, so that small parameters keep their digits:
    // 0.0123456 stays whole where two decimals would show 0.01.
    const auto number = [](double value) { return toU16(QString::number(value, 'g', 6)); };
    std::u16string text;
    if (smile->kind() == SmileKind::svi) {
        const SviParams& p = smile->svi();
        text = u"SVI: a = " + number(p.a) + u", b = " + number(p.b) + u", rho = " + number(p.rho) +
               u", m = " + number(p.m) + u", s = " + number(p.s);
    } else {
        // The range is read off the two ends of the list, so it needs at least one point and the
        // points in ascending order.
        const std::vector<double>& k = smile->curve().logMoneyness();
        text = fill(say(VELMORA_TR("PositionWindow", "По точкам: %1, ln(K/F) от %2 до %3")),
                    {toU16(QString::number(k.size())), number(k.front()), number(k.back())});
    }
    // The closing sentence is shared by both kinds of smile, so the years are given whichever
    // branch filled the text.
    return text + fill(say(VELMORA_TR("PositionWindow",
                                      "; полная дисперсия за %1 г. Опционы без своей волатильности "
                                      "оцениваются по улыбке в своём страйке")),
                       {number(smile->years())});
}

namespace {

// A list's name inside a line, its first letter in lower case ("кривая: отношение цен").
std::u16string inLine(const std::u16string& name) {
    // The change of case goes through QString, whose toLower handles Cyrillic letters.
    QString text = toQString(name);
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return toU16(text);
}

// The market's expiries that hold a leg, in date order.
std::vector<std::size_t> heldExpiries(const PositionEngine& engine) {
    // One flag for each market expiry, so legs that share an expiry count once and the result
    // follows the market's order, not the legs'. Legs on expiries 2, 0 and 2 of three set the
    // first and last flags and give 0, 2. Each resolved leg's expiry must be a valid index into
    // the market's list.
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

// The shift is a fraction and is shown in percentage points: 0.015 reads "+1.5 п. п.". Only the
// plus is added here, as a negative number brings its own sign.
std::u16string shiftText(double shift) {
    return (shift > 0.0 ? u"+" : u"") + shownAmount(shift * 100.0) +
           say(VELMORA_TR("PositionWindow", " п. п."));
}

}  // namespace

std::vector<SummaryRow> marketRows(const PositionEngine& engine) {
    const Position& position = engine.position();
    // Rate and multiplier are asked of the engine, while the model and the curve's rule come from
    // the position it holds.
    std::vector<SummaryRow> rows = {
        {say(VELMORA_TR("PositionWindow", "Ставка")), shownPercent(engine.rate())},
        {say(VELMORA_TR("PositionWindow", "Модель")), modelTitle(position.model)},
        {say(VELMORA_TR("PositionWindow", "Кривая")), curveRuleTitle(position.curveRule)},
        {say(VELMORA_TR("PositionWindow", "Множитель")), shownAmount(engine.multiplier())},
    };
    if (engine.style() == OptionStyle::margined) {
        rows.push_back({say(VELMORA_TR("PositionWindow", "Опционы")), styleTitle(engine.style())});
    }
    // Compared with exactly zero: no shift means no row.
    if (const double shift = engine.scenario().volatilityShift; shift != 0.0) {
        rows.push_back(
            {say(VELMORA_TR("PositionWindow", "Сдвиг волатильности")), shiftText(shift)});
    }
    for (const std::size_t e : heldExpiries(engine)) {
        const ExpiryMarket& expiry = position.market.expiries[e];
        // The date serves as the row's label, and the smile is named only where the expiry has
        // one.
        rows.push_back(
            {shownDate(expiry.date),
             say(VELMORA_TR("PositionWindow", "фьючерс ")) + shownAmount(expiry.futuresPrice) +
                 say(VELMORA_TR("PositionWindow", ", вол. ")) + shownPercent(expiry.volatility) +
                 (expiry.smile
                      ? say(VELMORA_TR("PositionWindow", ", улыбка ")) + smileTitle(expiry.smile)
                      : u"")});
    }
    return rows;
}

// Always returns two lines; the second is empty when no expiry holds a leg. Unlike marketRows it
// does not mention smiles.
std::vector<std::u16string> marketCaption(const PositionEngine& engine, const SYSTEMTIME& date) {
    const Position& position = engine.position();
    std::u16string first =
        say(VELMORA_TR("PositionWindow", "Рынок на ")) + shownDateTime(engine.now()) +
        say(VELMORA_TR("PositionWindow", " · ставка ")) + shownPercent(engine.rate()) +
        say(VELMORA_TR("PositionWindow", " · модель ")) + modelTitle(position.model) +
        say(VELMORA_TR("PositionWindow", " · кривая: ")) +
        inLine(curveRuleTitle(position.curveRule)) +
        say(VELMORA_TR("PositionWindow", " · множитель ")) + shownAmount(engine.multiplier());
    if (engine.style() == OptionStyle::margined) {
        first += say(VELMORA_TR("PositionWindow", " · опционы маржируемые"));
    }
    if (const double shift = engine.scenario().volatilityShift; shift != 0.0) {
        first += say(VELMORA_TR("PositionWindow", " · сдвиг волатильности ")) + shiftText(shift);
    }
    first += say(VELMORA_TR("PositionWindow", " · анализ на ")) + shownDate(date);
    std::u16string second;
    for (const std::size_t e : heldExpiries(engine)) {
        const ExpiryMarket& expiry = position.market.expiries[e];
        // The separator goes before every expiry but the first, which is told by the line still
        // being empty.
        second +=
            (second.empty() ? u"" : u" · ") + shownDate(expiry.date) +
            say(VELMORA_TR("PositionWindow", ": фьючерс ")) + shownAmount(expiry.futuresPrice) +
            say(VELMORA_TR("PositionWindow", ", волатильность ")) + shownPercent(expiry.volatility);
    }
    return {first, second};
}

}  // namespace velmora
