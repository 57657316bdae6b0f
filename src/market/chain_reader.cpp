/*
 * Turns the bytes of a chain file into expiries with ordered quotes and a futures price. readChain
 * checks the size, finds the header and reads the rows one by one; the volatilities are then
 * scaled over the whole column, and groupedChain sorts the rows, drops repeats and prices the
 * expiries. The steps share one ChainReadResult, to which they add messages and skipped-row
 * counts. Its chain is set as the last act, so an early return carries messages and no chain.
 */
#include "market/chain_reader.h"

#include <algorithm>
#include <cmath>

#include "market/chain_futures.h"
#include "market/chain_rows.h"
#include "market/csv_records.h"
#include "market/utf8_text.h"
#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

// A column of volatilities whose median is above this is in percent (a volatility of 200 % is
// rare; one of 2 % rarer still).
constexpr double kPercentMedian = 2.0;

std::u16string lineText(std::size_t line) {
    return formatInteger(static_cast<std::int64_t>(line));
}

// A message about the file or an expiry, said by `build`.
template <typename Build>
void fileMessage(ChainReadResult& result, ChainIssue issue, Build&& build) {
    result.messages.push_back(chainMessage(0, std::nullopt, issue, build));
}

// Drops the chain but keeps the messages and the row counts, so the caller still learns why the
// file was refused.
ChainReadResult refused(ChainReadResult result) {
    result.chain.reset();
    return result;
}

