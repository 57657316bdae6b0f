// The printout of a position, printed to PDF files on A4 and Letter and read back with poppler's
// tools: the pages expected for a short and a long legs list, the title, the summary, the legs in
// order over the pages with the table's header on each, the page numbers; the first page as a
// picture (kept in the build tree, to look at) showing the chart. The preview's pages, a cancelled
// print dialog, and the messages of a printout that cannot be made.
#include <numeric>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "gui/position/export/position_print.h"
#include "gui/position/export/printed_pdf.h"
#include "position/dates.h"
#include "support/gui_fixture.h"

#include "export_fixtures.h"
#include "poppler_tools.h"

namespace velmora {
namespace {

using test::pageCount;
using test::pageText;
using test::runTool;

// The numbers of the legs' rows on a page of the printed table: "  3  Пут  12.09.2006 ...".
std::vector<int> legRows(const QString& text) {
    std::vector<int> rows;
    // The pattern is compiled once and shared by the calls. MultilineOption lets ^ match at each
    // line of the page, not just at its start. The number must be followed by a space and a
    // capitalised kind, so the market's line "12.03.2025  фьючерс 14300" is not taken for leg 12:
    // a dot follows its 12.
    static const QRegularExpression row(
        QStringLiteral("^\\s*(\\d+)\\s+(Колл|Пут|Фьючерс)\\s+\\d\\d\\.\\d\\d\\.\\d{4}\\s"),
        QRegularExpression::MultilineOption);
    auto match = row.globalMatch(text);
    while (match.hasNext()) {
        rows.push_back(match.next().captured(1).toInt());
    }
    return rows;
}

// Counts the pixels whose red, green and blue each lie within the tolerance, bounds included: at
// 24, a channel of 100 accepts 76 to 124. The margin takes in pixels that smoothing has blended
// slightly with the background.
int pixelsNear(const QImage& image, Rgb c, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red) <= tolerance &&
                std::abs(p.green() - c.green) <= tolerance &&
                std::abs(p.blue() - c.blue) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Prints into a temporary folder that goes away with the test, so whatever is to be looked at
// later has to be copied out of it first.
class PositionPrintTest : public test::GuiTest {
protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The position printed to the PDF file `name` on the page, at 21 days from now.
    bool print(const QString& name, const Position& position, QPageSize::PageSizeId page,
               QString& message) {
        const PositionEngine engine = test::engineOf(position);
        const SYSTEMTIME date = *daysLater(engine.now(), 21);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(name));
        setUpPositionPage(printer, QPageSize(page));
        // The position's name carries a made-up folder, so that a test can tell whether the folder
        // leaks into the printout: calendar-a4.pdf is printed as
        // /home/trader/книга/calendar-a4.json, and the pages should say calendar-a4.json but never
        // "trader".
        return printPosition(
            printer,
            QStringLiteral("/home/trader/книга/%1.json").arg(QFileInfo(name).completeBaseName()),
            engine, date, test::positionChart(engine, date), message);
    }

