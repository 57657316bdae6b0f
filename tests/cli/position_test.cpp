// velmora position against the core: every number it prints is the engine's, read back from
// JSON, CSV and the table; every kind of bad input is refused with its message.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/output_text.h"
#include "cli_run.h"
#include "csv_records.h"
#include "platform/text.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/greeks.h"
#include "position/position_analysis.h"
#include "position/position_file.h"
#include "position/price_range.h"
#include "position/profit_table.h"
#include "pricing/day_count.h"
#include "strategy/analysis_text.h"
#include "support/run_state.h"
#include "support/settings_sandbox.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

using test::lines;
using test::number;
using test::u8;
using test::words;

// VELMORA_EXAMPLES has to come from the build as a string literal naming the folder of example
// positions. It carries no closing slash, since example() puts one between the folder and the
// name.
const std::string kExamples = VELMORA_EXAMPLES;

// The name is joined on without a look at the disk. A name that does not exist shows up later, as
// a failed read in engineOf() or as a non-zero exit code of the command.
std::string example(const char* name) {
    return kExamples + "/" + name;
}

// A spread-rule calendar whose back month trades 1300 below the front: prices below 1300 lie
// outside the range analysed. Its short call, at the money with no volatility, has no gamma.
constexpr const char* kBelowTheFront = R"({
  "format": "velmora-position", "version": 1, "now": "2025-01-20T10:00", "rate": 0.05,
  "futuresPrice": 14300, "volatility": 0.3, "curveRule": "spread",
  "expiries": [{ "date": "2025-06-12", "futuresPrice": 13000, "volatility": 0.25 }],
  "legs": [
    { "kind": "call", "expiry": "2025-03-12", "strike": 14300, "quantity": -3, "volatility": 0 },
    { "kind": "put", "expiry": "2025-06-12", "strike": 12500.5, "quantity": 2, "entry": 640 },
    { "kind": "future", "expiry": "2025-06-12", "quantity": -1, "entry": 13100 }
  ]
})";

// The engine the command builds: the file read with --today as its now, --model as its model
// and --style as its option style, valued under the shift.
PositionEngine engineOf(const std::string& path, const std::optional<SYSTEMTIME>& now = {},
                        const std::optional<PricingModel>& model = {}, double shift = 0.0,
                        const std::optional<OptionStyle>& style = {}) {
    // The order matters: the file is read first, then the model and the style are replaced in the
    // position, and only then is the engine made, because make() takes the finished position. The
    // other now goes to the reader itself, since the file's expiries are checked against it: with
    // a now of 2025-03-12 the calendar is refused for its March leg.
    Position position;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readPositionFile(path, position, messages, now));
    // No model given leaves the one the file chose, as the command does without --model; the style
    // below follows the same rule.
    if (model) {
        position.model = *model;
    }
    if (style) {
        position.market.style = *style;
    }
    // The shift is handed to make() beside the position and is not written into it, so the
    // position keeps the volatilities of the file.
    std::optional<PositionEngine> engine = PositionEngine::make(position, {shift}, messages);
    // The function returns an engine by value and has none to return here, and gtest's ASSERT
    // macros work only in functions returning void. So the failure is recorded with the path
    // first, and abort() then ends the whole test program: the tests after this one do not run.
    if (!engine) {
        ADD_FAILURE() << path << ": refused";
        std::abort();
    }
    return *engine;
}

// Three kinds of expected value, three checks: a zero of either sign, a finite number compared by
// its bits, and nan or an infinity, for which the document must hold null. A greek or a profit
// that may be undefined goes through here; a figure that is always finite may use EXPECT_BITS
// directly.
void expectNumber(const QJsonValue& json, double expected, const std::string& what) {
    // Since -0.0 == 0.0 holds, both zeros take this branch and are compared by value, where a
    // comparison of bits would tell them apart.
    if (expected == 0.0) {
        // Qt's reader takes "-0" for the integer 0: the sign is the reader's to lose.
        EXPECT_EQ(json.toDouble(), 0.0) << what;
    } else if (std::isfinite(expected)) {
        EXPECT_BITS(json.toDouble(), expected) << what;
    } else {
        // The null has to be written out. A key missing from the object reads as undefined in Qt,
        // and isNull() is false for that, so a dropped field fails here.
        EXPECT_TRUE(json.isNull()) << what << ": null for a value that is not a number";
    }
}

// For values the core may be unable to give. Null must stand exactly where the optional is empty:
// a number in its place fails, and so does null where the core has a value.
void expectOptional(const QJsonValue& json, const std::optional<double>& expected,
                    const std::string& what) {
    EXPECT_EQ(json.isNull(), !expected.has_value()) << what;
    if (expected) {
        EXPECT_BITS(json.toDouble(), *expected) << what;
    }
}

// Compares one extreme, profit or loss, with the core's in every part that has a meaning for its
// place. Both max_profit and max_loss are written in this one shape, so a new field of theirs
// needs its check here once.
void expectExtreme(const QJsonValue& json, const ProfitExtreme& extreme) {
    const QJsonObject object = json.toObject();
    EXPECT_EQ(object["unlimited"].toBool(), extreme.unlimited);
    // An unlimited extreme is reached at no price, so its place must be null. The profit, x and
    // x_end are not looked at in that case.
    if (extreme.unlimited) {
        EXPECT_TRUE(object["place"].isNull());
        return;
    }
    EXPECT_BITS(object["profit"].toDouble(), extreme.profit);
    EXPECT_BITS(object["x"].toDouble(), extreme.x);
    const ExtremePlace place = extremePlace(extreme);
    // The names are part of the output's format and are spelled out here, not taken from the code
    // under test. at() throws for a place with no entry, so a new ExtremePlace needs a line in
    // this map.
    const std::map<ExtremePlace, std::string> names = {{ExtremePlace::at, "at"},
                                                       {ExtremePlace::upTo, "up_to"},
                                                       {ExtremePlace::from, "from"},
                                                       {ExtremePlace::between, "between"},
                                                       {ExtremePlace::everywhere, "everywhere"}};
    EXPECT_EQ(object["place"].toString().toStdString(), names.at(place));
    // Only a stretch that ends has an x_end. One held from x upwards has no end, one held
    // everywhere has none either, and a single point is told by x alone; for these three the field
    // is there and null.
    if (place == ExtremePlace::upTo || place == ExtremePlace::between) {
        EXPECT_BITS(object["x_end"].toDouble(), extreme.xEnd);
    } else {
        EXPECT_TRUE(object["x_end"].isNull());
    }
}

