#include "cli/iv_command.h"

#include "cli/exit_codes.h"
#include "cli/output_text.h"
#include "inputs/calc_params.h"
#include "inputs/input_messages.h"
#include "platform/text.h"
#include "strategy/analysis.h"
#include "strategy/combination.h"

namespace velmora::cli {
namespace {

void writeIv(std::ostream& out, Format format, const RunInputs& inputs, std::int32_t strike,
             double premium, bool isCall, double volatility) {
    const char* type = isCall ? "call" : "put";
    switch (format) {
        case Format::table:
            out << inputsTableText(inputs) << '\n'
                << (isCall ? "КОЛЛ " : "ПУТ ") << integerText(strike) << ", премия "
                << shortestDouble(premium) << '\n'
                << "Подразумеваемая волатильность: " << utf8(formatFixed(volatility, 6)) << " ("
                << utf8(formatFixed(volatility * 100.0, 2)) << "%)\n";
            return;
        case Format::csv:
            out << "strike,type,premium,implied_volatility" << kCsvLineEnd << integerText(strike)
                << ',' << type << ',' << csvNumber(premium) << ',' << csvNumber(volatility)
                << kCsvLineEnd;
            return;
        case Format::json:
            out << "{\"inputs\":" << inputsJson(inputs) << ",\n\"strike\":" << integerText(strike)
                << ",\"type\":\"" << type << "\",\"premium\":" << jsonNumber(premium)
                << ",\"implied_volatility\":" << jsonNumber(volatility) << "}\n";
            return;
    }
}

int badInput(std::ostream& err, std::u16string_view text) {
    err << "velmora: " << utf8(text) << '\n';
    return kBadInput;
}

}  // namespace

int runIv(const IvRequest& request, const InputTexts& texts, std::ostream& out, std::ostream& err) {
    RunInputs inputs;
    std::u16string error;
    if (!readRunInputs(texts, inputs, error)) {
        return badInput(err, error);
    }
    const std::int32_t strike = readInteger(firstTextUnits(request.strike));
    if (strike <= 0) {
        return badInput(err, std::u16string(kBadParametersText) + u" (--strike)");
    }
    double premium = 0.0;
    if (!readWholeDecimal(firstTextUnits(request.premium), premium)) {
        return badInput(err, std::u16string(kBadParametersText) + u" (--premium)");
    }
    const CalcParams& params = inputs.params();
    const Leg leg(premium, static_cast<double>(params.price), 1, false, request.isCall, strike);
    const std::optional<double> volatility =
        legImpliedVolatility(leg, leg.price, params, inputs.now());
    if (!volatility) {
        err << "velmora: IV: нет решения\n";
        return kNoSolution;
    }
    writeIv(out, request.format, inputs, strike, premium, request.isCall, *volatility);
    return kDone;
}

}  // namespace velmora::cli
