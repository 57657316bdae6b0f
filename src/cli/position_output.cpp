/*
 * Writes a valued position as text, JSON or CSV through one RecordWriter. Most sections come in
 * pairs that run one after the other: a report function gives the lines and tables of the text
 * format, and a write function gives the named fields of the data formats, both from the same
 * computed values. The private writePosition computes the legs, greeks and analysis once and sets
 * the order of the sections. Table cells are computed lazily by two row sources, one going by date
 * for the data and one by price for the text, which hold a bounded number of cells. The engine's
 * optional results are dereferenced without a test, so the report's dates must already have been
 * checked against the engine.
 */
#include "cli/position_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>

#include "cli/analysis_output.h"
#include "cli/model_text.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "platform/shortest_double.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/greeks.h"
#include "position/position_analysis.h"
#include "position/units.h"
#include "pricing/day_count.h"
#include "strategy/analysis_text.h"

namespace velmora::cli {
namespace {

// Cells a block of table rows holds at most: as many as the core computes at a time.
constexpr std::size_t kBlockCells = std::size_t{1} << 18;

std::string fixed(double value, int decimals) {
    return fixedText(value, decimals);
}

std::string_view kindName(LegKind kind) {
    // The switch covers the three kinds; the return after it gives a value to any path the
    // compiler still sees as open.
    switch (kind) {
        case LegKind::call: return "call";
        case LegKind::put: return "put";
        case LegKind::future: return "future";
    }
    return "call";
}

// "+1C", "-2P", "+3F": the signed quantity and the kind, as the strategy's legs read.
std::string legLabel(const PositionLeg& leg) {
    // Only the plus has to be added, since a negative quantity brings its own minus.
    std::string label = leg.quantity > 0 ? "+" : "";
    label += integerText(leg.quantity);
    label += leg.kind == LegKind::call ? "C" : leg.kind == LegKind::put ? "P" : "F";
    return label;
}

// A probability as the summary writes one: "41.3%", "> 99.9%" or "< 0.1%" next to certainty.
std::string probabilityText(double p) {
    const std::string text = utf8(percentText(p));
    // Rounding must not turn a near certainty into a certainty. A probability of 0.9996 rounds to
    // "100.0%" and is shown as "> 99.9%", and 0.0003 becomes "< 0.1%". An exact 1 or 0 keeps its
    // plain text.
    if (text == "100.0%" && p < 1.0) {
        return "> 99.9%";
    }
    if (text == "0.0%" && p > 0.0) {
        return "< 0.1%";
    }
    return text;
}

Value optionalNumber(const std::optional<double>& value) {
    // A missing number is passed on as unknown instead of 0, which would read as a result.
    return value ? Value::number(*value) : Value::unknown();
}

// Everything the legs show, computed once for the report and the data.
struct LegRows {
    // Both vectors run parallel to engine.legs(): entry i belongs to leg i. The writers below
    // index the position's own legs with the same i, so the three orders have to agree.
    std::vector<LegValuation> valuations;
    std::vector<std::optional<double>> impliedVolatilities;
    PositionGreeks total;
    double profit = 0.0;  // the position's, money
};

LegRows legRows(const PositionEngine& engine, const DateTerms& now) {
    LegRows rows;
    // Everything is taken at the front futures price and at the moment of the given terms, so the
    // legs, the total greeks and the profit describe the same state.
    const double x = engine.frontPrice();
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        rows.valuations.push_back(valueLeg(engine, now, i, x));
        rows.impliedVolatilities.push_back(entryImpliedVolatility(engine, i));
    }
    rows.total = positionGreeks(engine, now, x);
    rows.profit = engine.profit(now, x);
    return rows;
}

// --- the market ---

std::string ruleText(CurveRule rule) {
    return rule == CurveRule::ratio ? sayUtf8("Cli", "по отношению к ближней")
                                    : sayUtf8("Cli", "по разнице с ближней");
}

// "SVI", "по точкам (12)".
std::string smileTitle(const Smile& smile) {
    // A smile that is not SVI is named with its number of points, counted from its log-moneyness
    // values.
    return smile.kind() == SmileKind::svi
               ? "SVI"
               : fill(
                     sayUtf8("Cli", "по точкам (%1)"),
                     {integerText(static_cast<std::int64_t>(smile.curve().logMoneyness().size()))});
}

bool margined(const PositionEngine& engine) {
    return engine.style() == OptionStyle::margined;
}

// The option style and the smiles are said where the market has them: premiums paid at the trade
// and no smile read as they always did.
void reportMarket(RecordWriter& out, const PositionReport& report) {
    const PositionEngine& engine = report.engine;
    const Position& position = engine.position();
    const Scenario& scenario = engine.scenario();
    out.line(sayUtf8("Cli", "Позиция: ") + printableText(report.path));
    out.line(sayUtf8("Cli", "Сейчас: ") + momentText(engine.now()) +
             "  Rf: " + shortestDouble(engine.rate()) + sayUtf8("Cli", "  Множитель: ") +
             shortestDouble(engine.multiplier()));
    out.line(
        sayUtf8("Cli", "Модель: ") + std::string(modelTitle(position.model)) +
        sayUtf8("Cli", "  Фьючерсы: ") + std::string(ruleText(position.curveRule)) +
        (margined(engine) ? sayUtf8("Cli", "  Опционы: маржируемые (без дисконта и премии)") : ""));
    out.line(sayUtf8("Cli", "Ближняя экспирация: ") + isoDate(engine.frontExpiryDate()) +
             sayUtf8("Cli", " (дней: ") +
             integerText(daysBetween(engine.frontExpiryDate(), engine.now())) +
             sayUtf8("Cli", ")  Фьючерс: ") + priceText(engine.frontPrice()) +
             sayUtf8("Cli", "  Волатил.: ") + shortestDouble(engine.frontVolatility()));
    // Collects the expiries that have a smile into one text, separated by commas. It stays empty
    // when none has one, and the line is then left out altogether.
    std::string smiles;
    for (std::size_t e = 0; e < engine.expiryCount(); ++e) {
        if (const std::optional<Smile>& smile = engine.expiry(e).smile) {
            smiles += (smiles.empty() ? "" : ", ") + isoDate(engine.expiry(e).date) + " " +
                      smileTitle(*smile);
        }
    }
    if (!smiles.empty()) {
        out.line(fill(sayUtf8("Cli", "Улыбки: %1 (ноги - по улыбке в страйке, %2)"),
                      {smiles, utf8(stickyRuleText(position.sticky))}));
    }
    // A shift of zero prints nothing. The plus is added by hand for a positive shift, while a
    // negative one already carries its sign.
    if (scenario.volatilityShift != 0.0) {
        out.line(sayUtf8("Cli", "Сдвиг волатильности: ") +
                 std::string(scenario.volatilityShift > 0.0 ? "+" : "") +
                 shortestDouble(scenario.volatilityShift));
    }
}

// An expiry's smile as the file holds it, with its years: SVI's parameters, or the points. In
// JSON the expiry's "smile" object; in CSV fields of the expiry ("smile_fit", "smile_a"), the
// points each a text of numbers apart by spaces ("smile_k": "-0.15 -0.1 0").
void writeSmile(RecordWriter& out, const Smile& smile) {
    out.beginRecord({"smile", ""});
    const bool svi = smile.kind() == SmileKind::svi;
    out.field({"fit", "smile_fit"}, Value::text(svi ? "svi" : "points"));
    out.field({"years", "smile_years"}, Value::number(smile.years()));
    if (svi) {
        const SviParams& p = smile.svi();
        out.field({"a", "smile_a"}, Value::number(p.a));
        out.field({"b", "smile_b"}, Value::number(p.b));
        out.field({"rho", "smile_rho"}, Value::number(p.rho));
        out.field({"m", "smile_m"}, Value::number(p.m));
        out.field({"s", "smile_s"}, Value::number(p.s));
        // Both bounds at zero count as not set, and the two fields are left out. If either differs
        // from zero both are written, so a reader finds the pair or neither.
        if (smile.lowestK != 0.0 || smile.highestK != 0.0) {
            out.field({"lowest_k", "smile_lowest_k"}, Value::number(smile.lowestK));
            out.field({"highest_k", "smile_highest_k"}, Value::number(smile.highestK));
        }
    } else {
        // Each pass handles one of the two vectors under its JSON name and its CSV name. The
        // vector goes out as an array for JSON and again as one text for CSV, where the numbers
        // have to share a single field.
        for (const auto& [json, csv, values] :
             {std::tuple{"k", "smile_k", &smile.curve().logMoneyness()},
              std::tuple{"w", "smile_w", &smile.curve().totalVariances()}}) {
            out.list({json, ""}, static_cast<std::int64_t>(values->size()), [&](std::int64_t i) {
                out.element(Value::number((*values)[static_cast<std::size_t>(i)]));
            });
            std::string text;
            for (const double value : *values) {
                text += (text.empty() ? "" : " ") + shortestDouble(value);
            }
            out.field({"", csv}, Value::text(text));
        }
    }
    out.endRecord();
}

// Mixes two sources on purpose of the output: the rate, prices and expiries are the position's
// market as held, while the front values and the range start are what the engine works with.
void writeMarket(RecordWriter& out, const PositionReport& report) {
    const PositionEngine& engine = report.engine;
    const Position& position = engine.position();
    const Market& market = position.market;
    out.beginRecord("market");
    out.field("now", Value::text(isoDateTime(market.now)));
    out.field("rate", Value::number(market.rate));
    out.field("futures_price", Value::number(market.futuresPrice));
    out.field("volatility", Value::number(market.volatility));
    out.field("multiplier", Value::number(market.multiplier));
    out.field("model", Value::text(std::string(modelName(position.model))));
    out.field("curve_rule",
              Value::text(position.curveRule == CurveRule::ratio ? "ratio" : "spread"));
    // The style is written for margined options alone, so data without this field means the other
    // style.
    if (margined(engine)) {
        out.field("style", Value::text("margined"));
    }
    out.field("volatility_shift", Value::number(engine.scenario().volatilityShift));
    out.field("front_expiry", Value::text(isoDate(engine.frontExpiryDate())));
    out.field("front_price", Value::number(engine.frontPrice()));
    out.field("front_volatility", Value::number(engine.frontVolatility()));
    out.field("range_start", Value::number(engine.rangeStart()));
    out.list({"expiries", "expiry"}, static_cast<std::int64_t>(market.expiries.size()),
             [&](std::int64_t e) {
                 const ExpiryMarket& expiry = market.expiries[static_cast<std::size_t>(e)];
                 out.beginRecord();
                 out.field("date", Value::text(isoDate(expiry.date)));
                 out.field("futures_price", Value::number(expiry.futuresPrice));
                 out.field("volatility", Value::number(expiry.volatility));
                 // An expiry without a smile has no smile fields at all, not empty ones.
                 if (expiry.smile) {
                     writeSmile(out, *expiry.smile);
                 }
                 out.endRecord();
             });
    out.endRecord();
}

// --- the legs and their greeks, now ---

// The prices per unit in points, the profit in money: the total row holds the profit alone, and
// the line under the table the premium and the options' worth, both in money.
void reportLegs(RecordWriter& out, const PositionEngine& engine, const LegRows& rows) {
    const std::vector<PositionLeg>& legs = engine.position().legs;
    // The table has one row more than there are legs. Row n is the total, and it must be handled
    // before the index is used, because no leg stands behind it.
    const auto n = static_cast<std::int64_t>(legs.size());
    const std::string points = utf8(say(kPointsUnit));
    const std::string money = utf8(say(kMoneyUnit));
    out.table({{sayUtf8("Cli", "Нога"), Align::left},
               {sayUtf8("Cli", "Экспирация"), Align::left},
               {sayUtf8("Cli", "Страйк"), Align::right, points},
               {sayUtf8("Cli", "Фьючерс"), Align::right, points},
               {sayUtf8("Cli", "Волат."), Align::right, sayUtf8("Cli", "доля")},
               {sayUtf8("Cli", "Вход"), Align::right, points},
               {sayUtf8("Cli", "Стоим."), Align::right, points},
               {sayUtf8("Cli", "Прибыль"), Align::right, money},
               {"IV", Align::right, sayUtf8("Cli", "доля")}},
              n + 1, [&](std::int64_t row, std::vector<std::string>& cells) {
                  if (row == n) {
                      cells = {sayUtf8("Cli", "Итог"), "", "", "", "", "", "",
                               fixed(rows.profit, 1),  ""};
                      return;
                  }
                  const auto i = static_cast<std::size_t>(row);
                  const PositionLeg& leg = legs[i];
                  const ResolvedLeg& resolved = engine.legs()[i];
                  const LegValuation& v = rows.valuations[i];
                  const std::optional<double>& iv = rows.impliedVolatilities[i];
                  // A future has no strike or volatility, so those cells stay blank. The implied
                  // volatility has its own test, since it may be missing for an option as well.
                  const bool option = leg.kind != LegKind::future;
                  cells = {legLabel(leg),
                           isoDate(leg.expiry),
                           option ? priceText(resolved.strike) : "",
                           priceText(v.futuresPrice),
                           option ? fixed(resolved.volatility, 3) : "",
                           fixed(resolved.entry, 1),
                           fixed(v.value, 1),
                           fixed(v.profit, 1),
                           iv ? fixed(*iv, 3) : ""};
              });
    // The engine's premium is in points and the multiplier turns it into money: 12.5 points at a
    // multiplier of 100 are 1250.0. The amount is printed without its sign, and the words chosen
    // below tell the direction.
    const double premium = engine.premium() * engine.multiplier();
    // Margined options pay no premium: the entries are the prices the profit is counted from.
    const std::string amount = fixed(std::abs(premium), 1) + " " + money;
    // A positive premium reads as paid and a negative one as received, or as an entry on the
    // buying or selling side for margined options. At exactly zero no such word is added.
    const std::string paid =
        margined(engine)
            ? fill(sayUtf8("Cli", "Премия: не уплачивается (маржируемые), вход %1"), {amount}) +
                  (premium > 0.0   ? sayUtf8("Cli", " в покупку")
                   : premium < 0.0 ? sayUtf8("Cli", " в продажу")
                                   : "")
            : sayUtf8("Cli", "Чистая премия: ") + amount +
                  (premium > 0.0   ? sayUtf8("Cli", " уплачено")
                   : premium < 0.0 ? sayUtf8("Cli", " получено")
                                   : "");
    // The total value is in points like the premium and is multiplied here. The profit in the
    // total row is money already and must not be multiplied again.
    out.line(paid + sayUtf8("Cli", "  Опционы сейчас: ") +
             fixed(rows.total.value * engine.multiplier(), 1) + " " + money);
}

void writeLegs(RecordWriter& out, const PositionEngine& engine, const LegRows& rows) {
    const std::vector<PositionLeg>& legs = engine.position().legs;
    out.list({"legs", "leg"}, static_cast<std::int64_t>(legs.size()), [&](std::int64_t row) {
        const auto i = static_cast<std::size_t>(row);
        const PositionLeg& leg = legs[i];
        const ResolvedLeg& resolved = engine.legs()[i];
        const LegValuation& v = rows.valuations[i];
        // Decides which fields have a meaning for the leg. For a future the strike and volatility
        // are written as unknown, so every leg still has the same set of fields.
        const bool option = leg.kind != LegKind::future;
        out.beginRecord();
        out.field("label", Value::text(legLabel(leg)));
        out.field("kind", Value::text(std::string(kindName(leg.kind))));
        out.field("expiry", Value::text(isoDate(leg.expiry)));
        out.field("strike", option ? Value::number(resolved.strike) : Value::unknown());
        out.field("quantity", Value::integer(leg.quantity));
        out.field("entry", Value::number(resolved.entry));
        out.field("volatility", option ? Value::number(resolved.volatility) : Value::unknown());
        out.field("futures_price", Value::number(v.futuresPrice));
        // The text table does not show whether the leg is alive or its years. They appear only in
        // the data.
        out.field("alive", Value::flag(v.alive));
        out.field("years", Value::number(v.years));
        out.field("value", Value::number(v.value));
        out.field("profit", Value::number(v.profit));
        // The greeks come from the leg's share of the position, the same numbers as the rows of
        // the greeks table, at full precision instead of rounded.
        out.field("delta", Value::number(v.share.delta));
        out.field("gamma", Value::number(v.share.gamma));
        out.field("theta", Value::number(v.share.theta));
        out.field("vega", Value::number(v.share.vega));
        out.field("rho", Value::number(v.share.rho));
        out.field("entry_implied_volatility", optionalNumber(rows.impliedVolatilities[i]));
        out.endRecord();
    });
}

// Each leg's share of the position's greeks and the position's, their sum, in their units.
void reportGreeks(RecordWriter& out, const PositionEngine& engine, const LegRows& rows) {
    const std::vector<PositionLeg>& legs = engine.position().legs;
    const auto n = static_cast<std::int64_t>(legs.size());
    out.table({{sayUtf8("Cli", "Нога"), Align::left},
               {sayUtf8("Cli", "Дельта"), Align::right, utf8(say(kDeltaUnit))},
               {sayUtf8("Cli", "Гамма"), Align::right, utf8(say(kGammaUnit))},
               {sayUtf8("Cli", "Тета"), Align::right, utf8(say(kThetaUnit))},
               {sayUtf8("Cli", "Вега"), Align::right, utf8(say(kVegaUnit))},
               {sayUtf8("Cli", "Ро"), Align::right, utf8(say(kRhoUnit))}},
              n + 1, [&](std::int64_t row, std::vector<std::string>& cells) {
                  const bool total = row == n;
                  // The last row takes the position's own greeks, computed in legRows, instead of
                  // adding up the rounded cells above it. The comparison with n also guards the
                  // index into the valuations and the legs.
                  const PositionGreeks& g =
                      total ? rows.total : rows.valuations[static_cast<std::size_t>(row)].share;
                  cells = {total ? sayUtf8("Cli", "Позиция")
                                 : legLabel(legs[static_cast<std::size_t>(row)]),
                           fixed(g.delta, 3),
                           fixed(g.gamma, 6),
                           fixed(g.theta, 3),
                           fixed(g.vega, 3),
                           fixed(g.rho, 3)};
              });
    // The rule is named only when the total greeks carry one. Under the moneyness rule the line
    // adds that delta includes the slope of the smile, which a reader needs to compare deltas
    // between rules.
    if (rows.total.sticky) {
        const bool moneyness = *rows.total.sticky == StickyRule::moneyness;
        out.line(fill(moneyness ? sayUtf8("Cli", "Греки: %1 (дельта с наклоном улыбки)")
                                : sayUtf8("Cli", "Греки: %1"),
                      {utf8(stickyRuleText(*rows.total.sticky))}));
    }
}

void writeTotals(RecordWriter& out, const PositionEngine& engine, const LegRows& rows) {
    out.beginRecord({"totals", "total"});
    // The premium and the value are written in points here, without the multiplier, while the line
    // under the legs table shows them in money. The profit is in money in both places.
    out.field("premium", Value::number(engine.premium()));
    out.field("value", Value::number(rows.total.value));
    out.field("profit", Value::number(rows.profit));
    out.field("delta", Value::number(rows.total.delta));
    out.field("gamma", Value::number(rows.total.gamma));
    out.field("theta", Value::number(rows.total.theta));
    out.field("vega", Value::number(rows.total.vega));
    out.field("rho", Value::number(rows.total.rho));
    if (rows.total.sticky) {
        out.field("sticky", Value::text(std::string(stickyRuleName(*rows.total.sticky))));
    }
    out.endRecord();
}

// --- the analysis at the date ---

// Where each extreme lies against the prices that the table and the curve show, when they are
// shown: an extreme reached only beyond them is not to be seen there.
std::optional<PlaceBeyond> beyondShown(const PositionReport& report, const ProfitExtreme& extreme) {
    // Without the table or the curve the grid was never chosen, so its ends mean nothing and must
    // not be compared with.
    if (!(report.table || report.points)) {
        return std::nullopt;
    }
    // The shown prices run from the first to the last of the grid, which needs a count of at least
    // one.
    return placeBeyond(extreme, gridPrice(report.grid, 0),
                       gridPrice(report.grid, report.grid.count - 1));
}

std::string beyondNote(const std::optional<PlaceBeyond>& beyond) {
    // An empty optional equals neither place. An extreme among the shown prices, or a report that
    // shows none, therefore ends with the empty text.
    if (beyond == PlaceBeyond::below) {
        return sayUtf8("Cli", " (ниже показанных цен)");
    }
    return beyond == PlaceBeyond::above ? sayUtf8("Cli", " (выше показанных цен)") : "";
}

Value beyondValue(const std::optional<PlaceBeyond>& beyond) {
    if (beyond == PlaceBeyond::below) {
        return Value::text("below");
    }
    // Any case other than below or above becomes unknown, matching the empty note in the text.
    return beyond == PlaceBeyond::above ? Value::text("above") : Value::unknown();
}

void reportAnalysis(RecordWriter& out, const PositionReport& report,
                    const PositionAnalysis& analysis) {
    out.line(sayUtf8("Cli", "Дата расчета ") + momentText(analysis.date) +
             sayUtf8("Cli", ", суммы в ") + utf8(say(kMoneyUnit)) + ":");
    // The lines are collected before printing because two of them may still get a note at the end.
    std::vector<std::string> lines;
    for (const std::u16string& line : payoffLines(analysis.payoff)) {
        lines.push_back("  " + utf8(line));
    }
    if (!analysis.payoff.empty) {
        // Relies on the order payoffLines gives for a payoff that is not empty: the maximum profit
        // at index 1 and the maximum loss at index 2. A change of that order would put the notes
        // on the wrong lines without any error.
        lines[1] += beyondNote(beyondShown(report, analysis.payoff.maxProfit));
        lines[2] += beyondNote(beyondShown(report, analysis.payoff.maxLoss));
    }
    for (const std::string& line : lines) {
        out.line(line);
    }
    out.line("  " + utf8(probabilityLine(analysis.probabilityOfProfit)));
    // A missing expected profit still gets its line, with the text for no analysis, whereas the
    // two probabilities below lose their line when they are missing.
    out.line(sayUtf8("Cli", "  Ожидаемая прибыль: ") +
             (analysis.expectedProfit ? utf8(wholeText(*analysis.expectedProfit))
                                      : utf8(say(kNoAnalysis))));
    if (analysis.maxProfitProbability) {
        out.line(sayUtf8("Cli", "  Вероятность макс. прибыли: ") +
                 probabilityText(*analysis.maxProfitProbability));
    }
    if (analysis.maxLossProbability) {
        out.line(sayUtf8("Cli", "  Вероятность макс. убытка: ") +
                 probabilityText(*analysis.maxLossProbability));
    }
    // With a range that starts at zero no positive price is cut off, so the line has nothing to
    // say and is left out.
    if (analysis.rangeStart > 0.0) {
        out.line(sayUtf8("Cli", "  Цены ниже ") + utf8(wholeText(analysis.rangeStart)) +
                 sayUtf8("Cli", " вне расчета: ") +
                 probabilityText(analysis.probabilityBelowRange));
    }
}

// With the table or the curve, "max_profit_beyond_prices" and "max_loss_beyond_prices":
// "below" or "above" the prices shown, null within or across them.
void writeAnalysis(RecordWriter& out, const PositionReport& report,
                   const PositionAnalysis& analysis) {
    out.beginRecord("analysis");
    out.field("date", Value::text(isoDateTime(analysis.date)));
    out.field("exact", Value::flag(analysis.exact));
    out.field("range_start", Value::number(analysis.rangeStart));
    writePayoffMembers(out, analysis.payoff);
    // The two fields exist only when prices are shown and the payoff is not empty. Within that
    // case unknown means that the extreme is not wholly beyond the shown prices.
    if (!analysis.payoff.empty && (report.table || report.points)) {
        out.field("max_profit_beyond_prices",
                  beyondValue(beyondShown(report, analysis.payoff.maxProfit)));
        out.field("max_loss_beyond_prices",
                  beyondValue(beyondShown(report, analysis.payoff.maxLoss)));
    }
    // The probabilities and the expected profit keep their fields even when missing, as unknown,
    // so the members of the record do not depend on them.
    out.field("probability_of_profit", optionalNumber(analysis.probabilityOfProfit));
    out.field("expected_profit", optionalNumber(analysis.expectedProfit));
    out.field("max_profit_probability", optionalNumber(analysis.maxProfitProbability));
    out.field("max_loss_probability", optionalNumber(analysis.maxLossProbability));
    out.field("probability_below_range", Value::number(analysis.probabilityBelowRange));
    out.endRecord();
}

// --- the table of dates by prices ---

// The profits of one row of the table after another, from the core's stream a block of rows
// at a time, so that no more than a block is held.
class TableRows {
public:
    // Keeps a reference to the engine and a view of the dates, so both have to outlive the object.
    // Nothing is computed until the first row is asked for.
    TableRows(const PositionEngine& engine, std::span<const SYSTEMTIME> dates,
              const PriceGrid& grid)
        : engine_(engine),
          dates_(dates),
          grid_(grid),
          count_(static_cast<std::size_t>(grid.count)) {}