// The grid the command printed, taken as the core's: the same bits at every price.
PriceGrid gridOf(const QJsonArray& prices) {
    // The grid is rebuilt from nothing but the first price, the last price and their number, and
    // each printed price is then checked against it. For 13000, 15500 and 6 prices the step is
    // 2500 / 5 = 500, so 13500 must come second. The array must not be empty, because first() and
    // last() need an element.
    const PriceGrid grid{prices.first().toDouble(), prices.last().toDouble(),
                         static_cast<std::int32_t>(prices.size())};
    for (qsizetype k = 0; k < prices.size(); ++k) {
        EXPECT_BITS(prices[k].toDouble(), gridPrice(grid, static_cast<std::int32_t>(k)));
    }
    // The caller gets a grid that gives the printed prices exactly, so the tables and curves it
    // works out from this grid can be compared with the output by bits.
    return grid;
}

// The core's table, row by row.
std::vector<std::vector<double>> tableOf(const PositionEngine& engine,
                                         const std::vector<SYSTEMTIME>& dates,
                                         const PriceGrid& grid) {
    // Rows arrive one at a time through the callback, in the order of the dates, so rows[i]
    // belongs to dates[i] and its cell k to price k of the grid. The profits are copied out of
    // each row, because the result has to outlive the call that delivered it.
    std::vector<std::vector<double>> rows;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(streamProfitTable(
        engine, dates, grid,
        [&rows](const TableRow& row) {
            rows.emplace_back(row.profits.begin(), row.profits.end());
            return true;
        },
        messages));
    return rows;
}

// Every test gets its own fixture object, and with it a fresh settings sandbox and a fresh empty
// folder. Tests may therefore reuse file names such as below.json without meeting each other's
// files.
class PositionCommandTest : public ::testing::Test {
protected:
    // The run state is reset on both sides of a test: before, so that it does not start from what
    // an earlier test of another fixture left, and after, so that it leaves nothing itself.
    void SetUp() override { test::resetRunState(); }
    void TearDown() override { test::resetRunState(); }

    // Writes the text byte for byte, so a test can also make a file that is not JSON. The QFile is
    // closed when the function returns, which puts the contents on disk before the caller runs the
    // command on the path. A second call with the same name in one test replaces the first file.
    std::string file(const char* name, const char* text) const {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return path.toStdString();
    }

    // Members are built before SetUp() runs and destroyed after TearDown(), so the sandbox and the
    // folder cover the whole test. The folder is deleted with its files at the end.
    test::SettingsSandbox sandbox;
    QTemporaryDir folder;
};