    QTemporaryDir folder;
};

// Each case is printed once, then checked twice: as text, page by page, and as a picture of the
// first page. The leg numbers are gathered over all the pages and compared at the end, because one
// page alone cannot show that a leg was lost or repeated at the page break.
TEST_F(PositionPrintTest, ShortAndLongLegsListsPrintOnTheirPagesOnA4AndLetter) {
    struct Case {
        QString name;
        Position position;
        QPageSize::PageSizeId page;
        const char* pageName;  // as pdfinfo names the page size
        int pages;
        // Lines of the first page (regular expressions): the extreme without bound in its
        // gender, and beside the analysis the market it was made in.
        std::vector<const char*> says;
    };
    // In these patterns " +" is a run of spaces between columns, not a plus sign, so "Ставка +7%"
    // matches "Ставка    7%". The ending "( {2,}|$)" requires a column gap or the end of the line
    // right after the word; without it "не ограничен" would also match inside "не ограничена" and
    // the gender would go unchecked.
    const std::vector<const char*> calendar = {"Макс. убыток +не ограничен( {2,}|$)",
                                               "Рынок на 20.01.2025 10:00",
                                               "Ставка +7%",
                                               "Модель +Блэк",
                                               "Кривая +Отношение цен",
                                               "Множитель +1",
                                               "12.03.2025 +фьючерс 14300, вол. 30%",
                                               "12.06.2025 +фьючерс 14450, вол. 28%"};
    const std::vector<const char*> twenty = {
        "Макс. прибыль +не ограничена( {2,}|$)", "Рынок на 14.03.2006 10:00",
        "12.06.2006 +фьючерс 14300, вол. 30%", "12.06.2007 +фьючерс 14300, вол. 30%"};
    const Case cases[] = {
        {QStringLiteral("calendar-a4.pdf"), test::examplePosition("calendar.json"), QPageSize::A4,
         "(A4)", 1, calendar},
        {QStringLiteral("calendar-letter.pdf"), test::examplePosition("calendar.json"),
         QPageSize::Letter, "(letter)", 1, calendar},
        {QStringLiteral("twenty-legs-a4.pdf"), test::twentyLegPosition(), QPageSize::A4, "(A4)", 2,
         twenty},
        {QStringLiteral("twenty-legs-letter.pdf"), test::twentyLegPosition(), QPageSize::Letter,
         "(letter)", 2, twenty},
    };
    // This folder comes from the build and outlives the run, unlike the fixture's own. mkpath also
    // succeeds when the folder is already there.
    const QString kept = QStringLiteral(VELMORA_EXPORT_DIR);
    ASSERT_TRUE(QDir().mkpath(kept));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString message;
        ASSERT_TRUE(print(c.name, c.position, c.page, message)) << message.toStdString();
        const QString pdf = path(c.name);
        // Fatal, since the loops below ask for pages 1 to c.pages and would only add confusing
        // failures if the count were wrong.
        ASSERT_EQ(pageCount(pdf), c.pages);
        EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String(c.pageName)));
        // QFile::copy does not overwrite, so the file of an earlier run has to go first or the
        // copy would fail. On a first run there is nothing to remove, and that result is ignored.
        QFile::remove(QDir(kept).filePath(c.name));
        EXPECT_TRUE(QFile::copy(pdf, QDir(kept).filePath(c.name)));

        std::vector<int> rows;
        for (int page = 1; page <= c.pages; ++page) {
            SCOPED_TRACE(page);
            const QString text = pageText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(c.pages)));
            EXPECT_TRUE(
                text.contains(QFileInfo(c.name).completeBaseName() + QStringLiteral(".json")))
                << "the file's name, its folder left out";
            EXPECT_FALSE(text.contains(QStringLiteral("trader")));
            const std::vector<int> here = legRows(text);
            EXPECT_FALSE(here.empty()) << "legs on every page";
            // The table's header on every page that holds legs.
            for (const char* column : {"Вид", "Истечение", "Страйк", "IV входа", "Вега"}) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(column))) << column;
            }
            rows.insert(rows.end(), here.begin(), here.end());
            if (page == 1) {
                // The print time is a constant here, whatever the market's date in the case, so
                // these checks hold only while the clock the printout reads stands at 14.03.2006
                // 09:30.
                for (const char* line :
                     {"Рынок на ", "Анализ на ", "Напечатано 14.03.2006 09:30", "Безубыточность",
                      "Макс. прибыль", "Макс. убыток", "Вероятность прибыли", "Ожидаемая прибыль",
                      "Дельта", "Гамма", "Тета"}) {
                    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
                }
                for (const char* line : c.says) {
                    // With MultilineOption the $ in the patterns matches at the end of any line;
                    // otherwise it would match only at the end of the page's text.
                    const QRegularExpression says(QString::fromUtf8(line),
                                                  QRegularExpression::MultilineOption);
                    EXPECT_TRUE(says.match(text).hasMatch()) << line;
                }
            } else {
                EXPECT_TRUE(text.contains(QStringLiteral("продолжение")));
            }
        }
        // The numbers 1 to the count of legs, 1 to 20 for twenty legs. Comparing whole lists
        // catches a leg that is missing, printed twice or out of order.
        std::vector<int> expected(c.position.legs.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(rows, expected) << "every leg once, in order";

        // The first page as a picture at 150 dots to the inch: the page's size, the chart's curves.
        for (int page = 1; page <= c.pages; ++page) {
            // The name is given without a suffix because pdftoppm adds .png itself; -singlefile
            // keeps it from adding a page number as well.
            const QString picture = QDir(kept).filePath(
                QStringLiteral("%1-page%2").arg(QFileInfo(c.name).completeBaseName()).arg(page));
            runTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                     QString::number(page), QStringLiteral("-r"), QStringLiteral("150"),
                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, picture});
            // Later pages are rendered only to be kept; the chart is looked for on the first page.
            if (page > 1) {
                continue;
            }
            const QImage image(picture + QStringLiteral(".png"));
            ASSERT_FALSE(image.isNull());
            // A Letter page of 8.5 by 11 inches should give 1275 by 1650 pixels at 150 dots to the
            // inch. Two pixels are allowed for rounding, as A4 is not a whole number of pixels.
            const QSizeF inches = QPageSize(c.page).size(QPageSize::Inch);
            EXPECT_NEAR(image.width(), inches.width() * 150, 2);
            EXPECT_NEAR(image.height(), inches.height() * 150, 2);
            for (const Rgb colour : {kNowCurveColour, kDateCurveColour, kExpiryCurveColour}) {
                EXPECT_GT(pixelsNear(image, colour, 24), 200)
                    << int{colour.red} << "," << int{colour.green} << "," << int{colour.blue};
            }
        }
    }
}

