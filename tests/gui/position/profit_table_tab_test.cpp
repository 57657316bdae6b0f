// The "Таблица" tab on its real widgets: every cell the engine's profit at its date and price, to
// the bit, through a new scenario too; the cells painted in their heat colours with readable text,
// today's row and the current price's column framed; the rows by rule or from a typed list, a bad
// entry refused with its message; a click naming its date and price; Ctrl+C and the CSV file
// reading back to the table's numbers; and its picture.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>  // mkdtemp

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "chart/heat_scale.h"
#include "gui/position/table/heat_legend.h"
#include "gui/position/table/profit_table_model.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/table/profit_table_view.h"
#include "position/dates.h"
#include "position/table_dates.h"
#include "support/event_waits.h"
#include "support/example_engine.h"
#include "support/gui_fixture.h"
#include "support/same_bits.h"

namespace velmora {
namespace {

QColor toQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

std::vector<std::string> splitText(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + by.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A number as the file writes it (empty: no number); the whole field must be read.
double readNumber(const std::string& field) {
    if (field.empty()) {
        return std::nan("");
    }
    double value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(result.ec == std::errc{} && result.ptr == field.data() + field.size()) << field;
    return value;
}

// The lines and fields of a table's text: CSV's CR LF and commas, or the clipboard's "\n" and tabs.
std::vector<std::vector<std::string>> cellsOf(const std::string& text, const std::string& lineEnd,
                                              const std::string& separator) {
    std::vector<std::string> lines = splitText(text, lineEnd);
    EXPECT_TRUE(lines.back().empty()) << "every line ends";
    lines.pop_back();
    std::vector<std::vector<std::string>> cells;
    for (const std::string& line : lines) {
        cells.push_back(splitText(line, separator));
    }
    return cells;
}

class ProfitTableTabTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        tab.resize(1280, 800);
        tab.setPriceRange(12000, 17000);
        tab.setPriceCount(41);
        tab.setEngine(engine);
        tab.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    }

    QTableView& view() { return tab.tableView(); }
    QLineEdit& listField() { return *tab.findChild<QLineEdit*>(); }

    // Every cell against the engine at its row's date and its column's price, bit for bit.
    void expectEnginesProfits(const PositionEngine& e, const PriceGrid& prices) {
        const ProfitTableModel& model = tab.model();
        const ProfitGrid& grid = model.grid();
        ASSERT_EQ(model.columnCount(), prices.count);
        for (int r = 0; r < model.rowCount(); ++r) {
            const DateTerms terms = *e.termsAt(grid.dates[static_cast<std::size_t>(r)]);
            for (int c = 0; c < model.columnCount(); ++c) {
                const double price = gridPrice(prices, c);
                ASSERT_TRUE(test::sameBits(grid.prices[static_cast<std::size_t>(c)], price));
                const double shown =
                    model.data(model.index(r, c), ProfitTableModel::kProfitRole).toDouble();
                ASSERT_TRUE(test::sameBits(shown, e.profit(terms, price))) << r << ' ' << c;
            }
        }
    }

    std::vector<std::string> rowDates() {
        std::vector<std::string> dates;
        for (const SYSTEMTIME& d : tab.grid().dates) {
            dates.push_back(isoDateTime(d));
        }
        return dates;
    }

