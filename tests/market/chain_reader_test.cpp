// The chain file's reader: the layouts it recognises, the mapping of any other one, the futures
// price from its column or from put-call parity, every unusable row named and skipped, the
// limits.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "market/chain_reader.h"
#include "market/svi_chain.h"

namespace velmora {
namespace {

// The clock is fixed, so whether an expiry lies ahead does not depend on the day the tests run.
// With the rate at 0 nothing is discounted, and parity prices can be worked out by hand.
ChainReadOptions optionsAt(double rate = 0.0) {
    ChainReadOptions options;
    options.terms.now = test::chainNow();
    options.terms.rate = rate;
    return options;
}

// The default options are built anew for each call, so no test sees limits or a column mapping set
// by another.
ChainReadResult read(const std::string& text, const ChainReadOptions& options = optionsAt()) {
    return readChain(text, options);
}

// Keeps the order of the messages. Comparing the whole list therefore also proves that no further
// message was given.
std::vector<ChainIssue> issuesOf(const ChainReadResult& r) {
    std::vector<ChainIssue> issues;
    for (const ChainMessage& m : r.messages) {
        issues.push_back(m.issue);
    }
    return issues;
}

// The same two-strike chain of one expiry in each layout: every row's values read alike.
TEST(ChainReader, ReadsEveryRecognisedLayout) {
    struct Layout {
        const char* why;
        std::string text;
    };
    // The spellings differ but the values agree: 0.21, 21% and a bare 21 all mean 0.21, and 512,5
    // is 512.5 where semicolons separate the fields. The put leaves bid, ask and volatility empty
    // in each layout, to show that an empty optional field does not cost the row.
    const std::vector<Layout> layouts = {
        {"English, commas",
         "Expiry,Type,Strike,Settlement,Bid,Ask,IV,Futures,Volume,Open Interest\n"
         "2026-06-12,C,14000,512.5,510,515,0.21,14250,120,3400\n"
         "2026-06-12,P,14000,270.25,,,,14250,80,2900\n"},
        {"byte-order mark, CRLF, other English names, upper case, blanks",
         "\xEF\xBB\xBF EXPIRATION , C/P ,Strike Price,Settle,BID,Offer,Implied Volatility,"
         "Underlying,VOLUME,OI\r\n"
         "2026-06-12,call,14000,512.5,510,515,21%,14250,120,3400\r\n"
         "2026-06-12,Put,14000,270.25,,,,14250,80,2900\r\n"},
        {"Russian, semicolons, decimal commas",
         "Дата исполнения;Колл/Пут;Страйк;Расчётная цена;Покупка;Продажа;Волатильность;"
         "Фьючерс;Объём;Открытый интерес\n"
         "12.06.2026;колл;14000;512,5;510;515;21;14250;120;3400\n"
         "12.06.2026;ПУТ;14000;270,25;;;;14250;80;2900\n"},
        {"tabs, quoted fields, compact dates",
         "\"expiry\"\t\"type\"\t\"strike\"\t\"price\"\t\"bid\"\t\"ask\"\t\"iv\"\t\"futures\"\t"
         "\"volume\"\t\"open interest\"\n"
         "20260612\t\"C\"\t\"14000\"\t512.5\t510\t515\t0.21\t14250\t120\t3400\n"
         "20260612\tP\t14000\t270.25\t\t\t\t14250\t80\t2900\n"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.why);
        const ChainReadResult r = read(layout.text);
        // An ASSERT, because the lines below dereference the chain; a failure ends the test
        // instead of reading an empty optional.
        ASSERT_TRUE(r.chain.has_value());
        ASSERT_EQ(r.chain->expiries.size(), 1u);
        const ChainExpiry& e = r.chain->expiries[0];
        EXPECT_EQ(e.date.year, 2026);
        EXPECT_EQ(e.date.month, 6);
        EXPECT_EQ(e.date.day, 12);
        EXPECT_EQ(e.futuresPrice, 14250.0);
        EXPECT_EQ(e.futuresSource, FuturesSource::column);
        ASSERT_EQ(e.quotes.size(), 2u);
        const ChainQuote& call = e.quotes[0];
        const ChainQuote& put = e.quotes[1];
        EXPECT_TRUE(call.isCall);
        EXPECT_FALSE(put.isCall);
        EXPECT_EQ(call.strike, 14000.0);
        // Exact comparison is fine for prices such as 512.5 and 270.25, which binary floating
        // point holds exactly. The volatility 0.21 is not such a number and may come from a
        // division by 100, hence EXPECT_DOUBLE_EQ below.
        EXPECT_EQ(call.settlement, 512.5);
        EXPECT_EQ(call.bid, 510.0);
        EXPECT_EQ(call.ask, 515.0);
        EXPECT_DOUBLE_EQ(*call.volatility, 0.21);
        EXPECT_EQ(call.volume, 120.0);
        EXPECT_EQ(call.openInterest, 3400.0);
        EXPECT_EQ(call.line, 2u);
        EXPECT_EQ(put.settlement, 270.25);
        // An empty field stays absent and does not turn into 0, which would be a price.
        EXPECT_FALSE(put.bid.has_value());
        EXPECT_FALSE(put.volatility.has_value());
        EXPECT_EQ(r.rowsRead, 2u);
        EXPECT_EQ(r.rowsSkipped, 0u);
    }
}

TEST(ChainReader, PercentVolatilitiesAreReadAsFractionsAndNoted) {
    // The median of 21.5, 19 and 18 is 19, the number the message quotes. The first value becomes
    // 21.5 / 100 = 0.215.
    const ChainReadResult r = read(
        "expiry,type,strike,iv,futures\n"
        "2026-06-12,C,14000,21.5,14250\n2026-06-12,C,14500,19,14250\n2026-06-12,C,15000,18,"
        "14250\n");
    ASSERT_TRUE(r.chain.has_value());
    EXPECT_DOUBLE_EQ(*r.chain->expiries[0].quotes[0].volatility, 0.215);
    // One message covers the file, not one for each of the three rows.
    EXPECT_EQ(issuesOf(r), std::vector<ChainIssue>{ChainIssue::percentVolatility});
    EXPECT_EQ(r.messages[0].text,
              u"волатильность записана в процентах (медиана 19): прочитана как доля");
}

TEST(ChainReader, AMappingNamesTheColumnsOfAnyLayout) {
    // The last column is a trap: its name "Strike" is one the reader knows, but the mapping gives
    // it to the futures price and takes the strike from "Strike Px".
    const std::string text = "Maturity,Right,Strike Px,Mark,Strike\n2026-06-12,C,14000,512.5,1\n";
    // The name "strike px" differs in case from the header "Strike Px" and still finds it.
    const MappingRead mapping = readColumnMapping(
        "expiry=Maturity,type=Right,strike=strike px,settlement=Mark,futures=Strike");
    ASSERT_TRUE(mapping.mapping.has_value());
    ChainReadOptions options = optionsAt();
    options.columns = *mapping.mapping;
    const ChainReadResult r = readChain(text, options);
    ASSERT_TRUE(r.chain.has_value());
    EXPECT_EQ(r.chain->expiries[0].quotes[0].strike, 14000.0);
    EXPECT_EQ(r.chain->expiries[0].quotes[0].settlement, 512.5);
    EXPECT_EQ(r.chain->expiries[0].futuresPrice, 1.0);  // "Strike" mapped to the futures

    // The absent column is reported alone, although this mapping also says nothing of the expiry,
    // and a mistyped mapping yields no chain.
    options.columns = *readColumnMapping("type=Side").mapping;
    const ChainReadResult absent = readChain(text, options);
    EXPECT_FALSE(absent.chain.has_value());
    EXPECT_EQ(issuesOf(absent), std::vector<ChainIssue>{ChainIssue::mappedColumnAbsent});
    EXPECT_EQ(absent.messages[0].text,
              u"нет столбца «Side» (type в соответствии столбцов); заголовки: «Maturity», "
              u"«Right», «Strike Px», «Mark», «Strike»");

    // In order: no equals sign, a field name that mappings do not know, no column after the sign,
    // the same field twice, and an empty text. "price" is accepted as a header but not as the name
    // of a field.
    for (const char* bad : {"strike", "price=Mark", "strike=", "strike=A,strike=B", ""}) {
        SCOPED_TRACE(bad);
        const MappingRead m = readColumnMapping(bad);
        EXPECT_FALSE(m.mapping.has_value());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(m.error.rfind(u"--columns", 0), 0u);
    }
}

TEST(ChainReader, AFileWithoutTheColumnsItNeedsSaysWhichAndReadsNothing) {
    // "Date" is accepted for the expiry, so only the type and a price are missing. Both are
    // reported in one read, so that the user need not mend the file twice.
    const ChainReadResult r = read("Date,Kind,Strike\n2026-06-12,C,14000\n");
    EXPECT_FALSE(r.chain.has_value());
    EXPECT_EQ(issuesOf(r),
              (std::vector<ChainIssue>{ChainIssue::missingColumn, ChainIssue::noPriceColumn}));
    EXPECT_EQ(r.messages[0].text,
              u"нет столбца type (type, c/p, call/put, option type, колл/пут, тип); заголовки: "
              u"«Date», «Kind», «Strike»");
    EXPECT_EQ(issuesOf(read("")), std::vector<ChainIssue>{ChainIssue::noHeader});
    // Lines that hold nothing but blanks or line ends do not count as a header.
    EXPECT_EQ(issuesOf(read("\n\r\n  \n")), std::vector<ChainIssue>{ChainIssue::noHeader});
}

// Each row that cannot be used is named with its line, its column and why, and skipped; the
// rest is read.
TEST(ChainReader, NamesAndSkipsEveryUnusableRow) {
    struct Bad {
        std::string row;
        ChainColumn column;
        ChainIssue issue;
        std::u16string text;
    };
    // The rows probe one field at a time. A strike of 0 is refused, while for a settlement only
    // values below 0 are; "inf" and "1e999" are refused as not being numbers, since neither gives
    // a finite value. The last row ends early: its missing fields count as empty, and the strike
    // is the one named.
    const std::vector<Bad> bad = {
        {"2026-13-01,C,14000,500,14250", ChainColumn::expiry, ChainIssue::badDate,
         u"строка 3, «Expiry»: «2026-13-01» не дата (ГГГГ-ММ-ДД, ДД.ММ.ГГГГ или ГГГГММДД); "
         u"строка пропущена"},
        {"2026-03-02,C,14000,500,14250", ChainColumn::expiry, ChainIssue::expiryNotAhead,
         u"строка 3, «Expiry»: «2026-03-02»: экспирация не позже текущей даты; строка пропущена"},
        {",C,14000,500,14250", ChainColumn::expiry, ChainIssue::emptyField,
         u"строка 3, «Expiry»: пусто; строка пропущена"},
        {"2026-06-12,X,14000,500,14250", ChainColumn::type, ChainIssue::badType,
         u"строка 3, «Type»: «X» не тип опциона (C/P, call/put, колл/пут); строка пропущена"},
        {"2026-06-12,C,0,500,14250", ChainColumn::strike, ChainIssue::notPositive,
         u"строка 3, «Strike»: «0»: нужно число больше 0; строка пропущена"},
        {"2026-06-12,C,14000,abc,14250", ChainColumn::settlement, ChainIssue::badNumber,
         u"строка 3, «Settlement»: «abc» не число; строка пропущена"},
        {"2026-06-12,C,14000,inf,14250", ChainColumn::settlement, ChainIssue::badNumber,
         u"строка 3, «Settlement»: «inf» не число; строка пропущена"},
        {"2026-06-12,C,14000,1e999,14250", ChainColumn::settlement, ChainIssue::badNumber,
         u"строка 3, «Settlement»: «1e999» не число; строка пропущена"},
        {"2026-06-12,C,14000,-1,14250", ChainColumn::settlement, ChainIssue::negative,
         u"строка 3, «Settlement»: «-1»: нужно число не меньше 0; строка пропущена"},
        {"2026-06-12,C", ChainColumn::strike, ChainIssue::emptyField,
         u"строка 3, «Strike»: пусто; строка пропущена"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.row);
        const ChainReadResult r = read(
            "Expiry,Type,Strike,Settlement,Futures\n"
            "2026-06-12,C,14500,300,14250\n" +
            b.row + "\n2026-06-12,P,14000,250,14250\n");
        ASSERT_TRUE(r.chain.has_value());
        EXPECT_EQ(r.chain->expiries[0].quotes.size(), 2u);
        // One message for a row, even where several of its fields are unusable, as in the short
        // row.
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].line, 3u);
        EXPECT_EQ(r.messages[0].column, b.column);
        EXPECT_EQ(r.messages[0].issue, b.issue);
        EXPECT_EQ(r.messages[0].text, b.text);
        // Skipped rows count as read too: three data rows, one of them skipped.
        EXPECT_EQ(r.rowsRead, 3u);
        EXPECT_EQ(r.rowsSkipped, 1u);
    }
}

