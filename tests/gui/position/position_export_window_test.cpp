// The position window's File > Export items, its printout and its copy, driven through the
// window's actions and the file dialog to real files in a temporary folder: each file offered
// beside the position under its name, the PNG decoding to the chart's size, the SVG parsing with
// its curves, the CSV files reading back to the legs and the table; a file that cannot be written
// said in a message box; the printout to a PDF file of the expected page; Ctrl+C on the table
// with the focus.
#include <charconv>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include "gui/position/export/chart_export.h"
#include "gui/position/export/csv_export.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/shared/market_figures.h"
#include "gui/position/table/profit_table_tab.h"
#include "position/dates.h"
#include "position_window_fixture.h"
#include "settings/qt_text.h"
#include "support/same_bits.h"

#include "export_fixtures.h"
#include "poppler_tools.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

double numberOf(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// Answers the file dialog with `path` (its offered file when empty), after checking what it
// offered.
auto answerFileDialog(const QString& offered, const QString& path = QString()) {
    return [offered, path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr) << "not a file dialog";
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        ASSERT_EQ(files->selectedFiles().size(), 1);
        EXPECT_EQ(files->selectedFiles().constFirst(), offered);
        if (!path.isEmpty()) {
            files->selectFile(path);
        }
        static_cast<QDialog*>(files)->accept();  // as its Save button does
    };
}

class PositionExportTest : public PositionWindowTest {
protected:
    // The calendar opened from a copy in the temporary folder, so that exports are offered there.
    PositionWindow& calendar() {
        const QString path = file(QStringLiteral("calendar.json"));
        EXPECT_TRUE(QFile::copy(example(QStringLiteral("calendar.json")), path));
        return shown(path);
    }
};

