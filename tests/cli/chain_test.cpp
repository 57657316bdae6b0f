// velmora chain through the command line: the example chains and small chains made here from
// Black's formula written out, each figure checked against its definition (the implied
// volatility reprices the quote, the smile's volatility is its SVI curve, delta is Black's at the
// volatility); CSV and the table hold the JSON's numbers; bad files and options are refused.
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli_run.h"
#include "csv_records.h"
#include "inputs/settings_store.h"
#include "pricing/normal.h"
#include "support/run_state.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

using test::lines;
using test::words;
using ::testing::HasSubstr;

const std::string kExamples = VELMORA_EXAMPLES;
constexpr const char* kToday = "2026-03-02";  // the example chains' day

// --- Black's model written out, the oracle of the figures, over the program's normal (the
// handheld's approximation, which its every price uses) ---

struct BlackValue {
    double price;
    double delta;
};

BlackValue black(double F, double K, double r, double T, double sigma, bool call) {
    const double root = sigma * std::sqrt(T);
    const double d1 = (std::log(F / K) + 0.5 * root * root) / root;
    const double d2 = d1 - root;
    const double D = std::exp(-r * T);
    if (call) {
        return {D * (F * normalCdf(d1) - K * normalCdf(d2)), D * normalCdf(d1)};
    }
    return {D * (K * normalCdf(-d2) - F * normalCdf(-d1)), -D * normalCdf(-d1)};
}

// The raw SVI volatility at strike K of the smile whose parameters the output gives.
double sviVolatility(const QJsonObject& svi, double K, double F, double T) {
    const double k = std::log(K / F) - svi["m"].toDouble();
    const double w = svi["a"].toDouble() +
                     svi["b"].toDouble() * (svi["rho"].toDouble() * k +
                                            std::sqrt(k * k + std::pow(svi["s"].toDouble(), 2)));
    return std::sqrt(w / T);
}

std::string shortest(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A number as the table writes it, with `decimals` places.
std::string fixedPlaces(double value, int decimals) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                             std::chars_format::fixed, decimals)
                                   .ptr);
}

// --- chains made here ---

constexpr double kYears102 = 102.0 / 365.0;  // 2026-03-02 to 2026-06-12

// A smile that is no straight line: sigma(K) = 0.25 + 0.4 ln(K / F)^2.
double madeVolatility(double K, double F) {
    return 0.25 + 0.4 * std::pow(std::log(K / F), 2);
}

// An expiry 2026-06-12 at F = 14250, strikes 12000 to 16500 by 500, a call and a put each with
// the settlement price of madeVolatility at the rate (0: the undiscounted price of margined
// options), under the header given.
std::string madeChain(double rate,
                      const std::string& header = "Expiry,Type,Strike,Settlement,Futures") {
    constexpr double F = 14250.0;
    std::string text = header + "\n";
    for (double K = 12000.0; K <= 16500.0; K += 500.0) {
        for (const bool call : {true, false}) {
            const double price = black(F, K, rate, kYears102, madeVolatility(K, F), call).price;
            text += "2026-06-12," + std::string(call ? "C" : "P") + "," + shortest(K) + "," +
                    shortest(price) + ",14250\n";
        }
    }
    return text;
}

class ChainCommandTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetRunState(); }
    void TearDown() override { test::resetRunState(); }

    std::string file(const char* name, const std::string& text) const {
        return test::writtenFile(QDir(folder.path()), name, text);
    }

    // The run's JSON document, which must succeed.
    QJsonObject json(std::vector<std::string> args) {
        args.insert(args.begin(), "chain");
        args.insert(args.end(), {"--today", kToday, "--format", "json"});
        const test::CliResult r = test::runCli(args);
        EXPECT_EQ(r.code, 0) << r.err;
        return test::jsonObject(r.out);
    }

    test::SettingsSandbox sandbox;
    QTemporaryDir folder;
};

std::vector<QJsonObject> objects(const QJsonValue& array) {
    std::vector<QJsonObject> out;
    for (const QJsonValue& v : array.toArray()) {
        out.push_back(v.toObject());
    }
    return out;
}

