// The window's CSV files read back to the numbers they were written from, bit for bit; their
// records, quoting and line ends; the file replaced whole, and the messages of a file that cannot
// be written. The copy of a table for the clipboard.
#include <charconv>
#include <cmath>
#include <limits>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "gui/position/export/csv_export.h"
#include "gui/position/export/table_copy.h"
#include "gui/position/shared/position_figures.h"
#include "position/dates.h"
#include "position/profit_grid.h"
#include "settings/qt_text.h"
#include "support/gui_fixture.h"
#include "support/same_bits.h"
#include "support/time_builders.h"

#include "export_fixtures.h"

namespace velmora {
namespace {

using test::sameBits;

// The double a field reads back to; an empty field is none. A field that is not one whole
// number fails the test.
std::optional<double> numberOf(const std::string& field) {
    if (field.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    // from_chars ignores the locale and takes no leading space or plus sign. It stops at the first
    // character that does not fit, so "12x" parses as 12 but fails the check on end. The check
    // does not stop the test, and the value is still returned.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
    return value;
}

::testing::AssertionResult readsBack(const std::string& field, const std::optional<double>& want) {
    // Presence is compared before value, so past that check both are numbers or both are absent,
    // and *want is read only when it holds one.
    const std::optional<double> got = numberOf(field);
    if (got.has_value() != want.has_value()) {
        return ::testing::AssertionFailure()
               << "\"" << field << "\" against " << (want ? "a number" : "no number");
    }
    return got ? sameBits(*got, *want) : ::testing::AssertionSuccess();
}

class CsvExportTest : public test::GuiTest {
protected:
    // fromLatin1 limits the names given here to Latin-1 characters; the ones in these tests are
    // plain ASCII.
    QString path(const char* name) const {
        return QDir(folder.path()).filePath(QString::fromLatin1(name));
    }

    // A fresh folder for each test, removed with its files afterwards, so tests can reuse the name
    // legs.csv.
    QTemporaryDir folder;
};

// Named as the legs table names its columns, every record says its valuation date, and each
// number reads back to what the window computed, bit for bit.
TEST_F(CsvExportTest, LegsReadBackToTheirValuesBitForBit) {
    EXPECT_EQ(legsCsvHeader(),
              (std::vector<std::string>{"Дата оценки", "Экспирация", "Вид", "Страйк", "Кол-во",
                                        "Цена входа", "Волат.", "Стоимость", "Прибыль", "IV входа",
                                        "Дельта", "Гамма", "Тета", "Вега"}));
    struct Case {
        const char* why;
        Position position;
        bool atNow;  // else a date halfway to the first expiry
        const char* date;
    };
    const Case cases[] = {
        {"the calendar of examples/, its entries given", test::examplePosition("calendar.json"),
         true, "2025-01-20T10:00:00"},
        {"20 legs: own volatilities, model entries, futures", test::twentyLegPosition(), false,
         "2006-04-23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const PositionEngine engine = test::engineOf(c.position);
        const SYSTEMTIME date = c.atNow ? engine.now() : *daysLater(engine.now(), 40);
        QString message;
        ASSERT_TRUE(writeLegsCsv(path("legs.csv"), engine, date, message)) << message.toStdString();
        const auto records = test::readCsv(test::fileBytes(path("legs.csv")));
        ASSERT_EQ(records.size(), c.position.legs.size() + 1);
        EXPECT_EQ(records[0], legsCsvHeader());
        const std::vector<LegFigures> figures = *legFigures(engine, date);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(i);
            const PositionLeg& leg = c.position.legs[i];
            const LegFigures& f = figures[i];
            const std::vector<std::string>& r = records[i + 1];
            ASSERT_EQ(r.size(), legsCsvHeader().size());
            const bool option = leg.kind != LegKind::future;
            EXPECT_EQ(r[0], c.date);
            EXPECT_EQ(r[1], isoDate(leg.expiry));
            EXPECT_EQ(r[2], leg.kind == LegKind::call  ? "Колл"
                            : leg.kind == LegKind::put ? "Пут"
                                                       : "Фьючерс");
            // The leg as it was given reads back as given; a future has no strike.
            EXPECT_TRUE(readsBack(r[3], option ? std::optional(leg.strike) : std::nullopt));
            EXPECT_EQ(r[4], std::to_string(leg.quantity));
            if (leg.entry) {
                EXPECT_TRUE(readsBack(r[5], *leg.entry));
            }
            EXPECT_TRUE(readsBack(r[5], engine.legs()[i].entry)) << "the entry the model uses";
            // The volatility in use, as the table shows it: the leg's own, else its expiry's.
            const double volatility = leg.volatility.value_or(
                c.position.market.expiries[engine.legs()[i].expiry].volatility);
            EXPECT_TRUE(readsBack(r[6], option ? std::optional(volatility) : std::nullopt));
            EXPECT_TRUE(readsBack(r[7], f.modelValue));
            // The leg's profit in money: its quantity times its value less its entry.
            EXPECT_TRUE(readsBack(r[8], leg.quantity * (f.modelValue - engine.legs()[i].entry) *
                                            engine.multiplier()));
            EXPECT_TRUE(readsBack(r[9], f.entryVolatility));
            EXPECT_TRUE(readsBack(r[10], f.delta));
            EXPECT_TRUE(
                readsBack(r[11], std::isfinite(f.gamma) ? std::optional(f.gamma) : std::nullopt));
            EXPECT_TRUE(readsBack(r[12], f.theta));
            EXPECT_TRUE(readsBack(r[13], f.vega));
            if (!option) {
                EXPECT_TRUE(r[3].empty() && r[6].empty() && r[9].empty()) << "a future's";
                EXPECT_TRUE(
                    readsBack(r[10], leg.quantity * engine.priceSlope(engine.legs()[i].expiry)))
                    << "a future's delta: its contracts of the front future";
            }
        }
        // The legs' profits add up to the position's at the front price.
        double total = 0.0;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            total += *numberOf(records[i + 1][8]);
        }
        EXPECT_NEAR(total, engine.profit(*engine.termsAt(date), engine.frontPrice()),
                    1e-9 * (1.0 + std::abs(total)));
    }
}

// The file of the "Таблица" tab's export: the profit grid as CSV.
TEST_F(CsvExportTest, ATableOfDatesAndPricesReadsBackBitForBit) {
    // Values whose shortest text is long, or tricky to read back: a third, the smallest
    // subnormal, the largest double, a negative zero, an integer beyond 2^53, and no number.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::vector<SYSTEMTIME> dates = {test::dateTime(2025, 1, 20, 10, 0),
                                           test::dateTime(2025, 3, 12),
                                           test::dateTime(2025, 6, 12, 0, 0, 30)};
    const std::vector<double> prices = {0.1, 14300.0, 1.0 / 3.0};
    const std::vector<double> values = {
        -785.0,
        1.0 / 3.0,
        5e-324,  //
        -0.0,
        1.7976931348623157e308,
        123456789012345678.0,  //
        kNaN,
        -2.5e-7,
        0.30000000000000004,
    };
    std::u16string message;
    ASSERT_TRUE(writeProfitGridCsv(QFile::encodeName(path("table.csv")).toStdString(),
                                   ProfitGrid{dates, prices, values}, message))
        << toQString(message).toStdString();
    const std::string text = test::fileBytes(path("table.csv"));
    const auto records = test::readCsv(text);
    ASSERT_EQ(records.size(), 4U);
    ASSERT_EQ(records[0].size(), 4U);
    EXPECT_EQ(records[0][0], "date");
    for (std::size_t k = 0; k < prices.size(); ++k) {
        EXPECT_TRUE(readsBack(records[0][k + 1], prices[k])) << k;
    }
    EXPECT_EQ(records[1][0], "2025-01-20T10:00:00");
    EXPECT_EQ(records[2][0], "2025-03-12") << "a date at 00:00 is the day alone";
    EXPECT_EQ(records[3][0], "2025-06-12T00:00:30");
    for (std::size_t row = 0; row < dates.size(); ++row) {
        ASSERT_EQ(records[row + 1].size(), 4U);
        for (std::size_t k = 0; k < prices.size(); ++k) {
            const double v = values[row * prices.size() + k];
            EXPECT_TRUE(
                readsBack(records[row + 1][k + 1], std::isnan(v) ? std::nullopt : std::optional(v)))
                << row << "," << k;
        }
    }
    EXPECT_TRUE(text.starts_with("date,0.1,14300,0.3333333333333333\r\n")) << text;
}

TEST_F(CsvExportTest, FieldsThatHoldASeparatorAreQuotedAndReadBack) {
    const std::u16string texts[] = {u"Дельта", u"a,b", u"say \"hi\"", u"two\r\nlines", u"", u"\""};
    // The record is built in memory without a file, so only the quoting is at work.
    CsvText csv;
    for (const std::u16string& text : texts) {
        csv.field(text);
    }
    csv.endRecord();
    const auto records = test::readCsv(csv.bytes());
    // The line break inside the fourth field must not end the record, so the count stays at one.
    ASSERT_EQ(records.size(), 1U);
    ASSERT_EQ(records[0].size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(QString::fromStdString(records[0][i]), toQString(texts[i])) << i;
    }
    // Only fields with a comma, a quote or a line break are quoted, and inner quotes are doubled.
    // The lone quote becomes four: one opens, two stand for the character, one closes. The empty
    // text leaves nothing between its commas.
    EXPECT_EQ(csv.bytes(), "Дельта,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",,\"\"\"\"\r\n");
}

TEST_F(CsvExportTest, AFileIsReplacedWholeOrNotAtAll) {
    const PositionEngine engine = test::engineOf(test::examplePosition("calendar.json"));
    QFile old(path("legs.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Made far longer than the new table, so that writing over it without cutting it off would
    // leave a tail of '#'.
    old.write(QByteArray(20000, '#'));
    old.close();
    QString message;
    ASSERT_TRUE(writeLegsCsv(path("legs.csv"), engine, engine.now(), message));
    const std::string written = test::fileBytes(path("legs.csv"));
    EXPECT_EQ(written.find('#'), std::string::npos) << "nothing of the old file is left";
    // The header and the calendar's two legs.
    EXPECT_EQ(test::readCsv(written).size(), 3U);

    struct Failure {
        QString path;
        const char* says;
    };
    // In turn: a missing folder, a folder given as the file, a file used as a folder, and no name
    // at all. The third needs the legs.csv written above to exist, so these cases must come after
    // it.
    const Failure failures[] = {
        {path("no-such-folder/legs.csv"),
         "legs.csv: не удалось записать файл: нет такого файла или папки"},
        {folder.path(), "не удалось записать файл: это папка"},
        {path("legs.csv/inside.csv"), "inside.csv: не удалось записать файл: часть пути не папка"},
        {QString(), "не указано имя файла"},
    };
    for (const Failure& f : failures) {
        // Cleared so that a message left from the previous case cannot satisfy the check.
        message.clear();
        EXPECT_FALSE(writeLegsCsv(f.path, engine, engine.now(), message)) << f.says;
        // Only the ending is compared, because for the folder itself the message starts with a
        // name that differs from run to run.
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(f.says))) << message.toStdString();
    }
    EXPECT_EQ(test::fileBytes(path("legs.csv")), written);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("legs.csv")})
        << "no temporary file is left behind";

    // A date outside the position's life is refused with the engine's words.
    message.clear();
    // One day past the last expiry. The path itself could be written, so the refusal comes from
    // the date, and no file may appear.
    EXPECT_FALSE(
        writeLegsCsv(path("late.csv"), engine, *daysLater(engine.lastExpiryDate(), 1), message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("дата оценки"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path("late.csv")));
}

