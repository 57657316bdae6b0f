#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/output_format.h"
#include "market/chain_figures.h"
#include "market/chain_reader.h"
#include "market/smile.h"
#include "market/valuation_terms.h"

namespace velmora::cli {

// A chain as the command prints it: the file read against the run's terms (its chain is there)
// and each of its expiries solved, fitted and checked.
struct ChainReport {
    std::string path;  // as given
    ValuationTerms terms;
    FitKind fit = FitKind::svi;
    ChainReadResult read;
    std::vector<ExpiryFigures> figures;  // one per expiry of read.chain, in its order
};

// Table: the file and the terms; per expiry its futures price and where it came from, the
// volatility at the money, the smile (its parameters and its errors in volatility points) and
// any arbitrage with its strikes, then a row per quote (its prices, implied volatility or why
// none, the smile's volatility, delta); a legend of the marks used at the end.
// JSON: {"file", "now", "rate", "model", "style", "fit", "rows_read", "rows_skipped",
// "messages", "expiries", "quotes"}, one message, expiry and quote to a line. CSV: a row per
// quote with its expiry's figures beside it, for a spreadsheet. Every number in its shortest
// round-trip form; none that is not a number.
void writeChain(std::ostream& out, Format format, const ChainReport& report);

}  // namespace velmora::cli
