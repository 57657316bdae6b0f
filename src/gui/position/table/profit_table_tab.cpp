/*
 * Runs the profit table's tab: its settings, the table, the legend and the messages. The setters
 * store an input and report it to current_; recompute turns the stored inputs into a request and
 * builds the table, at once or, for the binomial model, through results_. Either way the result is
 * a Table, which showTable puts into the model, the legend and the note, or showNoTable replaces
 * with a reason. Methods that hand out the table's contents call current() first, so that copying
 * and export do not work from older inputs.
 */
#include "gui/position/table/profit_table_tab.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/position/table/heat_legend.h"
#include "gui/position/table/profit_table_model.h"
#include "gui/position/table/profit_table_view.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/profit_map.h"
#include "position/table_dates.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr QColor kMessageColour{176, 0, 32};

QSpinBox* countField(int low, int high, int value, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setLocale(QLocale::c());  // digits alone, whatever the system's locale
    field->setRange(low, high);
    field->setValue(value);
    field->setKeyboardTracking(false);  // a number typed counts once it is whole
    return field;
}

// The buddy makes the label's mnemonic, the letter after the ampersand, move the focus to the
// field.
QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

ProfitTableTab::ProfitTableTab(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QCoreApplication::translate("PositionWindow", "Таблица"));
    model_ = new ProfitTableModel(this);

    // The view takes the model by reference, so the model is created first. Both are children of
    // the tab.
    view_ = new ProfitTableView(*model_, this);
    view_->setAccessibleName(
        QCoreApplication::translate("PositionWindow", "Прибыль по датам и ценам"));
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With fixed sections the user cannot drag the widths, which fitColumns sets for all columns
    // alike.
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    // Two filters, because the events arrive at different objects: keys at the view, and the
    // resizing of the visible area at its viewport.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    connect(view_, &QTableView::clicked, this, &ProfitTableTab::chooseCell);

    // The field gets its starting value before its signal is connected, so building the tab does
    // not announce a change of settings. The same holds for the price count below.
    betweenField_ = countField(0, kMaxDatesBetween, datesBetween_, this);
    betweenField_->setAccessibleName(QCoreApplication::translate("PositionWindow", "Дат между"));
    connect(betweenField_, &QSpinBox::valueChanged, this, &ProfitTableTab::setDatesBetween);
    pricesField_ = countField(2, kMaxPriceCount, priceCount_, this);
    pricesField_->setAccessibleName(QCoreApplication::translate("PositionWindow", "Цен"));
    connect(pricesField_, &QSpinBox::valueChanged, this, &ProfitTableTab::setPriceCount);
    listField_ = new QLineEdit(this);
    listField_->setAccessibleName(QCoreApplication::translate("PositionWindow", "Свои даты"));
    listField_->setMaxLength(static_cast<int>(kMaxDateListUnits));
    listField_->setPlaceholderText(QCoreApplication::translate(
        "PositionWindow",
        "например: сейчас; 20.02.2025; +30; 2025-03-12 (пусто: даты по порядку)"));
    listField_->setClearButtonEnabled(true);
    connect(listField_, &QLineEdit::returnPressed, this, &ProfitTableTab::applyDateList);
    applyButton_ =
        new QPushButton(QCoreApplication::translate("PositionWindow", "При&менить"), this);
    // In a dialog an auto-default button can be pressed by Enter typed elsewhere; here Enter has
    // its own meaning in the date field and in the table.
    applyButton_->setAutoDefault(false);
    connect(applyButton_, &QPushButton::clicked, this, &ProfitTableTab::applyDateList);

    message_ = new QLabel(this);
    message_->setWordWrap(true);
    QPalette warning = message_->palette();
    warning.setColor(QPalette::WindowText, kMessageColour);
    message_->setPalette(warning);
    message_->hide();

    legend_ = new HeatLegend(this);
    legend_->setMaximumWidth(560);
    note_ = new QLabel(this);
    note_->setWordWrap(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(fieldLabel(QCoreApplication::translate("PositionWindow", "Дат &между:"),
                                   betweenField_, this));
    controls->addWidget(betweenField_);
    controls->addSpacing(12);
    controls->addWidget(
        fieldLabel(QCoreApplication::translate("PositionWindow", "&Свои даты:"), listField_, this));
    controls->addWidget(listField_, 1);
    controls->addWidget(applyButton_);
    controls->addSpacing(12);
    controls->addWidget(
        fieldLabel(QCoreApplication::translate("PositionWindow", "&Цен:"), pricesField_, this));
    controls->addWidget(pricesField_);

    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QCoreApplication::translate("PositionWindow", "Прибыль:"), this), 0,
                     Qt::AlignTop);
    scale->addWidget(legend_, 1);
    scale->addSpacing(12);
    scale->addWidget(note_, 1, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(message_);
    // The table alone has a stretch, so it takes the spare height.
    layout->addWidget(view_, 1);
    layout->addLayout(scale);
}

