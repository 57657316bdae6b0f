// What `velmora position` tells a reader, against figures worked out by hand and the fields the
// manual documents: each extreme's own probability in the table, JSON and CSV; a certain one
// read as 100.0%; every documented JSON field there by its name; no infinite number written;
// the greeks in contracts and money whatever the multiplier.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "csv_records.h"
#include "pricing/day_count.h"
#include "support/plain_black.h"
#include "support/run_state.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

using test::lines;
using test::number;

// Now 2025-01-20 10:00, the March expiry 51 days on, at 14300 and 30 %, a multiplier of 10.
constexpr const char* kMarket = R"("format": "velmora-position", "version": 1,
  "now": "2025-01-20T10:00", "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3,
  "multiplier": 10)";

// Bought the 14000 call at 500, sold the 15000 call at 200: at expiry -3000 below 14000 and
// 7000 above 15000.
constexpr const char* kSpread = R"(
  { "kind": "call", "expiry": "2025-03-12", "strike": 14000, "quantity": 1, "entry": 500 },
  { "kind": "call", "expiry": "2025-03-12", "strike": 15000, "quantity": -1, "entry": 200 })";

// A conversion: the future bought, the put bought and the call sold at one strike: -500 at any
// price at expiry, for certain.
constexpr const char* kConversion = R"(
  { "kind": "future", "expiry": "2025-03-12", "quantity": 1, "entry": 14300 },
  { "kind": "put", "expiry": "2025-03-12", "strike": 14000, "quantity": 1, "entry": 300 },
  { "kind": "call", "expiry": "2025-03-12", "strike": 14000, "quantity": -1, "entry": 550 })";

// A call sold: its loss grows without end, beyond any double times the multiplier.
constexpr const char* kShortCall = R"(
  { "kind": "call", "expiry": "2025-03-12", "strike": 14000, "quantity": -1, "entry": 800 })";

// P(F_T <= K) at the March expiry under the lognormal law with mean 14300.
double probabilityBelow(double K) {
    const double v = 0.3 * std::sqrt(51 * kYearsPerDay);
    return test::plain::normalCdf((std::log(K / 14300.0) + v * v / 2) / v);
}

// "12.3": one decimal, '.' whatever the locale.
std::string oneDecimal(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

class PositionReportTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetRunState(); }
    void TearDown() override { test::resetRunState(); }

    std::string file(const char* name, const char* legs) const {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((std::string("{") + kMarket + ", \"legs\": [" + legs + "]}").c_str());
        return path.toStdString();
    }

    static std::string run(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"position"};
        all.insert(all.end(), args.begin(), args.end());
        const test::CliResult result = test::runCli(all);
        EXPECT_EQ(result.code, 0) << result.err;
        return result.out;
    }

    // The line of the text report that starts with `start`.
    static std::string lineOf(const std::string& text, const std::string& start) {
        for (const std::string& line : lines(text)) {
            if (line.starts_with(start)) {
                return line;
            }
        }
        ADD_FAILURE() << "no line " << start << " in\n" << text;
        return {};
    }

    test::SettingsSandbox sandbox;
    QTemporaryDir folder;
};

TEST_F(PositionReportTest, EachExtremeHasItsOwnProbabilityInEveryFormat) {
    const std::string spread = file("spread.json", kSpread);
    const double loss = probabilityBelow(14000);
    const double profit = 1.0 - probabilityBelow(15000);
    ASSERT_GT(std::fabs(loss - profit), 0.1) << "a case that tells them apart";

    const QJsonObject analysis =
        test::jsonObject(run({spread, "--format", "json"}))["analysis"].toObject();
    EXPECT_NEAR(analysis["max_loss_probability"].toDouble(), loss, 1e-9);
    EXPECT_NEAR(analysis["max_profit_probability"].toDouble(), profit, 1e-9);

    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(test::readCsv(run({spread, "--format", "csv"}), records));
    std::map<std::string, std::string> fields;
    for (const std::vector<std::string>& r : records) {
        if (r.size() == 4 && r[0] == "analysis") {
            fields[r[2]] = r[3];
        }
    }
    EXPECT_NEAR(number(fields["max_loss_probability"]), loss, 1e-9);
    EXPECT_NEAR(number(fields["max_profit_probability"]), profit, 1e-9);

    const std::string text = run({spread});
    const auto percent = [](double p) { return oneDecimal(p * 100.0) + "%"; };
    EXPECT_EQ(lineOf(text, "  Вероятность макс. убытка: "),
              "  Вероятность макс. убытка: " + percent(loss));
    EXPECT_EQ(lineOf(text, "  Вероятность макс. прибыли: "),
              "  Вероятность макс. прибыли: " + percent(profit));
}