TEST(ChainReader, AQuotedFieldMayHoldTheSeparatorAndLineBreaks) {
    const ChainReadResult r = read(
        "\"Expiry\",\"Type\",\"Strike\",\"Settlement\",\"Note\",Futures\n"
        "2026-06-12,C,14000,500,\"a, \"\"long\"\"\nnote\",14250\n"
        "2026-06-12,C,bad,500,,14250\n");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].line, 4u);  // the row after the two-line one
    ASSERT_TRUE(r.chain.has_value());
    // A row that spans lines is known by the line it starts on.
    EXPECT_EQ(r.chain->expiries[0].quotes[0].line, 2u);
}

TEST(ChainReader, ARepeatedOptionKeepsItsFirstRow) {
    const ChainReadResult r = read(
        "Expiry,Type,Strike,Settlement,Futures\n"
        "2026-06-12,C,14000,500,14250\n"
        "2026-06-12,P,14000,250,14250\n"
        "12.06.2026,call,14000,510,14250\n");
    ASSERT_TRUE(r.chain.has_value());
    ASSERT_EQ(r.chain->expiries[0].quotes.size(), 2u);
    EXPECT_EQ(r.chain->expiries[0].quotes[0].settlement, 500.0);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].issue, ChainIssue::repeated);
    EXPECT_EQ(r.messages[0].line, 4u);
    EXPECT_EQ(r.messages[0].text,
              u"строка 4 повторяет строку 2 (экспирация, тип, страйк): оставлена строка 2");
    EXPECT_EQ(r.rowsSkipped, 1u);
}

