// velmora position --chain, the daily re-mark: the position valued on the market that the core's
// marketFromChain makes of the chain, every figure to the bit; --save-market writes that
// position, and nothing is written for a run that fails.
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli_run.h"
#include "market/chain_columns.h"
#include "position/dates.h"
#include "position/engine.h"
#include "position/greeks.h"
#include "position/market_from_chain.h"
#include "position/position_analysis.h"
#include "position/position_file.h"
#include "support/run_state.h"
#include "support/same_position.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

const std::string kExamples = VELMORA_EXAMPLES;
// The position for the quarterly chain; its legs include the expiry 2026-04-10.
const std::string kPosition = kExamples + "/chain-remark.json";
const std::string kQuarterly = kExamples + "/chain-quarterly.csv";
// This chain has no 2026-04-10, so kPosition cannot be valued on it: the refusal test relies on
// that, and the runs that must succeed use kJuneSeptember.
const std::string kRussian = kExamples + "/chain-ru.csv";

// A June and September position of the Russian chain's day: both its expiries have legs.
constexpr const char* kJuneSeptember = R"({
  "format": "velmora-position", "version": 2, "now": "2026-03-02T10:00:00", "rate": 0.05,
  "futuresPrice": 14200, "volatility": 0.25, "multiplier": 1, "model": "black",
  "curveRule": "spread",
  "expiries": [ { "date": "2026-06-12" }, { "date": "2026-09-11" } ],
  "legs": [
    { "kind": "put", "expiry": "2026-06-12", "strike": 13500, "quantity": -3, "entry": 250 },
    { "kind": "put", "expiry": "2026-09-11", "strike": 13500, "quantity": 3, "entry": 520 }
  ]
})";

// The bytes are read unchanged, line ends included. A file that does not open fails the test, but
// the caller still goes on with an empty string.
std::string bytesOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// What the core makes of the same files and options: the position on the chain's market.
struct CoreRemark {
    // The position as read, with the chosen model and sticky rule, and with its market replaced by
    // the chain's if one was made.
    Position position;
    // All that was read from the chain, with a report for each expiry, to compare with the "chain"
    // part of the output.
    MarketFromChain market;
};

// The expected side of the comparisons: it goes from the files to the core without the command
// line's own option handling. The arguments must say the same as the options given to the run.
CoreRemark coreRemark(const std::string& positionPath, const std::string& chainPath, FitKind fit,
                      std::optional<PricingModel> model, std::optional<StickyRule> sticky,
                      const std::string& columns,
                      const std::optional<SYSTEMTIME>& now = std::nullopt) {
    CoreRemark out;
    std::vector<std::u16string> messages;
    // With `now` given, the file is read as of that moment, as under --today.
    EXPECT_TRUE(readPositionFile(positionPath, out.position, messages, now));
    // An absent choice keeps what the file says. Both are set before the chain is read, because
    // the position is handed to that call.
    out.position.model = model.value_or(out.position.model);
    out.position.sticky = sticky.value_or(out.position.sticky);
    MarketFromChainOptions options;
    options.fit = fit;
    if (!columns.empty()) {
        // The mapping is used without a check, so a caller must pass a text that parses as one.
        options.columns = *readColumnMapping(columns).mapping;
    }
    out.market = marketFromChainText(bytesOf(chainPath), out.position, options);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the `if` below guards the access.
    EXPECT_TRUE(out.market.market);
    if (out.market.market) {
        out.position.market = *out.market.market;
    }
    return out;
}

// Each test gets a fresh fixture and with it an empty folder, so files of the same name in two
// tests do not meet.
class PositionChainTest : public ::testing::Test {
protected:
    // Reset both before and after, so a test neither inherits the state of a run nor leaves its
    // own behind.
    void SetUp() override { test::resetRunState(); }
    void TearDown() override { test::resetRunState(); }

    // Writes the text into the test's folder and gives back the path for use as an argument.
    std::string file(const char* name, const std::string& text) const {
        return test::writtenFile(QDir(folder.path()), name, text);
    }
    // Only names a place in the folder and creates nothing, which the tests for absent files
    // depend on.
    std::string path(const char* name) const {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }

