#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "market/chain.h"
#include "market/chain_columns.h"
#include "market/csv_records.h"
#include "market/valuation_terms.h"

namespace velmora {

// One row of a chain file read into its values, before the rows are grouped by expiry.
struct ChainRow {
    SYSTEMTIME expiry{};
    std::uint64_t expiryCount = 0;  // the expiry's 1601 count, to order and group the rows by
    ChainQuote quote;
    std::optional<double> futuresPrice;
    bool volatilityInPercent = false;  // the file wrote '%' after it
};

// The row of `record`, or none with the message that names the first field that cannot be
// used (its line, its column and why). `terms.now` is the date every expiry must lie after.
std::optional<ChainRow> readChainRow(const CsvRecord& record, const ColumnLayout& layout,
                                     bool commaDecimal, const ValuationTerms& terms,
                                     std::vector<ChainMessage>& messages);

// "строка 12, «Strike»: " for a message about a field.
std::u16string fieldPlace(std::size_t line, const ColumnLayout& layout, ChainColumn column);

}  // namespace velmora
