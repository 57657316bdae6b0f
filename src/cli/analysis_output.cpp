/*
 * Sends a payoff analysis and a probability of profit to a RecordWriter, as lines for the table
 * and as named members for the data. A key pairs a JSON name with a CSV name, and an empty half
 * leaves the value out of that format, so one sequence of calls yields two layouts. The record
 * form wraps writePayoffMembers in a record of its own; a caller can also put the same members
 * straight into a record it has already opened.
 */
#include "cli/analysis_output.h"

#include <string>

#include "cli/output_text.h"
#include "platform/utf8.h"
#include "strategy/analysis_text.h"

namespace velmora::cli {
namespace {

// CSV lines carry the full name, so profit and loss each need their own set; in JSON only the
// record's name differs and the members inside are named alike.
struct ExtremeKeys {
    std::string_view json;
    std::string_view unlimited;  // the CSV names
    std::string_view profit;
    std::string_view at;
    std::string_view place;
    std::string_view end;
};

constexpr ExtremeKeys kMaxProfit{"max_profit",    "max_profit_unlimited", "max_profit",
                                 "max_profit_at", "max_profit_place",     "max_profit_x_end"};
constexpr ExtremeKeys kMaxLoss{"max_loss",    "max_loss_unlimited", "max_loss",
                               "max_loss_at", "max_loss_place",     "max_loss_x_end"};

// The place's name in the data: "at" x, "up_to" x_end from the start of the prices analysed,
// "from" x to their end, "between" x and x_end, "everywhere".
std::string_view placeName(ExtremePlace place) {
    switch (place) {
        case ExtremePlace::upTo: return "up_to";
        case ExtremePlace::from: return "from";
        case ExtremePlace::between: return "between";
        case ExtremePlace::everywhere: return "everywhere";
        case ExtremePlace::at: break;
    }
    return "at";
}

// An unlimited extreme has no numbers: null in JSON, no lines in CSV.
void writeExtreme(RecordWriter& out, const ExtremeKeys& keys, const ProfitExtreme& extreme) {
    const auto number = [&extreme](double value) {
        return extreme.unlimited ? Value::unknown() : Value::number(value);
    };
    const auto csv = [&extreme](std::string_view name) {
        return extreme.unlimited ? std::string_view() : name;
    };
    out.beginRecord({keys.json, ""});
    // The flag is sent twice, under its CSV name here and its JSON name at the end, because CSV
    // puts it first and JSON last.
    out.field({"", keys.unlimited}, Value::flag(extreme.unlimited));
    out.field({"profit", csv(keys.profit)}, number(extreme.profit));
    out.field({"x", csv(keys.at)}, number(extreme.x));
    const ExtremePlace place = extremePlace(extreme);
    // Only these two places have a stated upper end. An extreme held between 90 and 110 gives x 90
    // and x_end 110; one held from 110 upwards gives x 110 and a null x_end.
    const bool ends = place == ExtremePlace::upTo || place == ExtremePlace::between;
    out.field({"place", csv(keys.place)},
              extreme.unlimited ? Value::unknown() : Value::text(std::string(placeName(place))));
    out.field({"x_end", ends ? csv(keys.end) : std::string_view()},
              ends ? number(extreme.xEnd) : Value::unknown());
    out.field({"unlimited", ""}, Value::flag(extreme.unlimited));
    out.endRecord();
}

}  // namespace

void reportAnalysis(RecordWriter& out, std::u16string_view heading,
                    const PayoffAnalysis& analysis) {
    out.line(utf8(heading));
    for (const std::u16string& line : payoffLines(analysis)) {
        out.line("  " + utf8(line));
    }
}

void writeAnalysis(RecordWriter& out, Key key, const PayoffAnalysis& analysis) {
    if (analysis.empty) {
        out.nullRecord(key);
        return;
    }
    out.beginRecord(key);
    writePayoffMembers(out, analysis);
    out.endRecord();
}

void writePayoffMembers(RecordWriter& out, const PayoffAnalysis& analysis) {
    if (analysis.empty) {
        // The names are still sent when there is nothing to report, so the JSON record keeps the
        // same three members as for a full analysis.
        for (const std::string_view name : {"break_evens", "max_profit", "max_loss"}) {
            out.nullRecord({name, ""});
        }
        return;
    }
    // An analysis that is not empty but has no break-even gives a list of no elements here, not
    // the null above.
    out.list({"break_evens", "break_even"}, static_cast<std::int64_t>(analysis.breakEvens.size()),
             [&out, &analysis](std::int64_t k) {
                 out.element(Value::number(analysis.breakEvens[static_cast<std::size_t>(k)]));
             });
    writeExtreme(out, kMaxProfit, analysis.maxProfit);
    writeExtreme(out, kMaxLoss, analysis.maxLoss);
}

void reportProbability(RecordWriter& out, const std::optional<double>& probability) {
    out.line(utf8(probabilityLine(probability)));
}

void writeProbability(RecordWriter& out, const std::optional<double>& probability) {
    out.beginRecord({"", "probability"});
    // Presence is tested, not the value, so a probability of 0 is still written as a number.
    out.field({"probability_of_profit", probability ? "of_profit" : ""},
              probability ? Value::number(*probability) : Value::unknown());
    out.endRecord();
}

}  // namespace velmora::cli
