#include "position/position_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/utf8.h"
#include "position/position_check.h"
#include "support/position_builders.h"
#include "support/refused_position.h"
#include "support/same_position.h"
#include "support/scratch_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test::joined;

using test::expectSamePosition;

// Any double of [lo, hi) with all its mantissa bits random: the writer must give them all.
double anyDouble(std::mt19937_64& random, double lo, double hi) {
    // The XOR flips some of the lowest 20 bits of the mantissa, which moves the value by a
    // relative 2^-32 at most.
    const double x = std::uniform_real_distribution<double>(lo, hi)(random);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) ^ (random() & 0xFFFFFULL);
    const double y = std::bit_cast<double>(bits);
    // The flipped bits can carry a value near an end of the range across it; the unflipped one is
    // then used, so callers can rely on the bounds.
    return y >= lo && y < hi ? y : x;
}

// Each field is drawn from the range that the position check accepts, so a failed round trip is
// the fault of the reader or writer and not of the input. A new rule in the check may need a
// narrower draw here.
Position randomPosition(std::mt19937_64& random) {
    // Gives 0 to n - 1; n must be positive.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Years run from 1700 to 9699, inside the accepted 1601 to 9998, and days stop at 28 so that
    // they exist in every month. Milliseconds are zero in about two cases of three, so moments
    // with and without a fraction are both covered.
    const SYSTEMTIME now = test::dateTime(1700 + pick(8000), 1 + pick(12), 1 + pick(28), pick(24),
                                          pick(60), pick(60), pick(3) == 0 ? pick(1000) : 0);
    Position p;
    // The exponential keeps prices above zero and spreads them from about 2e-9 to 1e13, so very
    // small and very large numbers are written as well as ordinary ones.
    p.market = makeMarket(now, anyDouble(random, -0.5, 0.5),
                          std::exp(anyDouble(random, -20.0, 30.0)), anyDouble(random, 0.0, 3.0));
    p.market.multiplier = pick(2) == 0 ? 1.0 : std::exp(anyDouble(random, -10.0, 10.0));
    for (ExpiryMarket& e : p.market.expiries) {
        // About half of the expiries keep the market's default price and volatility, and the
        // others get values of their own.
        if (pick(2) == 0) {
            e.futuresPrice = std::exp(anyDouble(random, -20.0, 30.0));
            e.volatility = pick(5) == 0 ? 0.0 : anyDouble(random, 0.0, 3.0);
        }
    }
    // The casts need enumerators numbered from 0 without gaps; one added to an enum is drawn only
    // when the count here is raised too.
    p.model = static_cast<PricingModel>(pick(3));
    p.curveRule = static_cast<CurveRule>(pick(2));
    const int legs = 1 + pick(12);
    for (int i = 0; i < legs; ++i) {
        PositionLeg leg;
        leg.kind = static_cast<LegKind>(pick(3));
        // Taken from the market's own five expiries, because a leg on another date would be
        // refused.
        leg.expiry = p.market.expiries[static_cast<std::size_t>(pick(5))].date;
        leg.strike = leg.kind == LegKind::future ? 0.0 : std::exp(anyDouble(random, -20.0, 30.0));
        // The size runs from 1 to 1000000 before the sign is applied, so zero never comes up and
        // both limits can.
        leg.quantity = (pick(2) == 0 ? -1 : 1) * (1 + pick(1000000));
        if (pick(2) == 0) {
            // A zero entry is valid for an option but not for a future, so only options get one.
            leg.entry = pick(4) == 0 && leg.kind != LegKind::future
                            ? 0.0
                            : std::exp(anyDouble(random, -20.0, 30.0));
        }
        if (pick(2) == 0) {
            leg.volatility = anyDouble(random, 0.0, 5.0);
        }
        p.legs.push_back(leg);
    }
    return p;
}

