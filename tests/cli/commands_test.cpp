/*
 * Checks the command line end to end inside the test process: a test hands an argument list to a
 * run, then takes apart the exit code, the printed text and the messages. Expected numbers mostly
 * come from calling the pricing, strategy and position functions directly, and are compared with
 * the printed ones to the last bit. That expected side is built in process-wide state such as
 * theCombination, so a test first finishes its run and keeps the text, then resets and rebuilds
 * the state. The last tests turn to refused input, help and what a run does to the settings file.
 */
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli_run.h"
#include "csv_records.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "inputs/settings_store.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/from_combination.h"
#include "position/greeks.h"
#include "position/position_file.h"
#include "pricing/black.h"
#include "pricing/pricing_model.h"
#include "settings/settings_file.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/catalogue.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "support/run_state.h"
#include "support/settings_sandbox.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

// The window's defaults read on 22 December 2026: the first expiry is 12 March 2027, 80 days on
// (9 days of December, 31 of January, 28 of February, 12 of March).
constexpr double kF = 14300.0;
// Some tests pass this rate as the text "0.07" or rely on it as the command's default, so a change
// here has to be made in those places too.
constexpr double kRate = 0.07;
constexpr double kSigma = 0.3;
// Written as days times the length of one day in years (1/365), not as 80 / 365.0: the two may
// round to different last bits, and the tests compare bits. The value is about 0.2192.
const double kYears80 = 80 * 0.0027397260273972603;
// Must name the same day as the 22 December 2026 that readDefaultsToday builds; otherwise the run
// and the expected values would count different numbers of days to expiry.
constexpr const char* kToday = "2026-12-22";

using test::lines;
using test::number;
using test::u8;
using test::words;

// Holds what the tests share: the run itself, the JSON reader, a rebuild of the core's state and
// the settings sandbox. GoogleTest makes a new fixture object for a test, so the sandbox is made
// before SetUp and goes away after TearDown.
class CommandLineTest : public ::testing::Test {
protected:
    using Result = test::CliResult;

    // Reset both before and after a test, so that neither a combination nor a fixed clock left by
    // one test can decide the result of another, whatever order they run in.
    void SetUp() override { test::resetRunState(); }
    void TearDown() override { test::resetRunState(); }

    // The result holds copies of the printed text, so it stays valid when readDefaultsToday later
    // resets the state.
    static Result run(const std::vector<std::string>& args) { return test::runCli(args); }

    // A local variable called json hides this function inside a test; such a test has to write
    // this->json.
    static QJsonObject json(const std::string& text) { return test::jsonObject(text); }

    // The core's state for the window's defaults on kToday, read as the window reads them.
    static void readDefaultsToday() {
        // Starts from cleared state because the callers have just run a command in the same
        // process, and the expected values must not build on what that run left.
        test::resetRunState();
        const SYSTEMTIME today = test::dateTime(2026, 12, 22);
        // The order matters: the clock is fixed and the calendar built for this day before
        // expiryCalendar()[0] is read below as the first expiry on offer.
        setFixedLocalNow(today);
        buildExpiryCalendar(today);
        // Lives until the end of the function and so covers the read of the parameters that
        // follows.
        const ReadOnlySettings readOnly;
        // These texts are the defaults a run uses when the options are left out: price, rate,
        // volatility, strike step and strike count. The assertion is why the function returns
        // void; when it fails it leaves this function and marks the test as failed.
        ASSERT_EQ(
            readCalcParams(u"14300", u"0.07", u"0.3", u"1000", u"10", expiryCalendar()[0], today),
            ParamsField::none);
    }