    std::span<const double> row(std::size_t i) {
        // rows_ starts at 0, so the first call always computes. Reading rows in rising order
        // computes each block once; going back before the block starts a new one at the row asked
        // for. The returned span points into cells_ and is good only until the next block is
        // computed.
        if (i < first_ || i >= first_ + rows_) {
            fill(i);
        }
        return std::span<const double>(cells_).subspan((i - first_) * count_, count_);
    }

private:
    void fill(std::size_t first) {
        // With 21 prices a block is 262144 / 21 = 12483 dates, or fewer when fewer remain. A row
        // wider than a whole block makes the quotient 0, and the maximum with 1 still lets one row
        // through. The count must not be 0, as it is the divisor.
        const std::size_t rows =
            std::min(std::max<std::size_t>(1, kBlockCells / count_), dates_.size() - first);
        cells_.clear();
        std::vector<std::u16string> messages;
        streamProfitTable(
            engine_, dates_.subspan(first, rows), grid_,
            [this](const TableRow& row) {
                // The stream brings one date's profits at a time, and appending them leaves cells_
                // in rows of count_ numbers, the layout that row() cuts its spans from.
                cells_.insert(cells_.end(), row.profits.begin(), row.profits.end());
                return true;
            },
            messages);
        cells_.resize(rows * count_);  // the dates were checked: every row is there
        first_ = first;
        rows_ = rows;
    }