TEST(PositionFile, AWrittenPositionReadsBackToTheSameBits) {
    // A fixed seed, so a failing run can be repeated.
    std::mt19937_64 random(17);
    for (int run = 0; run < 500; ++run) {
        const Position written = randomPosition(random);
        // Guards the generator: a position that breaks a rule stops the test here, before the file
        // code is blamed.
        ASSERT_TRUE(checkPosition(written).empty()) << joined(checkPosition(written));
        Position read;
        std::vector<std::u16string> messages;
        const std::string text = positionText(written);
        ASSERT_TRUE(readPositionText(text, read, messages)) << joined(messages) << text;
        expectSamePosition(read, written);
        // Writing what was read must give the same text again, so opening and saving a file does
        // not change it.
        EXPECT_EQ(positionText(read), text);
    }
}

// A small valid file, with one field changed or added by each case.
std::string fileWith(const std::string& legs, const std::string& extra = "") {
    // The extra text goes in after the volatility and must bring its own leading comma. Empty legs
    // give an empty list, which is valid JSON but not a valid position.
    return R"({"format": "velmora-position", "version": 1, "now": "2006-03-14T10:00:00",
               "rate": 0.07, "futuresPrice": 14300, "volatility": 0.3)" +
           extra + R"(, "legs": [)" + legs + "]}";
}

// A valid leg, for the cases whose fault lies elsewhere in the file.
const std::string kCall = R"({"kind": "call", "expiry": "2006-06-12", "strike": 14000,
                              "quantity": 1, "entry": 800})";

