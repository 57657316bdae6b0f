#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "platform/system_time.h"
#include "position/engine.h"

namespace velmora {

// CSV files of the position window (RFC 4180): a header row, then one record per row, every
// record ending with CR LF; UTF-8. A number is written in the shortest text that reads back as
// the same double, with '.' as the decimal point whatever the locale; a value that is not a
// number is an empty field. A field holding a comma, a quote or a line break is quoted with its
// quotes doubled.
class CsvText {
public:
    void field(std::u16string_view text);
    void asciiField(std::string_view text);
    void number(double value);
    void integer(std::int64_t value);
    void empty();
    void endRecord();

    const std::string& bytes() const { return bytes_; }

private:
    void separate();

    std::string bytes_;
    bool recordStarted_ = false;
};

// The legs' columns, in order, named in UTF-8 as the legs table names them: the valuation date
// ("Дата оценки"), the leg as the table shows it (expiry, kind, strike, quantity, entry,
// volatility), then what the model makes of it at that date: its value, its profit ("Прибыль"),
// the entry's implied volatility and the greeks (see LegFigures).
std::vector<std::string> legsCsvHeader();

// The legs of the engine's position and their values at `date`, one record per leg, readable by
// a program: the date as YYYY-MM-DD (with the time of day when it is not 00:00,
// "2025-01-20T10:00:00"), the expiry as YYYY-MM-DD, the kind as the table writes it (Колл, Пут,
// Фьючерс), numbers in their shortest exact text; a future's strike, volatility and implied
// volatility empty. The volatility is the leg's own or its expiry's, volatilities are fractions
// (0.3), as the position file keeps them; the entry and the model value are per unit, in points;
// the profit is money (quantity times value less entry, times the multiplier); the greeks are the
// leg's share of the position's (see PositionGreeks): delta in contracts of the front future,
// gamma in contracts per point, theta in money per calendar day, vega in money per percentage
// point. False with the reason in `message` when the date is not a valuation date.
bool legsCsv(const PositionEngine& engine, const SYSTEMTIME& date, std::string& bytes,
             QString& message);

// The same written to the file at `path`, replacing it atomically (writeExportFile): a reader
// sees the old file or the new one whole, and the old one stays as it was when writing fails.
// False with a message for the user.
bool writeLegsCsv(const QString& path, const PositionEngine& engine, const SYSTEMTIME& date,
                  QString& message);

}  // namespace velmora
