#pragma once

#include <string>
#include <string_view>

#include "market/chain.h"
#include "market/implied_points.h"
#include "market/smile.h"
#include "market/valuation_terms.h"

namespace velmora::cli {

// The names of the chain command's values: as the data formats and the options write them
// (English, snake_case, in every run), and as the table shows them to people (in the run's
// language).

// "premium", "margined"; "svi", "points"; "svi", "points", "flat".
std::string_view styleName(OptionStyle style);
std::string_view fitName(FitKind fit);
std::string_view smileKindName(SmileKind kind);
// "premium": "премия при сделке"; "margined": "маржируемые (без дисконтирования и досрочного
// исполнения)"; "SVI", "через точки".
std::string styleTitle(OptionStyle style);
std::string fitTitle(FitKind fit);

// "mid", "settlement", "file_volatility", "crossed", "none".
std::string_view priceSourceName(PriceSource source);

// Why a quote has no implied volatility: "below_floor", "above_bound", "no_price",
// "bid_above_ask", "not_positive", "no_time_left", "bad_input"; "" for none.
std::string_view noVolatilityName(NoPointReason why);
// The same in the table's cell ("≤ внутр.", "нет цены", ...) and in words under the table.
std::string noVolatilityTag(NoPointReason why);
std::string noVolatilityWords(NoPointReason why);

// What a message of the reader is about: "too_large", "bad_number", "futures_from_parity", ...
std::string_view issueName(ChainIssue issue);

}  // namespace velmora::cli