ProfitTableTab::~ProfitTableTab() = default;

void ProfitTableTab::setEngine(const PositionEngine& engine) {
    engine_ = engine;
    // The reason belonged to the state without an engine and must not outlive it.
    noEngineWhy_.clear();
    current_.changed();
}

// The reason is kept, not shown at once: recompute passes it to showNoTable when it finds no
// engine.
void ProfitTableTab::clearEngine(const QString& why) {
    engine_.reset();
    noEngineWhy_ = why;
    current_.changed();
}

// Unlike the two counts, the range is not announced by settingsChanged.
void ProfitTableTab::setPriceRange(double low, double high) {
    low_ = low;
    high_ = high;
    current_.changed();
}

// Serves both the field's signal and direct callers. A count outside the range is held to it, so 1
// becomes 2, and an unchanged count causes neither a new table nor a signal.
void ProfitTableTab::setPriceCount(int count) {
    count = std::clamp(count, 2, kMaxPriceCount);
    if (pricesField_->value() != count) {
        // Without the blocker, setValue would emit valueChanged and enter this method again while
        // priceCount_ still holds the old count.
        const QSignalBlocker quiet(pricesField_);
        pricesField_->setValue(count);
    }
    if (count != priceCount_) {
        priceCount_ = count;
        current_.changed();
        Q_EMIT settingsChanged();
    }
}

// Works as setPriceCount does, except that 0 is allowed: no dates between the others.
void ProfitTableTab::setDatesBetween(int count) {
    count = std::clamp(count, 0, kMaxDatesBetween);
    if (betweenField_->value() != count) {
        const QSignalBlocker quiet(betweenField_);
        betweenField_->setValue(count);
    }
    if (count != datesBetween_) {
        datesBetween_ = count;
        current_.changed();
        Q_EMIT settingsChanged();
    }
}

// Returns false for a list that cannot be read. The field then keeps the text for correction,
// while dateList_ and the table stay with the list accepted before. An empty or blank text returns
// to the dates in order.
bool ProfitTableTab::setDateList(const QString& text) {
    if (listField_->text() != text) {
        listField_->setText(text);
    }
    const QString list = text.trimmed();
    // Without an engine there is nothing to read the dates against, so the list is accepted as
    // typed; a problem met when the table is built is reported by showTable.
    if (!list.isEmpty() && engine_) {
        // These dates serve the check alone. The list is stored as text and read again for each
        // table.
        std::vector<SYSTEMTIME> dates;
        std::u16string problem;
        if (!readDateList(*engine_, toU16(list), dates, problem)) {
            showMessage(QCoreApplication::translate("PositionWindow", "Свои даты: ") +
                        toQString(problem));
            return false;
        }
    }
    const bool changedList = dateList_ != list;
    dateList_ = list;
    // The number of dates between plays no part beside an own list, so its field is disabled while
    // there is one.
    betweenField_->setEnabled(list.isEmpty());
    showMessage(QString());
    // Reported even when the list is the same: the line above has wiped the message, and a reason
    // for having no table must be put back by drawing again.
    current_.changed();
    if (changedList) {
        Q_EMIT settingsChanged();
    }
    return true;
}

void ProfitTableTab::applyDateList() {
    setDateList(listField_->text());
}

// The order matters: bringing the inputs up to date may leave a build with results_, and finish()
// then deals with that one.
void ProfitTableTab::current() {
    current_.ensureCurrent();
    results_.finish();
}

const ProfitGrid& ProfitTableTab::grid() {
    current();
    return model_->grid();
}

const ProfitTableModel& ProfitTableTab::model() {
    current();
    return *model_;
}

// Gives the widget without bringing its contents up to date; grid() or model() does that.
QTableView& ProfitTableTab::tableView() {
    return *view_;
}

HeatLegend& ProfitTableTab::legend() {
    current();
    return *legend_;
}

QString ProfitTableTab::message() const {
    return message_->text();
}

