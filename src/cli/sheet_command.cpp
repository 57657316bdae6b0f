#include "cli/sheet_command.h"

#include <array>
#include <string>
#include <vector>

#include "cli/inputs_output.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "inputs/calc_params.h"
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

void writeOption(RecordWriter& out, const OptionKeys& keys, const CalcParams& p, double strike,
                 double fairValue, bool isCall) {
    GreekSet g;
    const bool known = greeksAt(p, strike, isCall, g);
    const std::array<double, 5> values = {g.delta, g.gamma, g.theta, g.vega, g.rho};
    out.beginRecord(keys.record);
    out.field(keys.fairValue, Value::number(fairValue));
    for (std::size_t k = 0; k < values.size(); ++k) {
        out.field(keys.greeks[k], known ? Value::number(values[k]) : Value::unknown());
    }
    out.endRecord();
}

// One strike's texts for the block of calls or of puts, as the window's two pages show them.
void blockCells(const CalcParams& p, std::int64_t first, std::int64_t i, bool isCall,
                std::vector<std::string>& cells) {
    const FairValueRow values = fairValueRowAt(p, first, i);
    const GreeksRow greeks = greeksRowAt(p, first, i, isCall);
    cells = {utf8(values.strikeText), utf8(isCall ? values.callText : values.putText),
             utf8(greeks.deltaText),  utf8(greeks.gammaText),
             utf8(greeks.thetaText),  utf8(greeks.vegaText),
             utf8(greeks.rhoText)};
}

void reportBlock(RecordWriter& out, const CalcParams& p, bool isCall) {
    const std::int64_t first = lowestStrike(p);
    out.line(isCall ? "КОЛЛ" : "ПУТ");
    out.table({{"Страйк"}, {"Спр ст"}, {"Дельта"}, {"Гамма"}, {"Тета"}, {"Вега"}, {"Ро"}},
              rowCount(p), [&p, first, isCall](std::int64_t i, std::vector<std::string>& cells) {
                  blockCells(p, first, i, isCall, cells);
              });
}

void writeSheet(RecordWriter& out, const RunInputs& inputs) {
    const CalcParams& p = inputs.params();
    const std::int64_t first = lowestStrike(p);
    out.beginRecord();
    writeInputs(out, inputs);
    out.line("");
    reportBlock(out, p, true);
    out.line("");
    reportBlock(out, p, false);
    out.list({"rows", "row", true}, rowCount(p), [&out, &p, first](std::int64_t i) {
        const std::int64_t strike = gridStrike(p, first, i);
        const FairValues values = fairValuesAt(p, static_cast<double>(strike));
        out.beginRecord();
        out.field("strike", Value::integer(strike));
        writeOption(out, kCallKeys, p, static_cast<double>(strike), values.call, true);
        writeOption(out, kPutKeys, p, static_cast<double>(strike), values.put, false);
        out.endRecord();
    });
    out.endRecord();
}

}  // namespace

void writeSheet(std::ostream& out, Format format, const RunInputs& inputs) {
    writeSheet(*RecordWriter::make(format, out, kCsvColumns), inputs);
}

}  // namespace velmora::cli
