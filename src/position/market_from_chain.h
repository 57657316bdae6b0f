#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market/chain.h"
#include "market/chain_columns.h"
#include "market/chain_reader.h"
#include "market/implied_points.h"
#include "market/smile.h"
#include "platform/system_time.h"
#include "position/position.h"

namespace velmora {

// How a chain's quotes make a position's market.
struct MarketFromChainOptions {
    FitKind fit = FitKind::svi;
    SmileSide side = SmileSide::outOfTheMoney;  // which quote of a strike the smile takes
    ColumnMapping columns;                      // for a chain read from its text
};

// What became of one expiry of the chain.
enum class ChainExpiryUse {
    taken,         // an expiry of the market
    notAhead,      // on or before the position's "now": left out
    noVolatility,  // no quote of it has an implied volatility: left out
    beyondLimit,   // past kMaxMarketExpiries, no leg's and not among the nearest: left out
};

// One expiry of the chain as the market takes it: what a status line or a report says of it.
struct ChainExpiryReport {
    SYSTEMTIME date{};
    double futuresPrice = 0.0;
    FuturesSource futuresSource = FuturesSource::column;
    std::vector<double> parityStrikes;  // for FuturesSource::parity
    std::size_t quotes = 0;             // the chain's rows of it
    std::size_t strikes = 0;            // its distinct strikes
    std::size_t points = 0;             // strikes with an implied volatility: the smile's points
    // The smile at the money (k = 0): the expiry's volatility in the market.
    std::optional<double> atTheMoneyVolatility;
    // The smile as fitted, flat ones included (its errors, its note); the market holds it only
    // when it is an SVI or a points smile.
    std::optional<Smile> smile;
    bool heldSmile = false;  // the market's expiry holds `smile`
    bool legs = false;       // a leg of the position is on it
    ChainExpiryUse use = ChainExpiryUse::taken;
    std::u16string note;  // why it was left out, or why its smile is not held; empty otherwise
    std::u16string russianNote;  // the same in Russian, for the data formats
};

// A position's market from a chain: its expiries those of the chain (each with the chain's
// futures price, its volatility at the money and its smile), the position's "now", rate,
// multiplier, option style and defaults kept. The legs and their entries are the position's.
struct MarketFromChain {
    std::optional<Market> market;  // none: `problems` says why
    std::vector<std::u16string> problems;
    std::vector<ChainExpiryReport> expiries;  // every expiry of the chain, in its order
    // Every expiry's implied volatilities as solved for the market, in the chain's order: the
    // chain's figures under the same terms take them rather than solving them again.
    std::vector<ExpiryVolatilities> volatilities;
    // The reading of the chain's text, when the market came from one: every row skipped with
    // its line, column and reason, and the notes on how the file was read.
    std::vector<ChainMessage> readMessages;
    std::size_t rowsRead = 0;
    std::size_t rowsSkipped = 0;

    std::size_t expiriesTaken() const;
    std::size_t strikesTaken() const;  // over the expiries taken
};

// The market of the chain for the position. Each quote's implied volatility is solved under the
// position's valuation terms (its "now", rate, model and style), each expiry's smile fitted as
// the options ask. An expiry on or before "now", or without a single implied volatility, is left
// out and said; of more than kMaxMarketExpiries, those of the legs are kept and the nearest
// others up to the bound, the rest said. No market when a leg's expiry is not among those kept
// (the message names the leg and the date) or the position on that market would not pass
// checkPosition.
MarketFromChain marketFromChain(const Chain& chain, const Position& position,
                                const MarketFromChainOptions& options);

// The same from a chain already read; no market, with the reader's reasons, when nothing of the
// file could be read. The reading's messages and counts are kept.
MarketFromChain marketFromChain(const ChainReadResult& read, const Position& position,
                                const MarketFromChainOptions& options);

// What reading a chain for the position takes: its valuation terms and the options' columns.
ChainReadOptions chainReadOptionsFor(const Position& position,
                                     const MarketFromChainOptions& options);

// The same from a chain file's text, read under chainReadOptionsFor.
MarketFromChain marketFromChainText(std::string_view bytes, const Position& position,
                                    const MarketFromChainOptions& options);

// The position on the market: the legs, entries, model and rules unchanged.
Position withMarket(const Position& position, Market market);

}  // namespace velmora