    const PositionEngine& engine_;
    std::span<const SYSTEMTIME> dates_;
    PriceGrid grid_;
    std::size_t count_;
    std::size_t first_ = 0;
    std::size_t rows_ = 0;
    std::vector<double> cells_;
};

std::string dateHeader(const PositionEngine& engine, const SYSTEMTIME& date) {
    // The moment of now itself gets a word as its heading; another time on the same day is still
    // shown as a date.
    return compareMoments(date, engine.now()) == 0 ? sayUtf8("Cli", "Сейчас") : momentText(date);
}

// The profits of the text table, a row per price and a column per date. The text table asks for
// each row twice, to measure the columns and to write them: a table of at most kHeldCells is
// computed whole at the first row, as the data formats compute it (the core's stream, its cells
// on the worker threads), and held, so each cell is computed once. A larger one is computed a
// block of prices at a time over every date (each date's prices on the worker threads), once for
// each pass, so that no more than a block is held. Every cell is the same number either way.
class PriceRows {
public:
    PriceRows(const PositionEngine& engine, std::span<const SYSTEMTIME> dates,
              const PriceGrid& grid)
        : engine_(engine), dates_(dates.size()), allDates_(dates), grid_(grid) {
        // The prices are laid out once, so that a block can be passed to the engine as a part of
        // this vector.
        for (std::int32_t k = 0; k < grid.count; ++k) {
            prices_.push_back(gridPrice(grid, k));
        }
        terms_.reserve(dates.size());
        for (const SYSTEMTIME& date : dates) {
            terms_.push_back(*engine.termsAt(date));  // the dates were checked
        }
        const std::size_t cells = prices_.size() * std::max<std::size_t>(dates_, 1);
        // Chooses between holding the whole table and working in blocks. For 4000 dates by 5000
        // prices the 20000000 cells exceed 16777216, so a block has 262144 / 4000 = 65 prices. The
        // maximum with 1 keeps an empty list of dates out of the divisor, and very many dates from
        // making a block of no prices.
        block_ = cells <= kHeldCells
                     ? prices_.size()
                     : std::max<std::size_t>(1, kBlockCells / std::max<std::size_t>(dates_, 1));
    }