    test::SettingsSandbox sandbox;
    // Deleted with the fixture, so paths into it are good only during the test.
    QTemporaryDir folder;
};

// The market, the chain's expiries, the legs, the totals and the analysis of each re-mark: the
// core's figures bit for bit, under either fit, another model and sticky rule, a chain whose
// futures come from parity and whose volatilities are percent, and a layout read by a mapping.
TEST_F(PositionChainTest, JsonIsTheCoresRemarkBitForBit) {
    std::string renamed = bytesOf(kQuarterly);
    // Only the heading is replaced, up to its line feed. The rows stay as they are, so the columns
    // are found through the mapping while the figures are still the quarterly chain's.
    renamed.replace(0, renamed.find('\n'), "Maturity,Right,Px,Mark,Bid,Ask,Fut,Volume,OI");
    const std::string mapped = file("renamed.csv", renamed);
    const std::string mapping = "expiry=Maturity,type=Right,strike=Px,settlement=Mark,futures=Fut";
    // Each case says its choices twice: `options` for the command line, and the typed members for
    // the core. They must be changed together, or the two sides value different things.
    struct Case {
        std::string position;
        std::string chain;
        std::vector<std::string> options;
        FitKind fit;
        std::optional<PricingModel> model;
        std::optional<StickyRule> sticky;
        std::string columns;
        const char* why;
        // Only the last case sets it; the others keep the date and time of the position file.
        std::optional<SYSTEMTIME> now = std::nullopt;
    };
    // The SYSTEMTIME in the last case has the day of the week as its third member, left at 0, so
    // the 5 after it is the day and 15, 30 the time, as in 2026-03-05T15:30.
    const Case cases[] = {
        {kPosition, kQuarterly, {}, FitKind::svi, {}, {}, "", "the quarterly chain, SVI"},
        {kPosition,
         kQuarterly,
         {"--fit", "points", "--model", "whaley", "--sticky", "moneyness"},
         FitKind::points,
         PricingModel::whaley,
         StickyRule::moneyness,
         "",
         "through the points, Whaley's model, sticky moneyness"},
        {file("june-september.json", kJuneSeptember),
         kRussian,
         {},
         FitKind::svi,
         {},
         {},
         "",
         "futures from parity, volatilities in percent"},
        {kPosition,
         mapped,
         {"--columns", mapping},
         FitKind::svi,
         {},
         {},
         mapping,
         "another layout by a column mapping"},
        {kPosition,
         kQuarterly,
         {"--today", "2026-03-05T15:30"},
         FitKind::svi,
         {},
         {},
         "",
         "the chain read as of another now",
         SYSTEMTIME{2026, 3, 0, 5, 15, 30, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> args = {"position", c.position, "--chain",
                                         c.chain,    "--format", "json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const test::CliResult result = test::runCli(args);
        ASSERT_EQ(result.code, 0) << result.err;
        const QJsonObject document = test::jsonObject(result.out);
        // The core reads the same files again, so nothing the run computed enters the expected
        // figures.
        const CoreRemark core =
            coreRemark(c.position, c.chain, c.fit, c.model, c.sticky, c.columns, c.now);
        std::vector<std::u16string> messages;
        // The engine values the position on the chain's market, so the legs, totals and analysis
        // below can be computed from it directly.
        const std::optional<PositionEngine> engine =
            PositionEngine::make(core.position, {}, messages);
        ASSERT_TRUE(engine);

        const QJsonArray expiries = document["market"]["expiries"].toArray();
        // The sizes are compared before any index is used: a missing array element would read as 0
        // and give a misleading message.
        ASSERT_EQ(expiries.size(), static_cast<qsizetype>(engine->expiryCount()));
        for (std::size_t e = 0; e < engine->expiryCount(); ++e) {
            const QJsonObject expiry = expiries[static_cast<qsizetype>(e)].toObject();
            const ExpiryMarket& m = engine->expiry(e);
            EXPECT_EQ(expiry["date"].toString().toStdString(), isoDate(m.date));
            // Equality to the bit also demands that the JSON number carries enough digits to be
            // read back as the same double.
            EXPECT_BITS(expiry["futures_price"].toDouble(), m.futuresPrice);
            EXPECT_BITS(expiry["volatility"].toDouble(), m.volatility);
            ASSERT_TRUE(m.smile);
            EXPECT_BITS(expiry["smile"]["years"].toDouble(), m.smile->years());
            // The smile has another form under each fit: SVI gives named parameters, of which two
            // are compared; the fit through the points gives a list of total variances, of which
            // the fourth is.
            if (c.fit == FitKind::svi) {
                EXPECT_BITS(expiry["smile"]["a"].toDouble(), m.smile->svi().a);
                EXPECT_BITS(expiry["smile"]["rho"].toDouble(), m.smile->svi().rho);
            } else {
                EXPECT_BITS(expiry["smile"]["w"][3].toDouble(),
                            m.smile->curve().totalVariances()[3]);
            }
        }
        const QJsonObject chain = document["chain"].toObject();
        EXPECT_EQ(chain["file"].toString().toStdString(), c.chain);
        EXPECT_EQ(chain["rows_read"].toInt(), static_cast<int>(core.market.rowsRead));
        const QJsonArray reports = chain["expiries"].toArray();
        ASSERT_EQ(reports.size(), static_cast<qsizetype>(core.market.expiries.size()));
        for (std::size_t e = 0; e < core.market.expiries.size(); ++e) {
            const QJsonObject report = reports[static_cast<qsizetype>(e)].toObject();
            const ChainExpiryReport& r = core.market.expiries[e];
            EXPECT_BITS(report["futures_price"].toDouble(), r.futuresPrice);
            // Read without a check: each case must use a chain whose expiries all have an
            // at-the-money volatility and a smile.
            EXPECT_BITS(report["atm_volatility"].toDouble(), *r.atTheMoneyVolatility);
            EXPECT_BITS(report["rms_error"].toDouble(), r.smile->rmsError);
            // Any source other than parity is expected to be called "column".
            EXPECT_EQ(report["futures_source"].toString(),
                      r.futuresSource == FuturesSource::parity ? "parity" : "column");
            // Only the number of strikes is compared here; the strikes themselves are checked in
            // the report test.
            EXPECT_EQ(report["parity_strikes"].toArray().size(),
                      static_cast<qsizetype>(r.parityStrikes.size()));
            EXPECT_EQ(report["points"].toInt(), static_cast<int>(r.points));
            EXPECT_EQ(report["legs"].toBool(), r.legs);
            // Every expiry of these chains must go into the market, whether or not a leg uses it.
            EXPECT_EQ(report["use"].toString(), QStringLiteral("taken"));
        }

        // The run is given no --date, so its legs and totals are compared at the engine's own now
        // and front futures price.
        const DateTerms now = *engine->termsAt(engine->now());
        const double x0 = engine->frontPrice();
        const QJsonArray legs = document["legs"].toArray();
        ASSERT_EQ(legs.size(), static_cast<qsizetype>(engine->legs().size()));
        for (std::size_t i = 0; i < engine->legs().size(); ++i) {
            const QJsonObject leg = legs[static_cast<qsizetype>(i)].toObject();
            // Legs keep their order from the position to the engine and the output, so one index
            // serves both sides.
            const LegValuation v = valueLeg(*engine, now, i, x0);
            EXPECT_BITS(leg["entry"].toDouble(), engine->legs()[i].entry) << i;
            EXPECT_BITS(leg["futures_price"].toDouble(), v.futuresPrice) << i;
            EXPECT_BITS(leg["value"].toDouble(), v.value) << i;
            EXPECT_BITS(leg["profit"].toDouble(), v.profit) << i;
            EXPECT_BITS(leg["delta"].toDouble(), v.share.delta) << i;
            // A futures leg has no volatility to compare.
            if (engine->legs()[i].kind != LegKind::future) {
                EXPECT_BITS(leg["volatility"].toDouble(), engine->legs()[i].volatility) << i;
            }
        }
        EXPECT_BITS(document["totals"]["profit"].toDouble(), engine->profit(now, x0));
        // The analysis is made at the front expiry, the date of a run without --date.
        const PositionAnalysis analysis = *analysePosition(*engine, engine->frontExpiryDate());
        EXPECT_BITS(document["analysis"]["probability_of_profit"].toDouble(),
                    *analysis.probabilityOfProfit);
        EXPECT_BITS(document["analysis"]["expected_profit"].toDouble(), *analysis.expectedProfit);
    }
}

// The table says the chain, its expiries and where each futures price came from; the reader's
// notes go to standard error on a run that succeeds.
TEST_F(PositionChainTest, TheReportSaysTheChainAndItsExpiries) {
    const std::string june = file("june-september.json", kJuneSeptember);
    // Without --format the run prints the readable report.
    const test::CliResult result = test::runCli({"position", june, "--chain", kRussian});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Цепочка: " + kRussian +
                                      "  Улыбка: SVI  Строк данных: 116, пропущено: 0\n"
                                      "Экспирации рынка из цепочки: 2 из 2, страйков: 58\n"));
    const std::vector<std::string> lines = test::lines(result.out);
    // The first line that starts with the date is the row of the expiries' table. A parity note
    // starts with a date as well, but its third word would be "по" and not the source checked
    // below.
    const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("2026-06-12 ");
    });
    // Stops the test before the iterator is used when no such line exists.
    ASSERT_NE(row, lines.end());
    EXPECT_EQ(test::words(*row)[2], "паритет");
    // The last cell marks an expiry that has legs.
    EXPECT_EQ(test::words(*row).back(), "ноги");
    EXPECT_THAT(result.out, HasSubstr("2026-09-11  фьючерс по паритету колл-пут на страйках "
                                      "14250 и 14500\n"));
    // The run still ends with 0: the note about parity is information and does not make it fail.
    EXPECT_THAT(result.err, HasSubstr("по паритету колл-пут"));

    // CSV, one value a line: the parity strikes one field of the expiry, as a smile's points.
    const test::CliResult csv =
        test::runCli({"position", june, "--chain", kRussian, "--format", "csv"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // The chain is a single record, so its index is empty. The expiries are a list counted from 1,
    // and 2 is September.
    EXPECT_THAT(csv.out, HasSubstr("chain,,file," + kRussian + "\r\n"));
    EXPECT_THAT(csv.out, HasSubstr("chain_expiry,2,futures_source,parity\r\n"
                                   "chain_expiry,2,parity_strikes,14250 14500\r\n"));
}

// --save-market writes the position on the chain's market (version 2: the chain's dates and
// smiles), which values as the run did: the same legs, totals and analysis to the byte.
TEST_F(PositionChainTest, SaveMarketWritesThePositionThatValuesAsTheRunDid) {
    const std::string out = path("remarked.json");
    // The run both prints its figures and writes the file, so the two come from the same
    // valuation.
    const test::CliResult saved =
        test::runCli({"position", kPosition, "--chain", kQuarterly, "--sticky", "moneyness",
                      "--save-market", out, "--format", "json"});
    ASSERT_EQ(saved.code, 0) << saved.err;
    Position written;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionFile(out, written, messages));
    EXPECT_THAT(bytesOf(out), HasSubstr("\"version\": 2"));
    // The file must hold the sticky rule chosen by --sticky as well as the chain's market, so the
    // expected position is made with the same rule.
    test::expectSamePosition(
        written,
        coreRemark(kPosition, kQuarterly, FitKind::svi, {}, StickyRule::moneyness, "").position);

    // Neither the chain nor --sticky is given again: everything the first run took from them must
    // now come from the file.
    const test::CliResult again = test::runCli({"position", out, "--format", "json"});
    ASSERT_EQ(again.code, 0) << again.err;
    const QJsonObject a = test::jsonObject(saved.out);
    const QJsonObject b = test::jsonObject(again.out);
    // The parts are compared as parsed JSON values. The market is compared by its expiries only,
    // just below.
    for (const char* part : {"legs", "totals", "analysis"}) {
        EXPECT_EQ(a[part], b[part]) << part;
    }
    EXPECT_EQ(a["market"]["expiries"], b["market"]["expiries"]);
    // The "chain" part describes a chain read in this run, and this one read none.
    EXPECT_FALSE(b.contains("chain"));
}