    // Gives an empty array when the file cannot be opened. A test that compares contents before
    // and after should first check that the earlier bytes are not empty, or two missing files
    // would count as unchanged.
    QByteArray settingsBytes() const {
        QFile file(sandbox.settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Kept as a member so that it covers the whole test, including the runs in its body that read
    // or might write settings.
    test::SettingsSandbox sandbox;
};

// --- sheet ---

TEST_F(CommandLineTest, SheetCsvCarriesTheModelsDoublesBitForBit) {
    // The option texts on one side and, on the other, the numbers they must turn into. The
    // expected strikes are first, first + step and so on, count of them; F, r, sigma and T go
    // straight to the model.
    struct Case {
        std::vector<std::string> inputs;
        double F, r, sigma, T;
        std::int64_t first, step, count;
        const char* why;
    };
    // With the defaults the strikes run from 10000 to 19000. In the second case the strike nearest
    // 14550 on a step of 500 is 14500, and three strikes on either side of it give 13000 to 16000.
    const Case cases[] = {
        {{}, kF, kRate, kSigma, kYears80, 10000, 1000, 10, "the window's defaults"},
        // 172 days to 12 June 2027; an odd count centres on the strike nearest the price.
        {{"--price", "14550", "--rate", "0.05", "--volatility", "0.25", "--step", "500", "--count",
          "7", "--expiry", "2027-06"},
         14550.0,
         0.05,
         0.25,
         172 * 0.0027397260273972603,
         13000,
         500,
         7,
         "other inputs"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"sheet", "--format", "csv", "--today", kToday};
        // The case's options come after the common ones; an empty list leaves the run on its
        // defaults.
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        const Result result = run(args);
        ASSERT_EQ(result.code, 0) << result.err;
        std::vector<std::vector<std::string>> records;
        ASSERT_TRUE(test::readCsv(result.out, records)) << "RFC 4180";
        // One record more than the strikes, for the header: 11 with the defaults, 8 in the other
        // case. It is an assertion because the loop below indexes the records by this count.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(c.count + 1)) << c.why;
        EXPECT_EQ(records[0].front(), "strike");
        EXPECT_EQ(records[0].size(), 13U);
        for (std::int64_t i = 0; i < c.count; ++i) {
            const auto& row = records[static_cast<std::size_t>(i + 1)];
            // Checked before the row is indexed. The 13 columns are the strike, the two prices,
            // five sensitivities of the call and five of the put.
            ASSERT_EQ(row.size(), 13U);
            const double K = static_cast<double>(c.first + i * c.step);
            // Bits can match after a trip through text only if the number was printed with enough
            // digits to read back as the same double; a value rounded for display would fail here.
            EXPECT_BITS(number(row[0]), K);
            // The last argument picks the option type, 1 for a call and 0 for a put, so column 1
            // is the call's price and column 2 the put's.
            EXPECT_BITS(number(row[1]), blackPrice(c.F, K, c.r, c.T, c.sigma, 1));
            EXPECT_BITS(number(row[2]), blackPrice(c.F, K, c.r, c.T, c.sigma, 0));
            for (const int isCall : {1, 0}) {
                GreekSet g;
                ASSERT_TRUE(blackGreeks(c.F, K, c.r, c.T, c.sigma, isCall, g));
                // The first column of this type's block of five: the call's values are in columns
                // 3 to 7, the put's in 8 to 12.
                const std::size_t at = isCall != 0 ? 3 : 8;
                EXPECT_BITS(number(row[at]), g.delta);
                EXPECT_BITS(number(row[at + 1]), g.gamma);
                EXPECT_BITS(number(row[at + 2]), g.theta);
                EXPECT_BITS(number(row[at + 3]), g.vega);
                EXPECT_BITS(number(row[at + 4]), g.rho);
            }
        }
    }
}

TEST_F(CommandLineTest, SheetJsonCarriesTheInputsAndTheRows) {
    // A time of day is given on purpose: it must come back in the "today" field, yet leave the
    // years to expiry at 80 whole days.
    const Result result = run({"sheet", "--format", "json", "--today", "2026-12-22T15:45"});
    ASSERT_EQ(result.code, 0) << result.err;
    const QJsonObject document = json(result.out);
    const QJsonObject inputs = document["inputs"].toObject();
    EXPECT_EQ(inputs["price"].toInt(), 14300);
    EXPECT_BITS(inputs["rate"].toDouble(), kRate);
    EXPECT_EQ(inputs["expiry"].toString(), QStringLiteral("Март, 2027"));
    EXPECT_EQ(inputs["expiry_date"].toString(), QStringLiteral("2027-03-12"));
    EXPECT_EQ(inputs["today"].toString(), QStringLiteral("2026-12-22T15:45"));
    EXPECT_BITS(inputs["years_to_expiry"].toDouble(), kYears80) << "the time of day plays no part";
    const QJsonArray rows = document["rows"].toArray();
    // Stops the test here on a wrong count, since the loop takes its length from the document and
    // would otherwise pass over missing rows.
    ASSERT_EQ(rows.size(), 10);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        // The strike is worked out from the row number rather than read from the row, so rows in
        // another order fail. Row 4, for example, must be 14000.
        const double K = 10000.0 + 1000.0 * static_cast<double>(i);
        EXPECT_BITS(row["strike"].toDouble(), K);
        for (const int isCall : {1, 0}) {
            const QJsonObject option = row[isCall != 0 ? "call" : "put"].toObject();
            GreekSet g;
            ASSERT_TRUE(blackGreeks(kF, K, kRate, kYears80, kSigma, isCall, g));
            EXPECT_BITS(option["fair_value"].toDouble(),
                        blackPrice(kF, K, kRate, kYears80, kSigma, isCall));
            EXPECT_BITS(option["delta"].toDouble(), g.delta);
            EXPECT_BITS(option["gamma"].toDouble(), g.gamma);
            EXPECT_BITS(option["theta"].toDouble(), g.theta);
            EXPECT_BITS(option["vega"].toDouble(), g.vega);
            EXPECT_BITS(option["rho"].toDouble(), g.rho);
        }
    }
}

// The table: a block of calls and a block of puts, each row the texts the window's pages show,
// aligned, in 80 columns.
TEST_F(CommandLineTest, SheetTableInTheWindowsFormats) {
    const Result result = run({"sheet", "--today", kToday});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> all = lines(result.out);
    for (const std::string& line : all) {
        // Measured as a QString because the text is UTF-8: a Cyrillic letter takes two bytes
        // there, and std::string::size would count it twice.
        EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
    }
    for (const int isCall : {1, 0}) {
        // The title is matched as a whole line, without indentation. The checks that follow take
        // the header from the next line and the ten strikes from the lines right after it, so a
        // blank line in between would break them.
        const auto title = std::find(all.begin(), all.end(), isCall != 0 ? "КОЛЛ" : "ПУТ");
        ASSERT_NE(title, all.end());
        const std::string& header = *(title + 1);
        // words() splits at white space, so the heading of the price column counts as two words:
        // eight words stand for seven columns, while a row below gives seven.
        EXPECT_EQ(words(header), (std::vector<std::string>{"Страйк", "Спр", "ст", "Дельта", "Гамма",
                                                           "Тета", "Вега", "Ро"}));
        for (int i = 0; i < 10; ++i) {
            const std::string& line = *(title + 2 + i);
            const double K = 10000.0 + 1000.0 * i;
            GreekSet g;
            ASSERT_TRUE(blackGreeks(kF, K, kRate, kYears80, kSigma, isCall, g));
            const double value = blackPrice(kF, K, kRate, kYears80, kSigma, isCall);
            // The table shows a model price below zero as zero, so the expected text is clamped as
            // well. The CSV and JSON tests compare the unclamped price.
            EXPECT_EQ(words(line), (std::vector<std::string>{
                                       u8(formatInteger(static_cast<std::int64_t>(K))),
                                       u8(formatFixed(value < 0.0 ? 0.0 : value, 2)),
                                       u8(formatFixed(g.delta, 3)), u8(formatFixed(g.gamma, 6)),
                                       u8(formatFixed(g.theta, 3)), u8(formatFixed(g.vega, 3)),
                                       u8(formatFixed(g.rho, 3))}));
            EXPECT_EQ(QString::fromStdString(line).size(), QString::fromStdString(header).size())
                << "right-aligned under the header";
        }
    }
}

// --- strategy ---

void expectLeg(const QJsonObject& json, const Leg& leg, const std::u16string& label) {
    // The label is passed in separately because it is worked out for the combination as a whole by
    // legLabels, not stored in the leg.
    EXPECT_EQ(json["label"].toString().toStdU16String(), label);
    EXPECT_EQ(json["quantity"].toInt(), leg.quantity);
    // The core keeps these flags as integers and JSON carries true or false, so the integer is
    // compared with zero first.
    EXPECT_EQ(json["sold"].toBool(), leg.isSold != 0);
    EXPECT_EQ(json["call"].toBool(), leg.isCall != 0);
    EXPECT_BITS(json["strike"].toDouble(), leg.strike);
    EXPECT_BITS(json["price"].toDouble(), leg.price);
    EXPECT_BITS(json["fair_value"].toDouble(), leg.fairValue);
    EXPECT_BITS(json["delta"].toDouble(), leg.delta);
    EXPECT_BITS(json["gamma"].toDouble(), leg.gamma);
    EXPECT_BITS(json["theta"].toDouble(), leg.theta);
    EXPECT_BITS(json["vega"].toDouble(), leg.vega);
    EXPECT_BITS(json["rho"].toDouble(), leg.rho);
}

// Compares one end of the profit range. When it is unlimited the field "profit" has to be present
// and null, as a missing field is undefined in Qt and not null, and the price x is not looked at.
// Otherwise both numbers must match to the bit.
void expectExtreme(const QJsonValue& json, const ProfitExtreme& extreme) {
    const QJsonObject object = json.toObject();
    EXPECT_EQ(object["unlimited"].toBool(), extreme.unlimited);
    if (extreme.unlimited) {
        EXPECT_TRUE(object["profit"].isNull());
        return;
    }
    EXPECT_BITS(object["profit"].toDouble(), extreme.profit);
    EXPECT_BITS(object["x"].toDouble(), extreme.x);
}

// An analysis with nothing to report must be null in JSON, and a filled one must not be. This is
// asserted first because the remaining checks read the value as an object, and an empty analysis
// has nothing more to compare.
void expectAnalysis(const QJsonValue& json, const PayoffAnalysis& analysis) {
    ASSERT_EQ(json.isNull(), analysis.empty);
    if (analysis.empty) {
        return;
    }
    const QJsonArray breakEvens = json.toObject()["break_evens"].toArray();
    // The count is asserted before the loop, which uses one index for both lists and would run
    // past the core's list if the document had more entries.
    ASSERT_EQ(breakEvens.size(), static_cast<qsizetype>(analysis.breakEvens.size()));
    for (qsizetype k = 0; k < breakEvens.size(); ++k) {
        EXPECT_BITS(breakEvens[k].toDouble(), analysis.breakEvens[static_cast<std::size_t>(k)]);
    }
    expectExtreme(json.toObject()["max_profit"], analysis.maxProfit);
    expectExtreme(json.toObject()["max_loss"], analysis.maxLoss);
}

// The position in this array is the outlook number that offersFor takes, so the order is part of
// the meaning: 2 is "move" for the command line and for the core alike.
const char* kOutlooks[4] = {"rise", "fall", "move", "flat"};

// Every offer of every outlook (all fourteen strategies, bought and sold) against the same
// combination built and analysed by the core.
TEST_F(CommandLineTest, StrategyJsonIsTheCombinationAndItsAnalysisBitForBit) {
    for (std::int32_t outlook = 0; outlook < 4; ++outlook) {
        // The second argument is the choice that --limited makes on the command line; it is false
        // here because the runs below do not pass that option.
        const std::vector<StrategyOffer> offers = offersFor(outlook, false);
        for (std::size_t pick = 0; pick < offers.size(); ++pick) {
            // --pick is the position in the offer list, not the strategy's own index. Under
            // "move", for example, pick 1 is strategy 3, the strangle.
            const Result result =
                run({"strategy", "--outlook", kOutlooks[outlook], "--pick", std::to_string(pick),
                     "--points", "--format", "json", "--today", kToday});
            ASSERT_EQ(result.code, 0) << result.err;
            const QJsonObject document = json(result.out);

            // Comes after the run has finished and its document has been parsed: from here on the
            // core's state holds the expected combination.
            readDefaultsToday();
            // The offer supplies both the strategy's index and the side, as the same strategy can
            // be offered bought under one outlook and sold under another.
            ASSERT_TRUE(buildStrategy(offers[pick].index, offers[pick].isSold));
            const StrategyAnalysis analysis = analyseStrategy(theCombination);
            SCOPED_TRACE(u8(offers[pick].label));
            EXPECT_EQ(document["offer"].toObject()["label"].toString().toStdU16String(),
                      offers[pick].label);
            LegLabels labels;
            theCombination.legLabels(labels);
            const QJsonArray legs = document["legs"].toArray();
            // Asserted because the loop below counts the core's legs and would otherwise ask the
            // JSON array for entries it does not have.
            ASSERT_EQ(legs.size(), theCombination.legCount());
            // The core counts legs from 1, while the JSON array and the labels count from 0, so
            // leg 1 is compared with entry 0 of both.
            for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
                expectLeg(legs[i - 1].toObject(), *theCombination.legAt(i),
                          labels[static_cast<std::size_t>(i - 1)]);
            }
            const QJsonObject totals = document["totals"].toObject();
            EXPECT_BITS(totals["price"].toDouble(), theCombination.totalPrice);
            EXPECT_BITS(totals["fair_value"].toDouble(), theCombination.totalFairValue);
            EXPECT_BITS(totals["delta"].toDouble(), theCombination.totalDelta);
            EXPECT_BITS(totals["gamma"].toDouble(), theCombination.totalGamma);
            EXPECT_BITS(totals["theta"].toDouble(), theCombination.totalTheta);
            EXPECT_BITS(totals["vega"].toDouble(), theCombination.totalVega);
            expectAnalysis(document["at_expiry"], analysis.atExpiry);
            expectAnalysis(document["at_date"], analysis.atDate);
            // The probability is optional, so its presence is asserted before it is dereferenced
            // on the next line.
            ASSERT_TRUE(analysis.probabilityOfProfit.has_value());
            EXPECT_BITS(document["probability_of_profit"].toDouble(),
                        *analysis.probabilityOfProfit);
            const QJsonArray points = document["points"].toArray();
            // The printed points must be the whole curve, in its order; the assertion keeps the
            // shared index inside both.
            ASSERT_EQ(points.size(), static_cast<qsizetype>(theCombination.curve().size()));
            for (qsizetype k = 0; k < points.size(); ++k) {
                const PayoffPoint& p = theCombination.curve()[static_cast<std::size_t>(k)];
                EXPECT_BITS(points[k].toObject()["x"].toDouble(), p.x);
                EXPECT_BITS(points[k].toObject()["profit"].toDouble(), p.y);
                // The curve stores the profit at the calculation date. The profit at expiry is not
                // part of a point, so it is worked out here for the same price x.
                EXPECT_BITS(points[k].toObject()["expiry_profit"].toDouble(),
                            expiryProfitAt(theCombination, p.x));
            }
        }
    }
}