    PositionEngine engine = test::exampleEngine("calendar.json");
    ProfitTableTab tab;
};

// The cells follow the scenario and the price range as the window changes them; a new scenario on
// the same rows and columns keeps the selection and where the table has scrolled.
TEST_F(ProfitTableTabTest, EveryCellIsTheEnginesProfitAtItsDateAndPrice) {
    expectEnginesProfits(engine, {12000, 17000, 41});
    EXPECT_EQ(rowDates().size(), tableDates(engine, ProfitTableTab::kDefaultDatesBetween).size());

    view().selectionModel()->select(tab.model().index(2, 3), QItemSelectionModel::Select);
    const PositionEngine shifted = test::exampleEngine("calendar.json", Scenario{0.07});
    tab.setEngine(shifted);
    expectEnginesProfits(shifted, {12000, 17000, 41});
    EXPECT_TRUE(view().selectionModel()->isSelected(tab.model().index(2, 3)));

    tab.setPriceRange(9000.5, 21000);
    tab.setPriceCount(200);
    expectEnginesProfits(shifted, {9000.5, 21000, 200});

    // Hidden, the tab computes nothing until it is shown or asked.
    tab.hide();
    tab.setEngine(engine);
    tab.setPriceCount(7);
    expectEnginesProfits(engine, {9000.5, 21000, 7});
}

// On the screen each cell has its heat colour, its text reads at 4.5:1 at least, zero is neutral;
// today's row and the column nearest the current price (14300) are framed and bold in the headers.
TEST_F(ProfitTableTabTest, CellsArePaintedInTheirColoursWithReadableTextAndTheMarks) {
    const ProfitTableModel& model = tab.model();
    const HeatScale scale = model.scale();
    ASSERT_GT(scale.limit, 0.0);
    const QImage image = view().viewport()->grab().toImage();
    int profits = 0;
    int losses = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            const double value = model.data(index, ProfitTableModel::kProfitRole).toDouble();
            const Rgb colour = heatColour(scale, value);
            EXPECT_EQ(model.data(index, Qt::BackgroundRole).value<QColor>(), toQColor(colour));
            const Rgb text = model.cellTextColour(r, c);
            EXPECT_GE(contrastRatio(colour, text), kReadableContrast) << r << ' ' << c;
            profits += value > 0 ? 1 : 0;
            losses += value < 0 ? 1 : 0;
            const QRect rect = view().visualRect(index);
            if (image.rect().contains(rect.topLeft() + QPoint(5, 5))) {
                EXPECT_EQ(image.pixelColor(rect.topLeft() + QPoint(5, 5)), toQColor(colour))
                    << "cell " << r << ' ' << c;
            }
        }
    }
    EXPECT_GT(profits, 0);
    EXPECT_GT(losses, 0);

    // 14300 lies 18.4 steps of 125 above 12000: the column of 14250, framed left and right down
    // the table; the row of now framed above and below across it.
    const ProfitTableMarks& marks = model.marks();
    ASSERT_EQ(marks.nowRow, std::size_t{0});
    ASSERT_EQ(marks.priceColumn, std::size_t{18});
    view().scrollTo(model.index(0, 18));
    const QImage marked = view().viewport()->grab().toImage();
    const QColor frame = toQColor(kTableMarkColour);
    for (int r = 0; r < model.rowCount(); ++r) {
        const QRect rect = view().visualRect(model.index(r, 18));
        EXPECT_EQ(marked.pixelColor(rect.left(), rect.center().y()), frame) << r;
        EXPECT_EQ(marked.pixelColor(rect.right(), rect.center().y()), frame) << r;
    }
    int across = 0;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QRect rect = view().visualRect(model.index(0, c));
        if (!marked.rect().contains(rect)) {
            continue;
        }
        ++across;
        EXPECT_EQ(marked.pixelColor(rect.center().x(), rect.top()), frame) << c;
        EXPECT_EQ(marked.pixelColor(rect.center().x(), rect.bottom()), frame) << c;
    }
    EXPECT_GT(across, 10);
    EXPECT_TRUE(model.headerData(18, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(model.headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().bold());

    // The scale below runs from the table's lowest amount to its highest through 0, in the
    // cells' colours, its round values marked.
    HeatLegend& legend = tab.legend();
    const auto [lowest, highest] =
        std::minmax_element(model.grid().profits.begin(), model.grid().profits.end());
    EXPECT_EQ(legend.low(), *lowest);
    EXPECT_EQ(legend.high(), *highest);
    const QImage bar = legend.grab().toImage();
    for (int x = legend.barLeft(); x < legend.barRight(); ++x) {
        EXPECT_EQ(bar.pixelColor(x, (legend.barTop() + legend.barBottom()) / 2),
                  toQColor(heatColour(scale, legend.valueAt(x))))
            << x;
    }
    QStringList labels;
    for (const HeatLegend::Mark& mark : legend.marks()) {
        labels << mark.label;
    }
    EXPECT_EQ(labels, (QStringList{"-400", "-300", "-200", "-100", "0", "100", "200", "300"}));
}

// Selected cells take the selection's tint, with text that reads on it, and an outline around
// the block; a price outside the position's range (the spread rule's prices where an expiry's
// futures price would not be above 0) is an empty grey cell that says why, and counts for
// neither the scale nor the legend.
TEST_F(ProfitTableTabTest, ASelectionIsTintedAndACellWithoutANumberIsGrey) {
    const ProfitTableModel& model = tab.model();
    view().setFocus();
    view().selectionModel()->select(QItemSelection(model.index(2, 3), model.index(4, 6)),
                                    QItemSelectionModel::ClearAndSelect);
    const QImage image = view().viewport()->grab().toImage();
    const QColor highlight = view().palette().color(QPalette::Highlight);
    const Rgb tint{static_cast<std::uint8_t>(highlight.red()),
                   static_cast<std::uint8_t>(highlight.green()),
                   static_cast<std::uint8_t>(highlight.blue())};
    for (int r = 1; r <= 5; ++r) {
        for (int c = 2; c <= 7; ++c) {
            const bool inside = r >= 2 && r <= 4 && c >= 3 && c <= 6;
            const Rgb shown = inside ? ProfitTableView::selectedColour(model.cellColour(r, c), tint)
                                     : model.cellColour(r, c);
            const QRect rect = view().visualRect(model.index(r, c));
            EXPECT_EQ(image.pixelColor(rect.topLeft() + QPoint(5, 5)), toQColor(shown)) << r << c;
            EXPECT_GE(contrastRatio(shown, readableTextColour(shown)), kReadableContrast);
            // The outline runs along the block's edges only.
            const QColor left = image.pixelColor(rect.left() + 1, rect.center().y());
            EXPECT_EQ(left == highlight, inside && c == 3) << r << ' ' << c;
            const QColor top = image.pixelColor(rect.center().x(), rect.top() + 1);
            EXPECT_EQ(top == highlight, inside && r == 2) << r << ' ' << c;
        }
    }

    Position spread = engine.position();
    spread.curveRule = CurveRule::spread;
    spread.market.expiries[1].futuresPrice = spread.market.expiries[0].futuresPrice - 13000;
    std::vector<std::u16string> messages;
    const PositionEngine cut = *PositionEngine::make(spread, {}, messages);
    ASSERT_EQ(cut.rangeStart(), 13000.0);
    tab.setEngine(cut);
    tab.setPriceRange(0, 20000);
    const ProfitGrid& grid = tab.grid();
    const HeatScale scale = model.scale();
    double largest = 0.0;
    int missing = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const double value = grid.at(static_cast<std::size_t>(r), static_cast<std::size_t>(c));
            EXPECT_EQ(std::isnan(value), grid.prices[static_cast<std::size_t>(c)] < 13000.0);
            if (std::isnan(value)) {
                ++missing;
                EXPECT_EQ(model.cellText(r, c), QString());
                EXPECT_EQ(model.cellColour(r, c), kHeatMissing);
                EXPECT_TRUE(
                    model.data(model.index(r, c), Qt::ToolTipRole)
                        .toString()
                        .endsWith(QStringLiteral("вне цен, по которым позиция оценивается")));
            } else {
                largest = std::max(largest, std::fabs(value));
            }
        }
    }
    EXPECT_GT(missing, 0);
    EXPECT_EQ(scale.limit, largest);
    EXPECT_TRUE(std::isfinite(tab.legend().low()) && std::isfinite(tab.legend().high()));
}

