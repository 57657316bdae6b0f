/*
 * Writes what the strategy command shows: either the offers alone, or one built combination with
 * its legs, totals, analyses and, on request, its curve. Both public functions make a RecordWriter
 * for the chosen format and send everything through it. Results go out in two forms: lines and
 * tables with worded headings and rounded numbers, and named fields whose numbers are not rounded
 * here. The combination is only read, and its analysis is worked out once, so the text and the
 * fields rest on the same figures.
 */
#include "cli/strategy_output.h"

#include <array>

#include "cli/analysis_output.h"
#include "cli/inputs_output.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "strategy/analysis.h"
#include "strategy/analysis_text.h"
#include "strategy/combination.h"

namespace velmora::cli {
namespace {

// The same names in the same order as the fields of each record in writeOffers; a change to one
// needs the other.
constexpr std::array<std::string_view, 4> kOfferColumns = {"index", "label", "strategy", "sold"};

// A number in the window's fixed-point format; blank when it is not a number.
std::string fixed(double value, int decimals) {
    return utf8(formatFixedOrEmpty(value, decimals));
}

// Midnight stands for a date without a time. Only the hour and minute are tested, so 14:30 brings
// the time along, while 00:00 with some seconds still gives the date alone.
std::string dateOrMoment(const SYSTEMTIME& t) {
    return t.hour == 0 && t.minute == 0 ? dateText(t) : dateTimeText(t);
}

// Returns exactly one text per leg, so callers may index it by any leg position from 0. Only the
// first four legs take a label from the combination; a fifth or later leg gets an empty text
// instead of a read past those four.
std::vector<std::string> legLabels(const Combination& combination) {
    LegLabels labels;
    combination.legLabels(labels);
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        texts.push_back(i <= 4 ? utf8(labels[static_cast<std::size_t>(i - 1)]) : std::string());
    }
    return texts;
}

// The "strategy" field carries the offer's own index, not its position in the list of offers.
void writeOffer(RecordWriter& out, const StrategyOffer& offer) {
    out.beginRecord("offer");
    out.field("label", Value::text(utf8(offer.label)));
    out.field("strategy", Value::integer(offer.index));
    out.field("sold", Value::flag(offer.isSold));
    out.endRecord();
}

// The legs and, below them, the totals of their prices and fair values.
void reportLegs(RecordWriter& out, const Combination& combination,
                const std::vector<std::string>& labels) {
    const std::int32_t legs = combination.legCount();
    // One row more than there are legs: with two legs, rows 0 and 1 show legs 1 and 2, and row 2
    // shows the totals.
    out.table({{sayUtf8("Cli", "Нога"), Align::left},
               {sayUtf8("Cli", "Страйк")},
               {sayUtf8("Cli", "Цена")},
               {sayUtf8("Cli", "Спр ст")}},
              legs + 1, [&](std::int64_t row, std::vector<std::string>& cells) {
                  // Tested before the leg is fetched, because this row has no leg behind it and
                  // legAt's result is dereferenced unchecked.
                  if (row == legs) {
                      cells = {sayUtf8("Cli", "Итог"), "", fixed(combination.totalPrice, 1),
                               fixed(combination.totalFairValue, 1)};
                      return;
                  }
                  // Rows count from 0 and legs from 1, while the labels count from 0 like the
                  // rows.
                  const Leg& leg = *combination.legAt(static_cast<std::int32_t>(row + 1));
                  cells = {labels[static_cast<std::size_t>(row)], fixed(leg.strike, 0),
                           fixed(leg.price, 1), fixed(leg.fairValue, 1)};
              });
}

// Takes the same labels as reportLegs, so a leg is named alike in both. It adds what the table
// leaves out: quantity, sold and call flags, and the leg's greeks, rho included.
void writeLegs(RecordWriter& out, const Combination& combination,
               const std::vector<std::string>& labels) {
    out.list({"legs", "leg"}, combination.legCount(), [&](std::int64_t i) {
        const Leg& leg = *combination.legAt(static_cast<std::int32_t>(i + 1));
        out.beginRecord();
        out.field("label", Value::text(labels[static_cast<std::size_t>(i)]));
        out.field("quantity", Value::integer(leg.quantity));
        out.field("sold", Value::flag(leg.isSold != 0));
        out.field("call", Value::flag(leg.isCall != 0));
        out.field("strike", Value::number(leg.strike));
        out.field("price", Value::number(leg.price));
        out.field("fair_value", Value::number(leg.fairValue));
        out.field("delta", Value::number(leg.delta));
        out.field("gamma", Value::number(leg.gamma));
        out.field("theta", Value::number(leg.theta));
        out.field("vega", Value::number(leg.vega));
        out.field("rho", Value::number(leg.rho));
        out.endRecord();
    });
}

// "Дельта: 0.123  Гамма: 0.000382  ...": a greek that is not a number shows its name alone.
void reportGreeks(RecordWriter& out, const Combination& combination) {
    // Gamma gets six decimals because it is small: 0.000382 would read 0.000 with the three that
    // the others have.
    const std::array<std::pair<std::string, std::string>, 4> greeks = {{
        {sayUtf8("Cli", "Дельта:"), fixed(combination.totalDelta, 3)},
        {sayUtf8("Cli", "Гамма:"), fixed(combination.totalGamma, 6)},
        {sayUtf8("Cli", "Тета:"), fixed(combination.totalTheta, 3)},
        {sayUtf8("Cli", "Вега:"), fixed(combination.totalVega, 3)},
    }};
    std::string line;
    for (const auto& [name, value] : greeks) {
        // An empty line marks the first greek, so the two separating blanks come only between
        // entries. The blank before a value goes with the value, leaving none behind a bare name.
        line += (line.empty() ? "" : "  ") + std::string(name) + (value.empty() ? "" : " " + value);
    }
    out.line(line);
}

// The same four greeks as in reportGreeks, with the total price and fair value that the text form
// shows in the last row of the legs table.
void writeTotals(RecordWriter& out, const Combination& combination) {
    out.beginRecord({"totals", "total"});
    out.field("price", Value::number(combination.totalPrice));
    out.field("fair_value", Value::number(combination.totalFairValue));
    out.field("delta", Value::number(combination.totalDelta));
    out.field("gamma", Value::number(combination.totalGamma));
    out.field("theta", Value::number(combination.totalTheta));
    out.field("vega", Value::number(combination.totalVega));
    out.endRecord();
}

// The curve at the calculation date beside the profit at expiry.
void reportPoints(RecordWriter& out, const Combination& combination) {
    // The curve holds only the profit at the calculation date; the expiry profit is computed for
    // each row at that point's own x, so both columns speak of the same futures price.
    const std::vector<PayoffPoint>& curve = combination.curve();
    out.line("");
    out.line(sayUtf8("Cli", "Кривая прибыли:"));
    out.table({{sayUtf8("Cli", "Фьючерс")},
               {sayUtf8("Cli", "На дату расчета")},
               {sayUtf8("Cli", "На дату истечения")}},
              static_cast<std::int64_t>(curve.size()),
              [&](std::int64_t i, std::vector<std::string>& cells) {
                  const PayoffPoint& point = curve[static_cast<std::size_t>(i)];
                  cells = {fixed(point.x, 0), fixed(point.y, 1),
                           fixed(expiryProfitAt(combination, point.x), 1)};
              });
}

void writePoints(RecordWriter& out, const Combination& combination) {
    const std::vector<PayoffPoint>& curve = combination.curve();
    out.list({"points", "point"}, static_cast<std::int64_t>(curve.size()), [&](std::int64_t i) {
        const PayoffPoint& point = curve[static_cast<std::size_t>(i)];
        out.beginRecord();
        out.field("x", Value::number(point.x));
        out.field("profit", Value::number(point.y));
        out.field("expiry_profit", Value::number(expiryProfitAt(combination, point.x)));
        out.endRecord();
    });
}

// Everything lies between one beginRecord and its endRecord, and the smaller records and lists
// nest inside it, so a new part has to go before the closing call.
void writeStrategy(RecordWriter& out, const RunInputs& inputs, const StrategyOffer& offer,
                   bool points) {
    const Combination& combination = inputs.calculation.combination;
    const StrategyAnalysis analysis = analyseStrategy(inputs.calculation);
    const std::vector<std::string> labels = legLabels(combination);
    out.beginRecord();
    out.line(utf8(offerText(offer)));
    writeInputs(out, inputs, &combination.calcDate);
    out.line(sayUtf8("Cli", "Дата расчета: ") + dateOrMoment(combination.calcDate));
    // Uses the date and time form even at midnight, unlike the line above, so the field's form
    // does not depend on the hour.
    out.field({"calc_date", ""}, Value::text(dateTimeText(combination.calcDate)));
    writeOffer(out, offer);

    out.line("");
    reportLegs(out, combination, labels);
    writeLegs(out, combination, labels);
    out.line("");
    reportGreeks(out, combination);
    writeTotals(out, combination);

    out.line("");
    // The text puts the calculation date before expiry, while the fields below put expiry first.
    reportAnalysis(out, atDateHeading(analysis.atDate), analysis.atDate);
    reportAnalysis(out, say(kAtExpiryHeading), analysis.atExpiry);
    reportProbability(out, analysis.probabilityOfProfit);
    writeAnalysis(out, "at_expiry", analysis.atExpiry);
    writeAnalysis(out, "at_date", analysis.atDate);
    writeProbability(out, analysis.probabilityOfProfit);
    if (points) {
        reportPoints(out, combination);
        writePoints(out, combination);
    }
    out.endRecord();
}

}  // namespace