// Legs, greeks, analysis, table and curve of each kind of position, with the options that change
// what is valued, against the engine of the same file.
TEST_F(PositionCommandTest, JsonIsTheEnginesNumbersBitForBit) {
    // Each case says the same thing twice: in options, as the command line has it, and in the
    // other fields, as the core is told it. The two must be changed together, or the test compares
    // two different positions. now, model, shift and style go to engineOf(); date, dates and
    // evenly pick what is worked out from the engine.
    struct Case {
        std::string path;
        std::vector<std::string> options;
        std::optional<SYSTEMTIME> now;
        std::optional<PricingModel> model;
        double shift;
        std::optional<SYSTEMTIME> date;                // none: the front expiry
        std::optional<std::vector<SYSTEMTIME>> dates;  // none: now and the expiries
        std::int32_t evenly;                           // or this many dates evenly spaced
        const char* why;
        // It stands last and has a default, so the cases that leave the style to the file need not
        // mention it.
        std::optional<OptionStyle> style = std::nullopt;
    };
    const std::string below = file("below.json", kBelowTheFront);
    // The diagonal shows how dates are read: its --dates gives 2025-01-20 without a time and the
    // row expected is at 10:00, the file's now, while 2025-04-01T12:00 keeps the time it was
    // given. The shift of -0.4 on volatilities of 0.3, 0.25 and 0 takes each of them below zero,
    // and the prices from 0 also pass below the range analysed, so that case covers the null
    // cells.
    const Case cases[] = {
        {example("calendar.json"), {}, {}, {}, 0.0, {}, {}, 0, "a calendar: the defaults"},
        {example("diagonal.json"),
         {"--vol-shift", "0.05", "--date", "2025-02-15", "--dates", "2025-01-20,2025-04-01T12:00"},
         {},
         {},
         0.05,
         test::dateTime(2025, 2, 15),
         std::vector<SYSTEMTIME>{test::dateTime(2025, 1, 20, 10), test::dateTime(2025, 4, 1, 12)},
         0,
         "a diagonal on the spread rule, volatility shifted, dated; today's date is now"},
        {example("hedged-short-straddle.json"),
         {"--model", "whaley", "--count", "9", "--dates", "4"},
         {},
         PricingModel::whaley,
         0.0,
         {},
         {},
         4,
         "a hedged straddle under Whaley's model, four dates evenly spaced"},
        {example("ratio-spread.json"),
         {"--today", "2025-03-01T12:30", "--model", "binomial", "--from", "12000", "--to", "18000",
          "--count", "13"},
         test::dateTime(2025, 3, 1, 12, 30),
         PricingModel::binomial,
         0.0,
         {},
         {},
         0,
         "a ratio spread on another day under the tree, a range given"},
        {below,
         {"--vol-shift", "-0.4", "--from", "0", "--to", "20000"},
         {},
         {},
         -0.4,
         {},
         {},
         0,
         "prices outside the range analysed, volatilities shifted below 0"},
        {example("weekly-margined.json"),
         {"--model", "binomial"},
         {},
         PricingModel::binomial,
         0.0,
         {},
         {},
         0,
         "weekly, serial and quarterly expiries, margined: European under the tree"},
        {example("calendar.json"),
         {"--style", "margined", "--today", "2025-02-01"},
         test::dateTime(2025, 2, 1),
         {},
         0.0,
         {},
         {},
         0,
         "the quarterly calendar margined on another day",
         OptionStyle::margined},
    };
    // An ASSERT that fails in this loop leaves the whole test, so the cases after it are not
    // tried. The trace names the case in every failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // --table and --points are asked for together, so that one document holds the legs,
        // totals, analysis, table and curve and all of them come from one run.
        std::vector<std::string> args = {"position", c.path,     "--table",
                                         "--points", "--format", "json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const test::CliResult result = test::runCli(args);
        ASSERT_EQ(result.code, 0) << result.err;
        const QJsonObject document = test::jsonObject(result.out);
        // The same file is read again here, and the expected figures come from the core called
        // directly. Both sides do the same arithmetic, so the comparison is by bits with no
        // tolerance; what it proves is that the command passes its options on rightly and prints
        // numbers that read back unchanged.
        const PositionEngine engine = engineOf(c.path, c.now, c.model, c.shift, c.style);
        const DateTerms now = *engine.termsAt(engine.now());
        // Legs, totals and greeks are all taken at the front futures price and at now. The other
        // expiries' futures prices follow from this one price: in calendar.json 14300 for March
        // goes with 14450 for June.
        const double x0 = engine.frontPrice();

        const QJsonObject market = document["market"].toObject();
        EXPECT_EQ(market["now"].toString().toStdString(), isoDateTime(engine.now()));
        EXPECT_BITS(market["front_price"].toDouble(), x0);
        EXPECT_BITS(market["range_start"].toDouble(), engine.rangeStart());
        EXPECT_BITS(market["volatility_shift"].toDouble(), c.shift);
        // A field that is not there reads as an empty string, so for options that are not margined
        // this line fails if any style is written, "premium" included.
        EXPECT_EQ(market["style"].toString(),
                  engine.style() == OptionStyle::margined ? QStringLiteral("margined") : QString())
            << "said for margined options alone";
        const QJsonArray expiries = market["expiries"].toArray();
        // The sizes are asserted before the loop, here and for the lists below, so that the
        // indexes in it are valid and a missing element is reported as a wrong count.
        ASSERT_EQ(expiries.size(), static_cast<qsizetype>(engine.expiryCount()));
        for (std::size_t e = 0; e < engine.expiryCount(); ++e) {
            const QJsonObject expiry = expiries[static_cast<qsizetype>(e)].toObject();
            EXPECT_EQ(expiry["date"].toString().toStdString(), isoDate(engine.expiry(e).date));
            EXPECT_BITS(expiry["futures_price"].toDouble(), engine.expiry(e).futuresPrice);
            EXPECT_EQ(expiry.contains("smile"), engine.expiry(e).smile.has_value());
        }
        const QJsonArray legs = document["legs"].toArray();
        ASSERT_EQ(legs.size(), static_cast<qsizetype>(engine.legs().size()));
        for (std::size_t i = 0; i < engine.legs().size(); ++i) {
            const QJsonObject leg = legs[static_cast<qsizetype>(i)].toObject();
            // The futures price of a valuation is that of the leg's own expiry at front price x0,
            // so it differs from x0 for a back-month leg.
            const LegValuation v = valueLeg(engine, now, i, x0);
            const std::string what = "leg " + std::to_string(i);
            EXPECT_BITS(leg["entry"].toDouble(), engine.legs()[i].entry) << what;
            EXPECT_BITS(leg["futures_price"].toDouble(), v.futuresPrice) << what;
            expectNumber(leg["value"], v.value, what + " value");
            expectNumber(leg["profit"], v.profit, what + " profit");
            // The leg's share of the position's greeks, in their units.
            expectNumber(leg["delta"], v.share.delta, what + " delta");
            expectNumber(leg["gamma"], v.share.gamma, what + " gamma");
            expectNumber(leg["theta"], v.share.theta, what + " theta");
            expectNumber(leg["vega"], v.share.vega, what + " vega");
            expectNumber(leg["rho"], v.share.rho, what + " rho");
            expectOptional(leg["entry_implied_volatility"], entryImpliedVolatility(engine, i),
                           what + " implied volatility");
            // A future has no volatility to compare. What the document writes in that field for
            // one is left open here.
            if (engine.legs()[i].kind != LegKind::future) {
                EXPECT_BITS(leg["volatility"].toDouble(), engine.legs()[i].volatility) << what;
            }
        }
        const PositionGreeks g = positionGreeks(engine, now, x0);
        const QJsonObject totals = document["totals"].toObject();
        // The premium in JSON is the engine's figure as it stands. The text report shows it times
        // the multiplier, as the test of the styles works it out.
        EXPECT_BITS(totals["premium"].toDouble(), engine.premium());
        EXPECT_BITS(totals["profit"].toDouble(), engine.profit(now, x0));
        expectNumber(totals["value"], g.value, "value");
        expectNumber(totals["delta"], g.delta, "delta");
        expectNumber(totals["gamma"], g.gamma, "gamma");
        expectNumber(totals["theta"], g.theta, "theta");
        expectNumber(totals["vega"], g.vega, "vega");
        expectNumber(totals["rho"], g.rho, "rho");

        // Without --date the analysis is for the front expiry, not for now and not for the last
        // expiry. The curve's "profit" below uses this same date.
        const SYSTEMTIME date = c.date.value_or(engine.frontExpiryDate());
        const PositionAnalysis analysis = *analysePosition(engine, date);
        const QJsonObject json = document["analysis"].toObject();
        EXPECT_EQ(json["date"].toString().toStdString(), isoDateTime(date));
        EXPECT_EQ(json["exact"].toBool(), analysis.exact);
        // An empty payoff would have no break-evens and no extremes to compare, so it stops the
        // test before they are read.
        ASSERT_FALSE(analysis.payoff.empty);
        const QJsonArray breakEvens = json["break_evens"].toArray();
        ASSERT_EQ(breakEvens.size(), static_cast<qsizetype>(analysis.payoff.breakEvens.size()));
        for (qsizetype k = 0; k < breakEvens.size(); ++k) {
            EXPECT_BITS(breakEvens[k].toDouble(),
                        analysis.payoff.breakEvens[static_cast<std::size_t>(k)]);
        }
        expectExtreme(json["max_profit"], analysis.payoff.maxProfit);
        expectExtreme(json["max_loss"], analysis.payoff.maxLoss);
        // These four may be missing from the analysis, in which case the document must say null.
        // The probability below the range is always a number and is compared by its bits.
        expectOptional(json["probability_of_profit"], analysis.probabilityOfProfit, "POP");
        expectOptional(json["expected_profit"], analysis.expectedProfit, "expected profit");
        expectOptional(json["max_profit_probability"], analysis.maxProfitProbability, "max P");
        expectOptional(json["max_loss_probability"], analysis.maxLossProbability, "max L");
        EXPECT_BITS(json["probability_below_range"].toDouble(), analysis.probabilityBelowRange);

        const PriceGrid grid = gridOf(document["table_prices"].toArray());
        // A list of dates wins over a number of dates, and with neither the table has now and the
        // expiries. An evenly of 0 means that no number was given, since --dates takes no number
        // below 2.
        const std::vector<SYSTEMTIME> dates = c.dates        ? *c.dates
                                              : c.evenly > 0 ? evenlySpacedDates(engine, c.evenly)
                                                             : nowAndExpiryDates(engine);
        const std::vector<std::vector<double>> expected = tableOf(engine, dates, grid);
        const QJsonArray table = document["table"].toArray();
        ASSERT_EQ(table.size(), static_cast<qsizetype>(dates.size()));
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const QJsonObject row = table[static_cast<qsizetype>(i)].toObject();
            EXPECT_EQ(row["date"].toString().toStdString(), isoDateTime(dates[i]));
            const QJsonArray profits = row["profits"].toArray();
            ASSERT_EQ(profits.size(), grid.count);
            // The row's length was checked against the grid just above, so every cell has its
            // partner. Prices below the range analysed give a value that is not finite, for which
            // expectNumber() wants null: with a range start of 1300 and prices from 0 to 20000
            // that is the start of each row.
            for (std::size_t k = 0; k < expected[i].size(); ++k) {
                expectNumber(profits[static_cast<qsizetype>(k)], expected[i][k], "cell");
            }
        }

        // The curve has the same prices as the table, because --from, --to and --count set both.
        std::vector<double> xs;
        for (std::int32_t k = 0; k < grid.count; ++k) {
            xs.push_back(gridPrice(grid, k));
        }
        // Three curves over one list of prices: at the analysis date, at now and at the last
        // expiry. For a calendar with the default date the first is at the March expiry and the
        // third at the June one, so "profit" and "expiry_profit" differ; they are the same where
        // the analysis date is the last expiry.
        const std::vector<double> atDate = profitCurve(engine, *engine.termsAt(date), xs);
        const std::vector<double> atNow = profitCurve(engine, now, xs);
        const std::vector<double> atExpiry =
            profitCurve(engine, *engine.termsAt(engine.lastExpiryDate()), xs);
        const QJsonArray points = document["points"].toArray();
        ASSERT_EQ(points.size(), static_cast<qsizetype>(xs.size()));
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const QJsonObject point = points[static_cast<qsizetype>(k)].toObject();
            EXPECT_BITS(point["x"].toDouble(), xs[k]);
            expectNumber(point["profit"], atDate[k], "profit at the date");
            expectNumber(point["now_profit"], atNow[k], "profit now");
            expectNumber(point["expiry_profit"], atExpiry[k], "profit at expiry");
        }
    }
}