TEST_F(CsvExportTest, ACopiedTableKeepsItsHeadersAndItsCellsInTheirColumns) {
    QStandardItemModel model(3, 3);
    // The tab in the third header, like the line break put into a cell below, is a separator of
    // the copied text. Left in, it would shift the columns or split a row, so a space is expected
    // in its place.
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Цена"), QStringLiteral("Сейчас"), QStringLiteral("На\tдату")});
    model.setVerticalHeaderLabels(
        {QStringLiteral("20.01.2025"), QStringLiteral("12.03.2025"), QStringLiteral("12.06.2025")});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Each text names its own row and column, so a misplaced cell shows in the expected
            // strings. The model takes ownership of the item.
            model.setItem(row, column,
                          new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
        }
    }
    model.item(1, 1)->setText(QStringLiteral("две\nстроки"));
    EXPECT_EQ(tableClipboardText(model),
              QStringLiteral("Цена\tСейчас\tНа дату\n0.0\t0.1\t0.2\n1.0\tдве строки\t1.2\n"
                             "2.0\t2.1\t2.2\n"));
    // With true the row headers become a first column, and the header line starts with an empty
    // field so that the columns stay aligned.
    EXPECT_EQ(tableClipboardText(model, true),
              QStringLiteral("\tЦена\tСейчас\tНа дату\n20.01.2025\t0.0\t0.1\t0.2\n"
                             "12.03.2025\t1.0\tдве строки\t1.2\n12.06.2025\t2.0\t2.1\t2.2\n"));

    // A selection copies the rows and columns it touches, in the table's order.
    QItemSelectionModel selection(&model);
    EXPECT_EQ(tableClipboardText(model, &selection), tableClipboardText(model))
        << "nothing selected: the whole table";
    // Picked last cell first. Cells (2,2) and (0,1) touch rows 0 and 2 and columns 1 and 2, so the
    // copy holds all four crossings, including 0.2 and 2.1, which were not selected, and leaves
    // out row 1 and the first column.
    selection.select(model.index(2, 2), QItemSelectionModel::Select);
    selection.select(model.index(0, 1), QItemSelectionModel::Select);
    copyTableToClipboard(model, &selection, true);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("\tСейчас\tНа дату\n20.01.2025\t0.1\t0.2\n12.06.2025\t2.1\t2.2\n"));
}

}  // namespace
}  // namespace velmora