// Steps and a calculation date: the wizard's clicks on "Раздв" and "Смещ", its date, its curve.
TEST_F(CommandLineTest, StrategyCsvAfterStepsAndADateIsWhatTheWizardShows) {
    // --widen appears twice with --shift between them: two steps wider, one step down, one step
    // narrower. The core calls further down must follow the same order.
    const Result result = run({"strategy", "--outlook", "move", "--pick", "1", "--widen", "2",
                               "--shift", "-1", "--widen", "-1", "--date", "2027-01-15", "--points",
                               "--format", "csv", "--today", kToday});
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(test::readCsv(result.out, records));
    ASSERT_EQ(records[0], (std::vector<std::string>{"section", "index", "field", "value"}));
    // Keyed by section, index and field. The index is an empty text for values that occur once,
    // such as a total, and a number from 1 for legs, break-evens and points.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
    for (std::size_t i = 1; i < records.size(); ++i) {
        ASSERT_EQ(records[i].size(), 4U);
        values[{records[i][0], records[i][1], records[i][2]}] = records[i][3];
    }
    // operator[] adds an empty entry for a key that is not there, so whether a field exists has to
    // be asked through has(), and before value() is called for the same key.
    const auto value = [&values](const std::string& section, const std::string& index,
                                 const std::string& field) {
        return values[{section, index, field}];
    };
    // Uses count, which adds nothing to the map, so asking for an absent field leaves it absent.
    const auto has = [&values](const std::string& section, const std::string& index,
                               const std::string& field) {
        return values.count({section, index, field}) != 0;
    };

    readDefaultsToday();
    ASSERT_TRUE(buildStrategy(3, false));  // the bought strangle, second offer of a sharp move
    changeWidth(true);
    changeWidth(true);
    shiftStrikes(false);
    changeWidth(false);
    // A plain assignment to the field, which leaves the existing curve as it is. The curve
    // therefore has to be rebuilt before the analysis, or the results at the date would belong to
    // the earlier one.
    theCombination.calcDate = test::dateTime(2027, 1, 15);
    buildCurve(theCombination);
    const StrategyAnalysis analysis = analyseStrategy(theCombination);

    EXPECT_EQ(value("input", "", "expiry"), "Март, 2027");
    // The date was given without a time and comes back with midnight written out.
    EXPECT_EQ(value("input", "", "calc_date"), "2027-01-15T00:00");
    EXPECT_EQ(value("offer", "", "label"), "Купить Стренгл");
    for (std::int32_t i = 1; i <= 2; ++i) {
        // The number from 1 serves both sides here: the core's leg and the index column of the
        // CSV.
        const Leg& leg = *theCombination.legAt(i);
        const std::string n = std::to_string(i);
        EXPECT_BITS(number(value("leg", n, "strike")), leg.strike);
        EXPECT_BITS(number(value("leg", n, "price")), leg.price);
        EXPECT_BITS(number(value("leg", n, "fair_value")), leg.fairValue);
        EXPECT_BITS(number(value("leg", n, "vega")), leg.vega);
    }
    // Spelled out as plain numbers so that the steps are checked apart from the core's own
    // functions. From 14000 and 15000, two widenings give 12000 and 17000, the shift down 11000
    // and 16000, and the narrowing 12000 and 15000.
    EXPECT_EQ(number(value("leg", "1", "strike")), 12000.0);
    EXPECT_EQ(number(value("leg", "2", "strike")), 15000.0);
    EXPECT_BITS(number(value("total", "", "price")), theCombination.totalPrice);
    EXPECT_BITS(number(value("total", "", "theta")), theCombination.totalTheta);
    // The bought call has no ceiling on its profit at expiry, so the CSV carries a flag of 1 in
    // place of an amount.
    EXPECT_EQ(value("at_expiry", "", "max_profit_unlimited"), "1");
    EXPECT_FALSE(has("at_expiry", "", "max_profit")) << "no number for unlimited";
    // Asserted because the next line reads the second break-even, which the CSV numbers 2 and the
    // core keeps at position 1.
    ASSERT_EQ(analysis.atDate.breakEvens.size(), 2U);
    EXPECT_BITS(number(value("at_date", "2", "break_even")), analysis.atDate.breakEvens[1]);
    EXPECT_BITS(number(value("at_date", "", "max_loss")), analysis.atDate.maxLoss.profit);
    EXPECT_BITS(number(value("probability", "", "of_profit")), *analysis.probabilityOfProfit);
    // Ninety steps make 91 points. The CSV counts points from 1 and the curve from 0, so point 91
    // is curve()[90], point 37 is curve()[36], and there must be no point 92.
    ASSERT_EQ(theCombination.curve().size(), 91U);
    EXPECT_BITS(number(value("point", "91", "x")), theCombination.curve()[90].x);
    EXPECT_BITS(number(value("point", "37", "profit")), theCombination.curve()[36].y);
    EXPECT_FALSE(has("point", "92", "x"));
}

TEST_F(CommandLineTest, StepsAreTakenInOrderAndARefusedOneLeavesTheCombinationAsItWas) {
    // A case gives the step options, the expected exit code, the strikes that must remain, and a
    // part of the message that names the refused step.
    struct Case {
        const char* outlook;
        std::vector<std::string> options;
        int code;
        std::vector<double> strikes;
        const char* message;
    };
    // On the strikes 10000 to 19000 the call starts at 14000. Shifts of -2 and 1 leave it at
    // 13000; a shift of 9 gets five steps to 19000 and is refused at the sixth. The spread starts
    // at 14000 and 15000, and widening moves both strikes outwards: 13000 and 16000, then three
    // shifts reach 16000 and 19000 and the fourth is refused. The step number in the message
    // counts within one option, not over the command line.
    const Case cases[] = {
        {"rise", {"--pick", "0", "--shift", "-2", "--shift", "1"}, 0, {13000}, ""},
        {"rise", {"--pick", "0", "--shift", "9"}, 3, {19000}, "шаг 6 из 9 (--shift)"},
        {"rise", {"--pick", "0", "--widen", "1"}, 3, {14000}, "шаг 1 из 1 (--widen)"},
        {"rise", {"--pick", "2", "--shift", "4", "--widen", "1"}, 3, {18000, 19000}, "(--widen)"},
        {"rise",
         {"--pick", "2", "--widen", "1", "--shift", "4"},
         3,
         {16000, 19000},
         "шаг 4 из 4 (--shift)"},
        {"flat",
         {"--limited", "--pick", "0", "--widen", "-1"},
         3,
         {13000, 14000, 15000},
         "(--widen)"},
        {"move",
         {"--pick", "0", "--widen", "1", "--shift", "1", "--widen", "-1"},
         3,
         {14000, 16000},
         "шаг 1 из 1 (--widen)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"strategy", "--outlook", c.outlook, "--format",
                                         "json",     "--today",   kToday};
        // The order of the options is what is being tested, so the case's list is appended
        // unchanged.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result result = run(args);
        EXPECT_EQ(result.code, c.code) << c.message;
        // A successful case has an empty text here, which find locates at position 0, so the check
        // then demands nothing of the messages.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        std::vector<double> strikes;
        // The document is read for exit code 3 as well: a refused step still prints the
        // combination with the steps taken before it.
        for (const QJsonValue& leg : json(result.out)["legs"].toArray()) {
            strikes.push_back(leg.toObject()["strike"].toDouble());
        }
        EXPECT_EQ(strikes, c.strikes) << c.message;
    }
}