TEST(ChainReader, ExpiriesComeInDateOrderWithTheirQuotesByStrike) {
    // The rows are out of order in each way that counts: September before June, 14500 before
    // 14000, and a put before the call at the same strike.
    const ChainReadResult r = read(
        "Expiry,Type,Strike,Settlement,Futures\n"
        "2026-09-11,P,15000,900,14300\n"
        "2026-06-12,P,14500,500,14250\n"
        "2026-09-11,C,15000,200,14300\n"
        "2026-06-12,C,14000,400,14250\n");
    ASSERT_TRUE(r.chain.has_value());
    ASSERT_EQ(r.chain->expiries.size(), 2u);
    EXPECT_EQ(r.chain->expiries[0].date.month, 6);
    EXPECT_EQ(r.chain->expiries[0].quotes[0].strike, 14000.0);
    EXPECT_EQ(r.chain->expiries[0].quotes[1].strike, 14500.0);
    // At an equal strike the call comes first, although the put stands earlier in the file.
    EXPECT_TRUE(r.chain->expiries[1].quotes[0].isCall);
    // Sorting leaves the line numbers alone, so messages can still point into the file.
    EXPECT_EQ(r.chain->expiries[1].quotes[0].line, 4u);
}

TEST(ChainReader, AnotherFuturesPriceInTheSameExpiryIsNotedAndTheFirstKept) {
    // The first row has the higher strike and is sorted behind the second, so the 14250 kept is
    // the first in the file, not the first by strike.
    const ChainReadResult r = read(
        "Expiry,Type,Strike,Settlement,Futures\n"
        "2026-06-12,C,14500,300,14250\n"
        "2026-06-12,C,14000,500,14260\n");
    ASSERT_TRUE(r.chain.has_value());
    EXPECT_EQ(r.chain->expiries[0].futuresPrice, 14250.0);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              u"строка 3, «Futures»: 14260 не равно 14250 строки 2 той же экспирации; взято 14250");
}