// With --table the CSV is the table: "date" and the prices, a row per date; without it, one
// value per line, the legs' as in JSON.
TEST_F(PositionCommandTest, CsvIsTheTableOrTheFieldsBitForBit) {
    const std::string path = example("calendar.json");
    const PositionEngine engine = engineOf(path);
    const test::CliResult table =
        test::runCli({"position", path, "--table", "--format", "csv", "--from", "13000", "--to",
                      "15500", "--count", "6", "--dates", "5"});
    ASSERT_EQ(table.code, 0) << table.err;
    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(test::readCsv(table.out, records)) << "RFC 4180";
    // The same range as on the command line, written out as numbers: 6 prices from 13000 to 15500
    // are 500 apart, which gives the header checked below. This grid does not come from the
    // output, so a wrong --from, --to or --count shows.
    const PriceGrid grid{13000.0, 15500.0, 6};
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, 5);
    const std::vector<std::vector<double>> expected = tableOf(engine, dates, grid);
    ASSERT_EQ(records.size(), dates.size() + 1);
    EXPECT_EQ(records[0], (std::vector<std::string>{"date", "13000", "13500", "14000", "14500",
                                                    "15000", "15500"}));
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // One cell for the date and six for the prices. The assertion keeps the indexes up to k +
        // 1 = 6 valid.
        ASSERT_EQ(records[i + 1].size(), 7U);
        EXPECT_EQ(records[i + 1][0], isoDateTime(dates[i]));
        for (std::size_t k = 0; k < 6; ++k) {
            // The text of a cell must read back to the very same double, so the command may not
            // shorten its digits for the look of it.
            EXPECT_BITS(number(records[i + 1][k + 1]), expected[i][k]);
        }
    }

    const test::CliResult fields = test::runCli({"position", path, "--format", "csv"});
    ASSERT_EQ(fields.code, 0) << fields.err;
    // The vector already holds the table's records. The header is found at records[0] only if
    // readCsv() drops them before it reads.
    ASSERT_TRUE(test::readCsv(fields.out, records));
    EXPECT_EQ(records[0], (std::vector<std::string>{"section", "index", "field", "value"}));
    std::map<std::vector<std::string>, std::string> values;
    for (std::size_t i = 1; i < records.size(); ++i) {
        ASSERT_EQ(records[i].size(), 4U);
        values[{records[i][0], records[i][1], records[i][2]}] = records[i][3];
    }
    // A key that is not there comes back as an empty string and does not throw. The index is empty
    // for things there is one of, such as the market, and counts from 1 for legs, expiries and
    // break-evens.
    const auto value = [&values](const std::string& section, const std::string& index,
                                 const std::string& field) {
        return values[{section, index, field}];
    };
    const DateTerms now = *engine.termsAt(engine.now());
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const LegValuation v = valueLeg(engine, now, i, engine.frontPrice());
        const std::string n = std::to_string(i + 1);
        EXPECT_BITS(number(value("leg", n, "value")), v.value);
        EXPECT_BITS(number(value("leg", n, "vega")), v.share.vega);
        // Both legs of calendar.json must have an implied volatility for their entry, because the
        // optional is read without a check.
        EXPECT_BITS(number(value("leg", n, "entry_implied_volatility")),
                    *entryImpliedVolatility(engine, i));
    }
    // Called without a date, this is the analysis the command makes without --date. Index "2" in
    // the CSV is breakEvens[1] here, so the example must keep at least two break-evens.
    const PositionAnalysis analysis = analysePosition(engine);
    EXPECT_BITS(number(value("analysis", "2", "break_even")), analysis.payoff.breakEvens[1]);
    EXPECT_BITS(number(value("analysis", "", "probability_of_profit")),
                *analysis.probabilityOfProfit);
    EXPECT_EQ(value("market", "", "model"), "black");
    EXPECT_EQ(value("expiry", "2", "date"), "2025-06-12");
    EXPECT_EQ(value("leg", "2", "futures_price"), "14450") << "June at the front price, exactly";
}