// The picture of the tab shows the whole table of 13 dates by 21 prices, each cell in its heat
// colour, today's row framed across it and the column of 14250 (nearest 14300) framed down it,
// the scale below in the cells' colours, and the fields' and the note's texts.
TEST_F(ProfitTableTabTest, Screenshot) {
    tab.setPriceCount(21);
    ASSERT_TRUE(test::runPendingEvents());  // the view lays itself out again, as before a frame
    test::expectScreen(
        tab, QStringLiteral("position-table-calendar.png"), QSize(1280, 800),
        {QStringLiteral("Дат &между:"), QStringLiteral("&Свои даты:"), QStringLiteral("&Цен:"),
         QStringLiteral("При&менить"), QStringLiteral("Прибыль:"), QStringLiteral("12000"),
         QStringLiteral("14250"), QStringLiteral("17000"),
         QStringLiteral("Рамкой отмечены строка «сейчас» и столбец цены, ближайшей к текущей цене "
                        "фьючерса 14300")});
    const QImage picture = tab.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const ProfitTableModel& model = tab.model();
    ASSERT_EQ(model.rowCount(), 13);
    ASSERT_EQ(model.columnCount(), 21);
    const QPoint cells = view().viewport()->mapTo(&tab, QPoint(0, 0));
    const auto cellRect = [&](int r, int c) {
        return view().visualRect(model.index(r, c)).translated(cells);
    };
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QRect rect = cellRect(r, c);
            ASSERT_TRUE(picture.rect().contains(rect)) << "cell " << r << ' ' << c << " shown";
            EXPECT_EQ(picture.pixelColor(rect.topLeft() + QPoint(5, 5)),
                      toQColor(model.cellColour(r, c)))
                << "cell " << r << ' ' << c;
        }
    }
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(),
              QStringLiteral("20.01.2025 сейчас"));
    EXPECT_EQ(model.headerData(9, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("14250"));
    ASSERT_EQ(model.marks().nowRow, std::size_t{0});
    ASSERT_EQ(model.marks().priceColumn, std::size_t{9});
    const QColor frame = toQColor(kTableMarkColour);
    for (int c = 0; c < model.columnCount(); ++c) {
        const QRect rect = cellRect(0, c);
        EXPECT_EQ(picture.pixelColor(rect.center().x(), rect.top()), frame) << c;
        EXPECT_EQ(picture.pixelColor(rect.center().x(), rect.bottom()), frame) << c;
        EXPECT_NE(picture.pixelColor(rect.center().x(), cellRect(1, c).bottom()), frame) << c;
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QRect rect = cellRect(r, c);
            EXPECT_EQ(picture.pixelColor(rect.left(), rect.center().y()) == frame, c == 9)
                << r << ' ' << c;
            EXPECT_EQ(picture.pixelColor(rect.right(), rect.center().y()) == frame, c == 9)
                << r << ' ' << c;
        }
    }
    HeatLegend& legend = tab.legend();
    const QPoint bar = legend.mapTo(&tab, QPoint(0, 0));
    ASSERT_LT(legend.barLeft(), legend.barRight());
    for (int x = legend.barLeft(); x < legend.barRight(); ++x) {
        EXPECT_EQ(picture.pixelColor(bar + QPoint(x, (legend.barTop() + legend.barBottom()) / 2)),
                  toQColor(heatColour(model.scale(), legend.valueAt(x))))
            << x;
    }
}