// Without a futures column the price is the parity price at the two strikes nearest the money:
// exact for a chain priced by Black's formula, discounted for premium options and not for
// margined ones.
TEST(ChainReader, TheFuturesPriceComesFromPutCallParityWithoutItsColumn) {
    for (const bool margined : {false, true}) {
        SCOPED_TRACE(margined ? "margined" : "premium");
        test::ChainRecipe recipe;
        recipe.futuresColumn = false;
        recipe.margined = margined;
        recipe.strikes = 9;
        ChainReadOptions options;
        // The terms come from the recipe that priced the chain, so the reader discounts with the
        // same rate, clock and margining; with others the parity price would be off.
        options.terms = test::recipeTerms(recipe);
        const ChainReadResult r = readChain(test::sviChainText(recipe), options);
        ASSERT_TRUE(r.chain.has_value());
        ASSERT_EQ(r.chain->expiries.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const ChainExpiry& e = r.chain->expiries[i];
            EXPECT_EQ(e.futuresSource, FuturesSource::parity);
            // The tolerance is relative: for a price near 14210 it is about 0.000014, room for
            // rounding in the sums but not for a missing discount.
            EXPECT_NEAR(e.futuresPrice, recipe.expiries[i].futuresPrice, 1e-9 * e.futuresPrice);
            EXPECT_EQ(e.parityStrikes.size(), 2u);
        }
        EXPECT_EQ(r.messages[0].issue, ChainIssue::futuresFromParity);
        const std::u16string& text = r.messages[0].text;
        // Only the start and a middle part of the text are compared, so the strikes named in it
        // are left open here.
        EXPECT_EQ(text.rfind(u"экспирация 2026-04-10: цена фьючерса 14210", 0), 0u);
        EXPECT_NE(text.find(u" по паритету колл-пут на страйках "), std::u16string::npos);
    }
}

