#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market/chain.h"

namespace velmora {

// The key of a column in a mapping: "expiry", "type", "strike", "settlement", "bid", "ask",
// "iv", "futures", "volume", "oi".
std::string_view columnKey(ChainColumn column);

// Which header name holds which column, for a file whose names are not recognised: a header
// name per column (compared folded, as recognised names are), none to recognise it.
struct ColumnMapping {
    std::array<std::optional<std::string>, kChainColumnCount> headers{};
};

// "strike=Strike,type=Right,...": comma-separated key=header pairs, the keys those of
// columnKey. The error, when there is one, names the pair at fault.
struct MappingRead {
    std::optional<ColumnMapping> mapping;
    std::u16string error;
};
MappingRead readColumnMapping(std::string_view text);

// Whether a folded header name is one of the names by which a column is recognised.
std::optional<ChainColumn> recognisedColumn(std::u16string_view folded);

// The field of each column in the header's fields: the mapping's header first, else the first
// field with a recognised name. None, and the messages why, without an expiry, a type, a strike
// and at least one of the price columns (settlement, bid, ask, iv), or when a mapped header is
// not there; a second field of the same column is noted and left unread.
struct ColumnLayout {
    std::array<std::optional<std::size_t>, kChainColumnCount> field{};
    std::vector<std::u16string> names;  // the header's names as the file writes them

    bool has(ChainColumn c) const { return field[static_cast<std::size_t>(c)].has_value(); }
};
std::optional<ColumnLayout> layoutColumns(const std::vector<std::string>& header,
                                          const ColumnMapping& mapping,
                                          std::vector<ChainMessage>& messages);

}  // namespace velmora