// Each item of File > Export, in the menu with its mnemonic, offers its file beside the position
// under the position's name, and writes what it says.
TEST_F(PositionExportTest, EachExportWritesItsFileBesideThePosition) {
    PositionWindow& window = calendar();
    auto* menu = window.findChild<QMenu*>(QStringLiteral("exportMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("График в &PNG..."),
                           QStringLiteral("График в PNG &заданного размера..."),
                           QStringLiteral("График в &SVG..."), QStringLiteral("&Ноги в CSV..."),
                           QStringLiteral("&Таблица в CSV...")}));

    const PriceChartView& chart = window.chartView();
    expectModal(answerFileDialog(file(QStringLiteral("calendar-график.png"))));
    window.actions().exportPng->trigger();
    const QImage png(file(QStringLiteral("calendar-график.png")));
    ASSERT_FALSE(png.isNull()) << "the PNG decodes";
    EXPECT_EQ(png.size(), chart.size() * chart.devicePixelRatio());
    EXPECT_TRUE(window.statusText().endsWith(QStringLiteral("calendar-график.png")));
    // The chart with the market under it (kept in the build tree, to look at).
    QStringList caption;
    for (const std::u16string& line :
         marketCaption(*window.curves().engine(), window.curves().date())) {
        caption << toQString(line);
    }
    PriceChartView& view = window.chartView();
    const QImage drawn =
        chartImage(view.chart(), view.size(), view.devicePixelRatio(), view.font(), caption);
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == drawn) << "the chart and its caption";
    EXPECT_FALSE(png.convertToFormat(QImage::Format_RGB32) ==
                 chartImage(view.chart(), view.size(), view.devicePixelRatio(), view.font()));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELMORA_EXPORT_DIR)));
    QFile::remove(QStringLiteral(VELMORA_EXPORT_DIR "/window-chart-calendar.png"));
    QFile::copy(file(QStringLiteral("calendar-график.png")),
                QStringLiteral(VELMORA_EXPORT_DIR "/window-chart-calendar.png"));

    // At a chosen size: the dialog starts at the chart's, and the next time at the last chosen.
    const auto chooseSize = [&chart](QSize start, QSize chosen) {
        return [&chart, start, chosen](QDialog& dialog) {
            auto* width = dialog.findChild<QSpinBox*>(QStringLiteral("pictureWidth"));
            auto* height = dialog.findChild<QSpinBox*>(QStringLiteral("pictureHeight"));
            ASSERT_TRUE(width != nullptr && height != nullptr);
            EXPECT_EQ(QSize(width->value(), height->value()), start);
            test::saveScreenshot(dialog, QStringLiteral("picture-size.png"));
            width->setValue(chosen.width());
            height->setValue(chosen.height());
            dialog.accept();
        };
    };
    int picture = 0;
    for (const auto& [start, chosen] : {std::pair{chart.size(), QSize(1200, 700)},
                                        std::pair{QSize(1200, 700), QSize(16, 20000)}}) {
        const QString sized = file(QStringLiteral("sized-%1.png").arg(++picture));
        expectModal(chooseSize(start, chosen));
        expectModal(answerFileDialog(file(QStringLiteral("calendar-график.png")), sized));
        window.actions().exportPngSized->trigger();
        const QImage image(sized);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(chosen.width(), std::min(chosen.height(), 8192)))
            << "a side beyond the largest is brought to it";
    }
    expectModal([](QDialog& dialog) { dialog.reject(); });
    window.actions().exportPngSized->trigger();  // cancelled: no file dialog follows

    expectModal(answerFileDialog(file(QStringLiteral("calendar-график.svg"))));
    window.actions().exportSvg->trigger();
    const QByteArray svg =
        QByteArray::fromStdString(test::fileBytes(file(QStringLiteral("calendar-график.svg"))));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid()) << "the SVG parses";
    EXPECT_EQ(renderer.viewBox().size(), chart.size());
    EXPECT_GE(svg.count("<path"), 3) << "the three curves";
    EXPECT_EQ(svg.count("<title>calendar.json</title>"), 1);
    // Under the chart, the market its figures depend on.
    const QString svgText = QString::fromUtf8(svg);
    for (const char* line :
         {"Рынок на 20.01.2025 10:00 · ставка 7% · модель Блэк · кривая: отношение цен",
          "12.03.2025: фьючерс 14300, волатильность 30% · 12.06.2025: фьючерс 14450, "
          "волатильность 28%"}) {
        EXPECT_TRUE(svgText.contains(QString::fromUtf8(line))) << line;
    }

    // The legs at the chosen date, as the legs table shows them.
    expectModal(answerFileDialog(file(QStringLiteral("calendar-ноги.csv"))));
    window.actions().exportLegs->trigger();
    const auto legs = test::readCsv(test::fileBytes(file(QStringLiteral("calendar-ноги.csv"))));
    const Position& position = window.document().position();
    ASSERT_EQ(legs.size(), position.legs.size() + 1);
    EXPECT_EQ(legs[0], legsCsvHeader());
    const std::string chosen = isoDate(window.curves().date());  // the slider's day, at 00:00
    for (std::size_t i = 0; i < position.legs.size(); ++i) {
        EXPECT_EQ(legs[i + 1][0], chosen);
        EXPECT_TRUE(test::sameBits(numberOf(legs[i + 1][3]), position.legs[i].strike));
        EXPECT_EQ(numberOf(legs[i + 1][4]), position.legs[i].quantity);
    }

    // The whole table, whichever tab is shown.
    expectModal(answerFileDialog(file(QStringLiteral("calendar-таблица.csv"))));
    window.actions().exportTable->trigger();
    const auto table = test::readCsv(test::fileBytes(file(QStringLiteral("calendar-таблица.csv"))));
    const ProfitGrid& grid = window.profitTable().grid();
    ASSERT_EQ(table.size(), grid.rows() + 1);
    ASSERT_EQ(table[0].size(), grid.columns() + 1);
    for (std::size_t c = 0; c < grid.columns(); ++c) {
        EXPECT_TRUE(test::sameBits(numberOf(table[0][c + 1]), grid.prices[c]));
    }
    for (std::size_t r = 0; r < grid.rows(); ++r) {
        for (std::size_t c = 0; c < grid.columns(); ++c) {
            ASSERT_TRUE(test::sameBits(numberOf(table[r + 1][c + 1]), grid.at(r, c)))
                << r << ' ' << c;
        }
    }
    EXPECT_TRUE(messages().empty());
}

// A new position is offered its files in the home folder; a file that cannot be written is said
// in a message box in the words of the writer; a cancelled dialog writes nothing and says nothing.
TEST_F(PositionExportTest, AFileThatCannotBeWrittenIsSaidAndACancelWritesNothing) {
    PositionWindow& window = shown();
    const QString missing = file(QStringLiteral("нет-папки/ноги.csv"));
    expectModal(
        answerFileDialog(QDir::home().filePath(QStringLiteral("позиция-ноги.csv")), missing));
    window.actions().exportLegs->trigger();
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("ноги.csv: не удалось записать файл: нет такого файла или папки"));
    EXPECT_EQ(messages()[0].caption, QStringLiteral("Velmora"));

    expectModal([](QDialog& dialog) { dialog.reject(); });
    window.actions().exportPng->trigger();
    EXPECT_EQ(messages().size(), 1U) << "a cancel says nothing";
    EXPECT_TRUE(QDir(files.path()).isEmpty());
}

// Qt's own texts in the file and print preview dialogs are Russian while they are open (the file
// list's columns, the preview's tool tips) and Qt's again once they are gone.
TEST_F(PositionExportTest, QtsTextsInItsDialogsAreRussianWhileTheyAreOpen) {
    PositionWindow& window = calendar();
    const auto nameColumn = [] { return QCoreApplication::translate("QFileSystemModel", "Name"); };
    ASSERT_EQ(nameColumn(), QStringLiteral("Name"));
    expectModal([&](QDialog& dialog) {
        auto* asked = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(asked, nullptr);
        auto* list = asked->findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
        dialog.reject();
    });
    window.actions().exportPng->trigger();
    EXPECT_EQ(nameColumn(), QStringLiteral("Name")) << "Qt's texts outside the dialog";

    expectModal([](QDialog& dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        ASSERT_NE(preview, nullptr);
        QStringList tips;
        for (const QAction* action : preview->findChildren<QAction*>()) {
            tips << action->text();
        }
        EXPECT_TRUE(tips.contains(QStringLiteral("Следующая страница")))
            << tips.join(u'|').toStdString();
        dialog.reject();
    });
    window.actions().printPreview->trigger();
    EXPECT_TRUE(messages().empty());
}