// Each expiry and quote of the five-expiry example: the futures price of its column, a smile
// whose stated parameters give its volatility at the money and at every strike, each implied
// volatility repricing the mid of its quote under Black's discounted value, each delta Black's
// at it, the out-of-the-money quote on the smile.
TEST_F(ChainCommandTest, TheExampleChainsFiguresAreTheirDefinitions) {
    const QJsonObject doc = json({kExamples + "/chain-quarterly.csv", "--rate", "0.05"});
    EXPECT_EQ(doc["rows_read"].toInt(), 290);
    EXPECT_EQ(doc["rows_skipped"].toInt(), 0);
    EXPECT_TRUE(doc["messages"].toArray().isEmpty());
    EXPECT_EQ(doc["now"].toString(), QStringLiteral("2026-03-02T00:00:00"));
    EXPECT_EQ(doc["style"].toString(), QStringLiteral("premium"));
    const std::vector<QJsonObject> expiries = objects(doc["expiries"]);
    ASSERT_EQ(expiries.size(), 5u);
    const std::map<QString, double> futures = {{"2026-04-10", 14210},
                                               {"2026-06-12", 14250},
                                               {"2026-09-11", 14300},
                                               {"2026-12-11", 14350},
                                               {"2027-03-12", 14400}};
    std::map<QString, QJsonObject> byDate;
    for (const QJsonObject& e : expiries) {
        const QString date = e["date"].toString();
        byDate[date] = e;
        EXPECT_EQ(e["futures_price"].toDouble(), futures.at(date)) << date.toStdString();
        EXPECT_EQ(e["futures_source"].toString(), QStringLiteral("column"));
        const QJsonObject smile = e["smile"].toObject();
        EXPECT_EQ(smile["kind"].toString(), QStringLiteral("svi"));
        EXPECT_EQ(smile["points"].toInt(), 29);
        EXPECT_LT(smile["rms_error"].toDouble(), 0.05) << "volatility points";
        EXPECT_GE(smile["max_error"].toDouble(), smile["rms_error"].toDouble());
        const double F = e["futures_price"].toDouble();
        EXPECT_NEAR(e["atm_volatility"].toDouble(),
                    sviVolatility(smile["svi"].toObject(), F, F, e["years"].toDouble()), 1e-15);
        EXPECT_EQ(e["years"].toDouble(), e["days"].toInt() / 365.0);
        EXPECT_TRUE(e["quoted_butterflies"].toArray().isEmpty());
        EXPECT_TRUE(e["calendar_crossings"].toArray().isEmpty());
    }
    const std::vector<QJsonObject> quotes = objects(doc["quotes"]);
    ASSERT_EQ(quotes.size(), 290u);
    for (const QJsonObject& q : quotes) {
        const QJsonObject& e = byDate.at(q["expiry"].toString());
        const std::string what =
            q["expiry"].toString().toStdString() + " line " + std::to_string(q["line"].toInt());
        const double F = e["futures_price"].toDouble();
        const double T = e["years"].toDouble();
        const double K = q["strike"].toDouble();
        const bool call = q["type"].toString() == QStringLiteral("call");
        EXPECT_EQ(q["price_source"].toString(), QStringLiteral("mid")) << what;
        EXPECT_BITS(q["price"].toDouble(), (q["bid"].toDouble() + q["ask"].toDouble()) * 0.5);
        const double iv = q["implied_volatility"].toDouble();
        const BlackValue atIv = black(F, K, 0.05, T, iv, call);
        EXPECT_NEAR(atIv.price, q["price"].toDouble(), 1e-9 * q["price"].toDouble()) << what;
        EXPECT_NEAR(q["delta"].toDouble(), atIv.delta, 1e-12) << what;
        EXPECT_EQ(q["delta_volatility"].toString(), QStringLiteral("implied"));
        EXPECT_NEAR(q["fitted_volatility"].toDouble(),
                    sviVolatility(e["smile"].toObject()["svi"].toObject(), K, F, T), 1e-14)
            << what;
        EXPECT_EQ(q["on_smile"].toBool(), call == (K >= F)) << what;
        EXPECT_TRUE(q["no_volatility"].isNull());
    }
}