// Offers are numbered from 0 by their place in the vector, so three offers get 0, 1 and 2, both at
// the start of the lines and in the "index" field. An empty vector gives no lines and a list of
// length zero.
void writeOffers(std::ostream& stream, Format format, const std::vector<StrategyOffer>& offers) {
    const std::unique_ptr<RecordWriter> out = RecordWriter::make(format, stream, kOfferColumns);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        out->line(integerText(static_cast<std::int64_t>(i)) + "  " + utf8(offerText(offers[i])));
    }
    out->list({"offers", "offer", true}, static_cast<std::int64_t>(offers.size()),
              [&](std::int64_t i) {
                  const StrategyOffer& offer = offers[static_cast<std::size_t>(i)];
                  out->beginRecord();
                  out->field("index", Value::integer(i));
                  out->field("label", Value::text(utf8(offer.label)));
                  out->field("strategy", Value::integer(offer.index));
                  out->field("sold", Value::flag(offer.isSold));
                  out->endRecord();
              });
}

void writeStrategy(std::ostream& stream, Format format, const RunInputs& inputs,
                   const StrategyOffer& offer, bool points) {
    // The writer is a temporary that lives until the end of this statement, which covers the whole
    // call. Passing a RecordWriter first selects the overload above.
    writeStrategy(*RecordWriter::make(format, stream), inputs, offer, points);
}

}  // namespace velmora::cli
