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

// The legs' columns, in order: the leg as the position file holds it, then what the model makes
// of it at the valuation date (see LegFigures).
inline constexpr std::string_view kLegsCsvHeader[] = {
    "kind",        "expiry",   "strike", "quantity", "entry", "own_volatility",
    "model_value", "entry_iv", "delta",  "gamma",    "theta", "vega",
};

// The legs of the engine's position and their values at `date`, one record per leg: kind as the
// position file names it (call, put, future), the expiry as YYYY-MM-DD, a future's strike, own
// volatility and implied volatility empty, and so is a volatility the leg takes from its expiry.
// Volatilities are fractions (0.3), as the position file keeps them; the entry and the model
// value are per unit, in points; the greeks are the leg's share of the position's (see
// PositionGreeks): delta in contracts of the front future, gamma in contracts per point, theta
// in money per calendar day, vega in money per percentage point. False with the reason in
// `message` when the date is not a valuation date.
bool legsCsv(const PositionEngine& engine, const SYSTEMTIME& date, std::string& bytes,
             QString& message);

// The same written to the file at `path`, replacing it atomically (writeExportFile): a reader
// sees the old file or the new one whole, and the old one stays as it was when writing fails.
// False with a message for the user.
bool writeLegsCsv(const QString& path, const PositionEngine& engine, const SYSTEMTIME& date,
                  QString& message);

}  // namespace velmora
