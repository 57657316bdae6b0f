#pragma once

#include <string>

#include "cli/record_writer.h"
#include "market/smile.h"
#include "position/market_from_chain.h"

namespace velmora::cli {

// The chain a position was valued against: its file as given, the fit of its smiles and what
// its market took of it.
struct ChainUse {
    std::string path;
    FitKind fit = FitKind::svi;
    MarketFromChain market;  // its market is there
};

// Table: the chain's file, fit and rows, then a row per expiry of the chain (its futures price
// and where it came from, strikes, points, volatility at the money, smile and its errors, and
// whether the market took it), each note under it. JSON and CSV: the record "chain" {"file",
// "fit", "rows_read", "rows_skipped", "expiries"}, an expiry to a line.
void writeChainUse(RecordWriter& out, const ChainUse& use);

}  // namespace velmora::cli