// Each path settles what happens to an earlier request: it is cancelled where the answer is shown
// at once, and followed by a new request for the binomial model.
void ProfitTableTab::recompute() {
    if (!engine_) {
        results_.cancel();
        showNoTable(noEngineWhy_);
        return;
    }
    const ProfitMapRequest request{toU16(dateList_), datesBetween_, low_, high_, priceCount_};
    // Captures nothing and works from its arguments alone, so the same function serves both ways
    // of building. The table it returns has a map on success and otherwise just the messages.
    const auto build = [](const PositionEngine& engine, const ProfitMapRequest& asked) {
        Table table;
        ProfitMap map;
        if (buildProfitMap(engine, asked, map, table.messages)) {
            table.map = std::move(map);
        }
        return table;
    };
    if (engine_->position().model == PricingModel::binomial) {
        // The old table stays on screen, marked stale, until showTable or showNoTable lifts the
        // mark. Meanwhile chooseCell ignores clicks, since the cells belong to earlier inputs.
        view_->setStale(true);
        // The closure holds its own engine and request, so a later change of the tab's inputs does
        // not reach a build already asked for.
        results_.request([build, engine = *engine_, request] { return build(engine, request); });
        return;
    }
    results_.cancel();
    showTable(build(*engine_, request));
}

void ProfitTableTab::showTable(Table&& table) {
    view_->setStale(false);
    if (!table.map) {
        // Several messages become one line, as in "a; b".
        QString text;
        for (const std::u16string& m : table.messages) {
            text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + toQString(m);
        }
        showNoTable(text);
        return;
    }
    ProfitMap& map = *table.map;
    // Must come before setGrid, because the marks are moved out of the map there.
    showNote(engine_->frontPrice(), map.marks.priceColumn.has_value());
    model_->setGrid(std::move(map.grid), std::move(map.marks));
    // The legend takes the scale that setGrid has just derived, so that its colours are those of
    // the cells. The column width below also reads the new model.
    legend_->setRange(map.lowest, map.highest, model_->scale());
    minimumColumnWidth_ = leastColumnWidth();
    fitColumns();
    // The table is valid here even with a problem in the date list: it was built on the usual
    // dates, and the message says why the own ones are not shown.
    showMessage(
        map.dateListProblem.empty()
            ? QString()
            : QCoreApplication::translate("PositionWindow", "Свои даты не подходят к позиции (") +
                  toQString(map.dateListProblem) +
                  QCoreApplication::translate("PositionWindow",
                                              "): показаны сегодня, истечения и даты между"));
}

// Empties the table, the legend and the note together, so that nothing of an earlier position
// stands beside the reason.
void ProfitTableTab::showNoTable(const QString& why) {
    view_->setStale(false);
    model_->setGrid({}, {});
    legend_->clear();
    note_->clear();
    showMessage(why);
}

void ProfitTableTab::showNote(double front, bool priceMarked) {
    // A whole price is written without decimals, any other with two: 95000 stays "95000" and
    // 95000.5 becomes "95000.50".
    const QString priceText = toQString(formatFixed(front, front == std::round(front) ? 0 : 2));
    note_->setText(
        priceMarked
            ? QCoreApplication::translate(
                  "PositionWindow",
                  "Рамкой отмечены строка «сейчас» и столбец цены, ближайшей "
                  "к текущей цене фьючерса ") +
                  priceText
            : QCoreApplication::translate(
                  "PositionWindow", "Рамкой отмечена строка «сейчас»; текущая цена фьючерса ") +
                  priceText + QCoreApplication::translate("PositionWindow", " вне цен таблицы"));
}

// The widest text a column shows: an amount of the scale's size with its sign, or a price (the
// marked one in bold), with the cell's padding and mark. Prices of as many characters are as wide
// (the digits of a font for figures share one width), so the longest price is measured, not every
// one.
int ProfitTableTab::leastColumnWidth() const {
    const QFontMetrics cells = view_->fontMetrics();
    const QFontMetrics header = view_->horizontalHeader()->fontMetrics();
    QFont boldFont = view_->horizontalHeader()->font();
    boldFont.setBold(true);
    // The limit is taken as negative so that the sign is measured with it, and with the decimals
    // the cells use.
    int widest =
        cells.horizontalAdvance(toQString(formatFixed(-model_->scale().limit, model_->decimals())));
    QString longest;
    for (int c = 0; c < model_->columnCount(); ++c) {
        QString price = model_->priceText(c);
        if (price.size() > longest.size()) {
            longest = std::move(price);
        }
    }
    widest = std::max(widest, QFontMetrics(boldFont).horizontalAdvance(longest));
    widest = std::max(widest, header.horizontalAdvance(longest));
    // Padding on both sides, but the width of the mark just once.
    return widest + 2 * ProfitTableView::kCellPadding + ProfitTableView::kMarkWidth;
}