// Volatilities are fractions; a column written in percent (a '%' after a value, or a median
// above kPercentMedian) is divided by 100, and a note says so.
void volatilitiesAsFractions(std::vector<ChainRow>& rows, ChainReadResult& result) {
    // A copy of the values, because the median search below reorders what it works on and the rows
    // must keep their order.
    std::vector<double> values;
    bool percentSign = false;
    for (const ChainRow& row : rows) {
        if (row.quote.volatility) {
            values.push_back(*row.quote.volatility);
            // One '%' decides for the whole column, so values written without the sign are divided
            // too.
            percentSign = percentSign || row.volatilityInPercent;
        }
    }
    if (values.empty()) {
        return;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // This places the middle element without a full sort. For 25, 18, 20 it is 20, which is above
    // 2, so the rows become 0.25, 0.18 and 0.20. With an even count it is the upper of the two
    // middle values.
    std::nth_element(values.begin(), middle, values.end());
    if (!percentSign && !(*middle > kPercentMedian)) {
        return;
    }
    for (ChainRow& row : rows) {
        if (row.quote.volatility) {
            *row.quote.volatility /= 100.0;
        }
    }
    fileMessage(result, ChainIssue::percentVolatility, [&] {
        return say(VELMORA_TR("Chain", "волатильность записана в процентах (")) +
               (percentSign ? std::u16string(say(VELMORA_TR("Chain", "знак %")))
                            : say(VELMORA_TR("Chain", "медиана ")) + numberText(*middle)) +
               say(VELMORA_TR("Chain", "): прочитана как доля"));
    });
    // The note just added is the last message, so this must directly follow fileMessage.
    result.messages.back().column = ChainColumn::volatility;
}

// Expiry comes first so that groups are contiguous, then strike with the call before the put, the
// order on which parityPairs relies. The line breaks the remaining ties, so the earliest of
// several repeated rows leads them and the result does not depend on how std::sort treats equal
// elements.
bool rowOrder(const ChainRow& a, const ChainRow& b) {
    if (a.expiryCount != b.expiryCount) {
        return a.expiryCount < b.expiryCount;
    }
    if (a.quote.strike != b.quote.strike) {
        return a.quote.strike < b.quote.strike;
    }
    if (a.quote.isCall != b.quote.isCall) {
        return a.quote.isCall;
    }
    return a.quote.line < b.quote.line;
}

// Compares the keys of rowOrder without the line. The two must change together, or repeated
// options would no longer be neighbours after the sort.
bool sameOption(const ChainRow& a, const ChainRow& b) {
    return a.expiryCount == b.expiryCount && a.quote.strike == b.quote.strike &&
           a.quote.isCall == b.quote.isCall;
}

// The futures column's price of an expiry: the first row's (by line) that has one; every other
// row that says another price is noted.
bool futuresFromColumn(ChainExpiry& expiry, const std::vector<const ChainRow*>& rows,
                       const ColumnLayout& layout, ChainReadResult& result) {
    // The rows come in strike order, not file order, so the earliest line has to be searched for.
    const ChainRow* first = nullptr;
    for (const ChainRow* row : rows) {
        if (row->futuresPrice && (first == nullptr || row->quote.line < first->quote.line)) {
            first = row;
        }
    }
    if (first == nullptr) {
        return false;
    }
    for (const ChainRow* row : rows) {
        if (row->futuresPrice && *row->futuresPrice != *first->futuresPrice) {
            result.messages.push_back(
                chainMessage(row->quote.line, ChainColumn::futures, ChainIssue::futuresDiffer, [&] {
                    return fieldPlace(row->quote.line, layout, ChainColumn::futures) +
                           numberText(*row->futuresPrice) + say(VELMORA_TR("Chain", " не равно ")) +
                           numberText(*first->futuresPrice) + say(VELMORA_TR("Chain", " строки ")) +
                           lineText(first->quote.line) +
                           say(VELMORA_TR("Chain", " той же экспирации; взято ")) +
                           numberText(*first->futuresPrice);
                }));
        }
    }
    expiry.futuresPrice = *first->futuresPrice;
    expiry.futuresSource = FuturesSource::column;
    return true;
}

std::u16string dateText(const SYSTEMTIME& d) {
    // Pads to two digits, so month 3 is written as 03.
    const auto two = [](int v) { return (v < 10 ? u"0" : u"") + formatInteger(v); };
    return formatInteger(d.year) + u"-" + two(d.month) + u"-" + two(d.day);
}

// The expiry's futures price from its column or by parity, with a note of which; false, with a
// message, when it has none.
bool priceExpiry(ChainExpiry& expiry, const std::vector<const ChainRow*>& rows,
                 const ColumnLayout& layout, const ValuationTerms& terms, ChainReadResult& result) {
    // The column has priority: parity is tried when none of the expiry's kept rows states a
    // futures price.
    if (futuresFromColumn(expiry, rows, layout, result)) {
        return true;
    }
    const double years = yearsTo(terms, expiry.date);
    // Continuous discounting: a rate of 0.05 over half a year gives exp(-0.025), about 0.975, and
    // a rate of 0 gives exactly 1.
    const double discount = std::exp(-(modelRate(terms) * years));
    if (futuresFromParity(expiry, discount)) {
        fileMessage(result, ChainIssue::futuresFromParity, [&] {
            std::u16string strikes;
            for (const double k : expiry.parityStrikes) {
                strikes +=
                    (strikes.empty() ? u"" : say(VELMORA_TR("Chain", " и "))) + numberText(k);
            }
            return say(VELMORA_TR("Chain", "экспирация ")) + dateText(expiry.date) +
                   say(VELMORA_TR("Chain", ": цена фьючерса ")) + numberText(expiry.futuresPrice) +
                   say(VELMORA_TR("Chain", " по паритету колл-пут на страйках ")) + strikes;
        });
        return true;
    }
    fileMessage(result, ChainIssue::noFuturesPrice, [&] {
        return say(VELMORA_TR("Chain", "экспирация ")) + dateText(expiry.date) +
               say(VELMORA_TR(
                   "Chain",
                   ": нет цены фьючерса (ни столбца futures, ни колла и пута с ценой на одном "
                   "страйке); её строки (")) +
               formatInteger(static_cast<std::int64_t>(rows.size())) +
               say(VELMORA_TR("Chain", ") пропущены"));
    });
    // These are the kept rows alone. Repeats were counted when groupedChain left them out, so no
    // row is counted twice.
    result.rowsSkipped += rows.size();
    return false;
}

// The rows grouped by expiry, a repeated option after its first row left out with a note; each
// expiry priced.
Chain groupedChain(std::vector<ChainRow>& rows, const ColumnLayout& layout,
                   const ValuationTerms& terms, ChainReadResult& result) {
    // Both the grouping and the repeat check below look at neighbouring rows, so the sort has to
    // come first.
    std::sort(rows.begin(), rows.end(), rowOrder);
    Chain chain;
    for (std::size_t i = 0; i < rows.size();) {
        ChainExpiry expiry;
        expiry.date = rows[i].expiry;
        // Pointers into `rows`, which must be neither resized nor reordered while a group is being
        // priced.
        std::vector<const ChainRow*> kept;
        std::size_t j = i;
        for (; j < rows.size() && rows[j].expiryCount == rows[i].expiryCount; ++j) {
            // The row at i is kept unconditionally, so kept.back() exists whenever j > i. A third
            // copy is compared with the first one as well, because the second was not kept.
            if (j > i && sameOption(rows[j], *kept.back())) {
                result.messages.push_back(
                    chainMessage(rows[j].quote.line, std::nullopt, ChainIssue::repeated, [&] {
                        return say(VELMORA_TR("Chain", "строка ")) + lineText(rows[j].quote.line) +
                               say(VELMORA_TR("Chain", " повторяет строку ")) +
                               lineText(kept.back()->quote.line) +
                               say(VELMORA_TR("Chain",
                                              " (экспирация, тип, страйк): оставлена строка ")) +
                               lineText(kept.back()->quote.line);
                    }));
                ++result.rowsSkipped;
                continue;
            }
            kept.push_back(&rows[j]);
            expiry.quotes.push_back(rows[j].quote);
        }
        if (priceExpiry(expiry, kept, layout, terms, result)) {
            chain.expiries.push_back(std::move(expiry));
        }
        // j stands on the first row of the next expiry, or at the end; it is at least i + 1, so
        // the loop moves on.
        i = j;
    }
    return chain;
}

}  // namespace

