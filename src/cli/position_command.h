#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/output_format.h"
#include "market/smile.h"
#include "market/valuation_terms.h"
#include "position/position.h"
#include "pricing/pricing_model.h"

namespace velmora::cli {

// The position command after its options are parsed: the texts as typed (UTF-16), each read
// and checked by runPosition.
struct PositionRequest {
    std::string path;                     // the position file, as given
    std::optional<std::u16string> date;   // the analysis date; none: the front expiry
    std::optional<std::u16string> today;  // replaces the file's "now"
    std::optional<PricingModel> model;    // replaces the file's "model"
    std::optional<OptionStyle> style;     // replaces the file's "style"
    std::optional<std::u16string> volatilityShift;
    bool table = false;
    std::optional<std::u16string> dates;  // a list "2025-02-01,2025-03-12" or a count
    std::optional<std::u16string> from;
    std::optional<std::u16string> to;
    std::optional<std::u16string> count;
    bool points = false;
    // The market from a chain file, its smiles fitted as asked, under the column mapping.
    std::optional<std::string> chain;
    FitKind fit = FitKind::svi;
    std::optional<std::u16string> columns;
    std::optional<std::string> saveMarket;  // the position on the chain's market written there
    std::optional<StickyRule> sticky;       // replaces the file's "sticky"
    Format format = Format::table;
};

// Reads the position file (with --today as its "now", --model as its model, --style as its
// option style and --sticky as its sticky rule; with --chain on the chain's market, which
// --save-market writes with it once the run is known good), values it under
// the volatility shift and writes its legs, greeks and analysis at the date, with the table and
// the curve when asked. Returns the exit code: kBadInput, with every message of the reader or the
// option on `err` and nothing on `out`, for a file or a value that cannot be used.
int runPosition(const PositionRequest& request, std::ostream& out, std::ostream& err);

}  // namespace velmora::cli