TEST_F(CommandLineTest, StrategyListIsTheWizardsOfferList) {
    for (std::int32_t outlook = 0; outlook < 4; ++outlook) {
        for (const bool limited : {false, true}) {
            // No --today is passed: the expected list depends on the outlook and the --limited
            // choice, not on a date.
            std::vector<std::string> args = {"strategy", "--outlook", kOutlooks[outlook], "--list"};
            if (limited) {
                args.push_back("--limited");
            }
            const Result result = run(args);
            ASSERT_EQ(result.code, 0) << result.err;
            std::vector<std::string> expected;
            const std::vector<StrategyOffer> offers = offersFor(outlook, limited);
            for (std::size_t i = 0; i < offers.size(); ++i) {
                // The number in front is the one to give to --pick, so it must be the position in
                // this very list; --limited has a list of its own and numbers of its own.
                expected.push_back(std::to_string(i) + "  " + u8(offers[i].label));
            }
            // Compares the whole output, so a heading or an extra line around the list would fail
            // as well.
            EXPECT_EQ(lines(result.out), expected);
        }
    }
}

TEST_F(CommandLineTest, StrategyTableOfASoldStraddle) {
    const Result result = run({"strategy", "--outlook", "flat", "--pick", "0", "--today", kToday});
    ASSERT_EQ(result.code, 0) << result.err;
    readDefaultsToday();
    // Strategy 2 sold is the first offer of a flat market, the same combination that --pick 0
    // chose in the run above.
    ASSERT_TRUE(buildStrategy(2, true));
    const StrategyAnalysis analysis = analyseStrategy(theCombination);
    const std::vector<std::string> all = lines(result.out);
    for (const std::string& line : all) {
        EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
    }
    EXPECT_EQ(all.front(), "Продать Стреддл");
    // Looks for a complete line, so the two leading spaces of the indented lines belong to the
    // text that is searched for.
    const auto has = [&all](const std::string& line) {
        return std::find(all.begin(), all.end(), line) != all.end();
    };
    EXPECT_TRUE(has("  Безубыточность: " + u8(formatFixed(analysis.atExpiry.breakEvens[0], 0)) +
                    " / " + u8(formatFixed(analysis.atExpiry.breakEvens[1], 0))));
    // A sold straddle earns most where both options expire worthless, which is at their common
    // strike of 14000.
    EXPECT_TRUE(has("  Макс. прибыль: " + u8(formatFixed(analysis.atExpiry.maxProfit.profit, 0)) +
                    " при 14000"));
    EXPECT_TRUE(has("  Макс. убыток: неогр."));
    // The core gives the probability as a fraction and the table shows a percentage with one
    // decimal, hence the factor of 100.
    EXPECT_TRUE(has(
        "Вероятность прибыли: " + u8(formatFixed(*analysis.probabilityOfProfit * 100.0, 1)) + "%"));
    // "-1P" is the label of one sold put, the second leg of the straddle. The row is compared word
    // by word, so the widths of its columns do not matter here.
    EXPECT_EQ(
        words(*std::find_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.starts_with("-1P"); })),
        (std::vector<std::string>{"-1P", "14000", u8(formatFixed(theCombination.legPrice(2), 1)),
                                  u8(formatFixed(theCombination.legAt(2)->fairValue, 1))}));
}

// The analysis's edges as the table reads them: a curve at one price, a curve that ends before
// the grid, extremes over stretches, a probability next to certainty.
TEST_F(CommandLineTest, TheAnalysisSaysWhatItCovers) {
    // The expected lines must stand next to each other in the output, which ties a result to the
    // heading printed just above it.
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> lines;  // consecutive lines of the output
        const char* why;
    };
    // The curve takes whole-number steps over the strikes. With a step of 5 the ten strikes span
    // 45, and 45 / 90 = 0.5 becomes 0, so no curve is left. With a step of 25 they span 225, and
    // 2.5 becomes 2: from 1300 the curve reaches 1300 + 90 * 2 = 1480, short of the last strike,
    // 1525. In the case of the bought call, the strike 14000 plus the premium 937 gives the
    // break-even 14937.
    const Case cases[] = {
        {{"--outlook", "rise", "--pick", "1", "--step", "5"},
         {"Дата расчета (по сетке):", "  нет данных", "Дата истечения:"},
         "points half a unit apart sit at one price"},
        {{"--outlook", "rise", "--pick", "1", "--step", "25", "--price", "1400"},
         {"Дата расчета (по кривой до 1480):"},
         "a grid to 1525, a curve of 90 steps of 2 from 1300"},
        {{"--outlook", "rise", "--pick", "1", "--step", "25", "--price", "1400"},
         {"  Макс. прибыль: 77 при ≥ 1400"},
         "a sold put keeps its premium from its strike on"},
        {{"--outlook", "rise", "--pick", "0"},
         {"  Макс. убыток: -937 при ≤ 14000", "Дата истечения:", "  Безубыточность: 14937",
          "  Макс. прибыль: неогр.", "  Макс. убыток: -937 при ≤ 14000"},
         "a bought call loses its premium up to its strike: from the grid's start, and from 0"},
        {{"--outlook", "flat", "--pick", "2", "--volatility", "0.01"},
         {"Вероятность прибыли: > 99.9%"},
         "a sold strangle at 1 %: all but certain"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"strategy", "--today", kToday};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result result = run(args);
        ASSERT_EQ(result.code, 0) << result.err;
        const std::vector<std::string> all = lines(result.out);
        // std::search finds the expected lines only as an unbroken run in the given order; finding
        // the same lines scattered over the output is not enough.
        EXPECT_NE(std::search(all.begin(), all.end(), c.lines.begin(), c.lines.end()), all.end())
            << c.why << ":\n"
            << result.out;
    }
}