TEST(PositionFile, RefusesWhatItCannotUseAndSaysWhy) {
    struct Case {
        std::string text;
        std::u16string message;
    };
    const Case cases[] = {
        {"{", u"файл: не JSON (ошибка около байта 2)"},
        {"{} x", u"файл: не JSON (ошибка около байта 4)"},
        // The library would take a NUL byte for the end of the text, and what follows with it.
        {std::string("{}\0", 3), u"файл: не JSON (ошибка около байта 3)"},
        {fileWith(kCall) + std::string("\0{", 2),
         u"файл: не JSON (ошибка около байта " +
             formatInteger(static_cast<std::int64_t>(fileWith(kCall).size() + 1)) + u")"},
        {"[]", u"файл: нужен объект JSON"},
        {R"({"format": "other", "version": 1})",
         u"format: нужно «velmora-position»: это не файл позиции"},
        {R"({"version": 1})", u"format: нет поля"},
        {R"({"format": "velmora-position", "version": 3})",
         u"version: версия 3 не поддерживается (эта программа читает версии 1 и 2)"},
        {R"({"format": "velmora-position", "version": "1"})", u"version: нужно целое число"},
        {fileWith(kCall, R"(, "legz": [])"), u"legz: неизвестное поле"},
        {fileWith(kCall, R"(, "model": "american")"),
         u"model: нужно «black», «whaley» или «binomial»"},
        {fileWith(kCall, R"(, "curveRule": 1)"), u"curveRule: нужен текст"},
        {fileWith(kCall, R"(, "multiplier": 0)"), u"multiplier: нужно положительное число"},
        {fileWith(kCall, R"(, "rate": 0.05)"), u"rate: поле повторяется"},
        {fileWith(R"({"kind": "call", "expiry": "2006-06-12", "strik": 14000, "quantity": 1})"),
         u"legs[0].strik: неизвестное поле"},
        {fileWith(kCall + R"(, {"kind": "put", "expiry": "2006-06-12", "strike": -5,
                  "quantity": 1})"),
         u"legs[1].strike: нужно положительное число"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "strike": "14000", "quantity": 1})"),
         u"legs[0].strike: нужно число"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "quantity": 1})"),
         u"legs[0].strike: нет поля"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "strike": 1, "strike": 2,
                  "quantity": 1})"),
         u"legs[0].strike: поле повторяется"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 1.5})"),
         u"legs[0].quantity: нужно целое число"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 1e3})"),
         u"legs[0].quantity: нужно целое число"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "strike": 1,
                  "quantity": 18446744073709551615})"),
         u"legs[0].quantity: нужно целое число от -1000000 до 1000000, кроме 0"},
        {fileWith(R"({"kind": "put", "expiry": "2006-06-12", "strike": 1, "quantity": 0})"),
         u"legs[0].quantity: нужно целое число от -1000000 до 1000000, кроме 0"},
        {fileWith(R"({"kind": "future", "expiry": "2006-06-12", "strike": 1, "quantity": 1})"),
         u"legs[0].strike: у фьючерса нет страйка"},
        {fileWith(R"({"kind": "straddle", "expiry": "2006-06-12", "strike": 1, "quantity": 1})"),
         u"legs[0].kind: нужно «call», «put» или «future»"},
        {fileWith(R"({"kind": "call", "expiry": "2006-6-12", "strike": 1, "quantity": 1})"),
         u"legs[0].expiry: нужна дата ГГГГ-ММ-ДД"},
        {fileWith(R"({"kind": "call", "expiry": "2006-03-12", "strike": 1, "quantity": 1})"),
         u"legs[0].expiry: экспирация 2006-03-12 уже прошла (now: 2006-03-14T10:00:00)"},
        {fileWith(R"({"kind": "call", "expiry": "2006-06-12", "strike": 1, "quantity": 1,
                  "entry": -1})"),
         u"legs[0].entry: нужно неотрицательное число"},
        {fileWith("[]"), u"legs[0]: нужен объект"},
        {fileWith(""), u"legs: нужна хотя бы одна нога"},
        {fileWith(kCall, R"(, "expiries": [{"date": "2006-06-13"}])"),
         u"expiries[0].date: не дата квартальной экспирации (12 марта, июня, сентября или "
         u"декабря)"},
        {fileWith(kCall, R"(, "expiries": [{"date": "2006-09-12"}, {"date": "2006-09-12"}])"),
         u"expiries[1].date: эта экспирация уже указана"},
        {fileWith(kCall, R"(, "expiries": [{"date": "2006-09-12", "futuresPrice": 0}])"),
         u"expiries[0].futuresPrice: нужно положительное число"},
        {fileWith(kCall, R"(, "expiries": {})"), u"expiries: нужен список"},
        {R"({"format": "velmora-position", "version": 1, "rate": 0.07, "futuresPrice": 1,
            "volatility": 0.3, "now": "2006-03-14 10:00", "legs": [)" +
             kCall + "]}",
         u"now: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс"},
        {fileWith(kCall, R"(, "x": [[[[[[[[[]]]]]]]]])"), u"файл: вложенность глубже 8 уровней"},
        {std::string(kMaxPositionFileBytes + 1, ' '), u"файл: больше 4 МиБ"},
    };
    for (const Case& c : cases) {
        test::expectRefused(c.text, c.message);
    }
}

// Every message names a field of the file itself: a bad root volatility or price, which the
// expiries the file does not price take, is the root's alone (it was also named as
// expiries[0], [1], [3] and [4] of the five resolved ones, for a file with one entry).
TEST(PositionFile, MessagesNameTheFilesOwnFields) {
    const std::string september = R"(, "expiries": [{"date": "2006-09-12", "futuresPrice": 14650,
                                       "volatility": 0.25}])";
    const std::string root =
        R"({"format": "velmora-position", "version": 1, "now": "2006-03-14T10:00:00",
            "rate": 0.07, "legs": [)" +
        kCall + "]";
    struct Case {
        std::string text;
        std::vector<std::u16string> messages;
    };
    const Case cases[] = {
        {root + R"(, "futuresPrice": 14300, "volatility": -0.3)" + september + "}",
         {u"volatility: нужно неотрицательное число"}},
        {root + R"(, "futuresPrice": 0, "volatility": 0.3)" + september + "}",
         {u"futuresPrice: нужно положительное число"}},
        {root + R"(, "futuresPrice": -1, "volatility": -1, "multiplier": 0)" + september + "}",
         {u"futuresPrice: нужно положительное число", u"volatility: нужно неотрицательное число",
          u"multiplier: нужно положительное число"}},
        {root + R"(, "futuresPrice": 14300, "volatility": 0.3, "expiries": [{"date": "2006-12-12",
           "volatility": -0.1}]})",
         {u"expiries[0].volatility: нужно неотрицательное число"}},
    };
    for (const Case& c : cases) {
        Position out;
        std::vector<std::u16string> messages;
        EXPECT_FALSE(readPositionText(c.text, out, messages));
        EXPECT_EQ(messages, c.messages) << joined(messages);
    }
}

