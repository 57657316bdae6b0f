/*
 * Turns a position request whose options are still raw text into a checked report and an exit
 * code. The small readers parse one option each and give back nothing, or a message, when the text
 * cannot be used. runPosition strings them together in a fixed order: the position file, the
 * overrides and the chain's market come first, then the engine is made from the finished position,
 * and only then are dates and prices read, since their limits and defaults come from the engine.
 * The first failure ends the run with its message on the error stream. Saving the market and
 * writing the report come last.
 */
#include "cli/position_command.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/output_text.h"
#include "cli/position_chain.h"
#include "cli/position_output.h"
#include "cli/position_saving.h"
#include "cli/run_inputs.h"
#include "inputs/input_messages.h"
#include "platform/shortest_double.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/position_file.h"
#include "position/price_range.h"
#include "position/work_bound.h"
#include "pricing/day_count.h"

namespace velmora::cli {
namespace {

constexpr SourceText kBadTodayText = VELMORA_TR("Cli", "Текущая дата задана неверно!");
// The prices of a range given by --from and --to alone.
constexpr std::int32_t kGivenRangePrices = 21;
// The default range holds about this many steps.
constexpr double kDefaultSteps = 20.0;
// --points: the profit at the date, now and at the last expiry.
constexpr std::uint64_t kCurves = 3;

// Prints the message and hands back the exit code, so a caller can report and leave in one return.
int badInput(std::ostream& err, const std::string& message) {
    err << "velmora: " << message << '\n';
    return kBadInput;
}

// The text goes through printableText because it is echoed as the user typed it.
std::string quotedValue(std::u16string_view text) {
    return "«" + printableText(utf8(text), 80) + "»";
}

// A number and nothing else, finite ("0.05", "-1e-2"); '.' as the decimal point.
std::optional<double> readNumber(std::u16string_view text) {
    double value = 0.0;
    // Emptiness is tested before the parser is asked. The finiteness test matters to the callers:
    // a NaN would pass a check such as `value < 0.0`, because every ordered comparison with it is
    // false.
    if (text.empty() || !readWholeDecimal(text, value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Digits only, from `least` to `most`.
std::optional<std::int64_t> readCount(std::u16string_view text, std::int64_t least,
                                      std::int64_t most) {
    std::int64_t value = 0;
    for (const char16_t c : text) {
        // The limit is tested before the next digit is added, which keeps the value from growing
        // far past it. With most = 20, "1000" reaches 100 after three digits and is refused at the
        // fourth, so a very long run of digits cannot overflow.
        if (c < u'0' || c > u'9' || value > most) {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    // An empty text skips the loop and would otherwise count as 0. The upper limit is tested again
    // for the last digit, which was added after the loop's own test.
    if (text.empty() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// A date as --date and --dates take it. A date of now's own day before now (a day without a
// time is at 00:00) is now itself: the legs count whole days, so it values the same.
std::optional<SYSTEMTIME> readDate(std::u16string_view text, const PositionEngine& engine) {
    std::optional<SYSTEMTIME> date = parseDateTime(text);
    // With now at 10:30 on 2025-02-01, the text "2025-02-01" reads as 00:00 of that day, before
    // now, and becomes 10:30. A date on an earlier day is returned unchanged, for the caller to
    // put to valuationDateProblem.
    if (date && sameDate(*date, engine.now()) && compareMoments(*date, engine.now()) < 0) {
        date = engine.now();
    }
    return date;
}

std::string dateRangeMessage(const PositionEngine& engine, std::string_view option) {
    // The option's text lands inside the parentheses, and the piece after it closes them.
    // readDates adds the offending item to the option, so the message shows which date of a list
    // is out of range.
    return utf8(say(kBadCalcDateText)) + " (" + std::string(option) + sayUtf8("Cli", "): от ") +
           momentText(engine.now()) + sayUtf8("Cli", " до ") + momentText(engine.lastExpiryDate());
}

// --dates: a count of evenly spaced dates, or a list of dates separated by commas.
bool readDates(std::u16string_view text, const PositionEngine& engine,
               std::vector<SYSTEMTIME>& dates, std::string& error) {
    // A text of digits alone is always a count: "5" asks for five dates and "1" fails for being
    // under 2. Anything else, a single date included, takes the list path below.
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        const auto count = readCount(text, 2, static_cast<std::int64_t>(kMaxTableDates));
        if (!count) {
            error = sayUtf8("Cli", "--dates: число дат от 2 до ") +
                    integerText(static_cast<std::int64_t>(kMaxTableDates)) +
                    sayUtf8("Cli", ", а не ") + quotedValue(text);
            return false;
        }
        dates = evenlySpacedDates(engine, static_cast<std::int32_t>(*count));
        return true;
    }
    dates.clear();
    std::size_t start = 0;
    while (true) {
        // Without a further comma substr gets npos as its length and takes the rest of the text. A
        // trailing comma leaves an empty last item, which goes to readDate like the others.
        const std::size_t comma = text.find(u',', start);
        const std::u16string_view item =
            text.substr(start, comma == std::u16string_view::npos ? comma : comma - start);
        const std::optional<SYSTEMTIME> date = readDate(item, engine);
        if (!date) {
            error =
                sayUtf8(
                    "Cli",
                    "--dates: нужны даты ГГГГ-ММ-ДД[TЧЧ:ММ] через запятую или их число, а не ") +
                quotedValue(item);
            return false;
        }
        if (engine.valuationDateProblem(*date)) {
            error = dateRangeMessage(engine, "--dates " + utf8(item));
            return false;
        }
        // Tested before the date is added, so a list of exactly kMaxTableDates passes and one more
        // fails. Dates stay in the typed order, repeats included.
        if (dates.size() == kMaxTableDates) {
            error = sayUtf8("Cli", "--dates: не больше ") +
                    integerText(static_cast<std::int64_t>(kMaxTableDates)) + sayUtf8("Cli", " дат");
            return false;
        }
        dates.push_back(*date);
        if (comma == std::u16string_view::npos) {
            return true;
        }
        start = comma + 1;
    }
}

// 1, 2, 2.5 or 5 times a power of ten, the least at or above `raw`.
double roundStep(double raw) {
    // The power is the decade that raw lies in, so raw has to be above zero. For 37 it is 10: the
    // candidates 10 and 20 and 25 fall short and the step is 50. For 7 even 5 is too small, and
    // the last return gives 10.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// The prices shown when none are given: where the position lives (positionPriceRange), in
// round steps of about a twentieth of it, within the range analysed. None where the prices are
// too large to step through.
std::optional<PriceGrid> defaultGrid(const PositionEngine& engine) {
    const PriceSpan span = positionPriceRange(engine);
    // For a span from 95 to 135 the raw step is 2 and stays 2. The start is rounded down to 94 and
    // the end up to 136, which makes 21 steps and 22 prices.
    const double step = roundStep((span.high - span.low) / kDefaultSteps);
    PriceGrid grid;
    grid.from = std::floor(span.low / step) * step;
    // Rounding down may put the start below the range analysed. Moving up by a whole step keeps it
    // a multiple of the step, so the prices remain round.
    if (grid.from < engine.rangeStart()) {
        grid.from += step;
    }
    grid.to = std::ceil(span.high / step) * step;
    const double steps = (grid.to - grid.from) / step;
    // The test on steps is written as a negation so that a NaN fails it too. It has to stand
    // before lround, which needs a finite number of modest size.
    if (!std::isfinite(grid.to) || !(steps >= 1.0 && steps < 100.0)) {
        return std::nullopt;
    }
    // The quotient of two doubles may come out a hair under a whole number, so it is rounded, not
    // truncated. The prices number one more than the steps between them.
    grid.count = static_cast<std::int32_t>(std::lround(steps)) + 1;
    return grid;
}

// The table's and the curve's prices: the default grid, or what --from, --to and --count say
// (an end not given is the default's; a range given without a count has 21 prices).
bool choosePrices(const PositionRequest& request, const PositionEngine& engine, PriceGrid& grid,
                  std::string& error) {
    std::optional<double> from;
    std::optional<double> to;
    // Both ends go through the same checks: text points at the option as typed and value at the
    // local that receives it. An option not given leaves its local empty, which later means the
    // default end. Zero is a valid price.
    for (auto [text, value, name] :
         {std::tuple{&request.from, &from, "--from"}, std::tuple{&request.to, &to, "--to"}}) {
        if (*text) {
            *value = readNumber(**text);
            if (!*value || **value < 0.0) {
                error = std::string(name) +
                        sayUtf8("Cli", ": нужна цена, число не меньше 0, а не ") +
                        quotedValue(**text);
                return false;
            }
        }
    }
    const std::optional<PriceGrid> fallback = defaultGrid(engine);
    // A missing default grid is an error only if one of its ends is needed. With both ends given,
    // the blank grid taken below has its ends and count overwritten.
    if (!fallback && !(from && to)) {
        error = sayUtf8("Cli", "--from, --to: цены вокруг фьючерса ") +
                shortestDouble(engine.frontPrice()) + sayUtf8("Cli", " не составить, нужны обе");
        return false;
    }
    grid = fallback.value_or(PriceGrid{});
    if (from || to) {
        grid.from = from.value_or(grid.from);
        grid.to = to.value_or(grid.to);
        // Equal ends leave room for one price only. The count is set here first so that --count,
        // read below, can still replace it.
        grid.count = grid.from == grid.to ? 1 : kGivenRangePrices;
        if (grid.from > grid.to) {
            error = "--from " + shortestDouble(grid.from) + sayUtf8("Cli", " больше --to ") +
                    shortestDouble(grid.to) + (to ? "" : sayUtf8("Cli", " (по умолчанию)")) +
                    (from ? "" : sayUtf8("Cli", " (--from по умолчанию)"));
            return false;
        }
    }
    if (request.count) {
        const auto count = readCount(*request.count, 1, kMaxTablePrices);
        if (!count) {
            error = sayUtf8("Cli", "--count: число цен от 1 до ") + integerText(kMaxTablePrices) +
                    sayUtf8("Cli", ", а не ") + quotedValue(*request.count);
            return false;
        }
        grid.count = static_cast<std::int32_t>(*count);
    }
    // This test and the next tie the two together: one price exactly when the ends are equal.
    // Without --count the lines above already keep to that, so only a typed count can break it,
    // such as --count 5 with --from 100 --to 100.
    if (grid.count == 1 && grid.from != grid.to) {
        error = sayUtf8("Cli", "--count 1: одна цена бывает, только когда --from = --to");
        return false;
    }
    if (grid.count > 1 && grid.from == grid.to) {
        error = sayUtf8("Cli", "--count: при --from = --to цена одна");
        return false;
    }
    if (const std::optional<std::u16string> problem = priceGridProblem(grid)) {
        error = "--from, --to, --count: " + utf8(*problem);
        return false;
    }
    // Prices so close that two of them are one double would name one column twice; prices so
    // large that a step between them overflows are no numbers. The message names what was given.
    for (std::int32_t k = 1; k < grid.count; ++k) {
        // Asked as "not greater" so that a NaN price fails as well as two equal ones.
        if (!(gridPrice(grid, k) > gridPrice(grid, k - 1))) {
            error = request.count
                        ? sayUtf8("Cli",
                                  "--count: цены от --from до --to сливаются или не числа, нужно "
                                  "меньше цен")
                    : from || to
                        ? sayUtf8("Cli", "--from, --to: цены от ") + shortestDouble(grid.from) +
                              sayUtf8("Cli", " до ") + shortestDouble(grid.to) +
                              sayUtf8("Cli",
                                      " сливаются или не числа, нужно меньше цен (--count, "
                                      "сейчас ") +
                              integerText(grid.count) + ")"
                        : sayUtf8("Cli", "--from, --to: цены вокруг фьючерса ") +
                              shortestDouble(engine.frontPrice()) +
                              sayUtf8("Cli", " не составить, нужны обе");
            return false;
        }
    }
    return true;
}

// The table's cells and the three curves' points, against the bound of one request; the message
// names the options that set their number.
std::optional<std::string> requestWorkProblem(const PositionRequest& request,
                                              const PositionEngine& engine,
                                              const std::vector<SYSTEMTIME>& dates,
                                              const PriceGrid& grid) {
    const auto prices = static_cast<std::uint64_t>(grid.count);
    // Five dates by 21 prices with both outputs asked for make 5 * 21 + 3 * 21 = 168 cells. An
    // output not asked for adds nothing.
    const std::uint64_t cells =
        (request.table ? dates.size() * prices : 0) + (request.points ? kCurves * prices : 0);
    const std::optional<std::u16string> problem =
        workProblem(engine.position(), cells, kMaxRequestWork);
    if (!problem) {
        return std::nullopt;
    }
    // Only options that the user typed and can lower are listed, such as "--count, --dates". When
    // neither was typed, the output that was asked for is named instead.
    std::string names = request.count ? "--count" : "";
    if (request.table && request.dates) {
        names += names.empty() ? "--dates" : ", --dates";
    }
    if (names.empty()) {
        names = request.table ? "--table" : "--points";
    }
    return names + ": " + utf8(*problem) + sayUtf8("Cli", " за один запрос");
}

int badFile(std::ostream& err, const std::string& path,
            const std::vector<std::u16string>& messages) {
    for (const std::u16string& message : messages) {
        err << "velmora: " << printableText(path) << ": " << printableText(utf8(message)) << '\n';
    }
    return kBadInput;
}

}  // namespace

int runPosition(const PositionRequest& request, std::ostream& out, std::ostream& err) {
    std::optional<SYSTEMTIME> now;
    if (request.today) {
        // Read before the file because readPositionFile takes this moment as an argument.
        now = parseDateTime(*request.today);
        if (!now) {
            return badInput(err, utf8(say(kBadTodayText)) + " (--today)");
        }
    }
    Scenario scenario;
    if (request.volatilityShift) {
        const std::optional<double> shift = readNumber(*request.volatilityShift);
        if (!shift) {
            return badInput(err,
                            sayUtf8("Cli", "--vol-shift: нужно число (доля: 0.05, -0.1), а не ") +
                                quotedValue(*request.volatilityShift));
        }
        scenario.volatilityShift = *shift;
    }
    Position position;
    std::vector<std::u16string> messages;
    if (!readPositionFile(request.path, position, messages, now)) {
        return badFile(err, request.path, messages);
    }
    // The overrides go into the position before the chain's market is taken and the engine is
    // made, so both work with the replaced values.
    if (request.model) {
        position.model = *request.model;
    }
    if (request.style) {
        position.market.style = *request.style;
    }
    if (request.sticky) {
        position.sticky = *request.sticky;
    }
    std::optional<ChainUse> chain;
    if (request.chain) {
        chain.emplace();
        if (const int code = takeChainMarket(request, position, *chain, err); code != kDone) {
            return code;
        }
    }
    // From here on the engine's position is used, also for saving. The messages list is the one
    // the file reader filled, and a failure here is reported under the same path.
    std::optional<PositionEngine> engine = PositionEngine::make(position, scenario, messages);
    if (!engine) {
        return badFile(err, request.path, messages);
    }
    // The default when --date is absent. A date that does not parse and one outside the engine's
    // range end in the same message, which states the allowed range.
    SYSTEMTIME date = engine->frontExpiryDate();
    if (request.date) {
        const std::optional<SYSTEMTIME> given = readDate(*request.date, *engine);
        if (!given || engine->valuationDateProblem(*given)) {
            return badInput(err, dateRangeMessage(*engine, "--date"));
        }
        date = *given;
    }
    std::string error;
    std::vector<SYSTEMTIME> dates;
    if (request.table) {
        if (request.dates) {
            if (!readDates(*request.dates, *engine, dates, error)) {
                return badInput(err, error);
            }
        } else {
            dates = nowAndExpiryDates(*engine);
        }
    }
    PriceGrid grid;
    if ((request.table || request.points) && !choosePrices(request, *engine, grid, error)) {
        return badInput(err, error);
    }
    // Needs the final number of dates and prices, so it follows both choices. With neither the
    // table nor the points asked for, the check runs with 0 cells.
    if (const std::optional<std::string> problem =
            requestWorkProblem(request, *engine, dates, grid)) {
        return badInput(err, *problem);
    }
    // Written once every option is known good: nothing is written for a run that fails.
    if (request.saveMarket) {
        if (const int code = savePositionFile(*request.saveMarket, engine->position(), err);
            code != kDone) {
            return code;
        }
    }
    // The dates and the chain are moved into the report and must not be used after this. The
    // engine is a local of this function and outlives the writing below.
    const PositionReport report{request.path,     *engine,        date, request.table,
                                std::move(dates), request.points, grid, std::move(chain)};
    writePosition(out, request.format, report);
    return kDone;
}

}  // namespace velmora::cli
