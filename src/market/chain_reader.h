#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "market/chain.h"
#include "market/chain_columns.h"
#include "market/valuation_terms.h"

namespace velmora {

// The largest chain file read, and the most rows of data in it.
inline constexpr std::size_t kMaxChainBytes = 64u << 20;  // 64 MiB
inline constexpr std::size_t kMaxChainRows = 1'000'000;

struct ChainReadOptions {
    ColumnMapping columns;  // the columns of a layout whose names are not recognised
    // The moment, rate and style of the prices: every expiry must lie after the date of "now",
    // and put-call parity discounts at the rate for premium options (not for margined ones).
    ValuationTerms terms;
    std::size_t maxBytes = kMaxChainBytes;
    std::size_t maxRows = kMaxChainRows;
};

// What a chain file gave: its chain, or none when nothing in it can be used; and every message
// (each unusable row with its line, column and reason, the notes on how the file was read, or
// why the file cannot be read at all).
struct ChainReadResult {
    std::optional<Chain> chain;
    std::vector<ChainMessage> messages;
    std::size_t rowsRead = 0;     // rows of data, blank lines not counted
    std::size_t rowsSkipped = 0;  // of them, those left out
};

// A chain file: CSV in UTF-8 with or without a byte-order mark, a header row, then one option a
// row; fields separated by ',', ';' or a tab (the one the header uses most), decimals with '.'
// (or ',' in a file separated by ';'). docs/chain-file.md gives the whole format.
ChainReadResult readChain(std::string_view bytes, const ChainReadOptions& options);

}  // namespace velmora