// CSV: a row per quote holding the JSON's numbers, its expiry's beside it. The table: a block
// per expiry, each quote's cells the JSON's numbers at the table's places.
TEST_F(ChainCommandTest, CsvAndTheTableHoldTheJsonsNumbers) {
    const std::string path = kExamples + "/chain-quarterly.csv";
    const std::vector<QJsonObject> quotes = objects(json({path, "--rate", "0.05"})["quotes"]);
    const QJsonObject front = objects(json({path, "--rate", "0.05"})["expiries"]).front();

    const test::CliResult csv =
        test::runCli({"chain", path, "--rate", "0.05", "--today", kToday, "--format", "csv"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(test::readCsv(csv.out, rows));
    ASSERT_EQ(rows.size(), quotes.size() + 1);
    const std::vector<std::string>& header = rows.front();
    const auto cell = [&header](const std::vector<std::string>& row, const char* name) {
        return row[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                            header.begin())];
    };
    for (std::size_t i = 0; i < quotes.size(); ++i) {
        const std::vector<std::string>& row = rows[i + 1];
        for (const char* name : {"strike", "bid", "ask", "implied_volatility", "fitted_volatility",
                                 "delta", "volume"}) {
            EXPECT_EQ(cell(row, name), shortest(quotes[i][name].toDouble())) << name;
        }
        EXPECT_EQ(cell(row, "expiry"), quotes[i]["expiry"].toString().toStdString());
        EXPECT_EQ(cell(row, "type"), quotes[i]["type"].toString().toStdString());
        EXPECT_EQ(cell(row, "on_smile"), quotes[i]["on_smile"].toBool() ? "1" : "0");
        EXPECT_EQ(cell(row, "no_volatility"), "");
    }
    EXPECT_EQ(cell(rows[1], "futures_price"), "14210");
    EXPECT_EQ(cell(rows[1], "svi_rho"),
              shortest(front["smile"].toObject()["svi"].toObject()["rho"].toDouble()));
    EXPECT_EQ(cell(rows[1], "rms_error"),
              shortest(front["smile"].toObject()["rms_error"].toDouble()));

    const test::CliResult table =
        test::runCli({"chain", path, "--rate", "0.05", "--today", kToday});
    ASSERT_EQ(table.code, 0) << table.err;
    const std::vector<std::string> text = lines(table.out);
    EXPECT_EQ(text[0], "Цепочка: " + path + "  Строк данных: 290, пропущено: 0");
    EXPECT_EQ(text[1], "Сейчас: 2026-03-02  Rf: 0.05  Модель: Black");
    EXPECT_EQ(text[2], "Стиль: премия при сделке  Улыбка: SVI");
    EXPECT_EQ(text[4], "Экспирация 2026-04-10 (дней: 39)  Фьючерс: 14210 (из столбца)");
    EXPECT_EQ(text[5],
              "Волатил. на деньгах: " + fixedPlaces(front["atm_volatility"].toDouble(), 4) +
                  "  Улыбка: SVI (точек: 29)");
    EXPECT_EQ(text[8], "Арбитраж: нет");
    EXPECT_EQ(words(text[9]),
              (std::vector<std::string>{"Тип", "Страйк", "Покупка", "Продажа", "Расч.", "IV",
                                        "Улыбка", "Дельта", "Объем", "ОИ"}));
    for (std::size_t i = 0; i < 58; ++i) {
        const QJsonObject& q = quotes[i];
        const std::vector<std::string> cells = words(text[11 + i]);
        const std::vector<std::string> expected = {
            q["type"].toString() == QStringLiteral("call") ? "КОЛЛ" : "ПУТ",
            shortest(q["strike"].toDouble()),
            fixedPlaces(q["bid"].toDouble(), 2),
            fixedPlaces(q["ask"].toDouble(), 2),
            fixedPlaces(q["settlement"].toDouble(), 2),
            fixedPlaces(q["implied_volatility"].toDouble(), 4) +
                (q["on_smile"].toBool() ? "*" : ""),
            fixedPlaces(q["fitted_volatility"].toDouble(), 4),
            fixedPlaces(q["delta"].toDouble(), 3),
            shortest(q["volume"].toDouble()),
            shortest(q["open_interest"].toDouble())};
        EXPECT_EQ(cells, expected) << text[11 + i];
    }
    EXPECT_EQ(text[69], "");
    EXPECT_EQ(text[70], "Экспирация 2026-06-12 (дней: 102)  Фьючерс: 14250 (из столбца)");
    EXPECT_THAT(table.out, HasSubstr("\n* - точка улыбки"));
    EXPECT_EQ(table.err, "");
}

// The Russian example has no futures column: each expiry's price is put-call parity's at the two
// strikes nearest the money, from the file's settlement prices discounted at the rate; its
// volatility column, in percent, is read as fractions; the reader's notes go to standard error.
TEST_F(ChainCommandTest, ParityPricesAnExpiryWithoutAFuturesColumnAndSaysWhere) {
    const std::string path = kExamples + "/chain-ru.csv";
    const QJsonObject doc = json({path, "--rate", "0.05"});
    const QJsonObject june = objects(doc["expiries"]).front();
    EXPECT_EQ(june["futures_source"].toString(), QStringLiteral("parity"));
    EXPECT_EQ(june["parity_strikes"].toArray(), (QJsonArray{14000, 14250}));
    std::map<std::pair<double, bool>, double> settlement;
    for (const QJsonObject& q : objects(doc["quotes"])) {
        if (q["expiry"].toString() == QStringLiteral("2026-06-12")) {
            settlement[{q["strike"].toDouble(), q["type"].toString() == "call"}] =
                q["settlement"].toDouble();
            EXPECT_EQ(q["price_source"].toString(), QStringLiteral("settlement"));
            EXPECT_NEAR(q["file_volatility"].toDouble(), q["implied_volatility"].toDouble(), 1e-4)
                << "the file's own volatilities, in percent, made fractions";
        }
    }
    const double D = std::exp(-0.05 * kYears102);
    const double parity =
        (14000.0 + (settlement[{14000.0, true}] - settlement[{14000.0, false}]) / D + 14250.0 +
         (settlement[{14250.0, true}] - settlement[{14250.0, false}]) / D) /
        2.0;
    EXPECT_NEAR(june["futures_price"].toDouble(), parity, 1e-9);

    const test::CliResult table =
        test::runCli({"chain", path, "--rate", "0.05", "--today", kToday});
    ASSERT_EQ(table.code, 0);
    EXPECT_THAT(table.out, HasSubstr("\nЭкспирация 2026-06-12 (дней: 102)  Фьючерс: 14250\n"
                                     "  фьючерс по паритету колл-пут на страйках 14000 и 14250\n"));
    const std::vector<std::string> notes = lines(table.err);
    ASSERT_EQ(notes.size(), 3u) << table.err;
    EXPECT_EQ(notes[0], "velmora: " + path +
                            ": волатильность записана в процентах (медиана 23.21): прочитана как "
                            "доля");
    EXPECT_THAT(notes[1], HasSubstr(": экспирация 2026-06-12: цена фьючерса "));
}

// Margined options are valued undiscounted and without early exercise: prices made so are solved
// back to their volatilities under every model, to the same bits; read as premium options at a
// rate, the same prices mean more volatility, and an American model less than Black's.
TEST_F(ChainCommandTest, StyleAndModelChangeTheImpliedVolatilitiesAsTheyMust) {
    const std::string path = file("undiscounted.csv", madeChain(0.0));
    const auto volatilities = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args = {path, "--rate", "0.05"};
        args.insert(args.end(), options.begin(), options.end());
        return objects(json(args)["quotes"]);
    };
    const std::vector<QJsonObject> margined = volatilities({"--style", "margined"});
    ASSERT_EQ(margined.size(), 20u);
    for (const QJsonObject& q : margined) {
        const double K = q["strike"].toDouble();
        const bool call = q["type"].toString() == QStringLiteral("call");
        EXPECT_NEAR(q["implied_volatility"].toDouble(), madeVolatility(K, 14250.0), 1e-9) << K;
        EXPECT_NEAR(
            q["delta"].toDouble(),
            black(14250.0, K, 0.0, kYears102, q["implied_volatility"].toDouble(), call).delta,
            1e-12)
            << "undiscounted delta";
    }
    for (const char* model : {"whaley", "binomial"}) {
        const std::vector<QJsonObject> american =
            volatilities({"--style", "margined", "--model", model});
        for (std::size_t i = 0; i < margined.size(); ++i) {
            EXPECT_BITS(american[i]["implied_volatility"].toDouble(),
                        margined[i]["implied_volatility"].toDouble());
            EXPECT_BITS(american[i]["delta"].toDouble(), margined[i]["delta"].toDouble());
        }
    }
    const std::vector<QJsonObject> premium = volatilities({});
    const std::vector<QJsonObject> whaley = volatilities({"--model", "whaley"});
    for (std::size_t i = 0; i < premium.size(); ++i) {
        const QJsonObject& q = premium[i];
        const double K = q["strike"].toDouble();
        const double iv = q["implied_volatility"].toDouble();
        const bool call = q["type"].toString() == QStringLiteral("call");
        EXPECT_GT(iv, margined[i]["implied_volatility"].toDouble()) << K;
        EXPECT_NEAR(black(14250.0, K, 0.05, kYears102, iv, call).price, q["price"].toDouble(),
                    1e-9 * q["price"].toDouble());
        EXPECT_LT(whaley[i]["implied_volatility"].toDouble(), iv) << K << " early exercise";
    }
}