// Both extremes of the conversion hold at every price: certain, 100.0%, not "> 99.9%".
TEST_F(PositionReportTest, ACertainProbabilityReadsAHundredPercent) {
    const std::string conversion = file("conversion.json", kConversion);
    const std::string text = run({conversion});
    EXPECT_EQ(lineOf(text, "  Вероятность макс. прибыли: "), "  Вероятность макс. прибыли: 100.0%");
    EXPECT_EQ(lineOf(text, "  Вероятность макс. убытка: "), "  Вероятность макс. убытка: 100.0%");
    const QJsonObject analysis =
        test::jsonObject(run({conversion, "--format", "json"}))["analysis"].toObject();
    EXPECT_EQ(analysis["max_profit_probability"].toDouble(), 1.0);
}

// The fields the manual names, each record's by its name (more may come; none may go).
TEST_F(PositionReportTest, EveryDocumentedJsonFieldIsThereByItsName) {
    const std::string spread = file("spread.json", kSpread);
    const QJsonObject document =
        test::jsonObject(run({spread, "--table", "--points", "--format", "json"}));
    const std::map<std::string, std::pair<QJsonObject, std::vector<const char*>>> records = {
        {"document",
         {document,
          {"file", "market", "legs", "totals", "analysis", "table_prices", "table", "points"}}},
        {"market",
         {document["market"].toObject(),
          {"now", "rate", "futures_price", "volatility", "multiplier", "model", "curve_rule",
           "volatility_shift", "front_expiry", "front_price", "front_volatility", "range_start",
           "expiries"}}},
        {"expiry",
         {document["market"].toObject()["expiries"].toArray()[0].toObject(),
          {"date", "futures_price", "volatility"}}},
        {"leg",
         {document["legs"].toArray()[0].toObject(),
          {"label", "kind", "expiry", "strike", "quantity", "entry", "volatility", "futures_price",
           "alive", "years", "value", "profit", "delta", "gamma", "theta", "vega", "rho",
           "entry_implied_volatility"}}},
        {"totals",
         {document["totals"].toObject(),
          {"premium", "value", "profit", "delta", "gamma", "theta", "vega", "rho"}}},
        {"analysis",
         {document["analysis"].toObject(),
          {"date", "exact", "range_start", "break_evens", "max_profit", "max_loss",
           "probability_of_profit", "expected_profit", "max_profit_probability",
           "max_loss_probability", "probability_below_range"}}},
        {"max_loss",
         {document["analysis"].toObject()["max_loss"].toObject(), {"profit", "x", "unlimited"}}},
        {"table row", {document["table"].toArray()[0].toObject(), {"date", "profits"}}},
        {"point",
         {document["points"].toArray()[0].toObject(),
          {"x", "profit", "now_profit", "expiry_profit"}}},
    };
    for (const auto& [name, record] : records) {
        for (const char* field : record.second) {
            EXPECT_TRUE(record.first.contains(QString::fromUtf8(field))) << name << "." << field;
        }
    }
}