TEST(ChainReader, AnExpiryWithoutAFuturesPriceIsLeftOutAndAFileOfNothingUsableRefused) {
    // June has a call and a put at 14000, so with the rate at 0 its futures price is 14000 + 500 -
    // 250 = 14250. September has a call alone, which gives no parity price, and there is no
    // futures column to fall back on.
    const ChainReadResult some = read(
        "Expiry,Type,Strike,Settlement\n"
        "2026-06-12,C,14000,500\n2026-06-12,P,14000,250\n"
        "2026-09-11,C,14000,600\n");
    ASSERT_TRUE(some.chain.has_value());
    ASSERT_EQ(some.chain->expiries.size(), 1u);
    EXPECT_EQ(some.chain->expiries[0].futuresPrice, 14250.0);
    EXPECT_EQ(issuesOf(some),
              (std::vector<ChainIssue>{ChainIssue::futuresFromParity, ChainIssue::noFuturesPrice}));
    EXPECT_EQ(some.messages[1].text,
              u"экспирация 2026-09-11: нет цены фьючерса (ни столбца futures, ни колла и пута с "
              u"ценой на одном страйке); её строки (1) пропущены");

    // The only row fails on its strike. The file gets a second message for having nothing left,
    // and that one counts the rows read, including the skipped one.
    const ChainReadResult none = read(
        "Expiry,Type,Strike,Settlement,Futures\n"
        "2026-06-12,C,x,500,14250\n");
    EXPECT_FALSE(none.chain.has_value());
    EXPECT_EQ(issuesOf(none),
              (std::vector<ChainIssue>{ChainIssue::badNumber, ChainIssue::noUsableRow}));
    EXPECT_EQ(none.messages[1].text, u"ни одной пригодной строки (прочитано строк данных: 1)");
}

TEST(ChainReader, RefusesAFileBeyondItsLimits) {
    const std::string text =
        "Expiry,Type,Strike,Settlement,Futures\n"
        "2026-06-12,C,14000,500,14250\n\n2026-06-12,P,14000,250,14250\n";
    ChainReadOptions options = optionsAt();
    options.maxRows = 2;
    EXPECT_TRUE(readChain(text, options).chain.has_value());  // the blank line is no row
    // Over the limit the file is refused as a whole; the first row is not returned as a partial
    // chain.
    options.maxRows = 1;
    const ChainReadResult rows = readChain(text, options);
    EXPECT_FALSE(rows.chain.has_value());
    EXPECT_EQ(issuesOf(rows), std::vector<ChainIssue>{ChainIssue::tooManyRows});
    EXPECT_EQ(rows.messages[0].text, u"больше 1 строк данных: файл не прочитан");

    // Fresh options, since the row limit of 1 set above would refuse this text as well.
    options = optionsAt();
    // One byte less than the text has, the smallest excess there can be.
    options.maxBytes = text.size() - 1;
    const ChainReadResult bytes = readChain(text, options);
    EXPECT_FALSE(bytes.chain.has_value());
    EXPECT_EQ(issuesOf(bytes), std::vector<ChainIssue>{ChainIssue::tooLarge});
    // The shift makes 64 MiB, or 67108864 bytes. The two defaults are pinned here, so changing
    // either one has to be done in this test too.
    EXPECT_EQ(kMaxChainBytes, 64u << 20);
    EXPECT_EQ(kMaxChainRows, 1000000u);
}

}  // namespace
}  // namespace velmora
