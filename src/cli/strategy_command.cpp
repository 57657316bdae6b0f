/*
 * Runs the strategy command: it lists the offers for an outlook or, when one is picked, builds
 * that offer's combination, adjusts it and writes its analysis. Inputs, pick and date are all
 * checked before anything is built. Strike steps come next, then the calculation date, then the
 * optional position file, and the output last, so each stage works on the result of the one
 * before. Messages go to `err` and data to `out`, and the exit code tells bad input, a failed file
 * and a refused step apart.
 */
#include "cli/strategy_command.h"

#include "cli/exit_codes.h"
#include "cli/output_text.h"
#include "cli/strategy_output.h"
#include "inputs/calc_date.h"
#include "inputs/calc_params.h"
#include "inputs/input_messages.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/from_combination.h"
#include "position/position_check.h"
#include "position/position_file.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/calculation.h"
#include "strategy/catalogue.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace velmora::cli {
namespace {

// Legs are numbered from 1, so the loop includes legCount(). A combination without legs gives an
// empty list.
std::vector<double> legStrikes(const Combination& combination) {
    std::vector<double> strikes;
    for (std::int32_t i = 1; i <= combination.legCount(); ++i) {
        strikes.push_back(combination.legStrike(i));
    }
    return strikes;
}

// Takes the steps one by one as spinner clicks, without the refresh each click makes (the caller
// refreshes once when `moved`); false at the first step that moves no strike, with the
// combination as it was before it.
bool takeSteps(Calculation& calculation, const std::vector<StrikeSteps>& steps, bool& moved,
               std::ostream& err) {
    Combination& combination = calculation.combination;
    moved = false;
    for (const StrikeSteps& option : steps) {
        const bool up = option.count > 0;
        // The sign is the direction and the size is the number of clicks: -2 means two steps down,
        // and 0 takes none and is no failure.
        const std::int64_t n = option.count < 0 ? -option.count : option.count;
        for (std::int64_t k = 1; k <= n; ++k) {
            // The strikes are copied before each step because a step can report success and still
            // leave them all in place; that counts as refused too.
            const std::vector<double> before = legStrikes(combination);
            const bool stepped = option.widen
                                     ? tryChangeWidth(combination, calculation.params, up)
                                     : tryShiftStrikes(combination, calculation.params, up);
            if (!stepped || legStrikes(combination) == before) {
                err << sayUtf8("Cli", "velmora: шаг ") << integerText(k) << sayUtf8("Cli", " из ")
                    << integerText(n) << " (" << (option.widen ? "--widen" : "--shift")
                    << sayUtf8("Cli", ") не выполнен: комбинация оставлена как была\n");
                // Later steps and later options are dropped, but steps already taken stay, and
                // `moved` tells the caller about them.
                return false;
            }
            moved = true;
        }
    }
    return true;
}

// The combination as a position file, valued as the run values it. A combination that makes no
// position (no legs) is bad input; a file that cannot be written is output not written.
int savePosition(const Calculation& calculation, const std::string& path, std::ostream& err) {
    const Position position =
        positionFromCombination(calculation.combination, calculation.params, calculation.now);
    const std::vector<std::u16string> problems = checkPosition(position);
    // Every problem is printed before the refusal, and the file is not touched unless the list is
    // empty.
    for (const std::u16string& problem : problems) {
        err << sayUtf8("Cli", "velmora: позиция не составлена (--save-position): ") << utf8(problem)
            << '\n';
    }
    if (!problems.empty()) {
        return kBadInput;
    }
    std::vector<std::u16string> messages;
    if (!writePositionFile(path, position, messages)) {
        for (const std::u16string& message : messages) {
            err << sayUtf8("Cli", "velmora: вывод не записан: ") << printableText(path) << ": "
                << utf8(message) << '\n';
        }
        return kOutputFailed;
    }
    return kDone;
}

// "2027-03-12" at midnight, "2026-12-22T15:45" at another time: as --date takes it.
std::string dateOrMoment(const SYSTEMTIME& t) {
    // Both forms can be typed back, as parseDateTime reads either. 00:30 is not midnight, so it
    // keeps its time.
    return t.hour == 0 && t.minute == 0 ? dateText(t) : dateTimeText(t);
}

}  // namespace