// Whatever the inputs, no output prints nan or inf: a value the model cannot give (the gamma of
// an option at the money with no volatility) is blank in the table, empty in CSV, null in JSON.
TEST_F(CommandLineTest, NoOutputPrintsANumberThatIsNotOne) {
    // The price equals the strike 14000 and the volatility is 0 in the first three, which leaves a
    // division of zero by zero in the model. The last two shrink the price range instead: a single
    // strike, and strikes so close that the curve has no width.
    const std::vector<std::vector<std::string>> runs = {
        {"strategy", "--outlook", "flat", "--pick", "0", "--volatility", "0", "--price", "14000",
         "--points"},
        {"strategy", "--outlook", "flat", "--pick", "0", "--volatility", "0", "--price", "14000",
         "--points", "--date", "2027-01-15"},
        {"sheet", "--volatility", "0", "--price", "14000"},
        {"strategy", "--outlook", "move", "--pick", "1", "--count", "1"},
        {"strategy", "--outlook", "move", "--pick", "1", "--step", "5", "--points"},
    };
    for (const std::vector<std::string>& base : runs) {
        for (const char* format : {"table", "csv", "json"}) {
            std::vector<std::string> args = base;
            args.insert(args.end(), {"--format", format, "--today", kToday});
            const Result result = run(args);
            ASSERT_EQ(result.code, 0) << result.err;
            // The whole text is searched without regard to case, field names and labels included,
            // so a new field such as "info" would fail this test although no number is wrong.
            const QString out = QString::fromStdString(result.out);
            EXPECT_FALSE(out.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << base.front() << " " << format << ":\n"
                << result.out;
            EXPECT_FALSE(out.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
                << base.front() << " " << format;
        }
    }
    const Result table = run({"strategy", "--outlook", "flat", "--pick", "0", "--volatility", "0",
                              "--price", "14000", "--today", kToday});
    // The line is matched exactly: nothing but the separating spaces stands between the gamma's
    // label and the next one, while the other values are printed as usual.
    EXPECT_THAT(lines(table.out), ::testing::Contains("Дельта: 0.000  Гамма:  Тета: 0.000  Вега: "
                                                      "-51.500"));
    const Result csv = run({"strategy", "--outlook", "flat", "--pick", "0", "--volatility", "0",
                            "--price", "14000", "--format", "csv", "--today", kToday});
    // The record has an empty index, as totals do, and an empty value. The \r\n on both sides
    // makes sure that it is the complete record.
    EXPECT_NE(csv.out.find("\r\ntotal,,gamma,\r\n"), std::string::npos);
    const Result json = run({"strategy", "--outlook", "flat", "--pick", "0", "--volatility", "0",
                             "--price", "14000", "--format", "json", "--today", kToday});
    // The result just above is called json and hides the fixture's function, hence this->.
    EXPECT_TRUE(this->json(json.out)["totals"].toObject()["gamma"].isNull());
}

TEST_F(CommandLineTest, ANegativeVolatilityIsRefusedWhereTheAnalysisStarts) {
    // The same value is accepted or refused depending on the command: the strategy has to analyse
    // a combination with it and ends with 2 and no output, while the list and the sheet end with
    // 0.
    const Result strategy = run({"strategy", "--outlook", "move", "--pick", "1", "--volatility",
                                 "-0.3", "--today", kToday});
    EXPECT_EQ(strategy.code, 2);
    EXPECT_EQ(strategy.out, "");
    EXPECT_EQ(strategy.err, "velmora: Неправильно заданы параметры! (--volatility)\n");
    EXPECT_EQ(run({"strategy", "--outlook", "move", "--list", "--volatility", "-0.3"}).code, 0)
        << "the list analyses nothing";
    EXPECT_EQ(run({"sheet", "--volatility", "-0.3", "--today", kToday}).code, 0)
        << "the sheet shows what the page accepts";
}

// --- iv ---

TEST_F(CommandLineTest, IvSolvesThePremiumAsTheWizardSolvesALeg) {
    // A call at the money, a put in the money and a call far out of the money, so that the solver
    // is tried on premiums of quite different size.
    struct Case {
        const char* type;
        double K;
        int isCall;
    };
    for (const Case& c :
         {Case{"--call", 14000, 1}, Case{"--put", 16000, 0}, Case{"--call", 19000, 1}}) {
        // The premium is made from a known volatility, so the solver has to lead back to kSigma.
        const double premium = blackPrice(kF, c.K, kRate, kYears80, kSigma, c.isCall);
        std::array<char, 32> text{};
        // to_chars without a precision writes the shortest text that reads back as the same
        // double, so the command solves for exactly this premium. It adds no terminating zero,
        // which is why the text is passed as a range up to end.
        const auto end = std::to_chars(text.data(), text.data() + text.size(), premium).ptr;
        const Result result =
            run({"iv", "--strike", std::to_string(static_cast<int>(c.K)), "--premium",
                 std::string(text.data(), end), c.type, "--format", "json", "--today", kToday});
        ASSERT_EQ(result.code, 0) << result.err;
        const double iv = json(result.out)["implied_volatility"].toDouble();
        // Two checks: the printed value is the core's own solution to the bit, and the next line
        // makes sure that this solution is close to the volatility the premium was made from.
        EXPECT_BITS(iv, *impliedVolatility(kF, c.K, kRate, kYears80, premium, c.isCall));
        EXPECT_NEAR(iv, kSigma, 1e-9);
    }
    // No solution says why: the model's price lies between the discounted intrinsic value and
    // the discounted futures price (a call) or strike (a put), and this premium does not.
    const double D = std::exp(-kRate * kYears80);
    // The discount factor is about 0.98477, so the ceiling for a call is 14300 * D, about 14082,
    // and a premium of 20000 lies above it.
    const Result none =
        run({"iv", "--strike", "14000", "--premium", "20000", "--call", "--today", kToday});
    EXPECT_EQ(none.code, 4);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "velmora: IV: нет решения: премия не ниже предела (" +
                            u8(formatFixed(kF * D, 2)) + ": дисконтированная цена фьючерса)\n");
    // For a put the ceiling is the discounted strike, 14000 * D or about 13787. The premium equals
    // the undiscounted strike, so it is refused only because the limit is discounted.
    const Result abovePutBound =
        run({"iv", "--strike", "14000", "--premium", "14000", "--put", "--today", kToday});
    EXPECT_EQ(abovePutBound.code, 4);
    EXPECT_EQ(abovePutBound.err, "velmora: IV: нет решения: премия не ниже предела (" +
                                     u8(formatFixed(14000 * D, 2)) +
                                     ": дисконтированный страйк)\n");
    // The other end: the put is 19000 - 14300 = 4700 in the money, discounted about 4628, and no
    // volatility brings the model's price down to a premium of 100.
    const Result belowIntrinsic =
        run({"iv", "--strike", "19000", "--premium", "100", "--put", "--today", kToday});
    EXPECT_EQ(belowIntrinsic.code, 4);
    EXPECT_EQ(belowIntrinsic.err,
              "velmora: IV: нет решения: премия не выше дисконтированной внутренней стоимости (" +
                  u8(formatFixed((19000 - kF) * D, 2)) + ")\n");
}

// --- models ---

// Another model prices every option of the sheet with itself: the same bits as modelPrice and
// modelGreeks, above Black's where early exercise pays (a positive rate) and Black's own where
// it never does.
TEST_F(CommandLineTest, SheetUnderAModelCarriesThatModelsDoublesBitForBit) {
    // Runs both models with a positive rate and with a rate of zero, as the comparison with
    // Black's price comes out differently for the two.
    for (const PricingModel model : {PricingModel::whaley, PricingModel::binomial}) {
        for (const double rate : {kRate, 0.0}) {
            const char* name = model == PricingModel::whaley ? "whaley" : "binomial";
            SCOPED_TRACE(std::string(name) + " at the rate " + std::to_string(rate));
            // The rate is passed as a text that must read as the same double as the loop's value,
            // so "0.07" has to stay equal to kRate.
            const Result result =
                run({"sheet", "--model", name, "--rate", rate == 0.0 ? "0" : "0.07", "--format",
                     "csv", "--today", kToday});
            ASSERT_EQ(result.code, 0) << result.err;
            std::vector<std::vector<std::string>> records;
            ASSERT_TRUE(test::readCsv(result.out, records));
            ASSERT_EQ(records.size(), 11U);
            EXPECT_EQ(records[0].size(), 13U) << "the columns of Black's sheet";
            // Counts the options whose price is strictly above Black's, over the ten strikes and
            // both types.
            std::size_t aboveBlack = 0;
            for (std::size_t i = 1; i < records.size(); ++i) {
                const auto& row = records[i];
                const double K = number(row[0]);
                for (const int isCall : {1, 0}) {
                    const double value = modelPrice(model, kF, K, rate, kYears80, kSigma, isCall);
                    GreekSet g;
                    ASSERT_TRUE(modelGreeks(model, kF, K, rate, kYears80, kSigma, isCall, g));
                    const std::size_t at = isCall != 0 ? 3 : 8;
                    EXPECT_BITS(number(row[isCall != 0 ? 1 : 2]), value);
                    EXPECT_BITS(number(row[at]), g.delta);
                    EXPECT_BITS(number(row[at + 1]), g.gamma);
                    EXPECT_BITS(number(row[at + 2]), g.theta);
                    EXPECT_BITS(number(row[at + 3]), g.vega);
                    EXPECT_BITS(number(row[at + 4]), g.rho);
                    const double black = blackPrice(kF, K, rate, kYears80, kSigma, isCall);
                    aboveBlack += value > black ? 1 : 0;
                    if (rate == 0.0) {
                        // With a rate of zero the prices must agree to the bit, not just closely,
                        // so the model has to end up with Black's own result there.
                        EXPECT_BITS(value, black);
                    }
                }
            }
            // Ten strikes with a call and a put each make 20 options: early exercise must add
            // something to every one of them at the positive rate and to none at zero.
            EXPECT_EQ(aboveBlack, rate > 0.0 ? 20U : 0U);
        }
    }
}

// Black stays the default: --model black prints what no --model prints, byte for byte; another
// model says so in one line of the table and in the inputs of the data.
TEST_F(CommandLineTest, BlackIsTheDefaultModelAndTheOnlyOneNotNamed) {
    const std::vector<std::vector<std::string>> commands = {
        {"sheet"}, {"iv", "--strike", "15000", "--premium", "520", "--call"}};
    for (const std::vector<std::string>& command : commands) {
        for (const char* format : {"table", "csv", "json"}) {
            std::vector<std::string> args = command;
            args.insert(args.end(), {"--format", format, "--today", kToday});
            const Result plain = run(args);
            // Added to the list that was already run, so the two runs differ in this option alone.
            args.insert(args.end(), {"--model", "black"});
            const Result black = run(args);
            ASSERT_EQ(plain.code, 0) << plain.err;
            EXPECT_EQ(black.out, plain.out) << command.front() << " " << format;
            // The first letter is left out so that "Model" and "model" are both found.
            EXPECT_EQ(plain.out.find("odel"), std::string::npos) << "no model named";
        }
        std::vector<std::string> args = command;
        args.insert(args.end(), {"--today", kToday, "--model", "whaley"});
        const std::vector<std::string> table = lines(run(args).out);
        // Asserted before the third line is read by its index.
        ASSERT_GE(table.size(), 3U);
        EXPECT_EQ(table[2], "Модель: Whaley (американские)") << "after the inputs";
        // Replaces the value of --model, which works because that option was put in last; --format
        // may be added only after this.
        args.back() = "binomial";
        EXPECT_EQ(lines(run(args).out)[2], "Модель: биномиальное дерево (американские)");
        args.insert(args.end(), {"--format", "json"});
        EXPECT_EQ(json(run(args).out)["inputs"].toObject()["model"].toString(),
                  QStringLiteral("binomial"));
    }
    // An unknown model is a usage error with exit code 1, and not the code 2 that stands for an
    // input value out of range.
    const Result bad = run({"sheet", "--model", "european", "--today", kToday});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "velmora: у --model бывает black, whaley или binomial, а не «european» (velmora "
              "--help)\n");
}