// The columns fill the table's width when they fit in it, and scroll at their narrowest otherwise.
void ProfitTableTab::fitColumns() {
    const int columns = model_->columnCount();
    // Besides having nothing to fit, an empty table would make the division below divide by zero.
    if (columns == 0) {
        return;
    }
    // In a viewport of 1000 pixels, 8 columns get 125 each. With 25 columns the share is 40; if
    // the least width is 60 they get 60 and the table scrolls.
    const int width = std::max(minimumColumnWidth_, view_->viewport()->width() / columns);
    QHeaderView& header = *view_->horizontalHeader();
    if (header.defaultSectionSize() != width) {
        // The header's minimum is lowered first where the new width is below it, and is not raised
        // here.
        header.setMinimumSectionSize(std::min(width, header.minimumSectionSize()));
        header.setDefaultSectionSize(width);
    }
}

// An empty text hides the label, so the layout keeps no gap for it.
void ProfitTableTab::showMessage(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

// Reached by a click and by Enter; with no current cell Enter brings an invalid index. The signal
// carries the date and the price themselves, so the receiver needs no knowledge of rows and
// columns.
void ProfitTableTab::chooseCell(const QModelIndex& index) {
    if (!index.isValid() || view_->isStale()) {
        return;  // a cell of the state before
    }
    const ProfitGrid& g = model_->grid();
    Q_EMIT cellClicked(g.dates[static_cast<std::size_t>(index.row())],
                       g.prices[static_cast<std::size_t>(index.column())]);
}

// Without a selection the whole table is copied. Otherwise the text spans the rows and columns
// that have a selected cell, and chosen tells which cells where they cross were selected. In a
// table of 5 columns, cells (0, 1) and (2, 3) give rows 0 and 2, columns 1 and 3, and set entries
// 1 and 2 * 5 + 3 = 13.
QString ProfitTableTab::copyText() {
    current();
    const ProfitGrid& g = model_->grid();
    std::vector<std::size_t> rows;
    std::vector<std::size_t> columns;
    std::vector<bool> chosen;
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        for (std::size_t r = 0; r < g.rows(); ++r) {
            rows.push_back(r);
        }
        for (std::size_t c = 0; c < g.columns(); ++c) {
            columns.push_back(c);
        }
        chosen.assign(g.rows() * g.columns(), true);
    } else {
        chosen.assign(g.rows() * g.columns(), false);
        for (const QModelIndex& index : selected) {
            const auto r = static_cast<std::size_t>(index.row());
            const auto c = static_cast<std::size_t>(index.column());
            rows.push_back(r);
            columns.push_back(c);
            chosen[r * g.columns() + c] = true;
        }
        // Cells of one row or column repeat its number, in the order of selection. unique removes
        // only equal neighbours, so the sorting comes first.
        for (std::vector<std::size_t>* list : {&rows, &columns}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
    }
    return toQString(profitGridTabText(
        g, rows, columns, say(VELMORA_TR("PositionWindow", "Дата")),
        [&](std::size_t r, std::size_t c) { return chosen[r * g.columns() + c]; }));
}

void ProfitTableTab::copy() {
    QGuiApplication::clipboard()->setText(copyText());
}

// On failure returns false with the reason in message; on success message is emptied, so a text
// left from an earlier try does not remain. Writes the whole grid, whatever is selected.
bool ProfitTableTab::exportCsv(const QString& path, QString& message) {
    current();
    if (!engine_) {
        message = QCoreApplication::translate("PositionWindow", "Нет позиции: таблица пуста");
        return false;
    }
    std::u16string why;
    if (!writeProfitGridCsv(nativePath(path), model_->grid(), why)) {
        message = toQString(why);
        return false;
    }
    message.clear();
    return true;
}

// Handles copying and Enter for the table before the view sees them, and refits the columns when
// the visible area changes size.
bool ProfitTableTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->matches(QKeySequence::Copy) || enter) {
            // Accepting the ShortcutOverride makes Qt deliver the key as a KeyPress and not
            // trigger a shortcut of the window. The action waits for that KeyPress, so it runs
            // once per press.
            if (event->type() == QEvent::KeyPress) {
                if (enter) {
                    chooseCell(view_->currentIndex());
                } else {
                    copy();
                }
            }
            event->accept();
            return true;
        }
    }
    // The resize is not consumed: it goes on to the base class and then to the viewport itself.
    if (watched == view_->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