TEST_F(PositionPrintTest, APrintoutThatCannotBeMadeSaysWhy) {
    QString message;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder no-folder is never created, so the file cannot be opened for writing whoever runs
    // the test.
    printer.setOutputFileName(path(QStringLiteral("no-folder/out.pdf")));
    setUpPositionPage(printer, QPageSize(QPageSize::A4));
    const PositionEngine engine = test::engineOf(test::examplePosition("calendar.json"));
    const PriceChart chart = test::positionChart(engine, engine.now());
    EXPECT_FALSE(printPosition(printer, QString(), engine, engine.now(), chart, message));
    EXPECT_EQ(message,
              QStringLiteral("out.pdf: не удалось записать файл: нет такого файла или папки"));

    // Emptied so that the next check cannot be met by text left from the first failure.
    message.clear();
    printer.setOutputFileName(path(QStringLiteral("late.pdf")));
    // One day past the last expiry there is nothing left to value, so the date itself is refused.
    // The printer now points to a writable place, which leaves the date as the only reason to
    // fail, and no file may appear there.
    EXPECT_FALSE(printPosition(printer, QString(), engine, *daysLater(engine.lastExpiryDate(), 1),
                               chart, message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("дата оценки"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("late.pdf"))));
}

// A printed PDF takes its file's place only when it reads as whole: cut short anywhere, or with
// bytes missing before its cross-reference table (a write that failed on the way), it does not.
TEST_F(PositionPrintTest, OnlyAWholePdfIsTakenForOne) {
    QString message;
    ASSERT_TRUE(
        print(QStringLiteral("whole.pdf"), test::twentyLegPosition(), QPageSize::A4, message))
        << message.toStdString();
    QFile in(path(QStringLiteral("whole.pdf")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const std::string bytes = in.readAll().toStdString();
    // The complete file has to pass first; a check that refused everything would satisfy the whole
    // loop below.
    ASSERT_TRUE(isWholePdf(bytes));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("whole.pdf")})
        << "no new file left beside it";
    // The newline in the search matters: the word "startxref" near the end of a PDF also contains
    // "xref", and a plain search from the back would stop there. Adding 1 steps over the newline
    // to the table's first letter.
    const std::size_t table = bytes.rfind("\nxref") + 1;
    ASSERT_LT(table, bytes.size());
    // Samples the file every 997 bytes, beginning with a cut at 0, which is the empty file. The
    // position stays below the size, so the complete file is never among the cuts.
    for (std::size_t at = 0; at < bytes.size(); at += 997) {
        EXPECT_FALSE(isWholePdf(std::string_view(bytes).substr(0, at))) << "cut at " << at;
        // The hole must end before the table. The table stores byte offsets, so taking out 16
        // bytes ahead of it leaves the file's ending intact but makes later offsets wrong by 16.
        // With a table at 5000, the last hole tried is at 3988, since 4985 + 16 goes past it.
        if (at + 16 < table) {
            EXPECT_FALSE(isWholePdf(bytes.substr(0, at) + bytes.substr(at + 16)))
                << "hole at " << at;
        }
    }
}

TEST_F(PositionPrintTest, ThePreviewShowsThePagesAndACancelledDialogPrintsNothing) {
    const PositionEngine engine = test::engineOf(test::twentyLegPosition());
    const PriceChart chart = test::positionChart(engine, engine.now());
    // Minus one is no possible page count, so a handler that never ran cannot be mistaken for an
    // empty preview.
    int shown = -1;
    // The handler is set before the call that opens the dialog, because a modal dialog does not
    // return control here until it is closed.
    expectModal([&shown](QDialog& dialog) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(&dialog), nullptr);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        shown = preview->pageCount();
    });
    QString message;
    EXPECT_TRUE(showPositionPrintPreview(nullptr, QStringLiteral("twenty.json"), engine,
                                         engine.now(), chart, message));
    EXPECT_EQ(shown, 2);

    expectModal([](QDialog& dialog) { dialog.reject(); });
    // A cancelled print and a failed one both return false; only the message tells them apart, so
    // it must stay empty here.
    EXPECT_FALSE(printPositionWithDialog(nullptr, QString(), engine, engine.now(), chart, message));
    EXPECT_TRUE(message.isEmpty()) << "cancelled: nothing to say";

    // The preview refuses a date past the last expiry as printing does, and this time the message
    // must give a reason.
    EXPECT_FALSE(showPositionPrintPreview(nullptr, QString(), engine,
                                          *daysLater(engine.lastExpiryDate(), 1), chart, message));
    EXPECT_FALSE(message.isEmpty());
}

}  // namespace
}  // namespace velmora
