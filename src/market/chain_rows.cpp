/*
 * Reads one CSV record into a ChainRow. readChainRow takes the columns in a fixed order through a
 * RowReader, whose failed flag is shared by all the steps. The first unusable field adds a message
 * and sets the flag; after that the remaining steps add nothing, and the row is dropped at the
 * end. A bad row therefore yields a single message, and the order of the calls decides which field
 * it names.
 */
#include "market/chain_rows.h"

#include "market/chain_fields.h"
#include "market/utf8_text.h"
#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr SourceText kSkipped = VELMORA_TR("Chain", "; строка пропущена");

// The fields of one record, read column by column; the first failure is its message.
class RowReader {
public:
    RowReader(const CsvRecord& record, const ColumnLayout& layout, bool commaDecimal,
              std::vector<ChainMessage>& messages)
        : record_(record), layout_(layout), commaDecimal_(commaDecimal), messages_(messages) {}

    bool failed() const { return failed_; }

    // The field's text; empty when the column is absent or the row is short.
    std::string_view text(ChainColumn c) const {
        // Two lookups: the column's enum value indexes the layout, and the layout gives the
        // position of the field in the record.
        const std::optional<std::size_t>& field = layout_.field[static_cast<std::size_t>(c)];
        if (!field || *field >= record_.fields.size()) {
            return {};
        }
        return trimmedField(record_.fields[*field]);
    }

    // The first failure's message, `why()` said after the field's place.
    template <typename Why>
    void fail(ChainColumn c, ChainIssue issue, Why&& why) {
        // A later failure is often a consequence of the first, and the message already says that
        // the row is skipped, so it is not said twice.
        if (!failed_) {
            messages_.push_back(chainMessage(record_.line, c, issue, [&] {
                return fieldPlace(record_.line, layout_, c) + why() + say(kSkipped);
            }));
        }
        failed_ = true;
    }

    std::u16string quoted(ChainColumn c) const { return u"«" + quotedField(text(c)) + u"»"; }

    // A column that every row needs.
    std::string_view required(ChainColumn c) {
        // The empty text is returned after a failure as well, so callers test failed() or the text
        // before using it.
        const std::string_view t = text(c);
        if (t.empty()) {
            fail(c, ChainIssue::emptyField, [] { return say(VELMORA_TR("Chain", "пусто")); });
        }
        return t;
    }

    // A number of an optional column: none when the field is empty; zero or above, or above
    // zero when `positive`.
    std::optional<double> number(ChainColumn c, bool positive) {
        // None means either an empty field or a failure; failed() tells them apart. When
        // `positive` is set, -1 is reported as notPositive and not as negative, because that test
        // comes first.
        const std::string_view t = text(c);
        if (t.empty() || failed_) {
            return std::nullopt;
        }
        const std::optional<double> value = readChainNumber(t, commaDecimal_);
        if (!value) {
            fail(c, ChainIssue::badNumber,
                 [&] { return quoted(c) + say(VELMORA_TR("Chain", " не число")); });
        } else if (positive && !(*value > 0.0)) {
            fail(c, ChainIssue::notPositive,
                 [&] { return quoted(c) + say(VELMORA_TR("Chain", ": нужно число больше 0")); });
        } else if (*value < 0.0) {
            fail(c, ChainIssue::negative,
                 [&] { return quoted(c) + say(VELMORA_TR("Chain", ": нужно число не меньше 0")); });
        }
        // The parsed value is still held after a range failure, so -3 has to be dropped here.
        return failed_ ? std::nullopt : value;
    }

private:
    // Held by reference, so a reader must not outlive the record, the layout or the message list
    // it was made with.
    const CsvRecord& record_;
    const ColumnLayout& layout_;
    bool commaDecimal_;
    std::vector<ChainMessage>& messages_;
    bool failed_ = false;
};

// The time of day is cut from `now`, so an expiry at midnight of the current date is not ahead,
// whatever the hour, while the next day is. If `now` cannot be converted the answer is false, and
// the row is refused.
bool isAfterDate(std::uint64_t expiry, const SYSTEMTIME& now) {
    std::uint64_t n = 0;
    const SYSTEMTIME nowDate{now.year, now.month, 0, now.day};
    return systemTimeToFileTime(nowDate, n) && expiry > n;
}