ChainReadResult readChain(std::string_view bytes, const ChainReadOptions& options) {
    ChainReadResult result;
    // Checked before any parsing, so an oversized file costs no more than this message.
    if (bytes.size() > options.maxBytes) {
        fileMessage(result, ChainIssue::tooLarge, [&] {
            return say(VELMORA_TR("Chain", "файл больше ")) +
                   formatInteger(static_cast<std::int64_t>(options.maxBytes)) +
                   say(VELMORA_TR("Chain", " байт (")) +
                   formatInteger(static_cast<std::int64_t>(bytes.size())) +
                   say(VELMORA_TR("Chain", "): не прочитан"));
        });
        return result;
    }
    const std::string_view text = withoutByteOrderMark(bytes);
    const char separator = detectSeparator(text);
    CsvRecords records(text, separator);
    CsvRecord record;
    // Passes over blank lines above the header. The loop stops with the first non-blank record in
    // `record`, or with the last blank one when the text runs out.
    while (records.next(record) && record.blank()) {
    }
    // An empty text leaves the record without fields, and a text of blank lines leaves a blank
    // one; both mean that there is no header.
    if (record.fields.empty() || record.blank()) {
        fileMessage(result, ChainIssue::noHeader,
                    [&] { return say(VELMORA_TR("Chain", "файл пуст: нет строки заголовков")); });
        return result;
    }
    const std::optional<ColumnLayout> layout =
        layoutColumns(record.fields, options.columns, result.messages);
    if (!layout) {
        return result;
    }
    std::vector<ChainRow> rows;
    while (records.next(record)) {
        if (record.blank()) {
            continue;
        }
        // The row is counted before the comparison, so exactly maxRows rows are accepted. With a
        // limit of 3 the fourth row ends the reading, and rowsRead is then 4.
        if (++result.rowsRead > options.maxRows) {
            fileMessage(result, ChainIssue::tooManyRows, [&] {
                return say(VELMORA_TR("Chain", "больше ")) +
                       formatInteger(static_cast<std::int64_t>(options.maxRows)) +
                       say(VELMORA_TR("Chain", " строк данных: файл не прочитан"));
            });
            return refused(std::move(result));
        }
        // The decimal comma is allowed just for files separated by ';'. In a comma-separated file
        // an unquoted 1,5 has already been split into two fields.
        std::optional<ChainRow> row =
            readChainRow(record, *layout, separator == ';', options.terms, result.messages);
        if (row) {
            rows.push_back(std::move(*row));
        } else {
            ++result.rowsSkipped;
        }
    }
    // Has to run before the grouping, which copies the quotes into the chain; dividing the rows
    // afterwards would leave those copies in percent.
    volatilitiesAsFractions(rows, result);
    Chain chain = groupedChain(rows, *layout, options.terms, result);
    // Reached when no row could be read, and also when rows were read but none of their expiries
    // got a futures price.
    if (chain.expiries.empty()) {
        fileMessage(result, ChainIssue::noUsableRow, [&] {
            return say(VELMORA_TR("Chain", "ни одной пригодной строки (прочитано строк данных: ")) +
                   formatInteger(static_cast<std::int64_t>(result.rowsRead)) + u")";
        });
        return result;
    }
    result.chain = std::move(chain);
    return result;
}

}  // namespace velmora