// What a file leaves out: the model Black, the ratio rule, a multiplier of 1, each expiry it
// does not price at the root's price and volatility, an entry it prices without a volatility
// at the root's volatility (and without a price at the root's price).
TEST(PositionFile, WhatTheFileLeavesOutTakesTheDefaults) {
    const std::string text =
        fileWith(kCall, R"(, "expiries": [{"date": "2006-09-12", "futuresPrice": 14650},
                                          {"date": "2006-12-12", "volatility": 0.25}])");
    Position p;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionText(text, p, messages)) << joined(messages);
    EXPECT_EQ(p.model, PricingModel::black);
    EXPECT_EQ(p.curveRule, CurveRule::ratio);
    EXPECT_EQ(p.market.multiplier, 1.0);
    const double prices[5] = {14300.0, 14650.0, 14300.0, 14300.0, 14300.0};
    const double volatilities[5] = {0.3, 0.3, 0.25, 0.3, 0.3};
    for (std::size_t e = 0; e < 5; ++e) {
        EXPECT_EQ(p.market.expiries[e].futuresPrice, prices[e]) << e;
        EXPECT_EQ(p.market.expiries[e].volatility, volatilities[e]) << e;
    }
}

// Every expiry date is looked for among those before it once: a file of 36000 distinct
// quarterly dates (9000 years) is refused about as fast as one of as many repeats of one date,
// which each finds at the first look (checked against every date before it, the distinct ones
// took 0.68 s against 0.02 s).
TEST(PositionFile, TheRepeatedExpiryCheckTakesLinearTime) {
    const auto expiries = [](bool distinct) {
        std::string list;
        for (int year = 1000; year < 10000; ++year) {
            for (const char* day : {"-03-12", "-06-12", "-09-12", "-12-12"}) {
                list += list.empty() ? "" : ", ";
                list += R"({"date": ")" + std::to_string(distinct ? year : 2006) + day + R"("})";
            }
        }
        return fileWith(kCall, R"(, "expiries": [)" + list + "]");
    };
    // The least of a few runs: a busy machine slows a run, never speeds one up.
    const auto seconds = [](const std::string& text) {
        double least = 1e9;
        for (int run = 0; run < 5; ++run) {
            Position read;
            std::vector<std::u16string> messages;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(readPositionText(text, read, messages));
            least = std::min(
                least,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return least;
    };
    const std::string distinct = expiries(true);
    const std::string repeated = expiries(false);
    const double distinctSeconds = seconds(distinct);
    const double repeatedSeconds = seconds(repeated);
    // A check against every date before would take some 30 times as long: a bound of 6 holds on a
    // machine busy with other work and still catches it.
    EXPECT_LT(distinctSeconds, 6.0 * repeatedSeconds)
        << distinctSeconds << " s for distinct dates, " << repeatedSeconds << " s for repeats";
    std::printf(
        "[ figures  ] %zu bytes of 36000 distinct expiries refused in %.3f s, of repeats "
        "in %.3f s\n",
        distinct.size(), distinctSeconds, repeatedSeconds);
}

TEST(PositionFile, AcceptsAByteOrderMark) {
    Position p;
    std::vector<std::u16string> messages;
    // The three bytes are the UTF-8 byte order mark that some editors put in front of a text; it
    // is not part of JSON.
    EXPECT_TRUE(readPositionText("\xEF\xBB\xBF" + fileWith(kCall), p, messages))
        << joined(messages);
}

// "now" from the command line replaces the file's: the legs are checked against it, and the
// expiries keep the prices the file gives them by date.
TEST(PositionFile, NowCanBeMoved) {
    // In the file's own calendar, which starts in March 2006, September is the second expiry.
    const std::string text =
        fileWith(R"({"kind": "call", "expiry": "2006-09-12", "strike": 14000, "quantity": 1})",
                 R"(, "expiries": [{"date": "2006-09-12", "futuresPrice": 14650}])");
    Position p;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionText(text, p, messages, test::dateTime(2006, 7, 1, 12)));
    EXPECT_EQ(p.market.now.month, 7);
    EXPECT_EQ(p.market.expiries[0].futuresPrice, 14650.0);  // September, now the first
    EXPECT_EQ(p.market.expiries[4].futuresPrice, 14300.0);  // September 2007, the default
    // The expiry counts as midnight at the start of 12 September, so nine in the morning of that
    // day is already too late.
    EXPECT_FALSE(readPositionText(text, p, messages, test::dateTime(2006, 9, 12, 9)));
    EXPECT_EQ(messages, std::vector<std::u16string>{u"legs[0].expiry: экспирация 2006-09-12 уже "
                                                    u"прошла (now: 2006-09-12T09:00:00)"});
}

// The library's number scanner puts the C library's decimal point in the text it hands to
// strtod, and its writer uses no locale for doubles: a Russian LC_NUMERIC (',') reads and writes
// the same file. Run where such a locale is installed.
TEST(PositionFile, ReadsAndWritesTheSameUnderACommaLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const auto commaLocale = []() -> const char* {
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr &&
                *std::localeconv()->decimal_point == ',') {
                return name;
            }
        }
        return nullptr;
    };
    const char* found = commaLocale();
    if (found == nullptr) {
        // The build's own Russian locale, for a system that has none generated.
        ::setenv("LOCPATH", VELMORA_TEST_LOCALES, 1);
        found = commaLocale();
        ::unsetenv("LOCPATH");
    }
    if (found == nullptr) {
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    Position p;
    std::vector<std::u16string> messages;
    const bool read = readPositionText(fileWith(kCall), p, messages);
    const std::string written = read ? positionText(p) : std::string();
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(read) << found << ": " << joined(messages);
    EXPECT_EQ(p.market.rate, 0.07);
    EXPECT_EQ(p.market.volatility, 0.3);
    EXPECT_NE(written.find("\"rate\": 0.07,"), std::string::npos) << written;
    Position again;
    ASSERT_TRUE(readPositionText(written, again, messages));
    expectSamePosition(again, p);
}

