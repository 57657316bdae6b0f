/*
 * Turns the quotes of a solved chain into output of two shapes: a table per expiry for people and
 * a flat run of records for the data formats. For the table, one scan of the whole chain decides
 * which optional columns appear, and headings and cells are then built under the same flags. The
 * records skip that scan and write their fields by name. Both paths find a quote and its figures
 * by the same indexes, so the report's figures must run parallel to its chain, which must be
 * present.
 */
#include "cli/chain_quotes_output.h"

#include <array>
#include <optional>
#include <set>

#include "cli/chain_text.h"
#include "cli/output_text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/units.h"
#include "pricing/day_count.h"

namespace velmora::cli {
namespace {

constexpr int kVolatilityDecimals = 4;
constexpr int kDeltaDecimals = 3;

// The CSV's columns: the quote's expiry and that expiry's figures, then the quote's own.
// clang-format off
constexpr std::array<std::string_view, 34> kCsvColumns = {
    "expiry", "days", "futures_price", "futures_source", "atm_volatility", "smile", "rms_error",
    "max_error", "svi_a", "svi_b", "svi_rho", "svi_m", "svi_s",
    "line", "type", "strike", "bid", "ask", "settlement", "file_volatility", "volume",
    "open_interest", "price_source", "price", "implied_volatility", "no_volatility", "limit",
    "on_smile", "fitted_volatility", "delta", "delta_volatility", "quoted_butterfly",
    "smile_butterfly", "calendar_crossing"};
// clang-format on

// The columns of the file that some quote of the chain fills.
struct ReadColumns {
    bool bid = false;
    bool ask = false;
    bool settlement = false;
    bool volatility = false;
    bool volume = false;
    bool openInterest = false;
};

// Scans the whole chain rather than one expiry, so that the tables of its expiries share the same
// columns. A flag once set stays set: a single bid in the second expiry gives the first expiry's
// table a bid column too, even if it is empty there.
ReadColumns readColumns(const Chain& chain) {
    ReadColumns c;
    for (const ChainExpiry& expiry : chain.expiries) {
        for (const ChainQuote& q : expiry.quotes) {
            c.bid = c.bid || q.bid.has_value();
            c.ask = c.ask || q.ask.has_value();
            c.settlement = c.settlement || q.settlement.has_value();
            c.volatility = c.volatility || q.volatility.has_value();
            c.volume = c.volume || q.volume.has_value();
            c.openInterest = c.openInterest || q.openInterest.has_value();
        }
    }
    return c;
}

constexpr int kPriceDecimals = 2;

// A price as the sheet writes one, with its two decimals; a count as it is.
std::string optionalPrice(const std::optional<double>& value) {
    // Tests whether a value is present, not whether it is zero: a zero bid is still printed, and
    // only an absent one leaves the cell empty.
    return value ? fixedText(*value, kPriceDecimals) : std::string();
}

std::string optionalCount(const std::optional<double>& value) {
    return value ? priceText(*value) : std::string();
}

std::string optionalVolatility(const std::optional<double>& value) {
    return value ? fixedText(*value, kVolatilityDecimals) : std::string();
}

// The implied volatility, marked when it is the smile's point, or why there is none; the same
// width of mark either way, so that the numbers stand in line.
std::string impliedCell(const QuoteVolatility& v) {
    // The reason is read only when there is no volatility. A volatility of 0.25341 gives "0.2534*"
    // on the smile and "0.2534 " off it.
    if (!v.volatility) {
        return noVolatilityTag(v.why) + " ";
    }
    return fixedText(*v.volatility, kVolatilityDecimals) + (v.onSmile ? "*" : " ");
}

// Must keep the order and the conditions of quoteCells, since a heading and its cell are matched
// by position alone. A file with settlement prices and nothing else optional gives six columns:
// type, strike, settlement, IV, smile, delta.
std::vector<Column> quoteColumns(const ReadColumns& read) {
    const std::string points = utf8(say(kPointsUnit));
    const std::string fraction = sayUtf8("Cli", "доля");
    std::vector<Column> columns = {{sayUtf8("Cli", "Тип"), Align::left},
                                   {sayUtf8("Cli", "Страйк"), Align::right, points}};
    const auto add = [&columns](bool shown, Column column) {
        if (shown) {
            columns.push_back(std::move(column));
        }
    };
    add(read.bid, {sayUtf8("Cli", "Покупка"), Align::right, points});
    add(read.ask, {sayUtf8("Cli", "Продажа"), Align::right, points});
    add(read.settlement, {sayUtf8("Cli", "Расч."), Align::right, points});
    add(read.volatility, {sayUtf8("Cli", "IV файла"), Align::right, fraction});
    columns.push_back({"IV", Align::right, fraction});
    columns.push_back({sayUtf8("Cli", "Улыбка"), Align::right, fraction});
    columns.push_back({sayUtf8("Cli", "Дельта"), Align::right, utf8(say(kDeltaUnit))});
    add(read.volume, {sayUtf8("Cli", "Объем")});
    add(read.openInterest, {sayUtf8("Cli", "ОИ")});
    return columns;
}

std::vector<std::string> quoteCells(const ReadColumns& read, const ChainQuote& q,
                                    const QuoteVolatility& v, const QuoteFigures& f) {
    std::vector<std::string> cells = {q.isCall ? sayUtf8("Cli", "КОЛЛ") : sayUtf8("Cli", "ПУТ"),
                                      priceText(q.strike)};
    const auto add = [&cells](bool shown, std::string cell) {
        if (shown) {
            cells.push_back(std::move(cell));
        }
    };
    // A column may be shown because of another quote, so an absent value here still adds an empty
    // cell. Leaving it out would move the later cells one heading to the left.
    add(read.bid, optionalPrice(q.bid));
    add(read.ask, optionalPrice(q.ask));
    add(read.settlement, optionalPrice(q.settlement));
    add(read.volatility, optionalVolatility(q.volatility));
    cells.push_back(impliedCell(v));
    cells.push_back(optionalVolatility(f.fittedVolatility));
    cells.push_back(f.delta ? fixedText(*f.delta, kDeltaDecimals) : std::string());
    add(read.volume, optionalCount(q.volume));
    add(read.openInterest, optionalCount(q.openInterest));
    return cells;
}

// --- the data ---

Value optionalNumber(const std::optional<double>& value) {
    // An absent number is written as unknown and not as zero, which would read as a real price or
    // volume.
    return value ? Value::number(*value) : Value::unknown();
}

// The expiry's figures on each of its rows of the CSV.
void writeExpiryCells(RecordWriter& out, const ChainExpiry& expiry, const ExpiryFigures& e) {
    out.field({"", "futures_price"}, Value::number(expiry.futuresPrice));
    out.field({"", "futures_source"},
              Value::text(expiry.futuresSource == FuturesSource::column ? "column" : "parity"));
    out.field({"", "atm_volatility"}, optionalNumber(e.atTheMoneyVolatility));
    // Without a smile the eight fields from smile to svi_s are not written, though kCsvColumns
    // keeps their columns. Fields and columns therefore cannot be matched by counting.
    if (!e.smile) {
        return;
    }
    out.field({"", "smile"}, Value::text(std::string(smileKindName(e.smile->kind()))));
    out.field({"", "rms_error"}, Value::number(e.smile->rmsError));
    out.field({"", "max_error"}, Value::number(e.smile->maxError));
    // The parameters are asked for only once the kind is known to be SVI; a smile of another kind
    // ends with its errors.
    if (e.smile->kind() == SmileKind::svi) {
        const SviParams& p = e.smile->svi();
        out.field({"", "svi_a"}, Value::number(p.a));
        out.field({"", "svi_b"}, Value::number(p.b));
        out.field({"", "svi_rho"}, Value::number(p.rho));
        out.field({"", "svi_m"}, Value::number(p.m));
        out.field({"", "svi_s"}, Value::number(p.s));
    }
}

void writeVolatility(RecordWriter& out, const QuoteVolatility& v) {
    // The price is written only when the source is a mid or a settlement, and the limit only when
    // the price fell outside a bound. For other sources and reasons both are unknown, whatever
    // number the struct holds: a crossed quote has its source written but no price.
    const bool priced = v.source == PriceSource::mid || v.source == PriceSource::settlement;
    const bool bounded = v.why == NoPointReason::belowFloor || v.why == NoPointReason::aboveBound;
    out.field("price_source", Value::text(std::string(priceSourceName(v.source))));
    out.field("price", priced ? Value::number(v.price) : Value::unknown());
    out.field("implied_volatility", optionalNumber(v.volatility));
    // Complements the field before it: a quote has either a volatility or a reason for lacking
    // one, and the other is unknown.
    out.field("no_volatility",
              v.volatility ? Value::unknown() : Value::text(std::string(noVolatilityName(v.why))));
    out.field("limit", bounded ? Value::number(v.limit) : Value::unknown());
    out.field("on_smile", Value::flag(v.onSmile));
}

void writeFigures(RecordWriter& out, const QuoteFigures& f) {
    out.field("fitted_volatility", optionalNumber(f.fittedVolatility));
    out.field("delta", optionalNumber(f.delta));
    // Says which volatility the delta was computed at, so it has a meaning only beside a delta and
    // is unknown without one.
    out.field("delta_volatility",
              !f.delta ? Value::unknown()
                       : Value::text(f.deltaVolatility == DeltaVolatility::implied ? "implied"
                                                                                   : "fitted"));
    out.field("quoted_butterfly", Value::flag(f.quotedButterfly));
    out.field("smile_butterfly", Value::flag(f.smileButterfly));
    out.field("calendar_crossing", Value::flag(f.calendarCrossing));
}

// Writes the fields in the order of kCsvColumns, with the expiry's figures between the days and
// the line. The indexes are not checked here: e and j must lie within the chain, as the loops of
// writeQuotes ensure.
void writeQuote(RecordWriter& out, const ChainReport& report, std::size_t e, std::size_t j) {
    const ChainExpiry& expiry = report.read.chain->expiries[e];
    const ExpiryFigures& figures = report.figures[e];
    const ChainQuote& q = expiry.quotes[j];
    out.beginRecord();
    out.field("expiry", Value::text(isoDate(expiry.date)));
    out.field({"", "days"}, Value::integer(daysBetween(expiry.date, report.terms.now)));
    writeExpiryCells(out, expiry, figures);
    out.field("line", Value::integer(static_cast<std::int64_t>(q.line)));
    out.field("type", Value::text(q.isCall ? "call" : "put"));
    out.field("strike", Value::number(q.strike));
    out.field("bid", optionalNumber(q.bid));
    out.field("ask", optionalNumber(q.ask));
    out.field("settlement", optionalNumber(q.settlement));
    out.field("file_volatility", optionalNumber(q.volatility));
    out.field("volume", optionalNumber(q.volume));
    out.field("open_interest", optionalNumber(q.openInterest));
    writeVolatility(out, figures.volatilities.quotes[j]);
    writeFigures(out, figures.quotes[j]);
    out.endRecord();
}

}  // namespace

std::span<const std::string_view> quoteCsvColumns() {
    // The array has static storage, so the span stays valid for the whole run.
    return kCsvColumns;
}

void reportQuotes(RecordWriter& out, const ChainReport& report, std::size_t e) {
    const ReadColumns read = readColumns(*report.read.chain);
    const ChainExpiry& expiry = report.read.chain->expiries[e];
    const ExpiryFigures& figures = report.figures[e];
    // The callback fills one row at a time and holds this function's locals by reference, so it
    // may be called only while this call lasts.
    out.table(quoteColumns(read), static_cast<std::int64_t>(expiry.quotes.size()),
              [&](std::int64_t row, std::vector<std::string>& cells) {
                  const auto j = static_cast<std::size_t>(row);
                  cells = quoteCells(read, expiry.quotes[j], figures.volatilities.quotes[j],
                                     figures.quotes[j]);
              });
}

void reportLegend(RecordWriter& out, const ChainReport& report) {
    // The set keeps each reason once and in the order of the enum, whatever the order of the
    // quotes: ten quotes without a price and one with bad input give two lines.
    std::set<NoPointReason> reasons;
    for (const ExpiryFigures& e : report.figures) {
        for (const QuoteVolatility& v : e.volatilities.quotes) {
            if (!v.volatility) {
                reasons.insert(v.why);
            }
        }
    }
    // The blank line, the star and the delta note are written for any report; only the reasons
    // below depend on its quotes.
    out.line("");
    out.line(
        sayUtf8("Cli", "* - точка улыбки (где у страйка IV колла и пута - того, что вне денег)"));
    out.line(sayUtf8("Cli", "Дельта - при IV опциона, без нее - при волатильности улыбки"));
    for (const NoPointReason why : reasons) {
        out.line(noVolatilityTag(why) + " - " + noVolatilityWords(why));
    }
}

void writeQuotes(RecordWriter& out, const ChainReport& report) {
    // The list wants one count and one running index, so the two levels are flattened first.
    // Expiries of two and three quotes give five pairs, and index 3 is the second quote of the
    // second expiry, (1, 1).
    std::vector<std::pair<std::size_t, std::size_t>> quotes;
    for (std::size_t e = 0; e < report.read.chain->expiries.size(); ++e) {
        for (std::size_t j = 0; j < report.read.chain->expiries[e].quotes.size(); ++j) {
            quotes.emplace_back(e, j);
        }
    }
    out.list({"quotes", "", true}, static_cast<std::int64_t>(quotes.size()), [&](std::int64_t i) {
        const auto [e, j] = quotes[static_cast<std::size_t>(i)];
        writeQuote(out, report, e, j);
    });
}

}  // namespace velmora::cli