// A bought call spread a month before its expiry holds its loss from the range start and its
// profit without end, within rounding: the words say so ("при ≤ …", "при ≥ …", not the grid's
// last point), and that both lie beyond the prices the table shows; the data names the place
// and where its stretch ends. The calendar's peak lies within its prices.
TEST_F(PositionCommandTest, AnExtremeHeldOverAStretchIsNamedSo) {
    // The legs give no entry, which the format allows. Both expire in June, so the analysis in
    // February is of options still alive, and the flat ends of the profit are flat only within
    // rounding.
    const std::string spread = file("spread.json", R"({
      "format": "velmora-position", "version": 1, "now": "2025-01-20T10:00", "rate": 0.07,
      "futuresPrice": 14300, "volatility": 0.3,
      "legs": [{ "kind": "call", "expiry": "2025-06-12", "strike": 14000, "quantity": 1 },
               { "kind": "call", "expiry": "2025-06-12", "strike": 15000, "quantity": -1 }]})");
    const PositionEngine engine = engineOf(spread);
    const SYSTEMTIME date = test::dateTime(2025, 2, 20);
    const PositionAnalysis analysis = *analysePosition(engine, date);
    const ProfitExtreme& profit = analysis.payoff.maxProfit;
    const ProfitExtreme& loss = analysis.payoff.maxLoss;
    // The lines below are worded for exactly these places, so a change in the core that moved them
    // would make the rest of the test say nothing useful; it stops here instead.
    ASSERT_EQ(extremePlace(profit), ExtremePlace::from);
    ASSERT_EQ(extremePlace(loss), ExtremePlace::upTo);

    const test::CliResult table =
        test::runCli({"position", spread, "--date", "2025-02-20", "--table"});
    ASSERT_EQ(table.code, 0) << table.err;
    const std::vector<std::string> all = lines(table.out);
    // The two ends come from different fields. A profit held from a price upwards is named by x,
    // where the stretch begins, and the loss held up to a price by xEnd, where it stops.
    const std::string profitLine = "  Макс. прибыль: " + u8(wholeText(profit.profit)) + " при ≥ " +
                                   u8(wholeText(profit.x)) + " (выше показанных цен)";
    const std::string lossLine = "  Макс. убыток: " + u8(wholeText(loss.profit)) + " при ≤ " +
                                 u8(wholeText(loss.xEnd)) + " (ниже показанных цен)";
    EXPECT_NE(std::find(all.begin(), all.end(), profitLine), all.end()) << table.out;
    EXPECT_NE(std::find(all.begin(), all.end(), lossLine), all.end()) << table.out;

    // This run asks for the curve and not the table. Either of them shows prices, so either makes
    // the report say on which side of them an extreme lies.
    const QJsonObject json =
        test::jsonObject(test::runCli({"position", spread, "--date", "2025-02-20", "--points",
                                       "--format", "json"})
                             .out)["analysis"]
            .toObject();
    expectExtreme(json["max_profit"], profit);
    expectExtreme(json["max_loss"], loss);
    EXPECT_EQ(json["max_profit_beyond_prices"].toString(), "above");
    EXPECT_EQ(json["max_loss_beyond_prices"].toString(), "below");
    // The field has three states. With no prices shown the key is absent; with prices shown it is
    // "above" or "below" for an extreme outside them, and null for one inside, as the calendar's
    // peak is.
    const QJsonObject alone = test::jsonObject(test::runCli({"position", spread, "--date",
                                                             "2025-02-20", "--format", "json"})
                                                   .out)["analysis"]
                                  .toObject();
    EXPECT_FALSE(alone.contains("max_profit_beyond_prices")) << "no prices shown";

    const QJsonObject calendar =
        test::jsonObject(
            test::runCli({"position", example("calendar.json"), "--table", "--format", "json"})
                .out)["analysis"]
            .toObject();
    EXPECT_EQ(calendar["max_profit"].toObject()["place"].toString(), "at");
    EXPECT_TRUE(calendar["max_profit_beyond_prices"].isNull());
    EXPECT_TRUE(calendar.contains("max_profit_beyond_prices"));
}

// The table for people: the legs, the analysis in the summary's words, and the profit table
// with a row per price and a column per date, in 80 columns.
TEST_F(PositionCommandTest, TheTableShowsTheEnginesNumbersInShortTexts) {
    const std::string path = example("calendar.json");
    const PositionEngine engine = engineOf(path);
    const test::CliResult result = test::runCli({"position", path, "--table"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> all = lines(result.out);
    // The width is counted on a QString because a Cyrillic letter takes two bytes in UTF-8; the
    // size of the std::string would find lines of Russian text too long when they are not.
    for (const std::string& line : all) {
        EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
    }
    // Finds the first line that begins with the text and returns that line itself, as an iterator,
    // so that the caller can step on to the lines after it. If there is none the failure is
    // recorded and the end of the list is returned.
    const auto lineAfter = [&all](const std::string& start) {
        const auto at = std::find_if(all.begin(), all.end(), [&start](const std::string& l) {
            return l.starts_with(start);
        });
        EXPECT_NE(at, all.end()) << start << ":\n" << all.size();
        return at;
    };
    const DateTerms now = *engine.termsAt(engine.now());
    const LegValuation shortCall = valueLeg(engine, now, 0, engine.frontPrice());
    // The cells are label, expiry, strike, the expiry's futures price, volatility, entry, value,
    // profit and the entry's implied volatility. words() splits the line at the gaps, so the
    // column widths are not tested. Volatilities have three decimals, and amounts in money have
    // one.
    EXPECT_EQ(words(*lineAfter("-1C ")),
              (std::vector<std::string>{"-1C", "2025-03-12", "14000", "14300", "0.300", "785.0",
                                        u8(formatFixed(shortCall.value, 1)),
                                        u8(formatFixed(shortCall.profit, 1)),
                                        u8(formatFixed(*entryImpliedVolatility(engine, 0), 3))}));
    const PositionAnalysis analysis = analysePosition(engine);
    // From here the lines are taken strictly in turn: the date, the lines of payoffLines(), then
    // the probability, each with two leading spaces. A new line put between them in the report
    // breaks this loop.
    auto at = lineAfter("Дата расчета 2025-03-12, суммы в д.е.:");
    for (const std::u16string& text : payoffLines(analysis.payoff)) {
        EXPECT_EQ(*++at, "  " + u8(text));
    }
    EXPECT_EQ(*++at, "  " + u8(probabilityLine(analysis.probabilityOfProfit)));

    auto header = lineAfter("Фьючерс  ");
    EXPECT_EQ(words(*header),
              (std::vector<std::string>{"Фьючерс", "Сейчас", "2025-03-12", "2025-06-12"}));
    // The exact prices come from a second run in JSON, because the text shows them rounded to
    // whole numbers. That works as long as both formats choose the same default prices.
    const std::vector<SYSTEMTIME> dates = nowAndExpiryDates(engine);
    const QJsonArray prices =
        test::jsonObject(
            test::runCli({"position", path, "--table", "--format", "json"}).out)["table_prices"]
            .toArray();
    const std::vector<std::vector<double>> expected = tableOf(engine, dates, gridOf(prices));
    // Rows follow the header at once, one per price in rising order. The table is turned compared
    // with the core's: a row here takes cell k of every date, so the indexes are
    // expected[date][price].
    for (qsizetype k = 0; k < prices.size(); ++k) {
        std::vector<std::string> cells = {u8(formatFixed(prices[k].toDouble(), 0))};
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const std::string cell = u8(formatFixed(expected[i][static_cast<std::size_t>(k)], 1));
            // A small loss such as -0.04 rounds to "-0.0" at one decimal. The report shows it
            // without the sign, so the expected text drops it as well.
            cells.push_back(cell == "-0.0" ? "0.0" : cell);
        }
        EXPECT_EQ(words(*++header), cells);
    }
}

// Without --from, --to and --count the prices are where the position lives (positionPriceRange:
// about the front futures price, every strike within reach inside) in round steps, each a
// multiple of the step, inside the range analysed; a far strike leaves the market in view (a
// 5000 call on a futures price of 100 made the step 200 and the table start at 200). The dates
// are now and every expiry up to the last leg's.
TEST_F(PositionCommandTest, DefaultPricesAndDatesAreWhereThePositionLives) {
    const std::string below = file("below.json", kBelowTheFront);
    // The 5000 call is far out of reach of a market at 100, while the put at 90 is close to it.
    // The prices must follow the market and the put, and leave the call out.
    const std::string far = file("far.json", R"({
      "format": "velmora-position", "version": 1, "now": "2025-01-20T10:00", "rate": 0.05,
      "futuresPrice": 100, "volatility": 0.3,
      "legs": [{ "kind": "call", "expiry": "2025-03-12", "strike": 5000, "quantity": 1 },
               { "kind": "put", "expiry": "2025-06-12", "strike": 90, "quantity": -1 }]})");
    for (const std::string& path :
         {example("calendar.json"), example("diagonal.json"), example("hedged-short-straddle.json"),
          example("ratio-spread.json"), below, far}) {
        SCOPED_TRACE(path);
        const PositionEngine engine = engineOf(path);
        const QJsonObject document =
            test::jsonObject(test::runCli({"position", path, "--table", "--format", "json"}).out);
        const QJsonArray prices = document["table_prices"].toArray();
        // At least 15 prices also makes sure that prices[1] exists, from which the step is taken.
        ASSERT_GE(prices.size(), 15);
        EXPECT_LE(prices.size(), 45);
        // The ends are the span's ends moved outwards to the nearest multiple of the step, by less
        // than one step. With a step of 250, a low of 10620 gives 10500 and a high of 18030 gives
        // 18250.
        const PriceSpan span = positionPriceRange(engine);
        const double first = prices.first().toDouble();
        const double last = prices.last().toDouble();
        const double step = prices[1].toDouble() - first;
        EXPECT_LE(first, span.low);
        EXPECT_GT(first, span.low - step);
        EXPECT_GE(first, engine.rangeStart()) << "inside the range analysed";
        EXPECT_GE(last, span.high);
        EXPECT_LT(last, span.high + step);
        const double F = engine.frontPrice();
        EXPECT_LE(first, 0.9 * F);
        EXPECT_GE(last, 1.1 * F);
        for (const ResolvedLeg& leg : engine.legs()) {
            // A strike belongs to its own expiry's futures, so it is turned into the front price
            // at which those futures stand at the strike. In below.json June trades 1300 below the
            // front, so the strike 12500.5 lies at a front price of 13800.5.
            const double x = engine.frontPriceFor(leg.expiry, leg.strike);
            // Futures have no strike to show. A strike at three times the front price or more may
            // fall outside the table: for far.json the bound is 300, which drops 5000 and keeps
            // 90.
            if (leg.kind != LegKind::future && x < 3.0 * F) {
                EXPECT_LT(first, x);
                EXPECT_GT(last, x);
            }
        }
        // The power of ten just at or below the step: for 250 the logarithm is about 2.4, the
        // power is 100, and the step passes as 2.5 times it. Steps such as 300 or 150 fail.
        const double power = std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(step == power || step == 2 * power || step == 2.5 * power || step == 5 * power)
            << step;
        // At least ten steps from zero to the front price. For the market at 100 the step may be
        // 10 at the most, which rules out the step of 200.
        EXPECT_LE(step, F / 10.0);
        // fmod() is exact and so are these round steps in binary, so the remainder can be compared
        // with a plain zero.
        EXPECT_EQ(std::fmod(first, step), 0.0) << "a multiple of the step";
        const QJsonArray table = document["table"].toArray();
        const std::vector<SYSTEMTIME> dates = nowAndExpiryDates(engine);
        ASSERT_EQ(table.size(), static_cast<qsizetype>(dates.size()));
        for (std::size_t i = 0; i < dates.size(); ++i) {
            EXPECT_EQ(table[static_cast<qsizetype>(i)].toObject()["date"].toString().toStdString(),
                      isoDateTime(dates[i]));
        }
    }
}