int runStrategy(const StrategyRequest& request, const InputTexts& texts, std::ostream& out,
                std::ostream& err) {
    const std::vector<StrategyOffer> offers = offersFor(request.outlook, request.limitedLossOnly);
    // Listing the offers needs no market inputs, so a bad rate or expiry cannot stop it.
    if (!request.pick) {
        writeOffers(out, request.format, offers);
        return kDone;
    }
    RunInputs inputs;
    std::u16string error;
    if (!readRunInputs(texts, inputs, error)) {
        // The message may quote the expiry as it was typed, so it goes through printableText
        // before it is shown.
        err << "velmora: " << printableText(utf8(error)) << '\n';
        return kBadInput;
    }
    // The analysis is what the command prints: parameters it cannot analyse are refused as the
    // page would refuse the field.
    if (!isAnalysable(inputs.params())) {
        err << "velmora: " << utf8(say(kBadParametersText)) << " (--volatility)\n";
        return kBadInput;
    }
    // Guards the index into `offers` below: with three offers, 0 to 2 pass. With none every pick
    // is refused, and the message says so instead of giving a range that would end at -1.
    if (*request.pick < 0 || *request.pick >= static_cast<std::int64_t>(offers.size())) {
        err << "velmora: " << utf8(say(kUnsupportedOfferText)) << " (--pick): "
            << (offers.empty() ? std::string(sayUtf8("Cli", "для этого ожидания предложений нет"))
                               : sayUtf8("Cli", "номер от 0 до ") +
                                     integerText(static_cast<std::int64_t>(offers.size()) - 1))
            << '\n';
        return kBadInput;
    }
    Calculation& calculation = inputs.calculation;
    std::optional<SYSTEMTIME> date = calculation.params.expiryDate;
    if (request.date) {
        date = parseDateTime(*request.date);
        // A text that did not parse is caught first, so `date` is dereferenced only when it holds
        // a value. The message gives the run's moment and the expiry as the limits.
        if (!date || !isCalcDateValid(*date, calculation.now, calculation.params.expiryDate)) {
            err << "velmora: " << utf8(say(kBadCalcDateText)) << sayUtf8("Cli", " (--date): от ")
                << dateOrMoment(calculation.now) << sayUtf8("Cli", " до ")
                << dateOrMoment(calculation.params.expiryDate) << '\n';
            return kBadInput;
        }
    }
    const StrategyOffer& offer = offers[static_cast<std::size_t>(*request.pick)];
    buildStrategy(calculation, offer.index, offer.isSold);
    bool moved = false;
    const bool allTaken = takeSteps(calculation, request.steps, moved, err);
    // This depends on `moved` and not on `allTaken`: if the second of three steps is refused, the
    // first has still changed the strikes and the results must follow.
    if (moved) {
        refresh(calculation);
    }
    // The date is put in after the steps and their refresh, and before buildCurve, so that the
    // curve is built with it in place.
    if (request.date) {
        calculation.combination.calcDate = *date;
        buildCurve(calculation);
    }
    // A failed save returns before any analysis is written, and its code takes precedence over
    // that of a refused step.
    if (request.savePosition) {
        if (const int code = savePosition(calculation, *request.savePosition, err); code != kDone) {
            return code;
        }
    }
    writeStrategy(out, request.format, inputs, offer, request.points);
    // After a refused step the analysis is still written, for the combination as far as it got;
    // only the exit code shows that not all steps were taken.
    return allTaken ? kDone : kRefusedStep;
}

}  // namespace velmora::cli
