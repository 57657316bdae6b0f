/*
 * Shows where a position's market came from when a chain supplied it: which expiries were taken,
 * their futures prices and how well their smiles fit. One ChainUse is written twice to the same
 * writer, first as a summary, table and notes for a reader, then as the record "chain" with a
 * nested record for each expiry. The first half uses rounded numbers and Russian words; the second
 * keeps full numbers and fixed English names for codes such as use and source.
 */
#include "cli/position_chain_output.h"

#include <cstdint>
#include <vector>

#include "cli/chain_text.h"
#include "cli/output_text.h"
#include "platform/shortest_double.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/dates.h"

namespace velmora::cli {
namespace {

// Volatility is shown as a fraction, so 0.25341 reads "0.2534"; the fit errors are in points and
// get three decimals.
constexpr int kVolatilityDecimals = 4;
constexpr int kErrorDecimals = 3;

// Names for the data, which programs may compare, so they do not go through sayUtf8. A value
// outside the enum gives an empty name.
std::string_view useName(ChainExpiryUse use) {
    switch (use) {
        case ChainExpiryUse::taken: return "taken";
        case ChainExpiryUse::notAhead: return "not_ahead";
        case ChainExpiryUse::noVolatility: return "no_volatility";
        case ChainExpiryUse::beyondLimit: return "beyond_limit";
    }
    return {};
}

// integerText takes a signed 64-bit value, hence the cast from size_t.
std::string count(std::size_t n) {
    return integerText(static_cast<std::int64_t>(n));
}

// No smile at all reads "нет", which differs from a flat smile: that one exists and reads
// "плоская".
std::string smileCell(const ChainExpiryReport& e) {
    if (!e.smile) {
        return sayUtf8("Cli", "нет");
    }
    switch (e.smile->kind()) {
        case SmileKind::svi: return "SVI";
        case SmileKind::points: return sayUtf8("Cli", "через точки");
        case SmileKind::flat: break;
    }
    return sayUtf8("Cli", "плоская");
}

// Legs are mentioned only for a taken expiry; one that was not taken reads "нет" even if it has
// legs.
std::string takenCell(const ChainExpiryReport& e) {
    if (e.use != ChainExpiryUse::taken) {
        return sayUtf8("Cli", "нет");
    }
    return e.legs ? sayUtf8("Cli", "да, ноги") : sayUtf8("Cli", "да");
}

// Joins the strikes for a sentence: 14000 and 14250.5 give "14000 и 14250.5", and an empty list
// gives an empty text.
std::string parityStrikes(const ChainExpiryReport& e) {
    std::string strikes;
    for (const double k : e.parityStrikes) {
        strikes += (strikes.empty() ? "" : sayUtf8("Cli", " и ")) + priceText(k);
    }
    return strikes;
}

void reportChain(RecordWriter& out, const ChainUse& use) {
    const MarketFromChain& m = use.market;
    // The values in braces fill %1 to %4 by position, so their order must follow the numbering in
    // the text, also when the wording changes.
    out.line(fill(
        sayUtf8("Cli", "Цепочка: %1  Улыбка: %2  Строк данных: %3, пропущено: %4"),
        {printableText(use.path), fitTitle(use.fit), count(m.rowsRead), count(m.rowsSkipped)}));
    out.line(fill(sayUtf8("Cli", "Экспирации рынка из цепочки: %1 из %2, страйков: %3"),
                  {count(m.expiriesTaken()), count(m.expiries.size()), count(m.strikesTaken())}));
    // The table is given its row count and a callback that fills the cells of one row by index.
    // The cells must stay in the order of these headings, ten of each.
    out.table({{sayUtf8("Cli", "Экспирация"), Align::left},
               {sayUtf8("Cli", "Фьючерс"), Align::right},
               {sayUtf8("Cli", "Откуда"), Align::left},
               {sayUtf8("Cli", "Страйков"), Align::right},
               {sayUtf8("Cli", "Точек"), Align::right},
               {sayUtf8("Cli", "Волат."), Align::right, sayUtf8("Cli", "доля")},
               {sayUtf8("Cli", "Улыбка"), Align::left},
               {sayUtf8("Cli", "СКО"), Align::right, sayUtf8("Cli", "пункты")},
               {sayUtf8("Cli", "Наиб."), Align::right, sayUtf8("Cli", "пункты")},
               {sayUtf8("Cli", "Взята"), Align::left}},
              static_cast<std::int64_t>(m.expiries.size()),
              [&](std::int64_t row, std::vector<std::string>& cells) {
                  const ChainExpiryReport& e = m.expiries[static_cast<std::size_t>(row)];
                  // Guards both error cells: without a smile there is nothing to dereference, and
                  // they stay blank.
                  const bool fitted = e.smile.has_value();
                  cells = {isoDate(e.date),
                           priceText(e.futuresPrice),
                           e.futuresSource == FuturesSource::column ? sayUtf8("Cli", "столбец")
                                                                    : sayUtf8("Cli", "паритет"),
                           count(e.strikes),
                           count(e.points),
                           e.atTheMoneyVolatility
                               ? fixedText(*e.atTheMoneyVolatility, kVolatilityDecimals)
                               : "",
                           smileCell(e),
                           fitted ? fixedText(e.smile->rmsError, kErrorDecimals) : "",
                           fitted ? fixedText(e.smile->maxError, kErrorDecimals) : "",
                           takenCell(e)};
              });
    // Remarks too long for a cell follow the table, each led by its expiry's date. An expiry can
    // give two lines, one for a parity price and one for its note, or none.
    for (const ChainExpiryReport& e : m.expiries) {
        if (e.futuresSource == FuturesSource::parity) {
            out.line(isoDate(e.date) +
                     fill(sayUtf8("Cli", "  фьючерс по паритету колл-пут на страйках %1"),
                          {parityStrikes(e)}));
        }
        if (!e.note.empty()) {
            out.line(isoDate(e.date) + ": " + utf8(e.note));
        }
    }
}

// Writes one element of the expiries list. What the table leaves blank, such as the volatility or
// the errors of an absent smile, is written here as Value::unknown(), so the field itself is
// present for every expiry.
void writeExpiry(RecordWriter& out, const ChainExpiryReport& e) {
    out.beginRecord();
    out.field("date", Value::text(isoDate(e.date)));
    out.field("futures_price", Value::number(e.futuresPrice));
    out.field("futures_source",
              Value::text(e.futuresSource == FuturesSource::column ? "column" : "parity"));
    // In CSV the strikes are one text of numbers apart by spaces, as a smile's points are.
    out.list({"parity_strikes", ""}, static_cast<std::int64_t>(e.parityStrikes.size()),
             [&](std::int64_t k) {
                 out.element(Value::number(e.parityStrikes[static_cast<std::size_t>(k)]));
             });
    // Unlike the table's notes, this text uses shortestDouble, so a strike is not rounded to two
    // decimals. Strikes 95.125 and 96 give "95.125 96".
    std::string strikes;
    for (const double k : e.parityStrikes) {
        strikes += (strikes.empty() ? "" : " ") + shortestDouble(k);
    }
    out.field({"", "parity_strikes"}, Value::text(strikes));
    out.field("quotes", Value::integer(static_cast<std::int64_t>(e.quotes)));
    out.field("strikes", Value::integer(static_cast<std::int64_t>(e.strikes)));
    out.field("points", Value::integer(static_cast<std::int64_t>(e.points)));
    out.field("atm_volatility",
              e.atTheMoneyVolatility ? Value::number(*e.atTheMoneyVolatility) : Value::unknown());
    out.field("smile", e.smile ? Value::text(std::string(smileKindName(e.smile->kind())))
                               : Value::unknown());
    out.field("rms_error", e.smile ? Value::number(e.smile->rmsError) : Value::unknown());
    out.field("max_error", e.smile ? Value::number(e.smile->maxError) : Value::unknown());
    out.field("held_smile", Value::flag(e.heldSmile));
    out.field("legs", Value::flag(e.legs));
    out.field("use", Value::text(std::string(useName(e.use))));
    // The record takes russianNote, while the line under the table prints note; a change to one
    // text does not reach the other.
    out.field("note", Value::text(utf8(e.russianNote)));
    out.endRecord();
}

void writeChain(RecordWriter& out, const ChainUse& use) {
    const MarketFromChain& m = use.market;
    out.beginRecord("chain");
    // The path goes into the data as it is; only the report's line passes it through
    // printableText, whose escapes would alter the name.
    out.field("file", Value::text(use.path));
    out.field("fit", Value::text(std::string(fitName(use.fit))));
    out.field("rows_read", Value::integer(static_cast<std::int64_t>(m.rowsRead)));
    out.field("rows_skipped", Value::integer(static_cast<std::int64_t>(m.rowsSkipped)));
    // The list is written inside the open record, so endRecord must come after it for the expiries
    // to belong to "chain".
    out.list({"expiries", "chain_expiry"}, static_cast<std::int64_t>(m.expiries.size()),
             [&](std::int64_t i) { writeExpiry(out, m.expiries[static_cast<std::size_t>(i)]); });
    out.endRecord();
}

}  // namespace

void writeChainUse(RecordWriter& out, const ChainUse& use) {
    reportChain(out, use);
    writeChain(out, use);
}

}  // namespace velmora::cli