void readExpiry(RowReader& r, const ValuationTerms& terms, ChainRow& row) {
    const std::string_view t = r.required(ChainColumn::expiry);
    if (r.failed()) {
        return;
    }
    const std::optional<SYSTEMTIME> date = readChainDate(t);
    std::uint64_t count = 0;
    // A date that was parsed but cannot be converted to a count is reported like unreadable text,
    // as the rows are sorted and grouped by that count.
    if (!date || !systemTimeToFileTime(*date, count)) {
        r.fail(ChainColumn::expiry, ChainIssue::badDate, [&] {
            return r.quoted(ChainColumn::expiry) +
                   say(VELMORA_TR("Chain", " не дата (ГГГГ-ММ-ДД, ДД.ММ.ГГГГ или ГГГГММДД)"));
        });
    } else if (!isAfterDate(count, terms.now)) {
        r.fail(ChainColumn::expiry, ChainIssue::expiryNotAhead, [&] {
            return r.quoted(ChainColumn::expiry) +
                   say(VELMORA_TR("Chain", ": экспирация не позже текущей даты"));
        });
    } else {
        row.expiry = *date;
        row.expiryCount = count;
    }
}

void readType(RowReader& r, ChainRow& row) {
    const std::string_view t = r.required(ChainColumn::type);
    if (r.failed()) {
        return;
    }
    const std::optional<bool> isCall = readOptionType(t);
    if (!isCall) {
        r.fail(ChainColumn::type, ChainIssue::badType, [&] {
            return r.quoted(ChainColumn::type) +
                   say(VELMORA_TR("Chain", " не тип опциона (C/P, call/put, колл/пут)"));
        });
    } else {
        row.quote.isCall = *isCall;
    }
}

// Read apart from RowReader::number because a '%' may follow the value. The number is stored as
// written together with that sign; whether it is divided by 100 is decided later for the whole
// column. A value of 0 is accepted here.
void readVolatility(RowReader& r, bool commaDecimal, ChainRow& row) {
    const std::string_view t = r.text(ChainColumn::volatility);
    if (t.empty() || r.failed()) {
        return;
    }
    const std::optional<PercentNumber> v = readPercentNumber(t, commaDecimal);
    if (!v) {
        r.fail(ChainColumn::volatility, ChainIssue::badNumber, [&] {
            return r.quoted(ChainColumn::volatility) + say(VELMORA_TR("Chain", " не число"));
        });
    } else if (v->value < 0.0) {
        r.fail(ChainColumn::volatility, ChainIssue::negative, [&] {
            return r.quoted(ChainColumn::volatility) +
                   say(VELMORA_TR("Chain", ": нужно число не меньше 0"));
        });
    } else {
        row.quote.volatility = v->value;
        row.volatilityInPercent = v->percent;
    }
}

// A bid or an ask of 0 is no quote.
std::optional<double> quoted(std::optional<double> price) {
    // Turning 0 into none lets the row keep its other prices: a bid of 0 with an ask of 1.5 leaves
    // the ask alone. A negative price has already failed in number().
    return price && *price > 0.0 ? price : std::nullopt;
}

}  // namespace

std::u16string fieldPlace(std::size_t line, const ColumnLayout& layout, ChainColumn column) {
    const std::optional<std::size_t>& field = layout.field[static_cast<std::size_t>(column)];
    // The header's own name is used where the file has the column, so that the reader of the
    // message can find it; otherwise the column's key stands in.
    const std::u16string name = field ? layout.names[*field] : utf16FromUtf8(columnKey(column));
    return say(VELMORA_TR("Chain", "строка ")) + formatInteger(static_cast<std::int64_t>(line)) +
           u", «" + name + u"»: ";
}

std::optional<ChainRow> readChainRow(const CsvRecord& record, const ColumnLayout& layout,
                                     bool commaDecimal, const ValuationTerms& terms,
                                     std::vector<ChainMessage>& messages) {
    // A new reader for each record, so the failed flag starts cleared.
    RowReader r(record, layout, commaDecimal, messages);
    ChainRow row;
    row.quote.line = record.line;
    readExpiry(r, terms, row);
    readType(r, row);
    // number() takes an empty field for a missing optional value, so required() has to come first
    // to refuse an empty strike. The 0.0 is a filler for a failed row, which is never returned.
    if (!r.failed() && !r.required(ChainColumn::strike).empty()) {
        row.quote.strike = r.number(ChainColumn::strike, true).value_or(0.0);
    }
    row.quote.settlement = r.number(ChainColumn::settlement, false);
    row.quote.bid = quoted(r.number(ChainColumn::bid, false));
    row.quote.ask = quoted(r.number(ChainColumn::ask, false));
    readVolatility(r, commaDecimal, row);
    // A futures price of 0 fails the row, unlike a bid or an ask of 0, which is merely dropped.
    row.futuresPrice = r.number(ChainColumn::futures, true);
    row.quote.volume = r.number(ChainColumn::volume, false);
    row.quote.openInterest = r.number(ChainColumn::openInterest, false);
    // One check is enough for all the columns, since after a failure the readers above add no
    // value and no message.
    if (r.failed()) {
        return std::nullopt;
    }
    return row;
}

}  // namespace velmora