// The loss of the sold call at 1e308, times 10, is beyond every double: null in JSON, which still
// reads, and an empty field in CSV; never "inf".
TEST_F(PositionReportTest, ANumberBeyondEveryDoubleIsNullInJsonAndEmptyInCsv) {
    const std::string call = file("call.json", kShortCall);
    const std::vector<std::string> range = {call,    "--points", "--from", "0",       "--to",
                                            "1e308", "--count",  "2",      "--format"};
    std::vector<std::string> json = range;
    json.push_back("json");
    const std::string out = run(json);
    EXPECT_EQ(out.find("inf"), std::string::npos) << out;
    const QJsonArray points = test::jsonObject(out)["points"].toArray();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].toObject()["profit"].toDouble(), 8000.0);
    EXPECT_TRUE(points[1].toObject()["profit"].isNull());
    std::vector<std::string> csv = range;
    csv.push_back("csv");
    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(test::readCsv(run(csv), records));
    EXPECT_EQ(records.back(), (std::vector<std::string>{"point", "2", "expiry_profit", ""}));
}

// With a multiplier of 10, the futures and the options' deltas are contracts (3 futures are 3,
// not 30), vega and theta are money; the legs' shares add up to the position's.
TEST_F(PositionReportTest, TheGreeksAreInContractsAndMoney) {
    const std::string path = file("hedge.json", R"(
      { "kind": "future", "expiry": "2025-03-12", "quantity": 3, "entry": 14300 },
      { "kind": "put", "expiry": "2025-03-12", "strike": 14000, "quantity": 2, "entry": 400 })");
    const QJsonObject document = test::jsonObject(run({path, "--format", "json"}));
    const QJsonArray legs = document["legs"].toArray();
    const QJsonObject totals = document["totals"].toObject();
    const double T = 51 * kYearsPerDay;
    const double v = 0.3 * std::sqrt(T);
    const double d1 = std::log(14300.0 / 14000.0) / v + v / 2;
    const double D = std::exp(-0.07 * T);
    const double putDelta = 2 * -D * test::plain::normalCdf(-d1);
    const double putVega = 10 * 2 * D * 14300.0 * std::sqrt(T) * test::plain::normalPdf(d1) / 100;
    const double putTheta = 10 * 2 *
                            (test::plain::blackPrice(14300, 14000, 0.07, T - kYearsPerDay, 0.3, 0) -
                             test::plain::blackPrice(14300, 14000, 0.07, T, 0.3, 0));
    EXPECT_EQ(legs[0].toObject()["delta"].toDouble(), 3.0);
    EXPECT_NEAR(legs[1].toObject()["delta"].toDouble(), putDelta, 1e-6);
    EXPECT_NEAR(totals["delta"].toDouble(), 3.0 + putDelta, 1e-6);
    EXPECT_NEAR(totals["vega"].toDouble(), putVega, 1e-6 * putVega);
    EXPECT_NEAR(totals["theta"].toDouble(), putTheta, 1e-6 * std::fabs(putTheta));
    EXPECT_LT(putTheta, 0.0);

    // The text says the units under the columns, and the total row holds money alone.
    const std::string text = run({path});
    EXPECT_EQ(test::words(lineOf(text, "Нога     Дельта")),
              (std::vector<std::string>{"Нога", "Дельта", "Гамма", "Тета", "Вега", "Ро"}));
    const std::vector<std::string> all = lines(text);
    const auto header = std::find(all.begin(), all.end(), lineOf(text, "Нога     Дельта"));
    ASSERT_NE(header + 1, all.end());
    EXPECT_EQ(test::words(*(header + 1)),
              (std::vector<std::string>{"конт.", "конт./пт", "д.е./день", "д.е./1%", "д.е./1%"}));
    EXPECT_EQ(test::words(lineOf(text, "Итог")).size(), 2U) << "the profit alone";
    const double options = 10 * 2 * test::plain::blackPrice(14300, 14000, 0.07, T, 0.3, 0);
    EXPECT_EQ(
        lineOf(text, "Чистая премия: "),
        "Чистая премия: 8000.0 д.е. уплачено  Опционы сейчас: " + oneDecimal(options) + " д.е.");
}

}  // namespace
}  // namespace velmora