TEST(PositionFile, EveryExampleReads) {
    int read = 0;
    for (const auto& entry : fs::directory_iterator(VELMORA_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        Position p;
        std::vector<std::u16string> messages;
        EXPECT_TRUE(readPositionFile(entry.path().string(), p, messages)) << joined(messages);
        ++read;
    }
    EXPECT_EQ(read, 6);
}

// A folder of its own under the temporary folder, removed afterwards.
class PositionFileOnDisk : public test::ScratchFolderTest {
protected:
    // A valid position with both kinds of leg, an option and a future, each with an entry.
    static Position aPosition() {
        return test::positionOf({test::call(0, 14000, -1, 700.0), test::future(1, 1, 14350.0)});
    }

    // Counts files and folders directly inside, not deeper. The tests use it to notice a temporary
    // file that a write left behind.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(PositionFileOnDisk, WritesReadsAndKeepsThePermissions) {
    const fs::path file = folder / "book.json";
    std::vector<std::u16string> messages;
    ASSERT_TRUE(writePositionFile(file.string(), aPosition(), messages)) << joined(messages);
    // Set by hand so that the next write has permissions to preserve; a replacement file with
    // default ones would usually differ from 0640.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    Position changed = aPosition();
    changed.legs[0].quantity = -3;
    ASSERT_TRUE(writePositionFile(file.string(), changed, messages));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type, which st_mode holds next to the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    Position read;
    ASSERT_TRUE(readPositionFile(file.string(), read, messages));
    EXPECT_EQ(read.legs[0].quantity, -3);
    EXPECT_EQ(filesInFolder(), 1U);  // no temporary file left

    // Through a link: the link stays, its target is replaced.
    const fs::path link = folder / "link.json";
    fs::create_symlink(file, link);
    changed.legs[0].quantity = -4;
    ASSERT_TRUE(writePositionFile(link.string(), changed, messages));
    EXPECT_TRUE(fs::is_symlink(link));
    // Read by the target's own path, which shows that the change reached the file behind the link.
    ASSERT_TRUE(readPositionFile(file.string(), read, messages));
    EXPECT_EQ(read.legs[0].quantity, -4);
}

// The old file survives every failure: a position that does not pass its checks, a write that
// runs out of room (a file size limit makes the write fail half way), a target that is a folder.
TEST_F(PositionFileOnDisk, TheOldFileSurvivesAFailure) {
    const fs::path file = folder / "book.json";
    std::vector<std::u16string> messages;
    ASSERT_TRUE(writePositionFile(file.string(), aPosition(), messages));
    // Every failure below is measured against these bytes.
    const std::string old = contents(file);

    // Refused by the same check as on reading. The list is reused from call to call and still
    // compared whole, so each call must replace the messages of the one before.
    Position invalid = aPosition();
    invalid.legs[0].strike = -1.0;
    EXPECT_FALSE(writePositionFile(file.string(), invalid, messages));
    EXPECT_EQ(messages, std::vector<std::u16string>{u"legs[0].strike: нужно положительное число"});

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process when a file grows past the limit; with it ignored
    // the write returns an error that the code under test can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit goes down, so it can be raised again without privileges. The JSON of
    // this position is longer than 100 bytes, so the write starts and then fails.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writePositionFile(file.string(), aPosition(), messages);
    // The limit holds for the whole process, so it is lifted before the expectations run: test
    // output sent to a file would run into it too.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    ASSERT_EQ(messages.size(), 1U);
    // Only the beginning is compared; the rest is the reason given for the failed write.
    EXPECT_EQ(messages[0].rfind(u"не удалось записать файл: ", 0), 0U) << joined(messages);

    fs::create_directory(folder / "folder.json");
    EXPECT_FALSE(writePositionFile((folder / "folder.json").string(), aPosition(), messages));
    EXPECT_EQ(messages, std::vector<std::u16string>{u"не удалось записать файл: это папка"});
    // Here the parent folder does not exist, so there is nowhere to create a file.
    EXPECT_FALSE(
        writePositionFile((folder / "none" / "book.json").string(), aPosition(), messages));
    EXPECT_EQ(messages,
              std::vector<std::u16string>{u"не удалось записать файл: нет такого файла или папки"});

    // Compared once after all the failures, so damage done by any of them shows here.
    EXPECT_EQ(contents(file), old);
    EXPECT_EQ(filesInFolder(), 2U);  // the file and the folder: no temporary file left
}

TEST_F(PositionFileOnDisk, RefusesALargeFileBeforeReadingIt) {
    const fs::path file = folder / "large.json";
    // The temporary stream is closed at the end of the statement, so the file has its full size,
    // one byte over the limit, before it is read.
    std::ofstream(file) << std::string(kMaxPositionFileBytes + 1, ' ');
    Position p;
    std::vector<std::u16string> messages;
    EXPECT_FALSE(readPositionFile(file.string(), p, messages));
    EXPECT_EQ(messages, std::vector<std::u16string>{u"файл: больше 4 МиБ"});
    // A missing file gets a message of its own, different from the one about size.
    EXPECT_FALSE(readPositionFile((folder / "missing.json").string(), p, messages));
    EXPECT_EQ(messages, std::vector<std::u16string>{
                            u"файл: не удалось прочитать: нет такого файла или папки"});
}

}  // namespace
}  // namespace velmora
