/*
 * Builds CSV text in memory and writes the legs of a position with it. CsvText grows one byte
 * string: its field methods first call separate, which puts the comma between fields, and
 * endRecord closes the record. legsCsv writes the header and then a record per leg, and
 * writeLegsCsv passes the finished bytes to writeExportFile. The header and the records list their
 * fields in the same order, so a column added to one must be added to the other.
 */
#include "gui/position/export/csv_export.h"

#include <array>
#include <charconv>
#include <optional>

#include <QByteArray>

#include "gui/position/export/export_file.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/shared/position_figures.h"
#include "platform/csv_field.h"
#include "platform/shortest_double.h"
#include "position/dates.h"
#include "position/profit_grid.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// A missing value still takes its place in the record; skipping it would shift the later columns
// to the left.
void optionalNumber(CsvText& csv, const std::optional<double>& value) {
    if (value) {
        csv.number(*value);
    } else {
        csv.empty();
    }
}

}  // namespace

// The comma goes before a field, not after it, so a record has none at its end: 1, an empty field
// and 2 give "1,,2".
void CsvText::separate() {
    if (recordStarted_) {
        bytes_ += ',';
    }
    recordStarted_ = true;
}

void CsvText::field(std::u16string_view text) {
    separate();
    // Kept in a local variable because the view passed below points into it.
    const QByteArray utf8 = toQString(text).toUtf8();
    appendCsvField(bytes_,
                   std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void CsvText::asciiField(std::string_view text) {
    separate();
    appendCsvField(bytes_, text);
}

void CsvText::number(double value) {
    separate();
    appendShortestFinite(bytes_, value);
}

void CsvText::integer(std::int64_t value) {
    separate();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room here.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    bytes_.append(buffer.data(), result.ptr);
}

void CsvText::empty() {
    separate();
}

void CsvText::endRecord() {
    bytes_ += kCsvLineEnd;
    recordStarted_ = false;
}

std::vector<std::string> legsCsvHeader() {
    std::vector<std::string> names = {"Дата оценки"};
    const auto add = [&names](LegColumn column) {
        names.push_back(columnTitle(column).toStdString());
    };
    for (const LegColumn column :
         {LegColumn::expiry, LegColumn::kind, LegColumn::strike, LegColumn::quantity,
          LegColumn::entry, LegColumn::volatility, LegColumn::value}) {
        add(column);
    }
    names.push_back("Прибыль");
    for (const LegColumn column : {LegColumn::impliedVolatility, LegColumn::delta, LegColumn::gamma,
                                   LegColumn::theta, LegColumn::vega}) {
        add(column);
    }
    return names;
}

bool legsCsv(const PositionEngine& engine, const SYSTEMTIME& date, std::string& bytes,
             QString& message) {
    const std::optional<std::vector<LegFigures>> legs = legFigures(engine, date);
    if (!legs) {
        message = toQString(engine.valuationDateProblem(date).value_or(u"дата не подходит"));
        return false;
    }
    CsvText csv;
    for (const std::string& name : legsCsvHeader()) {
        csv.asciiField(name);  // UTF-8 already: quoted where it needs to be, as any field
    }
    csv.endRecord();
    const std::string valuationDate = gridDateText(date);
    for (const LegFigures& leg : *legs) {
        // A future's strike and volatility go out as empty fields, not as zeros a program might
        // take for figures.
        const bool option = leg.kind != LegKind::future;
        csv.asciiField(valuationDate);
        csv.asciiField(isoDate(leg.expiry));
        csv.field(legKindTitle(leg.kind));
        optionalNumber(csv, option ? std::optional<double>(leg.strike) : std::nullopt);
        csv.integer(leg.quantity);
        csv.number(leg.entry);
        optionalNumber(csv, option ? std::optional<double>(leg.volatility) : std::nullopt);
        csv.number(leg.modelValue);
        csv.number(leg.profit);
        optionalNumber(csv, leg.entryVolatility);
        csv.number(leg.delta);
        csv.number(leg.gamma);
        csv.number(leg.theta);
        csv.number(leg.vega);
        csv.endRecord();
    }
    // Set only on success; on failure the caller's bytes stay as they were.
    bytes = csv.bytes();
    return true;
}

bool writeLegsCsv(const QString& path, const PositionEngine& engine, const SYSTEMTIME& date,
                  QString& message) {
    std::string bytes;
    // When legsCsv fails, && stops before the file is touched.
    return legsCsv(engine, date, bytes, message) && writeExportFile(path, bytes, message);
}

}  // namespace velmora