// The rows by rule as the count of dates between changes; a typed list in their place, Enter
// applying it; a bad entry leaves the rows and the list in use as they were, with its message;
// an empty list goes back to the rows by rule.
TEST_F(ProfitTableTabTest, RowsByRuleOrFromATypedList) {
    const auto isoOf = [](const std::vector<SYSTEMTIME>& dates) {
        std::vector<std::string> out;
        for (const SYSTEMTIME& d : dates) {
            out.push_back(isoDateTime(d));
        }
        return out;
    };
    auto& between = *tab.findChild<QSpinBox*>(QString(), Qt::FindChildrenRecursively);
    ASSERT_EQ(between.accessibleName(), QStringLiteral("Дат между"));
    between.setValue(3);
    EXPECT_EQ(rowDates(), isoOf(tableDates(engine, 3)));
    EXPECT_EQ(tab.model().headerData(0, Qt::Vertical, Qt::DisplayRole).toString(),
              QStringLiteral("20.01.2025 сейчас"));

    listField().setFocus();
    QTest::keyClicks(&listField(), QStringLiteral("+10; 12.06.2025 2025-03-12"));
    QTest::keyClick(&listField(), Qt::Key_Return);
    EXPECT_EQ(rowDates(), (std::vector<std::string>{"2025-01-30T00:00:00", "2025-03-12T00:00:00",
                                                    "2025-06-12T00:00:00"}));
    EXPECT_TRUE(tab.message().isEmpty());
    EXPECT_EQ(tab.dateList(), QStringLiteral("+10; 12.06.2025 2025-03-12"));
    EXPECT_EQ(tab.datesBetween(), 3);
    EXPECT_FALSE(between.isEnabled()) << "the count is for the rows by rule";
    EXPECT_EQ(tab.model().headerData(1, Qt::Vertical, Qt::DisplayRole).toString(),
              QStringLiteral("12.03.2025 истечение"));

    const std::pair<QString, QString> bad[] = {
        {QStringLiteral("12.06.2025; 31.02.2025"), QStringLiteral("«31.02.2025»: такого дня нет")},
        {QStringLiteral("13.06.2025"),
         QStringLiteral("«13.06.2025»: позже последнего истечения (12.06.2025)")},
        {QStringLiteral("19.01.2025"),
         QStringLiteral("«19.01.2025»: раньше сегодняшнего дня (20.01.2025)")},
        {QStringLiteral(";"), QStringLiteral("Список дат пуст: впишите хотя бы одну дату")},
    };
    for (const auto& [text, why] : bad) {
        listField().clear();
        QTest::keyClicks(&listField(), text);
        QTest::keyClick(&listField(), Qt::Key_Return);
        EXPECT_EQ(rowDates().size(), 3U) << text.toStdString() << ": the rows stay";
        EXPECT_EQ(tab.message(), QStringLiteral("Свои даты: ") + why);
        EXPECT_EQ(listField().text(), text) << "left to correct";
    }
    tab.setEngine(engine);  // a new market re-reads the list in use
    EXPECT_EQ(rowDates().size(), 3U);

    EXPECT_EQ(tab.dateList(), QStringLiteral("+10; 12.06.2025 2025-03-12")) << "the last good list";
    EXPECT_TRUE(tab.setDateList(QString()));
    EXPECT_TRUE(tab.dateList().isEmpty());
    EXPECT_EQ(rowDates(), isoOf(tableDates(engine, 3)));
    EXPECT_TRUE(between.isEnabled());
    EXPECT_TRUE(tab.message().isEmpty());
}