    double price(std::size_t k) const { return prices_[k]; }

    // The profit at price k on each date, in the order of the dates.
    std::span<const double> row(std::size_t k) {
        // Blocks start at multiples of block_: with blocks of 65, price 100 loads the prices from
        // 65 to 129. The second pass of the writer starts at price 0 again, which lies before the
        // last block held and loads the first one anew. The span lasts until the next load.
        if (k < first_ || k >= first_ + rows_) {
            fill(k - k % block_);
        }
        return std::span<const double>(cells_).subspan((k - first_) * dates_, dates_);
    }

private:
    static constexpr std::size_t kHeldCells = std::size_t{1} << 24;

    void fill(std::size_t first) {
        const std::size_t rows = std::min(block_, prices_.size() - first);
        const std::span<const double> xs = std::span<const double>(prices_).subspan(first, rows);
        // The cells are ordered by price first and date second, because a row of the text table is
        // one price across all dates. Cell (k, i) of the block is at k * dates_ + i.
        cells_.resize(rows * dates_);
        first_ = first;
        rows_ = rows;
        // True when one block holds all the prices. The stream delivers a row per date, so each is
        // spread over the price rows at column i, and i moves on with each delivery. This relies
        // on the rows coming in the order of the dates.
        if (rows == prices_.size()) {
            std::size_t i = 0;
            std::vector<std::u16string> messages;
            streamProfitTable(
                engine_, allDates_, grid_,
                [&](const TableRow& row) {
                    for (std::size_t k = 0; k < rows; ++k) {
                        cells_[k * dates_ + i] = row.profits[k];
                    }
                    ++i;
                    return true;
                },
                messages);
            return;
        }
        // For a part of the prices each date is valued on its own with the terms prepared in the
        // constructor, and its profits again go into column i.
        for (std::size_t i = 0; i < dates_; ++i) {
            const std::vector<double> profits = profitCurve(engine_, terms_[i], xs);
            for (std::size_t k = 0; k < rows; ++k) {
                cells_[k * dates_ + i] = profits[k];
            }
        }
    }

