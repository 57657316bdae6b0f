#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system_time.h"
#include "platform/words.h"

namespace velmora {

// One option of a chain file as its row gives it. A price that the row leaves empty is none.
struct ChainQuote {
    std::size_t line = 0;  // the file's line of the row, from 1
    bool isCall = true;
    double strike = 0.0;
    std::optional<double> settlement;
    std::optional<double> bid;  // a bid or an ask of 0 is no quote
    std::optional<double> ask;
    std::optional<double> volatility;  // a fraction (0.25), whatever unit the file wrote
    std::optional<double> volume;
    std::optional<double> openInterest;
};

// Where an expiry's futures price came from.
enum class FuturesSource {
    column,  // the rows' futures column
    parity,  // put-call parity at the strikes nearest the money
};

struct ChainExpiry {
    SYSTEMTIME date{};  // 00:00
    double futuresPrice = 0.0;
    FuturesSource futuresSource = FuturesSource::column;
    std::vector<double> parityStrikes;  // the strikes parity used, for FuturesSource::parity
    std::vector<ChainQuote> quotes;     // by strike, the call before the put
};

// The usable part of a chain file: its expiries, earliest first.
struct Chain {
    std::vector<ChainExpiry> expiries;
};

// The columns a chain file may have.
enum class ChainColumn {
    expiry,
    type,
    strike,
    settlement,
    bid,
    ask,
    volatility,
    futures,
    volume,
    openInterest,
};
inline constexpr std::size_t kChainColumnCount = 10;

// What a message of the reader is about.
enum class ChainIssue {
    // The file as a whole: nothing is read.
    tooLarge,
    tooManyRows,
    noHeader,
    missingColumn,
    mappedColumnAbsent,
    noPriceColumn,
    noUsableRow,
    // A row, skipped.
    emptyField,
    badDate,
    badType,
    badNumber,
    notPositive,
    negative,
    expiryNotAhead,
    repeated,
    // An expiry, left out.
    noFuturesPrice,
    // Notes: what was read, and how.
    sameColumnTwice,
    futuresFromParity,
    futuresDiffer,
    percentVolatility,
};

struct ChainMessage {
    std::size_t line = 0;  // the file's line, 0 for the file or an expiry
    std::optional<ChainColumn> column;
    ChainIssue issue = ChainIssue::noUsableRow;
    std::u16string text;     // the whole message, line and column included, for people
    std::u16string russian;  // the same in Russian, which the data formats write in every run
};

// The message that `build` says from its parts (through say()), in both wordings.
template <typename Build>
ChainMessage chainMessage(std::size_t line, std::optional<ChainColumn> column, ChainIssue issue,
                          Build&& build) {
    SaidText said = sayBoth(build);
    return {line, column, issue, std::move(said.shown), std::move(said.russian)};
}

}  // namespace velmora
