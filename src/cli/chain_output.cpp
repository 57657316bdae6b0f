/*
 * Writes a finished chain report to a stream as a table or as data. One RecordWriter, made for the
 * chosen format, receives everything: the report functions send it the table's lines and the write
 * functions the data's fields, so both run whatever the format is. Each expiry is drawn from two
 * parallel lists, what the reader found in the file and what was computed from it, matched by
 * index. The quotes follow each expiry in the table, but in the data they come after the whole
 * list of expiries.
 */
#include "cli/chain_output.h"

#include <algorithm>

#include "cli/chain_quotes_output.h"
#include "cli/chain_text.h"
#include "cli/model_text.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "market/chain_columns.h"
#include "platform/shortest_double.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/dates.h"
#include "pricing/day_count.h"

namespace velmora::cli {
namespace {

// These round the table's smile lines only: a volatility of 0.25374 shows as 0.2537. The data is
// given the values unrounded.
constexpr int kVolatilityDecimals = 4;
constexpr int kParameterDecimals = 6;
constexpr int kErrorDecimals = 3;

// --- the file and its terms ---

void reportHeader(RecordWriter& out, const ChainReport& report) {
    const ValuationTerms& terms = report.terms;
    out.line(fill(
        sayUtf8("Cli", "Цепочка: %1  Строк данных: %2, пропущено: %3"),
        {printableText(report.path), integerText(static_cast<std::int64_t>(report.read.rowsRead)),
         integerText(static_cast<std::int64_t>(report.read.rowsSkipped))}));
    out.line(fill(sayUtf8("Cli", "Сейчас: %1  Rf: %2  Модель: %3"),
                  {momentText(terms.now), shortestDouble(terms.rate), modelTitle(terms.model)}));
    out.line(fill(sayUtf8("Cli", "Стиль: %1  Улыбка: %2"),
                  {styleTitle(terms.style), fitTitle(report.fit)}));
}

void writeMessages(RecordWriter& out, const std::vector<ChainMessage>& messages) {
    out.list({"messages", ""}, static_cast<std::int64_t>(messages.size()), [&](std::int64_t i) {
        const ChainMessage& m = messages[static_cast<std::size_t>(i)];
        out.beginRecord();
        out.field("line", m.line > 0 ? Value::integer(static_cast<std::int64_t>(m.line))
                                     : Value::unknown());
        out.field("column",
                  m.column ? Value::text(std::string(columnKey(*m.column))) : Value::unknown());
        out.field("issue", Value::text(std::string(issueName(m.issue))));
        // The data takes `russian`, where writeChainMessages prints `text`. Smile notes are split
        // the same way: russianNote in the data, note in the table.
        out.field("text", Value::text(utf8(m.russian)));
        out.endRecord();
    });
}

void writeHeader(RecordWriter& out, const ChainReport& report) {
    const ValuationTerms& terms = report.terms;
    // The path goes out as it was given; only the table's copy passes through printableText.
    out.field("file", Value::text(report.path));
    out.field("now", Value::text(isoDateTime(terms.now)));
    out.field("rate", Value::number(terms.rate));
    out.field("model", Value::text(std::string(modelName(terms.model))));
    out.field("style", Value::text(std::string(styleName(terms.style))));
    out.field("fit", Value::text(std::string(fitName(report.fit))));
    out.field("rows_read", Value::integer(static_cast<std::int64_t>(report.read.rowsRead)));
    out.field("rows_skipped", Value::integer(static_cast<std::int64_t>(report.read.rowsSkipped)));
    writeMessages(out, report.read.messages);
}

// --- an expiry ---

std::string parityStrikesText(const ChainExpiry& expiry) {
    std::string strikes;
    // The separator goes before each strike but the first, so a single strike stands alone.
    for (const double k : expiry.parityStrikes) {
        strikes += (strikes.empty() ? "" : sayUtf8("Cli", " и ")) + priceText(k);
    }
    return strikes;
}

std::string smileText(const std::optional<Smile>& smile) {
    if (!smile) {
        return sayUtf8("Cli", "нет (ни одной подразумеваемой волатильности)");
    }
    const std::string points = fill(sayUtf8("Cli", " (точек: %1)"),
                                    {integerText(static_cast<std::int64_t>(smile->pointCount))});
    // A flat smile leaves the switch and takes the return below it, so a new kind without a case
    // of its own would be described as flat.
    switch (smile->kind()) {
        case SmileKind::svi: return "SVI" + points;
        case SmileKind::points: return sayUtf8("Cli", "через точки") + points;
        case SmileKind::flat: break;
    }
    return sayUtf8("Cli", "плоская") + points;
}

void reportSmile(RecordWriter& out, const ExpiryFigures& e) {
    // The volatility at the money and the smile are separate optionals. Either may be absent, and
    // the first line still states both, with a word for "none" in the gap.
    const std::string atm = e.atTheMoneyVolatility
                                ? fixedText(*e.atTheMoneyVolatility, kVolatilityDecimals)
                                : sayUtf8("Cli", "нет");
    out.line(
        fill(sayUtf8("Cli", "Волатил. на деньгах: %1  Улыбка: %2"), {atm, smileText(e.smile)}));
    // Everything below reads the smile itself, so it has to stop here when there is none.
    if (!e.smile) {
        return;
    }
    const Smile& smile = *e.smile;
    if (!smile.note.empty()) {
        out.line("  " + utf8(smile.note));
    }
    // The parameters are asked for only when the kind is svi. Other kinds go straight on to the
    // fit errors.
    if (smile.kind() == SmileKind::svi) {
        const SviParams& p = smile.svi();
        out.line("  a " + fixedText(p.a, kParameterDecimals) + "  b " +
                 fixedText(p.b, kParameterDecimals) + "  rho " +
                 fixedText(p.rho, kParameterDecimals) + "  m " +
                 fixedText(p.m, kParameterDecimals) + "  s " + fixedText(p.s, kParameterDecimals));
    }
    out.line(fill(
        sayUtf8("Cli", "  Ошибка, пункты волатильности: СКО %1, наибольшая %2"),
        {fixedText(smile.rmsError, kErrorDecimals), fixedText(smile.maxError, kErrorDecimals)}));
}

// The stretches of strikes of the spans, those that overlap or touch made one.
std::string strikeStretches(std::vector<ArbitrageSpan> spans) {
    // Sorting by start means each span needs comparing only with the last merged one. The spans
    // are taken by value, so the report's own order is untouched.
    std::sort(spans.begin(), spans.end(), [](const ArbitrageSpan& a, const ArbitrageSpan& b) {
        return a.fromStrike < b.fromStrike;
    });
    std::vector<ArbitrageSpan> merged;
    for (const ArbitrageSpan& span : spans) {
        // With <=, spans that merely share a strike are joined: 100–110, 90–100 and 120–130 sort
        // to 90–100, 100–110, 120–130 and come out as 90–110 and 120–130.
        if (!merged.empty() && span.fromStrike <= merged.back().toStrike) {
            // The larger end must win because a span can lie inside the previous one: 95–100 after
            // 90–110 would otherwise cut the stretch back to 100. Only the strikes are widened;
            // fromK and toK stay those of the first span and are not used here.
            merged.back().toStrike = std::max(merged.back().toStrike, span.toStrike);
        } else {
            merged.push_back(span);
        }
    }
    std::string text;
    for (const ArbitrageSpan& span : merged) {
        text += (text.empty() ? "" : ", ") + priceText(span.fromStrike) + "–" +
                priceText(span.toStrike);
    }
    return text;
}

void reportArbitrage(RecordWriter& out, const ChainReport& report, const ExpiryFigures& e) {
    // The "none" line needs all three lists empty; otherwise each kind that was found gets its own
    // line and the others are passed over in silence.
    if (e.quotedButterflies.empty() && e.smileButterflies.empty() && e.calendarCrossings.empty()) {
        out.line(sayUtf8("Cli", "Арбитраж: нет"));
        return;
    }
    if (!e.quotedButterflies.empty()) {
        out.line(fill(sayUtf8("Cli", "Арбитраж «бабочка» в котировках: страйки %1"),
                      {strikeStretches(e.quotedButterflies)}));
    }
    if (!e.smileButterflies.empty()) {
        out.line(fill(sayUtf8("Cli", "Арбитраж «бабочка» улыбки: страйки %1"),
                      {strikeStretches(e.smileButterflies)}));
    }
    // strikeStretches works on plain spans, so they are lifted out of the crossings. There is one
    // per crossing, so a non-empty list here also means that front() below has an element.
    std::vector<ArbitrageSpan> crossings;
    for (const CalendarCrossing& c : e.calendarCrossings) {
        crossings.push_back(c.span);
    }
    if (!crossings.empty()) {
        // `earlier` is an index into report.figures, not a date, so it holds only while the
        // figures keep the order they were computed in.
        const SYSTEMTIME& earlier =
            report.figures[e.calendarCrossings.front().earlier].volatilities.date;
        out.line(
            fill(sayUtf8("Cli", "Календарный арбитраж: дисперсия ниже, чем у %1, на страйках %2"),
                 {isoDate(earlier), strikeStretches(crossings)}));
    }
}

// expiries[i] and figures[i] must describe the same expiry, so neither list may be reordered or
// filtered alone. The chain must be present; runChain returns before building a report without
// one.
void reportExpiry(RecordWriter& out, const ChainReport& report, std::size_t i) {
    const ChainExpiry& expiry = report.read.chain->expiries[i];
    const ExpiryFigures& e = report.figures[i];
    out.line("");
    const bool column = expiry.futuresSource == FuturesSource::column;
    out.line(fill(sayUtf8("Cli", "Экспирация %1 (дней: %2)  Фьючерс: %3"),
                  {isoDate(expiry.date), integerText(daysBetween(expiry.date, report.terms.now)),
                   priceText(expiry.futuresPrice)}) +
             (column ? sayUtf8("Cli", " (из столбца)") : ""));
    // A futures price read from the file is marked in the line above; one derived from put-call
    // parity gets a line naming the strikes it came from.
    if (!column) {
        out.line(fill(sayUtf8("Cli", "  фьючерс по паритету колл-пут на страйках %1"),
                      {parityStrikesText(expiry)}));
    }
    reportSmile(out, e);
    reportArbitrage(out, report, e);
    reportQuotes(out, report, i);
}

// Spans are written one by one as they were found, overlaps included, whereas the table merges
// them through strikeStretches. Each is given both in strikes and in k.
void writeSpans(RecordWriter& out, Key key, const std::vector<ArbitrageSpan>& spans) {
    out.list(key, static_cast<std::int64_t>(spans.size()), [&](std::int64_t i) {
        const ArbitrageSpan& span = spans[static_cast<std::size_t>(i)];
        out.beginRecord();
        out.field("from_strike", Value::number(span.fromStrike));
        out.field("to_strike", Value::number(span.toStrike));
        out.field("from_k", Value::number(span.fromK));
        out.field("to_k", Value::number(span.toK));
        out.endRecord();
    });
}

void writeSmile(RecordWriter& out, const std::optional<Smile>& smile) {
    if (!smile) {
        out.nullRecord("smile");
        return;
    }
    out.beginRecord("smile");
    out.field("kind", Value::text(std::string(smileKindName(smile->kind()))));
    out.field("points", Value::integer(static_cast<std::int64_t>(smile->pointCount)));
    out.field("rms_error", Value::number(smile->rmsError));
    out.field("max_error", Value::number(smile->maxError));
    out.field("butterfly_free", Value::flag(smile->butterflyFree));
    out.field("note", Value::text(utf8(smile->russianNote)));
    // The "svi" member is present for each kind of smile, as a record or as null, so a reader of
    // the data need not look at "kind" to know whether the name exists.
    if (smile->kind() == SmileKind::svi) {
        const SviParams& p = smile->svi();
        out.beginRecord("svi");
        out.field("a", Value::number(p.a));
        out.field("b", Value::number(p.b));
        out.field("rho", Value::number(p.rho));
        out.field("m", Value::number(p.m));
        out.field("s", Value::number(p.s));
        out.endRecord();
    } else {
        out.nullRecord("svi");
    }
    out.endRecord();
}

// Each crossing names its own earlier expiry by date, since the index stored in it would mean
// nothing outside the report.
void writeCrossings(RecordWriter& out, const ChainReport& report, const ExpiryFigures& e) {
    out.list("calendar_crossings", static_cast<std::int64_t>(e.calendarCrossings.size()),
             [&](std::int64_t i) {
                 const CalendarCrossing& c = e.calendarCrossings[static_cast<std::size_t>(i)];
                 out.beginRecord();
                 out.field("earlier",
                           Value::text(isoDate(report.figures[c.earlier].volatilities.date)));
                 out.field("from_strike", Value::number(c.span.fromStrike));
                 out.field("to_strike", Value::number(c.span.toStrike));
                 out.field("from_k", Value::number(c.span.fromK));
                 out.field("to_k", Value::number(c.span.toK));
                 out.endRecord();
             });
}

// The data's counterpart of reportExpiry, with the same pairing by index. Quotes are not among its
// members; writeQuotes adds them later.
void writeExpiry(RecordWriter& out, const ChainReport& report, std::size_t i) {
    const ChainExpiry& expiry = report.read.chain->expiries[i];
    const ExpiryFigures& e = report.figures[i];
    out.beginRecord();
    out.field("date", Value::text(isoDate(expiry.date)));
    out.field("days", Value::integer(daysBetween(expiry.date, report.terms.now)));
    out.field("years", Value::number(e.volatilities.years));
    out.field("futures_price", Value::number(expiry.futuresPrice));
    out.field("futures_source",
              Value::text(expiry.futuresSource == FuturesSource::column ? "column" : "parity"));
    out.list("parity_strikes", static_cast<std::int64_t>(expiry.parityStrikes.size()),
             [&](std::int64_t k) {
                 out.element(Value::number(expiry.parityStrikes[static_cast<std::size_t>(k)]));
             });
    // An absent volatility is written as null, so it cannot be mistaken for a volatility of 0.
    out.field("atm_volatility",
              e.atTheMoneyVolatility ? Value::number(*e.atTheMoneyVolatility) : Value::unknown());
    writeSmile(out, e.smile);
    writeSpans(out, "quoted_butterflies", e.quotedButterflies);
    writeSpans(out, "smile_butterflies", e.smileButterflies);
    writeCrossings(out, report, e);
    out.endRecord();
}

}  // namespace

void writeChain(std::ostream& stream, Format format, const ChainReport& report) {
    const std::unique_ptr<RecordWriter> writer =
        RecordWriter::make(format, stream, quoteCsvColumns());
    RecordWriter& out = *writer;
    const auto expiries = static_cast<std::int64_t>(report.figures.size());
    out.beginRecord();
    reportHeader(out, report);
    writeHeader(out, report);
    // The table's text for all the expiries is sent before the data's list is opened, so no table
    // line is issued from inside the list's callback.
    for (std::size_t i = 0; i < report.figures.size(); ++i) {
        reportExpiry(out, report, i);
    }
    // The empty CSV name keeps the expiries out of CSV, whose columns are those given by
    // quoteCsvColumns.
    out.list({"expiries", ""}, expiries,
             [&](std::int64_t i) { writeExpiry(out, report, static_cast<std::size_t>(i)); });
    // The legend has to follow the last expiry's lines. The quotes must be written before
    // endRecord closes the outer record, to which they belong.
    reportLegend(out, report);
    writeQuotes(out, report);
    out.endRecord();
}

}  // namespace velmora::cli