    const PositionEngine& engine_;
    std::size_t dates_;
    std::span<const SYSTEMTIME> allDates_;
    PriceGrid grid_;
    std::vector<double> prices_;
    std::vector<DateTerms> terms_;
    std::size_t block_ = 1;
    std::size_t first_ = 0;
    std::size_t rows_ = 0;
    std::vector<double> cells_;
};

// A row per price, a column per date.
void reportTable(RecordWriter& out, const PositionReport& report) {
    const PositionEngine& engine = report.engine;
    // The price column comes first, then a column for each date in the order of the report. The
    // rows below must fill their cells in that same order.
    std::vector<Column> columns{{sayUtf8("Cli", "Фьючерс")}};
    for (const SYSTEMTIME& date : report.dates) {
        columns.push_back({dateHeader(engine, date)});
    }
    out.line("");
    out.line(sayUtf8("Cli", "Прибыль, ") + utf8(say(kMoneyUnit)) +
             sayUtf8("Cli", ": строки - фьючерс ") + isoDate(engine.frontExpiryDate()) +
             sayUtf8("Cli", ", столбцы - даты расчета"));
    // Made when the table format asks for the first row: the data formats never do.
    std::optional<PriceRows> rows;
    out.table(std::move(columns), report.grid.count,
              [&](std::int64_t k, std::vector<std::string>& cells) {
                  // Created once and kept by the outer optional through both passes; making it
                  // anew for each row would compute the block again every time.
                  if (!rows) {
                      rows.emplace(engine, report.dates, report.grid);
                  }
                  const auto at = static_cast<std::size_t>(k);
                  // Assigning a single cell clears whatever the vector held, so the profits
                  // appended below start from the second column.
                  cells.assign(1, priceText(rows->price(at)));
                  for (const double profit : rows->row(at)) {
                      cells.push_back(fixed(profit, 1));
                  }
              });
}

void writeTable(RecordWriter& out, const PositionReport& report,
                const std::vector<std::string>& priceNames) {
    const PriceGrid& grid = report.grid;
    out.list({"table_prices", ""}, grid.count, [&](std::int64_t k) {
        out.element(Value::number(gridPrice(grid, static_cast<std::int32_t>(k))));
    });
    // Goes by date, unlike the text table, because each record here is one date with all its
    // prices.
    TableRows rows(report.engine, report.dates, grid);
    out.list(
        {"table", "", true}, static_cast<std::int64_t>(report.dates.size()), [&](std::int64_t i) {
            // The span is read completely before the next record asks for its row, which may
            // replace the cells under it.
            const std::span<const double> profits = rows.row(static_cast<std::size_t>(i));
            out.beginRecord();
            out.field("date", Value::text(isoDateTime(report.dates[static_cast<std::size_t>(i)])));
            out.list({"profits", ""}, grid.count, [&](std::int64_t k) {
                out.element(Value::number(profits[static_cast<std::size_t>(k)]));
            });
            // The same profits once more, now as a named CSV column for each price. priceNames is
            // built from this grid and in this order, so name k and profit k belong together.
            for (std::size_t k = 0; k < profits.size(); ++k) {
                out.field({"", priceNames[k]}, Value::number(profits[k]));
            }
            out.endRecord();
        });
}

// --- the curve at the date, now and at the last expiry ---

struct Curves {
    // The four vectors have the same length, and index k stands for the same price in all of them.
    std::vector<double> xs;
    std::vector<double> atDate;
    std::vector<double> now;
    std::vector<double> atExpiry;
};

Curves curves(const PositionReport& report) {
    const PositionEngine& engine = report.engine;
    Curves out;
    for (std::int32_t k = 0; k < report.grid.count; ++k) {
        out.xs.push_back(gridPrice(report.grid, k));
    }
    // Three valuations over the same prices, differing only in the date. If the analysis date is
    // now or the last expiry, two of the curves are equal, and they are still computed and written
    // separately.
    out.atDate = profitCurve(engine, *engine.termsAt(report.date), out.xs);
    out.now = profitCurve(engine, *engine.termsAt(engine.now()), out.xs);
    out.atExpiry = profitCurve(engine, *engine.termsAt(engine.lastExpiryDate()), out.xs);
    return out;
}

// Profits are rounded to one decimal here, while writePoints gives the same curves as full
// numbers.
void reportPoints(RecordWriter& out, const Curves& c) {
    out.line("");
    out.line(sayUtf8("Cli", "Кривая прибыли, ") + utf8(say(kMoneyUnit)) + ":");
    out.table({{sayUtf8("Cli", "Фьючерс")},
               {sayUtf8("Cli", "На дату расчета")},
               {sayUtf8("Cli", "Сейчас")},
               {sayUtf8("Cli", "На дату истечения")}},
              static_cast<std::int64_t>(c.xs.size()),
              [&](std::int64_t row, std::vector<std::string>& cells) {
                  const auto k = static_cast<std::size_t>(row);
                  cells = {priceText(c.xs[k]), fixed(c.atDate[k], 1), fixed(c.now[k], 1),
                           fixed(c.atExpiry[k], 1)};
              });
}

void writePoints(RecordWriter& out, const Curves& c) {
    out.list({"points", "point"}, static_cast<std::int64_t>(c.xs.size()), [&](std::int64_t row) {
        const auto k = static_cast<std::size_t>(row);
        out.beginRecord();
        out.field("x", Value::number(c.xs[k]));
        out.field("profit", Value::number(c.atDate[k]));
        out.field("now_profit", Value::number(c.now[k]));
        out.field("expiry_profit", Value::number(c.atExpiry[k]));
        out.endRecord();
    });
}

void writePosition(RecordWriter& out, const PositionReport& report,
                   const std::vector<std::string>& priceNames) {
    const PositionEngine& engine = report.engine;
    // The legs and the greeks use the terms of now, while the analysis below is made at the
    // report's date. The two sections can therefore differ for the same position.
    const DateTerms now = *engine.termsAt(engine.now());
    const LegRows rows = legRows(engine, now);
    const PositionAnalysis analysis = *analysePosition(engine, report.date);

    // One record encloses the whole report. Within it each text section is followed by its data
    // section, and the blank lines between them belong to the text.
    out.beginRecord();
    reportMarket(out, report);
    out.field({"file", ""}, Value::text(report.path));
    writeMarket(out, report);
    // The chain is reported only when the position was valued on one. writeChainUse handles the
    // text and the data by itself, so it has no partner call here.
    if (report.chain) {
        out.line("");
        writeChainUse(out, *report.chain);
    }

    out.line("");
    reportLegs(out, engine, rows);
    writeLegs(out, engine, rows);
    out.line("");
    reportGreeks(out, engine, rows);
    writeTotals(out, engine, rows);

    out.line("");
    reportAnalysis(out, report, analysis);
    writeAnalysis(out, report, analysis);
    if (report.table) {
        reportTable(out, report);
        writeTable(out, report, priceNames);
    }
    if (report.points) {
        // Computed once and shared by the two writers, so that the text and the data show the same
        // curves.
        const Curves c = curves(report);
        reportPoints(out, c);
        writePoints(out, c);
    }
    out.endRecord();
}

}  // namespace

void writePosition(std::ostream& stream, Format format, const PositionReport& report) {
    // With the table, the CSV is the table: "date" and a column per price, named by the price
    // in its shortest round-trip form.
    std::vector<std::string> priceNames;
    // These are views into the strings of priceNames. They are taken only after that vector is
    // complete, since a later growth could move the strings, and the vector has to live until the
    // writing is done. Without the table the list stays empty.
    std::vector<std::string_view> columns;
    if (report.table) {
        for (std::int32_t k = 0; k < report.grid.count; ++k) {
            priceNames.push_back(shortestDouble(gridPrice(report.grid, k)));
        }
        columns.push_back("date");
        columns.insert(columns.end(), priceNames.begin(), priceNames.end());
    }
    // The writer made here is a temporary that lives until the end of this statement, so the whole
    // report is written within its lifetime.
    writePosition(*RecordWriter::make(format, stream, columns), report, priceNames);
}

}  // namespace velmora::cli