// Ctrl+P prints through the print dialog: to a PDF file, one page of the calendar with its title,
// its first page a picture (kept in the build tree); the preview shows the same page.
TEST_F(PositionExportTest, PrintAndPreviewFromTheMenu) {
    PositionWindow& window = calendar();
    EXPECT_EQ(window.actions().print->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(window.actions().print->text(), QStringLiteral("Пе&чать..."));
    const QString pdf = file(QStringLiteral("calendar.pdf"));
    expectModal([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        ASSERT_NE(print, nullptr) << "not the print dialog";
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->done(QDialog::Accepted);  // as the dialog's Print button, keeping the file set here
    });
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(test::pageCount(pdf), 1);
    const QString printed = test::pageText(pdf, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("calendar.json")));
    // The analysis reads on paper as in the window's summary (prices whole, as the command line
    // writes them), with the market it depends on.
    window.finishSummary();
    const std::pair<const char*, const char*> analysis[] = {
        {"Премия", "450.0 д.е. уплачено"},        {"Безубыточность", "13416 / 15100"},
        {"Макс. прибыль", "55.7 д.е. при 14214"}, {"Макс. убыток", "не ограничен"},
        {"Вероятность прибыли", "54.9%"},         {"Ожидаемая прибыль", "-21.0 д.е."},
    };
    for (const auto& [label, value] : analysis) {
        EXPECT_EQ(window.summary().value(QString::fromUtf8(label)).toStdString(), value);
        const QRegularExpression line(
            QRegularExpression::escape(QString::fromUtf8(label)) + QStringLiteral(" +") +
                QRegularExpression::escape(QString::fromUtf8(value)) + QStringLiteral("( |$)"),
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(printed).hasMatch()) << label << " " << value << " not in\n"
                                                    << printed.toStdString();
    }
    for (const char* market :
         {"Рынок на 20.01.2025 10:00", "Ставка +7%", "Модель +Блэк", "Кривая +Отношение цен",
          "12.03.2025 +фьючерс 14300, вол. 30%", "12.06.2025 +фьючерс 14450, вол. 28%"}) {
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(market)).match(printed).hasMatch())
            << market;
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELMORA_EXPORT_DIR)));
    const QString kept = QStringLiteral(VELMORA_EXPORT_DIR "/window-print-calendar");
    test::runTool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                   QStringLiteral("-singlefile"), pdf, kept});
    const QImage page(kept + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 297.0 / 210.0, 0.05)
        << "portrait A4 or Letter";
    EXPECT_TRUE(messages().empty());

    // The preview opens most of the screen high, the page fitted to its width.
    int pages = -1;
    expectModal([&pages](QDialog& dialog) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(&dialog), nullptr);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        pages = preview->pageCount();
        const QRect screen = dialog.screen()->availableGeometry();
        EXPECT_GE(dialog.height(), screen.height() * 8 / 10);
        EXPECT_GE(dialog.width(), dialog.height() * 7 / 10);
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"));
        ASSERT_NE(fitWidth, nullptr);
        EXPECT_TRUE(fitWidth->isChecked()) << "the dialog's button says so";
        EXPECT_GT(preview->zoomFactor(), 0.6);
    });
    window.actions().printPreview->trigger();
    EXPECT_EQ(pages, 1);
}

// Edit > Copy (Ctrl+C) copies the table with the focus: all the legs, or the dates x prices (its
// selection, or all of it); elsewhere it is off.
TEST_F(PositionExportTest, CopyTakesTheTableWithTheFocus) {
    PositionWindow& window = calendar();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LegsTable& legs = window.legsTable();
    legs.setFocus();
    legs.selectRow(1);
    QApplication::clipboard()->clear();
    QTest::keyClick(&legs, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "the headers and every leg";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Экспирация\tВид\tСтрайк\tКол-во")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("12.03.2025\tКолл\t14000\t-1\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("12.06.2025\tКолл\t14000\t1\t")));

    window.tabs().setCurrentIndex(1);
    QTableView& table = window.profitTable().tableView();
    table.setFocus();
    table.clearSelection();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), window.profitTable().copyText());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Дата\t")));

    window.chartView().setFocus();
    EXPECT_FALSE(window.actions().copy->isEnabled()) << "no table has the focus";
    legs.setFocus();
    EXPECT_TRUE(window.actions().copy->isEnabled());
}

}  // namespace
}  // namespace velmora