// iv under an American model solves that model's price, and says why when nothing does: its
// value at no volatility (the intrinsic value once early exercise pays) and at the bound (the
// futures price for a call, the strike for a put).
TEST_F(CommandLineTest, IvUnderAnAmericanModelSolvesThatModelsPrice) {
    struct Case {
        const char* type;
        double K;
        int isCall;
    };
    for (const PricingModel model : {PricingModel::whaley, PricingModel::binomial}) {
        const std::string name = model == PricingModel::whaley ? "whaley" : "binomial";
        for (const Case& c : {Case{"--call", 14000, 1}, Case{"--put", 17000, 0}}) {
            // As in the test under Black's model, the premium comes from a known volatility, this
            // time priced by the American model, and is passed with the digits needed to read back
            // exactly.
            const double premium = modelPrice(model, kF, c.K, kRate, kYears80, kSigma, c.isCall);
            std::array<char, 32> text{};
            const auto end = std::to_chars(text.data(), text.data() + text.size(), premium).ptr;
            const Result result = run({"iv", "--strike", std::to_string(static_cast<int>(c.K)),
                                       "--premium", std::string(text.data(), end), c.type,
                                       "--model", name, "--format", "json", "--today", kToday});
            ASSERT_EQ(result.code, 0) << result.err;
            const double iv = json(result.out)["implied_volatility"].toDouble();
            EXPECT_BITS(
                iv, *modelImpliedVolatility(model, kF, c.K, kRate, kYears80, premium, c.isCall));
            // The tolerance is ten times that of the test under Black's model; the comparison
            // above it is still to the bit.
            EXPECT_NEAR(iv, kSigma, 1e-8) << name;
        }
        // The volatility at which sigma times the square root of the time is 100, about 214 for 80
        // days. The model's price there serves as the upper limit that the messages quote.
        const double bound = 100.0 / std::sqrt(kYears80);
        struct NoSolution {
            std::vector<std::string> options;
            std::string message;
        };
        // The first three premiums sit exactly on a limit, which must count as no solution: 17000
        // - 14300 = 2700 for the put, the futures price 14300 for the call, the strike 14000 for
        // the put. In the last the rate is negative, so waiting is worth more than exercising: the
        // limit is Black's discounted value, 2700 * exp(0.01 * 80 / 365) or about 2706, and 2000
        // lies below it.
        const NoSolution cases[] = {
            {{"--strike", "17000", "--premium", "2700", "--put"},
             "премия не выше внутренней стоимости (" +
                 u8(formatFixed(modelPrice(model, kF, 17000, kRate, kYears80, 0.0, 0), 2)) + ")"},
            {{"--strike", "14000", "--premium", "14300", "--call"},
             "премия не ниже предела (" +
                 u8(formatFixed(modelPrice(model, kF, 14000, kRate, kYears80, bound, 1), 2)) +
                 ": цена фьючерса)"},
            {{"--strike", "14000", "--premium", "14000", "--put"},
             "премия не ниже предела (" +
                 u8(formatFixed(modelPrice(model, kF, 14000, kRate, kYears80, bound, 0), 2)) +
                 ": страйк)"},
            {{"--strike", "17000", "--premium", "2000", "--put", "--rate", "-0.01"},
             "премия не выше дисконтированной внутренней стоимости (" +
                 u8(formatFixed(blackPrice(kF, 17000, -0.01, kYears80, 0.0, 0), 2)) + ")"},
        };
        for (const NoSolution& c : cases) {
            std::vector<std::string> args = {"iv", "--model", name, "--today", kToday};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Result none = run(args);
            EXPECT_EQ(none.code, 4) << c.message;
            EXPECT_EQ(none.out, "");
            // The whole message is compared, so the limit has to be printed with two decimals and
            // under the right name.
            EXPECT_EQ(none.err, "velmora: IV: нет решения: " + c.message + "\n") << name;
        }
    }
}

// --- the strategy as a position ---

// --save-position writes the combination as built (the steps taken, for the run's "now"), which
// reads back to a position valued as the combination is: every point of its curve at the
// calculation date, its totals and its premium, to the bit.
TEST_F(CommandLineTest, SavePositionWritesTheCombinationAsAPositionThatValuesTheSame) {
    // The folder and what was written into it are removed when this object goes out of scope, so
    // it has to outlive the reading of the file below.
    const QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("straddle.json").toStdString();
    const Result result = run({"strategy", "--outlook", "move", "--pick", "0", "--widen", "2",
                               "--shift", "-1", "--date", "2027-01-15", "--format", "json",
                               "--save-position", path, "--today", kToday});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(json(result.out)["legs"].toArray().size(), 2) << "the strategy is printed as ever";

    // The combination is built a second time after the run, with the same steps in the same order
    // as on the command line: twice wider, then once down.
    readDefaultsToday();
    ASSERT_TRUE(buildStrategy(2, false));  // the bought straddle, first offer of a sharp move
    changeWidth(true);
    changeWidth(true);
    shiftStrikes(false);
    // Changing the date updates neither the curve nor the totals, so both are worked out again
    // before they are used as expected values.
    theCombination.calcDate = test::dateTime(2027, 1, 15);
    buildCurve(theCombination);
    theCombination.computeTotals();
    const SYSTEMTIME today = test::dateTime(2026, 12, 22);

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // First the file's text, byte for byte, against the core's own writer for the same combination
    // and day. The checks further down then read the file back and value it.
    EXPECT_EQ(file.readAll().toStdString(),
              positionText(positionFromCombination(theCombination, calcParams(), today)));
    Position position;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionFile(path, position, messages));
    // An optional: a position that the engine does not accept gives none, and the assertion stops
    // the test before it is dereferenced.
    const std::optional<PositionEngine> engine = PositionEngine::make(position, {}, messages);
    ASSERT_TRUE(engine);
    // The terms for one date are worked out once and then used for the whole curve, which is drawn
    // at the calculation date.
    const DateTerms terms = *engine->termsAt(theCombination.calcDate);
    // Makes sure that the loop below has something to compare; with an empty curve it would pass
    // without a single check.
    ASSERT_GT(theCombination.curve().size(), 1U);
    for (const PayoffPoint& point : theCombination.curve()) {
        EXPECT_BITS(engine->profit(terms, point.x), point.y);
    }
    // Taken at today's date and not at the calculation date, because the combination's totals are
    // those of today at the price 14300.
    const PositionGreeks g = positionGreeks(*engine, *engine->termsAt(today), kF);
    EXPECT_BITS(g.delta, theCombination.totalDelta);
    EXPECT_BITS(g.gamma, theCombination.totalGamma);
    // Theta is the position's own: a calendar day's change at the same price.
    EXPECT_NEAR(g.theta,
                engine->profit(*engine->termsAt(*daysLater(today, 1)), kF) -
                    engine->profit(*engine->termsAt(today), kF),
                1e-9 * (std::fabs(g.value) + 1.0));
    EXPECT_BITS(g.vega, theCombination.totalVega);
    EXPECT_BITS(g.value, theCombination.totalFairValue);
    EXPECT_BITS(engine->premium(), theCombination.totalPrice);
}

