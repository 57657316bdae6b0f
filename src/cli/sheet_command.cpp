#include "cli/sheet_command.h"

#include <array>
#include <string>
#include <vector>

#include "cli/inputs_output.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "inputs/calc_params.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "pricing/pricing_model.h"
#include "results/fair_value_rows.h"
#include "results/greeks_rows.h"

namespace velmora::cli {
namespace {

constexpr std::array<std::string_view, 13> kCsvColumns = {
    "strike",   "call",      "put",       "call_delta", "call_gamma", "call_theta", "call_vega",
    "call_rho", "put_delta", "put_gamma", "put_theta",  "put_vega",   "put_rho"};

// The names of one option's record in a row: in JSON a record "call" of "fair_value" and the
// greeks, in CSV the columns "call", "call_delta", ...
struct OptionKeys {
    Key record;
    Key fairValue;
    std::array<Key, 5> greeks;
};

constexpr OptionKeys kCallKeys{{"call", ""},
                               {"fair_value", "call"},
                               {{{"delta", "call_delta"},
                                 {"gamma", "call_gamma"},
                                 {"theta", "call_theta"},
                                 {"vega", "call_vega"},
                                 {"rho", "call_rho"}}}};
constexpr OptionKeys kPutKeys{{"put", ""},
                              {"fair_value", "put"},
                              {{{"delta", "put_delta"},
                                {"gamma", "put_gamma"},
                                {"theta", "put_theta"},
                                {"vega", "put_vega"},
                                {"rho", "put_rho"}}}};

// One option of the sheet: its fair value and, when the model gives them, its greeks.
struct OptionNumbers {
    double fairValue = 0.0;
    bool known = false;
    GreekSet greeks;
};

// The numbers of an option at `strike` under the model. Black's are the results sheet's own:
// the window's functions, so that its output stays what it was to the bit.
OptionNumbers optionNumbers(PricingModel model, const CalcParams& p, double strike, bool isCall) {
    OptionNumbers out;
    if (model == PricingModel::black) {
        const FairValues values = fairValuesAt(p, strike);
        out.fairValue = isCall ? values.call : values.put;
        out.known = greeksAt(p, strike, isCall, out.greeks);
        return out;
    }
    const double F = static_cast<double>(p.price);
    const int call = isCall ? 1 : 0;
    out.fairValue = modelPrice(model, F, strike, p.rate, p.yearsToExpiry, p.volatility, call);
    out.known =
        modelGreeks(model, F, strike, p.rate, p.yearsToExpiry, p.volatility, call, out.greeks);
    return out;
}

void writeOption(RecordWriter& out, const OptionKeys& keys, const OptionNumbers& numbers) {
    const GreekSet& g = numbers.greeks;
    const std::array<double, 5> values = {g.delta, g.gamma, g.theta, g.vega, g.rho};
    out.beginRecord(keys.record);
    out.field(keys.fairValue, Value::number(numbers.fairValue));
    for (std::size_t k = 0; k < values.size(); ++k) {
        out.field(keys.greeks[k], numbers.known ? Value::number(values[k]) : Value::unknown());
    }
    out.endRecord();
}

// A fair value as the window's page writes it: two decimals, a computed -1e-13 as 0, nothing
// for a value that is not a number.
std::string fairValueText(double value) {
    return utf8(formatFixedOrEmpty(value < 0.0 ? 0.0 : value, 2));
}

// One strike's texts for the block of calls or of puts, as the window's two pages show them
// (under another model, the same formats of that model's numbers).
void blockCells(PricingModel model, const CalcParams& p, std::int64_t first, std::int64_t i,
                bool isCall, std::vector<std::string>& cells) {
    if (model == PricingModel::black) {
        const FairValueRow values = fairValueRowAt(p, first, i);
        const GreeksRow greeks = greeksRowAt(p, first, i, isCall);
        cells = {utf8(values.strikeText), utf8(isCall ? values.callText : values.putText),
                 utf8(greeks.deltaText),  utf8(greeks.gammaText),
                 utf8(greeks.thetaText),  utf8(greeks.vegaText),
                 utf8(greeks.rhoText)};
        return;
    }
    const std::int64_t strike = gridStrike(p, first, i);
    const OptionNumbers n = optionNumbers(model, p, static_cast<double>(strike), isCall);
    const auto greek = [&n](double value, int decimals) {
        return n.known ? utf8(formatFixedOrEmpty(value, decimals)) : std::string();
    };
    cells = {integerText(strike),      fairValueText(n.fairValue), greek(n.greeks.delta, 3),
             greek(n.greeks.gamma, 6), greek(n.greeks.theta, 3),   greek(n.greeks.vega, 3),
             greek(n.greeks.rho, 3)};
}

void reportBlock(RecordWriter& out, PricingModel model, const CalcParams& p, bool isCall) {
    const std::int64_t first = lowestStrike(p);
    out.line(isCall ? sayUtf8("Cli", "КОЛЛ") : sayUtf8("Cli", "ПУТ"));
    out.table({{sayUtf8("Cli", "Страйк")},
               {sayUtf8("Cli", "Спр ст")},
               {sayUtf8("Cli", "Дельта")},
               {sayUtf8("Cli", "Гамма")},
               {sayUtf8("Cli", "Тета")},
               {sayUtf8("Cli", "Вега")},
               {sayUtf8("Cli", "Ро")}},
              rowCount(p),
              [model, &p, first, isCall](std::int64_t i, std::vector<std::string>& cells) {
                  blockCells(model, p, first, i, isCall, cells);
              });
}

void writeSheet(RecordWriter& out, const RunInputs& inputs, PricingModel model) {
    const CalcParams& p = inputs.params();
    const std::int64_t first = lowestStrike(p);
    out.beginRecord();
    writeInputs(out, inputs, nullptr, model);
    out.line("");
    reportBlock(out, model, p, true);
    out.line("");
    reportBlock(out, model, p, false);
    out.list({"rows", "row", true}, rowCount(p), [&out, &p, first, model](std::int64_t i) {
        const std::int64_t strike = gridStrike(p, first, i);
        const auto K = static_cast<double>(strike);
        out.beginRecord();
        out.field("strike", Value::integer(strike));
        writeOption(out, kCallKeys, optionNumbers(model, p, K, true));
        writeOption(out, kPutKeys, optionNumbers(model, p, K, false));
        out.endRecord();
    });
    out.endRecord();
}

}  // namespace

void writeSheet(std::ostream& out, Format format, const RunInputs& inputs, PricingModel model) {
    writeSheet(*RecordWriter::make(format, out, kCsvColumns), inputs, model);
}

}  // namespace velmora::cli
