#include "cli/sheet_command.h"

#include <string>
#include <vector>

#include "cli/output_text.h"
#include "cli/text_table.h"
#include "inputs/calc_params.h"
#include "results/fair_value_rows.h"
#include "results/greeks_rows.h"

namespace velmora::cli {
namespace {

constexpr const char* kGreekNames[5] = {"delta", "gamma", "theta", "vega", "rho"};

std::array<double, 5> greekValues(const GreekSet& g) {
    return {g.delta, g.gamma, g.theta, g.vega, g.rho};
}

double strikeAt(const CalcParams& p, std::int64_t first, std::int64_t i) {
    return static_cast<double>(gridStrike(p, first, i));
}

// One strike's texts for the block of calls or of puts, as the window's two pages show them.
std::vector<std::string> blockCells(const CalcParams& p, std::int64_t first, std::int64_t i,
                                    bool isCall) {
    const FairValueRow values = fairValueRowAt(p, first, i);
    const GreeksRow greeks = greeksRowAt(p, first, i, isCall);
    return {utf8(values.strikeText), utf8(isCall ? values.callText : values.putText),
            utf8(greeks.deltaText),  utf8(greeks.gammaText),
            utf8(greeks.thetaText),  utf8(greeks.vegaText),
            utf8(greeks.rhoText)};
}

void writeBlock(std::ostream& out, const CalcParams& p, bool isCall) {
    TextTable table({{"Страйк"}, {"Спр ст"}, {"Дельта"}, {"Гамма"}, {"Тета"}, {"Вега"}, {"Ро"}});
    const std::int64_t first = lowestStrike(p);
    const std::int64_t rows = rowCount(p);
    for (std::int64_t i = 0; i < rows; ++i) {
        table.measure(blockCells(p, first, i, isCall));
    }
    out << (isCall ? "КОЛЛ\n" : "ПУТ\n");
    table.writeHeader(out);
    for (std::int64_t i = 0; i < rows; ++i) {
        table.writeRow(out, blockCells(p, first, i, isCall));
    }
}

void appendCsvGreeks(std::string& line, const CalcParams& p, double strike, bool isCall) {
    GreekSet g;
    const bool known = greeksAt(p, strike, isCall, g);
    for (const double value : greekValues(g)) {
        line += ',';
        if (known) {
            appendCsvNumber(line, value);
        }
    }
}

std::string jsonOption(const CalcParams& p, double fairValue, double strike, bool isCall) {
    GreekSet g;
    const bool known = greeksAt(p, strike, isCall, g);
    const std::array<double, 5> values = greekValues(g);
    std::string text = "{\"fair_value\":" + jsonNumber(fairValue);
    for (std::size_t k = 0; k < values.size(); ++k) {
        text += ",\"" + std::string(kGreekNames[k]) + "\":";
        text += known ? jsonNumber(values[k]) : "null";
    }
    return text + '}';
}

}  // namespace

void writeSheetTable(std::ostream& out, const RunInputs& inputs) {
    out << inputsTableText(inputs) << '\n';
    writeBlock(out, inputs.params(), true);
    out << '\n';
    writeBlock(out, inputs.params(), false);
}

void writeSheetCsv(std::ostream& out, const CalcParams& p) {
    std::string line = "strike,call,put";
    for (const char* type : {"call", "put"}) {
        for (const char* greek : kGreekNames) {
            line += ',' + std::string(type) + '_' + greek;
        }
    }
    out << line << kCsvLineEnd;
    const std::int64_t first = lowestStrike(p);
    const std::int64_t rows = rowCount(p);
    for (std::int64_t i = 0; i < rows; ++i) {
        const double strike = strikeAt(p, first, i);
        const FairValues values = fairValuesAt(p, strike);
        line = integerText(gridStrike(p, first, i));
        line += ',';
        appendCsvNumber(line, values.call);
        line += ',';
        appendCsvNumber(line, values.put);
        appendCsvGreeks(line, p, strike, true);
        appendCsvGreeks(line, p, strike, false);
        line += kCsvLineEnd;
        out << line;
    }
}

void writeSheetJson(std::ostream& out, const RunInputs& inputs) {
    out << "{\"inputs\":" << inputsJson(inputs) << ",\n\"rows\":[";
    const CalcParams& p = inputs.params();
    const std::int64_t first = lowestStrike(p);
    const std::int64_t rows = rowCount(p);
    for (std::int64_t i = 0; i < rows; ++i) {
        const double strike = strikeAt(p, first, i);
        const FairValues values = fairValuesAt(p, strike);
        out << (i == 0 ? "\n" : ",\n")
            << "{\"strike\":" << integerText(gridStrike(p, first, i))
            << ",\"call\":" << jsonOption(p, values.call, strike, true)
            << ",\"put\":" << jsonOption(p, values.put, strike, false) << '}';
    }
    out << "\n]}\n";
}

void writeSheet(std::ostream& out, Format format, const RunInputs& inputs) {
    switch (format) {
        case Format::table: writeSheetTable(out, inputs); return;
        case Format::csv: writeSheetCsv(out, inputs.params()); return;
        case Format::json: writeSheetJson(out, inputs); return;
    }
}

}  // namespace velmora::cli