// A position file that cannot be written is output that was not written: exit 5 with the
// writer's words and the reason, nothing printed, and a file that was there kept whole.
TEST_F(CommandLineTest, APositionThatCannotBeWrittenIsOutputNotWritten) {
    const QTemporaryDir folder;
    const QString kept = QDir(folder.path()).filePath("kept.json");
    {
        // The inner block closes the file at its end, so that "old" is on disk before the first
        // run starts.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    struct Case {
        std::string path;
        std::string reason;
    };
    // Three ways in which a path cannot be written, with a reason of its own for each: the path is
    // a folder, its folder does not exist, or one of its parts is an ordinary file.
    const Case cases[] = {
        {QDir(folder.path()).filePath("sub").toStdString(), "не удалось записать файл: это папка"},
        {QDir(folder.path()).filePath("none/x.json").toStdString(),
         "не удалось записать файл: нет такого файла или папки"},
        {kept.toStdString() + "/x.json", "не удалось записать файл: часть пути не папка"},
    };
    for (const Case& c : cases) {
        const Result result = run({"strategy", "--outlook", "flat", "--pick", "0",
                                   "--save-position", c.path, "--today", kToday});
        EXPECT_EQ(result.code, 5) << c.path;
        // The strategy itself could have been built and printed, but a failed save leaves standard
        // output empty, so a script does not take the run for a success.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velmora: вывод не записан: " + c.path + ": " + c.reason + "\n");
    }
    // Reads the file that served as a part of the third path; a writer that replaced it to make
    // room for a folder would be caught here.
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    // --save-position together with --list is refused as a usage error, before the relative path
    // x.json matters.
    EXPECT_EQ(run({"strategy", "--outlook", "flat", "--list", "--save-position", "x.json"}).code, 1)
        << "the list builds nothing";
}

// --- errors ---