// Whatever the position and the prices, no output prints nan or inf: a greek the model cannot
// give and a profit outside the range analysed are blank, empty or null.
TEST_F(PositionCommandTest, NoOutputPrintsANumberThatIsNotOne) {
    const std::string below = file("below.json", kBelowTheFront);
    for (const char* format : {"table", "csv", "json"}) {
        for (const bool table : {false, true}) {
            // The range from 0 to 3000 crosses the range start at 1300, so each output holds both
            // prices with no profit and prices with one. The three formats, each with and without
            // the table, make six runs.
            std::vector<std::string> args = {"position", below,  "--points", "--from", "0",
                                             "--to",     "3000", "--format", format};
            if (table) {
                args.push_back("--table");
            }
            const test::CliResult result = test::runCli(args);
            ASSERT_EQ(result.code, 0) << result.err;
            const QString out = QString::fromStdString(result.out);
            // The whole output is searched for these letters, whatever their case, and not only
            // its numbers. A field or a word such as "info" added to any of the formats would fail
            // the test as well.
            EXPECT_FALSE(out.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << result.out;
            EXPECT_FALSE(out.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << result.out;
        }
    }
    const test::CliResult json = test::runCli(
        {"position", below, "--points", "--from", "0", "--to", "3000", "--format", "json"});
    const QJsonObject document = test::jsonObject(json.out);
    // The short call has a strike of 14300, the front price, and a volatility of 0, so its value
    // has a corner exactly there and no gamma. The profit is null at the first price, 0, and a
    // number at the last, 3000.
    EXPECT_TRUE(document["legs"].toArray()[0].toObject()["gamma"].isNull());
    EXPECT_TRUE(document["points"].toArray()[0].toObject()["profit"].isNull()) << "below 1300";
    EXPECT_FALSE(document["points"].toArray().last().toObject()["profit"].isNull());
    const test::CliResult text = test::runCli({"position", below});
    EXPECT_NE(text.out.find("  Цены ниже 1300 вне расчета: "), std::string::npos) << text.out;
}

// What the report says of a market beyond the quarterly calendar: a margined market, the smiles
// by expiry, the premium line that none is paid and what the entries come to; --style premium
// gives the premium line back. JSON gives each smile as the file holds it, CSV as the expiry's
// fields.
TEST_F(PositionCommandTest, TheStyleAndTheSmilesAreSaidWhereTheMarketHasThem) {
    const std::string weekly = example("weekly-margined.json");
    const test::CliResult report = test::runCli({"position", weekly});
    ASSERT_EQ(report.code, 0) << report.err;
    const std::vector<std::string> text = lines(report.out);
    // Matches the beginning of a line only, so the figures that follow the part given here may
    // change without harm to the test.
    const auto has = [&text](const std::string& start) {
        return std::any_of(text.begin(), text.end(),
                           [&start](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_TRUE(has("Модель: Black  Фьючерсы: по отношению к ближней  Опционы: маржируемые"))
        << report.out;
    EXPECT_TRUE(has("Улыбки: 2025-02-12 по точкам (6), 2025-03-12 SVI")) << report.out;
    const PositionEngine engine = engineOf(weekly);
    // The report speaks of money, so the engine's premium is multiplied before it is compared. The
    // words checked below are those for a net purchase, which is why the example must keep a
    // premium above zero.
    const double premium = engine.premium() * engine.multiplier();
    ASSERT_GT(premium, 0.0);
    EXPECT_TRUE(has("Премия: не уплачивается (маржируемые), вход " + u8(formatFixed(premium, 1)) +
                    " д.е. в покупку  Опционы сейчас: "))
        << report.out;

    const test::CliResult paid = test::runCli({"position", weekly, "--style", "premium"});
    ASSERT_EQ(paid.code, 0) << paid.err;
    EXPECT_NE(paid.out.find("Чистая премия: "), std::string::npos);
    // With premium-style options the word for margined ones must be nowhere in the report, in the
    // line of the model as little as in the line of the premium.
    EXPECT_EQ(paid.out.find("маржируемые"), std::string::npos);

    const QJsonObject json =
        test::jsonObject(test::runCli({"position", weekly, "--format", "json"}).out);
    const QJsonArray expiries = json["market"].toObject()["expiries"].toArray();
    ASSERT_EQ(expiries.size(), 4);
    // The expiries are in order of date: index 2 is 2025-02-12, with its smile given by points,
    // and index 3 is 2025-03-12, with the SVI one. The CSV counts from 1, so the same two are 3
    // and 4 there.
    const QJsonObject points = expiries[2].toObject()["smile"].toObject();
    EXPECT_EQ(points["fit"].toString(), QStringLiteral("points"));
    EXPECT_EQ(points["k"].toArray().size(), 6);
    // The fourth of six values, which belongs to the fourth of k, 0 in the CSV line below.
    EXPECT_BITS(points["w"].toArray()[3].toDouble(),
                engine.expiry(2).smile->curve().totalVariances()[3]);
    EXPECT_BITS(points["years"].toDouble(), engine.expiry(2).smile->years());
    const QJsonObject svi = expiries[3].toObject()["smile"].toObject();
    EXPECT_EQ(svi["fit"].toString(), QStringLiteral("svi"));
    EXPECT_BITS(svi["rho"].toDouble(), engine.expiry(3).smile->svi().rho);
    EXPECT_BITS(svi["lowest_k"].toDouble(), engine.expiry(3).smile->lowestK);

    const std::vector<std::string> csv =
        lines(test::runCli({"position", weekly, "--format", "csv"}).out);
    // A smile's points are one CSV field, the numbers parted by spaces, so that the record keeps
    // its four columns.
    for (const std::string line :
         {"market,,style,margined", "expiry,3,smile_k,-0.15 -0.1 -0.05 0 0.05 0.1",
          "expiry,4,smile_b,0.03"}) {
        // CSV lines end in CR LF, as RFC 4180 has it, and lines() leaves the CR on; the text
        // looked for needs it too.
        EXPECT_NE(std::find(csv.begin(), csv.end(), line + "\r"), csv.end()) << line;
    }
}

// A leg on a smile is valued at its strike's volatility there, and the greeks say the rule they
// follow: the report's line under the greeks, the totals' "sticky" in JSON; sticky moneyness
// moves delta by the smile's slope. A position with no leg on a smile says no rule.
TEST_F(PositionCommandTest, TheGreeksSayTheirStickyRuleWhereALegIsOnASmile) {
    QFile source(QString::fromStdString(example("weekly-margined.json")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    std::string text = source.readAll().toStdString();
    // The file as it stands is written out before the text is edited. It names no rule for the
    // greeks, and the first case shows that the rule is then the sticky strike.
    const std::string strike = file("strike.json", text.c_str());
    // Replacing zero characters inserts the field in front of "style". The example must therefore
    // keep that key: without it find() gives npos and replace() throws.
    text.replace(text.find(R"("style")"), 0, R"("sticky": "moneyness", )");
    const std::string moneyness = file("moneyness.json", text.c_str());
    struct Case {
        std::string path;
        const char* line;
        const char* name;
    };
    for (const Case& c :
         {Case{strike, "Греки: липкий страйк", "strike"},
          Case{moneyness, "Греки: липкая денежность (дельта с наклоном улыбки)", "moneyness"}}) {
        const test::CliResult report = test::runCli({"position", c.path});
        ASSERT_EQ(report.code, 0) << report.err;
        const std::vector<std::string> said = lines(report.out);
        // The whole line must match, so anything the report added after the rule would fail here.
        EXPECT_NE(std::find(said.begin(), said.end(), c.line), said.end()) << report.out;
        const QJsonObject json =
            test::jsonObject(test::runCli({"position", c.path, "--format", "json"}).out);
        const QJsonObject totals = json["totals"].toObject();
        EXPECT_EQ(totals["sticky"].toString().toStdString(), c.name);
        const PositionEngine engine = engineOf(c.path);
        const DateTerms now = *engine.termsAt(engine.now());
        // engineOf() reads the rule from the same file, so the delta expected for moneyness
        // already has the slope of the smile in it.
        EXPECT_BITS(totals["delta"].toDouble(),
                    positionGreeks(engine, now, engine.frontPrice()).delta);
        const QJsonObject onSmile = json["legs"].toArray()[1].toObject();
        // The leg gives no volatility of its own here: the figure expected is the SVI smile's at
        // the strike 14400 with the March futures at 14320, read directly from the smile.
        EXPECT_BITS(onSmile["volatility"].toDouble(),
                    engine.expiry(3).smile->volatilityAt(14400.0, 14320.0))
            << "the March call at its strike on the SVI smile";
    }
    const QJsonObject flat = test::jsonObject(
        test::runCli({"position", example("calendar.json"), "--format", "json"}).out);
    // Where no leg is on a smile the key is absent altogether, not null.
    EXPECT_FALSE(flat["totals"].toObject().contains(QStringLiteral("sticky")));
}

// Runs the command on one wrong input after another and looks at three things: the exit code, an
// empty standard output and the message. Code 2 stands for a file or a value that is refused, code
// 1 for a command line that does not fit the command, such as an unknown option or a choice
// outside its list.
TEST_F(PositionCommandTest, EachKindOfBadInputHasItsMessageAndExitCode) {
    const std::string calendar = example("calendar.json");
    const std::string strike = file("strike.json", R"({"format": "velmora-position", "version": 1,
        "now": "2025-01-20", "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
        "legs": [{ "kind": "call", "expiry": "2025-03-12", "strike": -5, "quantity": 1 }]})");
    // One mistyped name breaks two rules, since "strik" is unknown and "strike" is then missing.
    // The two cases that use this file check that both are reported.
    const std::string typo = file("typo.json", R"({"format": "velmora-position", "version": 1,
        "now": "2025-01-20", "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
        "legs": [{ "kind": "put", "expiry": "2025-03-12", "strik": 14000, "quantity": 1 }]})");
    const std::string notJson = file("not.json", "{ legs: 1 }");
    // Default prices reach at least a tenth above the front price, and 1.1 times 1.7e308 is past
    // the largest double, about 1.8e308. No default range can be made for this file, so both ends
    // have to be given.
    const std::string huge = file("huge.json", R"({"format": "velmora-position", "version": 1,
        "now": "2025-01-20", "rate": 0.07, "futuresPrice": 1.7e308, "volatility": 0.3,
        "legs": [{ "kind": "call", "expiry": "2025-03-12", "strike": 1e308, "quantity": 1 }]})");
    const std::string edge = file("edge.json", R"({"format": "velmora-position", "version": 1,
        "now": "2025-01-20", "rate": 0.07, "futuresPrice": 1e308, "volatility": 0.3,
        "legs": [{ "kind": "call", "expiry": "2025-03-12", "strike": 1e308, "quantity": 1 }]})");
    // A path in the test's own folder that nothing creates; the folder itself serves as the path
    // that is not a file.
    const std::string missing = folder.filePath("missing.json").toStdString();
    const std::string aFolder = folder.path().toStdString();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;  // a line of standard error
    };
    // Each message is the beginning of a line, so some cases give only as much as tells them from
    // the others. The price cases pin down which option is blamed: one the user gave, or the
    // default end, as with --to 100 against a default --from of 10500. 1.0000000000000002 is the
    // next double after 1, so no five different prices fit between them. With --count 4 the count
    // is blamed, while without it the message mentions the default of 21.
    const Case cases[] = {
        {{strike}, 2, strike + ": legs[0].strike: нужно положительное число"},
        {{typo}, 2, typo + ": legs[0].strik: неизвестное поле"},
        {{typo}, 2, typo + ": legs[0].strike: нет поля"},
        {{notJson}, 2, notJson + ": файл: не JSON"},
        {{missing}, 2, missing + ": файл: не удалось прочитать: нет такого файла или папки"},
        {{aFolder}, 2, aFolder + ": файл: не удалось прочитать: это папка"},
        {{calendar, "--today", "2025-03-12"},
         2,
         calendar +
             ": legs[0].expiry: экспирация 2025-03-12 уже прошла (now: 2025-03-12T00:00:00)"},
        {{calendar, "--today", "2025-02-30"}, 2, "Текущая дата задана неверно! (--today)"},
        {{calendar, "--date", "2025-06-13"},
         2,
         "Дата расчета задана неверно! (--date): от 2025-01-20T10:00 до 2025-06-12"},
        {{calendar, "--date", "2025-01-19"}, 2, "Дата расчета задана неверно! (--date)"},
        {{calendar, "--vol-shift", "abc"},
         2,
         "--vol-shift: нужно число (доля: 0.05, -0.1), а не «abc»"},
        {{calendar, "--vol-shift", "0,05"}, 2, "--vol-shift: нужно число"},
        {{calendar, "--vol-shift", ""}, 2, "--vol-shift: нужно число"},
        {{calendar, "--table", "--dates", "1"}, 2, "--dates: число дат от 2 до 10000, а не «1»"},
        {{calendar, "--table", "--dates", "10001"}, 2, "--dates: число дат от 2 до 10000"},
        {{calendar, "--table", "--dates", "2025-02-01,завтра"},
         2,
         "--dates: нужны даты ГГГГ-ММ-ДД[TЧЧ:ММ] через запятую или их число, а не «завтра»"},
        {{calendar, "--table", "--dates", "2025-02-01,"}, 2, "--dates: нужны даты"},
        {{calendar, "--table", "--dates", "2025-07-01"},
         2,
         "Дата расчета задана неверно! (--dates 2025-07-01): от 2025-01-20T10:00 до 2025-06-12"},
        {{calendar, "--table", "--from", "-1"},
         2,
         "--from: нужна цена, число не меньше 0, а не «-1»"},
        {{calendar, "--table", "--to", "1e999"}, 2, "--to: нужна цена"},
        {{calendar, "--points", "--from", "15000", "--to", "14000"},
         2,
         "--from 15000 больше --to 14000"},
        {{calendar, "--table", "--to", "100"},
         2,
         "--from 10500 больше --to 100 (--from по умолчанию)"},
        {{calendar, "--table", "--count", "0"}, 2, "--count: число цен от 1 до 100000, а не «0»"},
        {{calendar, "--table", "--count", "100001"}, 2, "--count: число цен от 1 до 100000"},
        {{calendar, "--table", "--count", "2.5"}, 2, "--count: число цен"},
        {{calendar, "--table", "--count", "1"},
         2,
         "--count 1: одна цена бывает, только когда --from = --to"},
        {{calendar, "--table", "--from", "5", "--to", "5", "--count", "3"},
         2,
         "--count: при --from = --to цена одна"},
        {{calendar, "--table", "--from", "1", "--to", "1.0000000000000002", "--count", "5"},
         2,
         "--count: цены от --from до --to сливаются"},
        {{huge, "--table"},
         2,
         "--from, --to: цены вокруг фьючерса 1.7e+308 не составить, нужны обе"},
        {{huge, "--points", "--from", "0"}, 2, "--from, --to: цены вокруг фьючерса 1.7e+308"},
        {{huge, "--points", "--from", "0", "--to", "1e308"},
         2,
         "--from, --to: цены от 0 до 1e+308 сливаются или не числа, нужно меньше цен (--count, "
         "сейчас 21)"},
        {{huge, "--points", "--from", "0", "--to", "1e308", "--count", "4"},
         2,
         "--count: цены от --from до --to сливаются или не числа"},
        // A default range whose steps overflow: no --count was given to blame.
        {{edge, "--table"}, 2, "--from, --to: цены вокруг фьючерса 1e+308 не составить, нужны обе"},
        {{calendar, "--model", "american"},
         1,
         "у --model бывает black, whaley или binomial, а не «american» (velmora --help)"},
        {{calendar, "--style", "futures"},
         1,
         "у --style бывает premium или margined, а не «futures» (velmora --help)"},
        {{}, 1, "нужен файл позиции: velmora position ФАЙЛ"},
        {{calendar, calendar}, 1, "лишний аргумент"},
        {{calendar, "--dates", "3"}, 1, "--dates - даты таблицы: нужен и --table"},
        {{calendar, "--count", "3"},
         1,
         "--count - цены таблицы и кривой: нужен --table или --points"},
        {{calendar, "--price", "14300"}, 1, "неизвестный параметр «--price»"},
        {{calendar, "--format", "xml"}, 1, "у --format бывает table, csv или json"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"position"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliResult result = test::runCli(args);
        EXPECT_EQ(result.code, c.code) << c.message << "\n" << result.err;
        // A refused run must print nothing to standard output, so that a program reading JSON or
        // CSV from it never gets part of a document.
        EXPECT_EQ(result.out, "") << c.message << ": nothing on standard output";
        const std::vector<std::string> messages = lines(result.err);
        // Standard error may hold several messages, as the mistyped file shows, so one matching
        // line is enough. Each has to begin with the program's name and then the text of the case.
        EXPECT_TRUE(std::any_of(
            messages.begin(), messages.end(),
            [&c](const std::string& line) { return line.starts_with("velmora: " + c.message); }))
            << "wanted «velmora: " << c.message << "…», got:\n"
            << result.err;
    }
}

}  // namespace
}  // namespace velmora
