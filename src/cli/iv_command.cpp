#include "cli/iv_command.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "cli/exit_codes.h"
#include "cli/inputs_output.h"
#include "cli/model_text.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "inputs/calc_params.h"
#include "inputs/input_messages.h"
#include "platform/shortest_double.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "pricing/day_count.h"
#include "strategy/analysis.h"
#include "strategy/combination.h"

namespace velmora::cli {
namespace {

constexpr std::array<std::string_view, 4> kCsvColumns = {"strike", "type", "premium",
                                                         "implied_volatility"};

void writeIv(RecordWriter& out, const RunInputs& inputs, std::int32_t strike, double premium,
             bool isCall, PricingModel model, double volatility) {
    out.beginRecord();
    writeInputs(out, inputs, nullptr, model);
    out.line("");
    out.line((isCall ? sayUtf8("Cli", "КОЛЛ ") : sayUtf8("Cli", "ПУТ ")) + integerText(strike) +
             sayUtf8("Cli", ", премия ") + shortestDouble(premium));
    out.line(sayUtf8("Cli", "Подразумеваемая волатильность: ") + utf8(formatFixed(volatility, 6)) +
             " (" + utf8(formatFixed(volatility * 100.0, 2)) + "%)");
    // JSON: members of the document itself; CSV: the one row.
    out.beginRecord({"", "", true});
    out.field("strike", Value::integer(strike));
    out.field("type", Value::text(isCall ? "call" : "put"));
    out.field("premium", Value::number(premium));
    out.field("implied_volatility", Value::number(volatility));
    out.endRecord();
    out.endRecord();
}

// A strike as typed: digits only, from 1 to 2147483647, so that it is read exactly; a fraction, a
// sign, a blank, a letter or a larger number is refused rather than cut where the leg editor's
// reader would stop or saturate.
std::optional<std::int32_t> readStrike(std::u16string_view text) {
    std::int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
    }
    if (value == 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

double yearsToExpiry(const RunInputs& inputs) {
    return static_cast<double>(daysBetween(inputs.params().expiryDate, inputs.now())) *
           kYearsPerDay;
}

// Why no volatility gives the premium: ": премия не выше дисконтированной внутренней стоимости
// (295.75)", ": премия не ниже предела (14082.21: дисконтированная цена фьючерса)", ": до
// истечения не осталось времени"; nothing for inputs that are not positive numbers.
std::string noSolutionReason(const Leg& leg, double premium, const RunInputs& inputs) {
    const CalcParams& p = inputs.params();
    const double F = static_cast<double>(p.price);
    const double T = yearsToExpiry(inputs);
    const NoVolatility why = whyNoImpliedVolatility(F, leg.strike, p.rate, T, premium, leg.isCall);
    const std::string limit =
        utf8(formatFixed(noVolatilityLimit(F, leg.strike, p.rate, T, leg.isCall, why), 2));
    switch (why) {
        case NoVolatility::belowIntrinsicValue:
            return sayUtf8("Cli", ": премия не выше дисконтированной внутренней стоимости (") +
                   limit + ")";
        case NoVolatility::aboveBound:
            return sayUtf8("Cli", ": премия не ниже предела (") + limit +
                   (leg.isCall != 0 ? sayUtf8("Cli", ": дисконтированная цена фьючерса)")
                                    : sayUtf8("Cli", ": дисконтированный страйк)"));
        case NoVolatility::noTimeLeft: return sayUtf8("Cli", ": до истечения не осталось времени");
        case NoVolatility::solved:
        case NoVolatility::badInput: break;
    }
    return {};
}

// The same under an American model: its price at no volatility (the intrinsic value once early
// exercise pays, r > 0; Black's discounted one otherwise) and at the bound of the search, where
// an American option is worth the futures price (a call) or the strike (a put) when r > 0.
std::string americanNoSolutionReason(PricingModel model, double K, int isCall, double premium,
                                     const RunInputs& inputs) {
    const CalcParams& p = inputs.params();
    const double F = static_cast<double>(p.price);
    const double T = yearsToExpiry(inputs);
    if (std::isfinite(T) && !(T > 0.0)) {
        return sayUtf8("Cli", ": до истечения не осталось времени");
    }
    constexpr double kMaxTotalVolatility = 100.0;  // modelImpliedVolatility's bound
    const double floor = modelPrice(model, F, K, p.rate, T, 0.0, isCall);
    const double bound =
        modelPrice(model, F, K, p.rate, T, kMaxTotalVolatility / std::sqrt(T), isCall);
    const bool early = p.rate > 0.0;
    if (premium <= floor) {
        return std::string(sayUtf8("Cli", ": премия не выше ")) +
               (early ? sayUtf8("Cli", "внутренней стоимости (")
                      : sayUtf8("Cli", "дисконтированной внутренней стоимости (")) +
               utf8(formatFixed(floor, 2)) + ")";
    }
    if (premium >= bound) {
        const std::string what =
            isCall != 0
                ? (early ? sayUtf8("Cli", "цена фьючерса")
                         : sayUtf8("Cli", "дисконтированная цена фьючерса"))
                : (early ? sayUtf8("Cli", "страйк") : sayUtf8("Cli", "дисконтированный страйк"));
        return sayUtf8("Cli", ": премия не ниже предела (") + utf8(formatFixed(bound, 2)) + ": " +
               what + ")";
    }
    return {};
}

int badInput(std::ostream& err, std::u16string_view text) {
    err << "velmora: " << printableText(utf8(text)) << '\n';
    return kBadInput;
}

}  // namespace

int runIv(const IvRequest& request, const InputTexts& texts, std::ostream& out, std::ostream& err) {
    RunInputs inputs;
    std::u16string error;
    if (!readRunInputs(texts, inputs, error)) {
        return badInput(err, error);
    }
    const std::optional<std::int32_t> strike = readStrike(firstTextUnits(request.strike));
    if (!strike) {
        return badInput(err, say(kBadParametersText) + u" (--strike)");
    }
    // An empty text reads as 0 in the leg editor; here nothing typed is no premium.
    const std::u16string_view premiumText = firstTextUnits(request.premium);
    double premium = 0.0;
    if (premiumText.empty() || !readWholeDecimal(premiumText, premium)) {
        return badInput(err, say(kBadParametersText) + u" (--premium)");
    }
    const CalcParams& params = inputs.params();
    std::optional<double> volatility;
    if (request.model == PricingModel::black) {
        const Leg leg(premium, static_cast<double>(params.price), 1, false, request.isCall,
                      *strike);
        volatility = legImpliedVolatility(leg, leg.price, params, inputs.now());
        if (!volatility) {
            err << sayUtf8("Cli", "velmora: IV: нет решения")
                << noSolutionReason(leg, premium, inputs) << '\n';
            return kNoSolution;
        }
    } else {
        const auto K = static_cast<double>(*strike);
        const int isCall = request.isCall ? 1 : 0;
        volatility = modelImpliedVolatility(request.model, static_cast<double>(params.price), K,
                                            params.rate, yearsToExpiry(inputs), premium, isCall);
        if (!volatility) {
            err << sayUtf8("Cli", "velmora: IV: нет решения")
                << americanNoSolutionReason(request.model, K, isCall, premium, inputs) << '\n';
            return kNoSolution;
        }
    }
    writeIv(*RecordWriter::make(request.format, out, kCsvColumns), inputs, *strike, premium,
            request.isCall, request.model, *volatility);
    return kDone;
}

}  // namespace velmora::cli