// Bad input: exit 2 with the messages (a mapping, an unreadable chain, one of no usable row with
// its first ten rows' messages and a count, a leg's expiry the chain lacks, a bad date after a
// good chain); exit 1 for an option name or a choice that is none; exit 5 for a read-only file.
// Nothing on standard output and --save-market's file never written.
TEST_F(PositionChainTest, BadInputIsRefusedWithItsMessagesAndNothingWritten) {
    std::string bad = "Expiry,Type,Strike,Settlement\n";
    for (int row = 0; row < 14; ++row) {
        bad += "2026-06-12,X,14000,100\n";
    }
    const std::string unusable = file("unusable.csv", bad);
    // Only a path: no file exists there, and none may appear in any of the cases.
    const std::string out = path("never.json");
    struct Case {
        std::vector<std::string> args;
        int code;
        // Each is a part of standard error that must be present, not the whole of it.
        std::vector<std::string> messages;
        const char* why;
    };
    // The code 2 cases fail on what the files or values hold, the code 1 cases on how the options
    // are used. The bad date comes with a chain that reads well, so the refusal must still come
    // before the market is saved.
    const Case cases[] = {
        {{kPosition, "--chain", kRussian},
         2,
         {"velmora: " + kPosition + ": legs[0].expiry: в цепочке нет экспирации 2026-04-10\n"},
         "a leg's expiry the chain lacks"},
        {{kPosition, "--chain", path("nothing.csv")},
         2,
         {path("nothing.csv") + ": файл: не удалось прочитать"},
         "no chain file"},
        {{kPosition, "--chain", unusable},
         2,
         {unusable + ": строка 2, «Type»: «X» не тип опциона", unusable + ": ещё сообщений: 4\n",
          "ни одной пригодной строки"},
         "no usable row: ten rows' messages, a count, the reason last"},
        {{kPosition, "--chain", kQuarterly, "--columns", "strike"},
         2,
         {"velmora: --columns: «strike»"},
         "a mapping that is none"},
        {{kPosition, "--chain", kQuarterly, "--date", "2030-01-01"},
         2,
         {"(--date)"},
         "a bad date after a good chain"},
        {{kPosition, "--chain", kQuarterly, "--fit", "spline"},
         1,
         {"у --fit бывает svi или points, а не «spline»"},
         "a fit that is none"},
        {{kPosition, "--sticky", "delta"},
         1,
         {"у --sticky бывает strike или moneyness, а не «delta»"},
         "a sticky rule that is none"},
        {{kPosition, "--columns", "strike=Px"},
         1,
         {"--columns - для рынка из цепочки: нужен и --chain"},
         "a chain's option without the chain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> args = {"position"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Only the runs refused for bad input also ask for the market to be saved; the others run
        // just as listed.
        if (c.code == 2) {
            args.insert(args.end(), {"--save-market", out});
        }
        const test::CliResult result = test::runCli(args);
        EXPECT_EQ(result.code, c.code) << result.err;
        // A script that reads standard output must not get half a result from a run that fails.
        EXPECT_EQ(result.out, "");
        for (const std::string& message : c.messages) {
            EXPECT_THAT(result.err, HasSubstr(message));
        }
        // All cases share the path, so a file written by one would fail the cases after it too.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
    }
    const std::vector<std::string> lines =
        test::lines(test::runCli({"position", kPosition, "--chain", unusable}).err);
    // Fourteen bad rows give ten messages and one line that counts the other 4; the reason comes
    // last: 10 + 1 + 1 = 12.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_THAT(lines.back(), HasSubstr("ни одной пригодной строки"));

    // The contents are short and known, so any change to the file shows in the last check.
    const std::string readOnly = file("read-only.json", "{}");
    // Leaves the owner the right to read and takes away the right to write.
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(readOnly), QFile::ReadOwner));
    // The position and the chain are good here, so the run gets as far as saving, and that is the
    // only step that fails.
    const test::CliResult refused =
        test::runCli({"position", kPosition, "--chain", kQuarterly, "--save-market", readOnly});
    EXPECT_EQ(refused.code, 5);
    // The valuation succeeded, yet nothing is printed: a failed save must not leave a result that
    // looks complete.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "velmora: вывод не записан: " + readOnly +
                               ": не удалось записать файл: файл только для чтения\n");
    // The refusal must leave the file as it was, neither emptied nor partly written.
    EXPECT_EQ(bytesOf(readOnly), "{}");
}

}  // namespace
}  // namespace velmora