// A layout of other names through --columns reads as the recognised one does.
TEST_F(ChainCommandTest, AColumnMappingReadsAnotherLayout) {
    const std::string plain = file("plain.csv", madeChain(0.05));
    const std::string renamed =
        file("renamed.csv", madeChain(0.05, "Maturity,Right,Strike Px,Mark,Underlying Fut"));
    const std::string mapping =
        "expiry=Maturity,type=Right,strike=Strike Px,settlement=Mark,futures=underlying fut";
    const QJsonObject a = json({plain, "--rate", "0.05"});
    const QJsonObject b = json({renamed, "--rate", "0.05", "--columns", mapping});
    EXPECT_EQ(b["quotes"], a["quotes"]);
    EXPECT_EQ(b["expiries"], a["expiries"]);

    const test::CliResult absent = test::runCli(
        {"chain", renamed, "--today", kToday, "--columns", "expiry=Maturity,type=Right,strike=Px"});
    EXPECT_EQ(absent.code, 2);
    EXPECT_EQ(absent.out, "");
    EXPECT_THAT(absent.err,
                HasSubstr("«Maturity», «Right», «Strike Px», «Mark», «Underlying Fut»"));
}

// A file with no usable row, one that is no file, option values that cannot be used and more
// quotes than the tree solves in one request: exit 2 (1 for a name that is no choice), nothing
// on standard output; of many rows' messages the first ten, a count of the rest and, last, why
// nothing was read.
TEST_F(ChainCommandTest, BadFilesAndOptionsAreRefusedWithTheirMessages) {
    std::string rows = "Expiry,Type,Strike,Settlement\n";
    for (int i = 0; i < 15; ++i) {
        rows += "2026-06-12,C,x" + std::to_string(i) + ",5\n";
    }
    const std::string bad = file("bad.csv", rows);
    const test::CliResult many = test::runCli({"chain", bad, "--today", kToday});
    EXPECT_EQ(many.code, 2);
    EXPECT_EQ(many.out, "");
    const std::vector<std::string> messages = lines(many.err);
    ASSERT_EQ(messages.size(), 12u) << many.err;
    EXPECT_EQ(messages[0],
              "velmora: " + bad + ": строка 2, «Strike»: «x0» не число; строка пропущена");
    EXPECT_EQ(messages[9],
              "velmora: " + bad + ": строка 11, «Strike»: «x9» не число; строка пропущена");
    EXPECT_EQ(messages[10], "velmora: " + bad + ": ещё сообщений: 5");
    EXPECT_EQ(messages[11],
              "velmora: " + bad + ": ни одной пригодной строки (прочитано строк данных: 15)");

    const std::string good = file("good.csv", madeChain(0.05));
    std::string strikes = "Expiry,Type,Strike,Settlement,Futures\n";
    for (int K = 10000; K <= 18000; ++K) {
        for (const char* type : {"C", "P"}) {
            strikes += "2026-06-12," + std::string(type) + "," + std::to_string(K) + ",100,14000\n";
        }
    }
    const std::string wide = file("wide.csv", strikes);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{folder.filePath("none.csv").toStdString()}, 2, "не удалось прочитать: нет такого файла"},
        {{folder.path().toStdString()}, 2, "не удалось прочитать: это папка"},
        {{file("empty.csv", "")}, 2, "файл пуст: нет строки заголовков"},
        {{file("prices.csv", "Expiry,Type,Strike\n")}, 2, "нет ни одного столбца цены"},
        {{good, "--style", "futures"}, 1, "у --style бывает premium или margined, а не «futures»"},
        {{good, "--fit", "spline"}, 1, "у --fit бывает svi или points, а не «spline»"},
        {{good, "--model", "bs"}, 1, "у --model бывает black, whaley или binomial"},
        {{good, "--rate", "7%"}, 2, "Неправильно заданы параметры! (--rate)"},
        {{good, "--rate", "1e999"}, 2, "Неправильно заданы параметры! (--rate)"},
        {{good, "--today", "2026-02-30"}, 2, "Текущая дата задана неверно! (--today)"},
        {{good, "--columns", "price=Mark"}, 2, "--columns: «price=Mark»"},
        {{wide, "--model", "binomial", "--today", kToday},
         2,
         "--model binomial: котировок: 16002, а для модели binomial — не больше 16000 за один "
         "запрос"},
        {{}, 1, "нужен файл цепочки: velmora chain ФАЙЛ"},
        {{good, good}, 1, "лишний аргумент"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"chain"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliResult r = test::runCli(args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
}

// What a chain says about its own faults: a skipped row (on standard error and in the data), a
// front expiry of three points (a flat smile at the money, said so), a quote without a price and
// a crossed one (no volatility, why, and delta at the smile's volatility), a middle strike priced
// above its neighbours' chord (a butterfly in the quotes), and a later expiry whose total
// variance lies below the front's (a calendar crossing), each with where.
TEST_F(ChainCommandTest, ArbitrageFlatSmilesAndMissingVolatilitiesSayWhere) {
    constexpr double F = 14000.0;
    constexpr double kYears39 = 39.0 / 365.0;  // to 2026-04-10
    std::string text = "Expiry,Type,Strike,Settlement,Bid,Ask,Futures\n";
    const auto row = [&text](const char* expiry, double K, double settlement) {
        text +=
            std::string(expiry) + ",C," + shortest(K) + "," + shortest(settlement) + ",,,14000\n";
    };
    for (const double K : {13000.0, 14000.0, 15000.0}) {
        row("2026-04-10", K, black(F, K, 0.0, kYears39, 0.40, true).price);
    }
    text += "2026-04-10,C,16000,,,,14000\n";      // no price
    text += "2026-04-10,C,17000,,30,20,14000\n";  // bid above ask
    text += "2026-04-10,C,18000,abc,,,14000\n";   // skipped
    for (int i = 0; i < 7; ++i) {
        const double K = 12500.0 + 500.0 * i;
        const double price = black(F, K, 0.0, kYears102, 0.15, true).price;
        row("2026-06-12", K, K == 14000.0 ? price + 60.0 : price);
    }
    const std::string path = file("faults.csv", text);
    const std::vector<std::string> args = {"chain", path, "--style", "margined", "--today", kToday};

    const test::CliResult table = test::runCli(args);
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_EQ(table.err,
              "velmora: " + path + ": строка 7, «Settlement»: «abc» не число; строка пропущена\n");
    EXPECT_THAT(table.out, HasSubstr("\nВолатил. на деньгах: 0.4000  Улыбка: плоская (точек: 3)\n"
                                     "  точек меньше пяти (3): плоская волатильность "));
    EXPECT_THAT(table.out, HasSubstr("\nАрбитраж «бабочка» в котировках: страйки 13500–14500\n"));
    EXPECT_THAT(table.out, HasSubstr("\nКалендарный арбитраж: дисперсия ниже, чем у 2026-04-10, "
                                     "на страйках 13000–15000\n"));
    EXPECT_THAT(table.out, HasSubstr("\nнет цены - ни покупки с продажей, ни расчетной цены, ни IV "
                                     "файла\nпок>прод - покупка выше продажи\n"));
    const std::vector<std::string> text16000 = [&] {
        for (const std::string& line : lines(table.out)) {
            if (line.starts_with("КОЛЛ   16000")) {
                return words(line);
            }
        }
        return std::vector<std::string>();
    }();
    EXPECT_EQ(text16000, (std::vector<std::string>{
                             "КОЛЛ", "16000", "нет", "цены", "0.4000",
                             fixedPlaces(black(F, 16000.0, 0.0, kYears39, 0.40, true).delta, 3)}));

    std::vector<std::string> jsonArgs = args;
    jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
    const QJsonObject doc = test::jsonObject(test::runCli(jsonArgs).out);
    EXPECT_EQ(doc["rows_skipped"].toInt(), 1);
    const QJsonObject skipped = doc["messages"].toArray().first().toObject();
    EXPECT_EQ(skipped["line"].toInt(), 7);
    EXPECT_EQ(skipped["column"].toString(), QStringLiteral("settlement"));
    EXPECT_EQ(skipped["issue"].toString(), QStringLiteral("bad_number"));
    const std::vector<QJsonObject> expiries = objects(doc["expiries"]);
    EXPECT_EQ(expiries[0]["smile"].toObject()["kind"].toString(), QStringLiteral("flat"));
    EXPECT_TRUE(expiries[0]["smile"].toObject()["svi"].isNull());
    const QJsonObject butterfly = expiries[1]["quoted_butterflies"].toArray().first().toObject();
    EXPECT_EQ(butterfly["from_strike"].toDouble(), 13500.0);
    EXPECT_EQ(butterfly["to_strike"].toDouble(), 14500.0);
    const QJsonObject crossing = expiries[1]["calendar_crossings"].toArray().first().toObject();
    EXPECT_EQ(crossing["earlier"].toString(), QStringLiteral("2026-04-10"));
    std::map<double, QJsonObject> front;
    std::map<double, QJsonObject> june;
    for (const QJsonObject& q : objects(doc["quotes"])) {
        (q["expiry"].toString() == QStringLiteral("2026-04-10") ? front
                                                                : june)[q["strike"].toDouble()] = q;
    }
    EXPECT_EQ(front[16000.0]["no_volatility"].toString(), QStringLiteral("no_price"));
    EXPECT_EQ(front[16000.0]["delta_volatility"].toString(), QStringLiteral("fitted"));
    EXPECT_BITS(front[16000.0]["fitted_volatility"].toDouble(),
                expiries[0]["atm_volatility"].toDouble());
    EXPECT_EQ(front[17000.0]["no_volatility"].toString(), QStringLiteral("bid_above_ask"));
    EXPECT_EQ(front[17000.0]["price_source"].toString(), QStringLiteral("crossed"));
    EXPECT_TRUE(front[17000.0]["price"].isNull());
    EXPECT_TRUE(june[14000.0]["quoted_butterfly"].toBool());
    EXPECT_FALSE(june[12500.0]["quoted_butterfly"].toBool());
    EXPECT_TRUE(june[14000.0]["calendar_crossing"].toBool());
}

// The model-free smile passes through every point of the smile; a rate left out is the page's
// stored one, read and not written.
TEST_F(ChainCommandTest, PointsFitThroughTheSmileAtTheStoredRate) {
    writeSetting(kSettingRate, u"0.03");
    const QByteArray stored = [this] {
        QFile in(sandbox.settingsFile());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }();
    const QJsonObject doc = json({kExamples + "/chain-quarterly.csv", "--fit", "points"});
    EXPECT_EQ(doc["rate"].toDouble(), 0.03);
    EXPECT_EQ(doc["fit"].toString(), QStringLiteral("points"));
    for (const QJsonObject& e : objects(doc["expiries"])) {
        EXPECT_EQ(e["smile"].toObject()["kind"].toString(), QStringLiteral("points"));
        EXPECT_TRUE(e["smile"].toObject()["svi"].isNull());
    }
    for (const QJsonObject& q : objects(doc["quotes"])) {
        if (q["on_smile"].toBool()) {
            EXPECT_NEAR(q["fitted_volatility"].toDouble(), q["implied_volatility"].toDouble(),
                        1e-12)
                << q["strike"].toDouble();
        }
    }
    QFile in(sandbox.settingsFile());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), stored);
}

}  // namespace
}  // namespace velmora