// The calendar on the binomial tree at the largest counts the fields take, 1000 prices by 500
// dates between, would take minutes of one core at every change: refused at once with the limit,
// and shown again at counts within it.
TEST_F(ProfitTableTabTest, ATableBeyondTheBoundOfOneComputationSaysSoInstead) {
    Position position = engine.position();
    position.model = PricingModel::binomial;
    std::vector<std::u16string> problems;
    tab.setEngine(*PositionEngine::make(position, {}, problems));
    tab.setPriceCount(ProfitTableTab::kMaxPriceCount);
    tab.setDatesBetween(kMaxDatesBetween);
    EXPECT_EQ(tab.model().rowCount(), 0);
    const QString message = tab.message();
    EXPECT_TRUE(message.startsWith(QStringLiteral("ячеек (дата × цена): ")));
    EXPECT_TRUE(message.endsWith(QStringLiteral(
        ", а для этой позиции (опционов: 2, модель binomial) — не больше 4999 в одной таблице: "
        "нужно меньше цен или дат")))
        << message.toStdString();

    tab.setPriceCount(41);
    tab.setDatesBetween(10);
    EXPECT_EQ(tab.model().columnCount(), 41);
    EXPECT_TRUE(tab.message().isEmpty()) << tab.message().toStdString();
}