TEST_F(CommandLineTest, EachKindOfBadInputHasItsMessageAndExitCode) {
    // The message is a part of the expected text, as short as the case allows; the prefix and the
    // empty standard output are checked in the loop for all cases.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const std::string bad = "Неправильно заданы параметры!";
    // Code 2 is for a value that is understood as an option's input but refused, code 1 for a
    // command line of the wrong form. Several cases sit just past a limit: 21 December is the day
    // before "today", one minute after midnight on 12 March is already past the expiry, and
    // 2147483648 is one more than the largest strike accepted.
    const Case cases[] = {
        {{"sheet", "--rate", "0,07"}, 2, "Неправильно заданы параметры! (--rate)"},
        {{"sheet", "--rate", "0.07 "}, 2, "Неправильно заданы параметры! (--rate)"},
        {{"sheet", "--volatility", "abc"}, 2, "Неправильно заданы параметры! (--volatility)"},
        {{"sheet", "--step", "0"}, 2, "Неправильно заданы параметры! (--step)"},
        {{"sheet", "--count", "28"}, 2, "Неправильно заданы параметры! (--count)"},
        {{"sheet", "--count", "1x"}, 2, "Неправильно заданы параметры! (--count)"},
        {{"sheet", "--price", "100000000", "--step", "1", "--count", "100001"},
         2,
         "Неправильно заданы параметры! (--count)"},
        {{"sheet", "--expiry", "Март, 2020"}, 2, "Нет такой даты истечения: «Март, 2020»"},
        {{"sheet", "--expiry", "2027-04"}, 2, "Нет такой даты истечения"},
        {{"sheet", "--today", "2026-02-30"}, 2, "Текущая дата задана неверно! (--today)"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--date", "2026-12-21"},
         2,
         "Дата расчета задана неверно! (--date)"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--date", "2027-03-12T00:01"},
         2,
         "Дата расчета задана неверно! (--date)"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--date", "завтра"},
         2,
         "Дата расчета задана неверно! (--date)"},
        {{"strategy", "--outlook", "rise", "--pick", "4"},
         2,
         "Указанная комбинация - пока не поддерживается! (--pick): номер от 0 до 3\n"},
        {{"strategy", "--outlook", "flat", "--limited", "--pick", "-1"},
         2,
         "(--pick): номер от 0 до 3\n"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--date", "2027-03-13"},
         2,
         "Дата расчета задана неверно! (--date): от 2026-12-22 до 2027-03-12\n"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--rate", "x"}, 2, "(--rate)"},
        {{"iv", "--strike", "14000", "--premium", "9,3", "--put"},
         2,
         "Неправильно заданы параметры! (--premium)"},
        {{"iv", "--strike", "0", "--premium", "9", "--put"},
         2,
         "Неправильно заданы параметры! (--strike)"},
        // A strike is read exactly or refused: never cut at a '.' or a letter, never saturated.
        {{"iv", "--strike", "14000.5", "--premium", "9", "--put"}, 2, "(--strike)"},
        {{"iv", "--strike", "14000abc", "--premium", "9", "--put"}, 2, "(--strike)"},
        {{"iv", "--strike", "2147483648", "--premium", "9", "--put"}, 2, "(--strike)"},
        {{"iv", "--strike", "99999999999", "--premium", "9", "--put"}, 2, "(--strike)"},
        {{"iv", "--strike", "", "--premium", "9", "--put"}, 2, "(--strike)"},
        {{"iv", "--strike", "14000", "--premium", "", "--put"}, 2, "(--premium)"},
        {{"iv", "--strike", "14000", "--premium", "abc", "--put"}, 2, "(--premium)"},
        {{"sheet", "--bogus"}, 1, "неизвестный параметр «--bogus»"},
        {{"sheet", "--points"}, 1, "неизвестный параметр «--points»"},
        {{"sheet", "--price"}, 1, "нет значения у «--price»"},
        {{"sheet", "--help=1"}, 1, "у «--help» не бывает значения"},
        {{"bogus"}, 1, "неизвестная команда «bogus»"},
        {{"--price", "1", "sheet"}, 1, "перед «--price» нужна команда"},
        {{"sheet", "extra"}, 1, "лишний аргумент «extra»"},
        {{"sheet", "--format", "xml"}, 1, "у --format бывает table, csv или json"},
        {{"strategy", "--pick", "0"}, 1, "нужен --outlook"},
        {{"strategy", "--outlook", "up", "--list"},
         1,
         "у --outlook бывает rise, fall, move или flat"},
        {{"strategy", "--outlook", "rise"}, 1, "нужен ровно один из --pick N и --list"},
        {{"strategy", "--outlook", "rise", "--list", "--pick", "0"}, 1, "ровно один"},
        {{"strategy", "--outlook", "rise", "--list", "--shift", "1"},
         1,
         "--list не сочетается с --shift"},
        {{"strategy", "--outlook", "rise", "--pick", "x"}, 1, "у --pick нужно целое число"},
        {{"strategy", "--outlook", "rise", "--pick", "0", "--shift", "1.5"},
         1,
         "у --shift нужно целое число"},
        {{"iv", "--strike", "14000", "--premium", "9"}, 1, "нужен ровно один из --call и --put"},
        {{"iv", "--strike", "14000", "--premium", "9", "--call", "--put"}, 1, "ровно один"},
        {{"iv", "--premium", "9", "--call"}, 1, "нужен --strike"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The date is put right behind the command, in front of the case's own options. It is left
        // out where the list starts with --price, as "--today" would then be taken for the price,
        // and where the list ends with --price.
        if (args.front() != "--price" && args.back() != "--price") {
            args.insert(args.begin() + 1, {"--today", kToday});
        }
        const Result result = run(args);
        EXPECT_EQ(result.code, c.code) << c.message;
        EXPECT_EQ(result.out, "") << c.message << ": nothing on standard output";
        // rfind with position 0 tests for a beginning: it gives 0 if the text starts with the
        // prefix and npos if not.
        EXPECT_EQ(result.err.rfind("velmora: ", 0), 0U) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// Counterpart of the refused 2147483648 in the table of bad inputs: the largest 32-bit signed
// number is still read, and must come back without rounding.
TEST_F(CommandLineTest, AStrikeAtTheTopOfTheRangeIsReadExactly) {
    const Result result = run({"iv", "--strike", "2147483647", "--premium", "1", "--call",
                               "--format", "json", "--today", kToday});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(json(result.out)["strike"].toInteger(), 2147483647);
}

// A usage error quotes the start of the argument: 80 characters, control characters escaped.
TEST_F(CommandLineTest, UsageErrorsQuoteAShortPrintableStartOfTheArgument) {
    std::string huge;
    for (int i = 0; i < 10000; ++i) {
        huge += "Ж\x01\n\x1b[2J\x7f\u0085 ";  // 130 KB of letters, controls and a C1 control
    }
    const std::string start = "Ж\\x01\\n\\x1b[2J\\x7f\\u0085 Ж\\x01\\n\\x1b[2J\\x7f\\u0085 ";
    // Puts the long text in four places that usage errors quote: an option's value, an option's
    // name, an extra argument and the command itself.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"sheet", "--format", huge}, {"sheet", "--" + huge}, {"sheet", huge}, {huge}}) {
        const Result result = run(args);
        EXPECT_EQ(result.code, 1);
        // The message has to stay short although the argument is over a hundred kilobytes long.
        EXPECT_LT(result.err.size(), 400U);
        const std::size_t open = result.err.find("«");
        // The ellipsis just before the closing mark shows that the quotation was cut; without it
        // find gives npos and the test stops.
        const std::size_t close = result.err.find("…»");
        ASSERT_NE(open, std::string::npos) << result.err;
        ASSERT_NE(close, std::string::npos) << result.err;
        // The opening mark takes two bytes in UTF-8, so the quoted text begins two bytes after its
        // position.
        const std::string quoted = result.err.substr(open + 2, close - open - 2);
        // In the case of the option's name the quotation begins with the two dashes. The size
        // tells it from the case where the long text is the value of --format.
        EXPECT_EQ(
            quoted.rfind(args.size() == 2 && args[1].starts_with("--") ? "--" + start : start, 0),
            0U)
            << quoted;
        // The last character is left out because it is the line end that closes the message.
        for (const char c : result.err.substr(0, result.err.size() - 1)) {
            // The cast matters where char is signed: the bytes of a Cyrillic letter would be
            // negative and count as less than 0x20.
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "no raw control character";
            EXPECT_NE(c, 0x7f);
        }
        // Searched for separately, since the two bytes of this control character are both above
        // 0x20 and pass the loop above.
        EXPECT_EQ(result.err.find("\u0085"), std::string::npos);
    }
}

// --- help ---

TEST_F(CommandLineTest, HelpListsEveryCommandOptionAndExitCodeIn80Columns) {
    const Result top = run({"--help"});
    ASSERT_EQ(top.code, 0);
    EXPECT_EQ(run({"-h"}).out, top.out);
    // The two spaces in front and the one behind make this match an entry of the list, and not the
    // same word inside a sentence.
    for (const char* command : {"sheet", "strategy", "iv", "position", "chain"}) {
        EXPECT_NE(top.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    }
    // Taken from the program's own option table, so a new option that the help does not print
    // fails here without a change to the test.
    for (const cli::OptionEntry& option : cli::startOptions()) {
        EXPECT_NE(top.out.find("  --" + std::string(option.name) + " "), std::string::npos)
            << "a start without a command: --" << option.name;
    }
    EXPECT_NE(top.out.find("  --zoom <N> "), std::string::npos) << "the window's option";
    // A new command has to be added here and to the list of names above, as both are written out
    // by hand.
    for (const cli::Command command :
         {cli::Command::sheet, cli::Command::strategy, cli::Command::iv, cli::Command::position,
          cli::Command::chain}) {
        const Result help = run({std::string(cli::commandName(command)), "--help"});
        ASSERT_EQ(help.code, 0);
        // The inputs, the command's own options and the common ones are separate tables, and the
        // help of a command must show the entries of all three.
        for (const auto options :
             {cli::commandInputs(command), cli::commandOptions(command), cli::commonOptions()}) {
            for (const cli::OptionEntry& option : options) {
                EXPECT_NE(help.out.find("  --" + std::string(option.name) + " "), std::string::npos)
                    << cli::commandName(command) << " --" << option.name;
            }
        }
        for (const std::string& text : {top.out, help.out}) {
            // The spaces on both sides keep a digit inside a number or a sentence from passing for
            // an entry in the list of exit codes.
            for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  "}) {
                EXPECT_NE(text.find(code), std::string::npos) << "exit code" << code;
            }
            for (const std::string& line : lines(text)) {
                EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
            }
        }
    }
    EXPECT_EQ(run({"--version"}).out, "velmora 1.01\n");
}

// --- settings ---

TEST_F(CommandLineTest, OmittedInputsAreTheStoredOnesAndTheFileStaysByteForByte) {
    writeSetting(kSettingPrice, u"15000");
    writeSetting(kSettingRate, u"0.05");
    writeSetting(kSettingStrikeCount, u"4");
    writeSetting(kSettingExpiry, u"Июнь, 2027");
    // Taken after the last write, as the state that the runs below must leave untouched.
    const QByteArray stored = settingsBytes();
    // An empty result would mean that the file could not be read, and the comparisons further down
    // would then prove nothing.
    ASSERT_FALSE(stored.isEmpty());

    const Result sheet = run({"sheet", "--format", "json", "--today", kToday});
    ASSERT_EQ(sheet.code, 0) << sheet.err;
    const QJsonObject inputs = json(sheet.out)["inputs"].toObject();
    EXPECT_EQ(inputs["price"].toInt(), 15000);
    EXPECT_BITS(inputs["rate"].toDouble(), 0.05);
    EXPECT_BITS(inputs["volatility"].toDouble(), 0.3) << "not stored: the default";
    EXPECT_EQ(inputs["strike_count"].toInt(), 4);
    EXPECT_EQ(inputs["expiry"].toString(), QStringLiteral("Июнь, 2027"));

    // A mix of successful and failing runs, since a run that stops halfway must leave the file
    // alone too. The order counts: the check after the loop takes the iv run by its position.
    const std::vector<std::vector<std::string>> runs = {
        {"sheet", "--price", "16000", "--expiry", "сент"},
        {"sheet", "--price", "17000", "--rate", "bad"},  // the window would store the price first
        {"strategy", "--outlook", "rise", "--pick", "1", "--shift", "9", "--count", "20"},
        {"iv", "--strike", "15000", "--premium", "600", "--put", "--expiry", "2027-12"},
        {"sheet", "--today", "1999-01-01", "--expiry", "Март, 2027"},
        {"--help"},
    };
    std::vector<Result> results;
    for (const auto& args : runs) {
        results.push_back(run(args));
        EXPECT_EQ(settingsBytes(), stored)
            << args.front() << " " << args.back() << ": " << results.back().err;
    }
    // Price options of 16000 and 17000 were given in earlier runs of the same process; the stored
    // 15000 here shows that they did not carry over.
    EXPECT_THAT(results[3].out, ::testing::HasSubstr("Цена: 15000  "))
        << "the last run that read its inputs (iv) read the stored price";

    // This write changes the file on purpose, so it comes after the last comparison with the
    // stored bytes.
    writeSetting(kSettingExpiry, u"Март, 2020");
    const Result passed = run({"sheet", "--format", "json", "--today", kToday});
    EXPECT_EQ(json(passed.out)["inputs"].toObject()["expiry"].toString(),
              QStringLiteral("Март, 2027"))
        << "a stored expiry no longer offered: the first entry, as the page selects";
}

// A run takes every stored input from one reading of the file, so that it never mixes two saves
// of a window that replaces the file meanwhile.
TEST_F(CommandLineTest, ARunReadsTheSettingsFileOnce) {
    writeSetting(kSettingPrice, u"15000");
    writeSetting(kSettingStrikeStep, u"500");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"sheet", "--today", kToday},
             {"sheet", "--price", "16000", "--format", "json", "--today", kToday},
             {"strategy", "--outlook", "rise", "--pick", "1", "--today", kToday},
             {"iv", "--strike", "15000", "--premium", "600", "--put", "--today", kToday}}) {
        // The counter runs on over the whole process, so the reads of one run are the difference
        // between its values before and after.
        const std::uint64_t before = settingsFileReads();
        const Result result = run(args);
        EXPECT_EQ(result.code, 0) << args.front() << ": " << result.err;
        EXPECT_EQ(settingsFileReads() - before, 1u) << args.front() << " " << args[1];
        if (args.front() == "iv") {
            EXPECT_THAT(result.out, ::testing::HasSubstr("Шаг: 500  "))
                << "the stored step was read";
        }
    }
}

TEST_F(CommandLineTest, NoSettingsFileIsCreatedWhenNoneExisted) {
    // The results are not checked, because one of the runs is meant to fail; what counts is that
    // neither success nor failure creates a file.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"sheet", "--today", kToday},
             {"sheet", "--rate", "x"},
             {"strategy", "--outlook", "fall", "--pick", "2", "--points"},
             {"iv", "--strike", "14000", "--premium", "1", "--call"}}) {
        run(args);
    }
    // Relies on the test's own sandbox, in which nothing has been stored before these runs.
    EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(sandbox.settingsFile()).absolutePath()))
        << "not even its folder";
}

}  // namespace
}  // namespace velmora