// A click on a cell, or Enter on the current one, names its row's date and its column's price.
TEST_F(ProfitTableTabTest, AClickNamesTheCellsDateAndPrice) {
    QSignalSpy clicked(&tab, &ProfitTableTab::cellClicked);
    const ProfitGrid& grid = tab.grid();
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{4, 18}, std::pair{2, 9}}) {
        view().scrollTo(tab.model().index(row, column));
        const QRect rect = view().visualRect(tab.model().index(row, column));
        ASSERT_TRUE(view().viewport()->rect().contains(rect.center()));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        ASSERT_EQ(clicked.count(), 1);
        const auto date = clicked.front().at(0).value<SYSTEMTIME>();
        EXPECT_EQ(isoDateTime(date), isoDateTime(grid.dates[static_cast<std::size_t>(row)]));
        EXPECT_TRUE(test::sameBits(clicked.front().at(1).toDouble(),
                                   grid.prices[static_cast<std::size_t>(column)]));
        clicked.clear();
    }
    view().setFocus();
    view().setCurrentIndex(tab.model().index(3, 5));
    QTest::keyClick(&view(), Qt::Key_Return);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(isoDateTime(clicked.front().at(0).value<SYSTEMTIME>()), isoDateTime(grid.dates[3]));
    EXPECT_EQ(clicked.front().at(1).toDouble(), grid.prices[5]);
}

// Ctrl+C copies the selected block with its headers, or the whole table; the CSV file holds the
// whole table. Both read back to the table's numbers, every bit.
TEST_F(ProfitTableTabTest, CopyAndCsvReadBackToTheTablesNumbers) {
    tab.setPriceRange(12345.678, 16789.01);  // prices with long fractions
    const ProfitGrid& grid = tab.grid();
    const auto expectCells = [&](const std::vector<std::vector<std::string>>& cells,
                                 const std::string& corner, std::size_t firstRow,
                                 std::size_t firstColumn, std::size_t rows, std::size_t columns) {
        ASSERT_EQ(cells.size(), rows + 1);
        ASSERT_EQ(cells[0].size(), columns + 1);
        EXPECT_EQ(cells[0][0], corner);
        for (std::size_t c = 0; c < columns; ++c) {
            EXPECT_TRUE(test::sameBits(readNumber(cells[0][c + 1]), grid.prices[firstColumn + c]));
        }
        for (std::size_t r = 0; r < rows; ++r) {
            ASSERT_EQ(cells[r + 1].size(), columns + 1);
            const SYSTEMTIME& date = grid.dates[firstRow + r];
            EXPECT_EQ(cells[r + 1][0], date.hour == 0 ? isoDate(date) : isoDateTime(date));
            for (std::size_t c = 0; c < columns; ++c) {
                EXPECT_TRUE(test::sameBits(readNumber(cells[r + 1][c + 1]),
                                           grid.at(firstRow + r, firstColumn + c)))
                    << r << ' ' << c;
            }
        }
    };

    view().setFocus();
    view().selectionModel()->select(
        QItemSelection(tab.model().index(1, 2), tab.model().index(4, 30)),
        QItemSelectionModel::Select);
    QApplication::clipboard()->clear();
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    expectCells(cellsOf(QApplication::clipboard()->text().toStdString(), "\n", "\t"), "Дата", 1, 2,
                4, 29);

    view().clearSelection();
    expectCells(cellsOf(tab.copyText().toStdString(), "\n", "\t"), "Дата", 0, 0, grid.rows(),
                grid.columns());

    std::string folder = (std::filesystem::temp_directory_path() / "velmora-table-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const QString path = QString::fromStdString(folder + "/таблица.csv");
    QString message;
    ASSERT_TRUE(tab.exportCsv(path, message)) << message.toStdString();
    std::ifstream in(std::filesystem::u8path(folder + "/таблица.csv"), std::ios::binary);
    std::stringstream csv;
    csv << in.rdbuf();
    expectCells(cellsOf(csv.str(), "\r\n", ","), "date", 0, 0, grid.rows(), grid.columns());

    EXPECT_FALSE(tab.exportCsv(QString::fromStdString(folder + "/нет/такой.csv"), message));
    EXPECT_FALSE(message.isEmpty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora
