#include "gui/position/panels/summary_form.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "gui/position/panels/position_curves.h"
#include "gui/position/shared/position_figures.h"
#include "gui/position/shared/position_texts.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/units.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr int kGroupSpacing = 24;
// The grid's column right of every group, which takes the width they leave.
constexpr int kSpareColumn = 3;
constexpr int kRowSpacing = 4;
constexpr int kLabelSpacing = 12;

QString computingText() {
    return QCoreApplication::translate("PositionWindow", "считается…");
}

}  // namespace

// Three groups side by side where the width allows, so that the summary stays a few rows high
// below the chart: the date and the premium with the break-evens, the extremes and the
// probabilities, the greeks.
SummaryForm::SummaryForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("summary"));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(8, 6, 8, 6);
    grid_->setHorizontalSpacing(kGroupSpacing);
    grid_->setVerticalSpacing(kRowSpacing * 2);
    for (int i = 0; i < 2; ++i) {
        auto* form = new QFormLayout();
        form->setLabelAlignment(Qt::AlignLeft);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setVerticalSpacing(kRowSpacing);
        form->setHorizontalSpacing(kLabelSpacing);
        forms_.push_back(form);
    }
    // The groups keep their natural widths; what is left goes to the right of the last.
    grid_->setColumnStretch(kSpareColumn, 1);
    greeksGrid_ = new QGridLayout();
    greeksGrid_->setVerticalSpacing(kRowSpacing);
    greeksGrid_->setHorizontalSpacing(kLabelSpacing);
    date_ = addRow(forms_[0], QCoreApplication::translate("PositionWindow", "Дата оценки"),
                   QStringLiteral("date"));
    premium_ = addRow(forms_[0], QCoreApplication::translate("PositionWindow", "Премия"),
                      QStringLiteral("premium"));
    breakEvens_ = addRow(forms_[0], QCoreApplication::translate("PositionWindow", "Безубыточность"),
                         QStringLiteral("breakEvens"));
    // Not an analysed value: it follows the position and its re-marks, whatever the date.
    dayChange_ = new QLabel(this);
    dayChange_->setObjectName(QStringLiteral("dayChange"));
    dayChange_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    dayChange_->setToolTip(QCoreApplication::translate(
        "PositionWindow",
        "Изменение стоимости позиции от прежнего рынка к рынку последнего импорта"));
    dayChangeRow_ = forms_[0]->rowCount();
    forms_[0]->addRow(new QLabel(QCoreApplication::translate("PositionWindow", "За день:"), this),
                      dayChange_);
    forms_[0]->setRowVisible(dayChangeRow_, false);
    maxProfit_ = addRow(forms_[1], QCoreApplication::translate("PositionWindow", "Макс. прибыль"),
                        QStringLiteral("maxProfit"));
    maxLoss_ = addRow(forms_[1], QCoreApplication::translate("PositionWindow", "Макс. убыток"),
                      QStringLiteral("maxLoss"));
    probability_ =
        addRow(forms_[1], QCoreApplication::translate("PositionWindow", "Вероятность прибыли"),
               QStringLiteral("probability"));
    expected_ =
        addRow(forms_[1], QCoreApplication::translate("PositionWindow", "Ожидаемая прибыль"),
               QStringLiteral("expected"));
    delta_ =
        addGreek(QCoreApplication::translate("PositionWindow", "Дельта"), QStringLiteral("delta"));
    gamma_ =
        addGreek(QCoreApplication::translate("PositionWindow", "Гамма"), QStringLiteral("gamma"));
    theta_ =
        addGreek(QCoreApplication::translate("PositionWindow", "Тета"), QStringLiteral("theta"));
    vega_ = addGreek(QCoreApplication::translate("PositionWindow", "Вега"), QStringLiteral("vega"));
    place(Arrangement::side);
}

QLabel* SummaryForm::addRow(QFormLayout* form, const QString& label, const QString& name) {
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* title = new QLabel(label + u':', this);
    form->addRow(title, value);
    rows_.emplace_back(title, value);
    return value;
}

QLabel* SummaryForm::addGreek(const QString& label, const QString& name) {
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* title = new QLabel(label + u':', this);
    title->setBuddy(value);
    rows_.emplace_back(title, value);
    greekRows_.emplace_back(title, value);
    return value;
}

// The greeks in `shape`, each name beside its value: a column of four, a row of four, or two rows
// of two.
void SummaryForm::shapeGreeks(GreeksShape shape) {
    for (const auto& [title, value] : greekRows_) {
        greeksGrid_->removeWidget(title);
        greeksGrid_->removeWidget(value);
    }
    for (int c = 0; c < greeksGrid_->columnCount(); ++c) {
        greeksGrid_->setColumnStretch(c, 0);
    }
    const int perRow = shape == GreeksShape::column ? 1
                       : shape == GreeksShape::row  ? static_cast<int>(greekRows_.size())
                                                    : 2;
    for (std::size_t i = 0; i < greekRows_.size(); ++i) {
        const int k = static_cast<int>(i);
        const auto& [title, value] = greekRows_[i];
        greeksGrid_->addWidget(title, k / perRow, 2 * (k % perRow));
        greeksGrid_->addWidget(value, k / perRow, 2 * (k % perRow) + 1);
        if (shape == GreeksShape::row) {
            greeksGrid_->setColumnStretch(2 * k + 1, 1);
        }
    }
}

// The three groups placed as `arrangement` says, and the greeks shaped to fit.
void SummaryForm::place(Arrangement arrangement, GreeksShape shape) {
    if (placed_ && arrangement == arrangement_ && shape == greeksShape_) {
        return;
    }
    placed_ = true;
    arrangement_ = arrangement;
    greeksShape_ = shape;
    for (QLayout* group : {static_cast<QLayout*>(forms_[0]), static_cast<QLayout*>(forms_[1]),
                           static_cast<QLayout*>(greeksGrid_)}) {
        grid_->removeItem(group);
    }
    shapeGreeks(shape);
    switch (arrangement) {
        case Arrangement::side:  // date | extremes | greeks
            grid_->addLayout(forms_[0], 0, 0, Qt::AlignTop);
            grid_->addLayout(forms_[1], 0, 1, Qt::AlignTop);
            grid_->addLayout(greeksGrid_, 0, 2, Qt::AlignTop);
            break;
        case Arrangement::greeksBelow:  // date | extremes, the greeks in a row below
            grid_->addLayout(forms_[0], 0, 0, Qt::AlignTop);
            grid_->addLayout(forms_[1], 0, 1, Qt::AlignTop);
            grid_->addLayout(greeksGrid_, 1, 0, 1, 2, Qt::AlignTop);
            break;
        case Arrangement::extremesBelow:  // date above, extremes | greeks below
            grid_->addLayout(forms_[0], 0, 0, 1, 2, Qt::AlignTop);
            grid_->addLayout(forms_[1], 1, 0, Qt::AlignTop);
            grid_->addLayout(greeksGrid_, 1, 1, Qt::AlignTop);
            break;
        case Arrangement::stacked:  // one group under the other
            grid_->addLayout(forms_[0], 0, 0, Qt::AlignTop);
            grid_->addLayout(forms_[1], 1, 0, Qt::AlignTop);
            grid_->addLayout(greeksGrid_, 2, 0, Qt::AlignTop);
            break;
    }
    grid_->invalidate();
}

// The widest name beside the widest value, from the labels' own sizes: a form's size is only
// brought up to date when its layout next runs, after a new text.
int SummaryForm::formWidth(const QFormLayout& form) {
    int labels = 0;
    int values = 0;
    for (int row = 0; row < form.rowCount(); ++row) {
        if (const QLayoutItem* label = form.itemAt(row, QFormLayout::LabelRole)) {
            labels = std::max(labels, label->widget()->sizeHint().width());
        }
        if (const QLayoutItem* value = form.itemAt(row, QFormLayout::FieldRole)) {
            values = std::max(values, value->widget()->sizeHint().width());
        }
    }
    return labels + kLabelSpacing + values;
}

// The natural widths of the groups and of the greeks' shapes, without the margins.
SummaryForm::Widths SummaryForm::widths() const {
    Widths w;
    int labels = 0;
    int values = 0;
    int squareNames[2] = {0, 0};  // the two columns of two rows of two
    int squareValues[2] = {0, 0};
    for (std::size_t i = 0; i < greekRows_.size(); ++i) {
        const int name = greekRows_[i].first->sizeHint().width();
        const int value = greekRows_[i].second->sizeHint().width();
        labels = std::max(labels, name);
        values = std::max(values, value);
        w.greeksRow += name + kLabelSpacing + value + (i > 0 ? kLabelSpacing : 0);
        squareNames[i % 2] = std::max(squareNames[i % 2], name);
        squareValues[i % 2] = std::max(squareValues[i % 2], value);
    }
    w.greeksColumn = labels + kLabelSpacing + values;
    w.greeksSquare =
        squareNames[0] + squareValues[0] + squareNames[1] + squareValues[1] + 3 * kLabelSpacing;
    w.date = formWidth(*forms_[0]);
    w.extremes = formWidth(*forms_[1]);
    return w;
}

// The first arrangement, fewest rows first, in which every group keeps its natural width within
// `width`: nothing is cut off and nothing wraps.
void SummaryForm::arrange(int width) {
    const Widths w = widths();
    const QMargins margins = grid_->contentsMargins();
    const int room = width - margins.left() - margins.right();
    if (w.date + w.extremes + w.greeksColumn + 2 * kGroupSpacing <= room) {
        place(Arrangement::side, GreeksShape::column);
    } else if (std::max(w.date + w.extremes + kGroupSpacing, w.greeksRow) <= room) {
        place(Arrangement::greeksBelow, GreeksShape::row);
    } else if (std::max(w.date, w.extremes + kGroupSpacing + w.greeksColumn) <= room) {
        place(Arrangement::extremesBelow, GreeksShape::column);
    } else {
        place(Arrangement::stacked, w.greeksRow <= room ? GreeksShape::row : GreeksShape::twoByTwo);
    }
}

// Any width down to the narrowest arrangement's: the groups are placed for the width the form is
// given (a scroll area gives it its viewport's), rather than the form widening itself to keep
// the arrangement it has.
QSize SummaryForm::minimumSizeHint() const {
    const Widths w = widths();
    const QMargins margins = grid_->contentsMargins();
    QSize size = QWidget::minimumSizeHint();
    size.setWidth(margins.left() + margins.right() +
                  std::max({w.date, w.extremes, std::min(w.greeksRow, w.greeksSquare)}));
    return size;
}

void SummaryForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width());
}

QString SummaryForm::value(const QString& label) const {
    for (const auto& [title, value] : rows_) {
        if (title->text() == label + u':') {
            return value->text();
        }
    }
    return {};
}

bool SummaryForm::isGreyed(const QString& label) const {
    for (const auto& [title, value] : rows_) {
        if (title->text() == label + u':') {
            return !value->isEnabled();
        }
    }
    return false;
}

std::vector<QLabel*> SummaryForm::analysedValues() const {
    return {breakEvens_, maxProfit_, maxLoss_, probability_, expected_,
            delta_,      gamma_,     theta_,   vega_};
}

// What the engine gives at once, without the analysis.
void SummaryForm::showDateAndPremium(const PositionEngine& engine, const SYSTEMTIME& date) {
    const bool now = compareMoments(date, engine.now()) == 0;
    date_->setText(now ? QCoreApplication::translate("PositionWindow", "сейчас") : dateText(date));
    premium_->setText(toQString(premiumFigure(engine)));
    date_->setEnabled(true);
    premium_->setEnabled(true);
}

// Greyed through the disabled palette, as the style greys what cannot be used yet.
void SummaryForm::showComputing(const PositionEngine& engine, const SYSTEMTIME& date) {
    computing_ = true;
    showDateAndPremium(engine, date);
    for (QLabel* label : analysedValues()) {
        label->setText(computingText());
        label->setEnabled(false);
    }
    arrange(width());
}

void SummaryForm::showComputing() {
    computing_ = true;
    for (QLabel* label : analysedValues()) {
        label->setText(computingText());
        label->setEnabled(false);
    }
    for (QLabel* label : {date_, premium_}) {
        label->setText(computingText());
        label->setEnabled(false);
    }
    arrange(width());
}

void SummaryForm::showAnalysis(const PositionEngine& engine, const PositionAnalysis& analysis,
                               const PositionGreeks& greeks) {
    computing_ = false;
    for (QLabel* label : analysedValues()) {
        label->setEnabled(true);
    }
    showDateAndPremium(engine, analysis.date);
    const PayoffAnalysis& payoff = analysis.payoff;
    if (payoff.empty) {
        for (QLabel* label : {breakEvens_, maxProfit_, maxLoss_}) {
            label->setText(QStringLiteral("—"));
        }
    } else {
        breakEvens_->setText(toQString(breakEvensText(payoff.breakEvens)));
        const ValueRange chart = defaultPriceRange(engine);
        const ShownPrices shown{chart.low, chart.high};
        maxProfit_->setText(toQString(extremeText(payoff.maxProfit, analysis.maxProfitProbability,
                                                  say(kUnlimitedProfit), shown)));
        maxLoss_->setText(toQString(
            extremeText(payoff.maxLoss, analysis.maxLossProbability, say(kUnlimitedLoss), shown)));
    }
    probability_->setText(toQString(probabilityFigure(analysis.probabilityOfProfit, u"—")));
    expected_->setText(analysis.expectedProfit ? moneyText(*analysis.expectedProfit)
                                               : QStringLiteral("—"));
    // The greeks in their own units: delta and gamma in contracts, theta and vega in money.
    // Where a leg is on a smile, the rule the greeks follow as the price moves.
    const QString rule =
        greeks.sticky ? QStringLiteral(" (") + toQString(stickyRuleText(*greeks.sticky)) + u')'
                      : QString();
    delta_->setText(withUnit(amountText(greeks.delta), say(kDeltaUnit)) + rule);
    gamma_->setText(withUnit(amountText(greeks.gamma), say(kGammaUnit)));
    theta_->setText(withUnit(amountText(greeks.theta), say(kThetaUnit)));
    vega_->setText(withUnit(amountText(greeks.vega), say(kVegaUnit)));
    arrange(width());
}

void SummaryForm::clear(const QString& why) {
    computing_ = false;
    for (QLabel* label : analysedValues()) {
        label->setEnabled(true);
    }
    date_->setEnabled(true);
    premium_->setEnabled(true);
    date_->setText(why);
    for (QLabel* label : {premium_, breakEvens_, maxProfit_, maxLoss_, probability_, expected_,
                          delta_, gamma_, theta_, vega_}) {
        label->setText(QStringLiteral("—"));
    }
}

void SummaryForm::showDayChange(bool remarked, const std::optional<double>& change) {
    dayChange_->setText(change ? moneyText(*change) : QStringLiteral("—"));
    if (forms_[0]->isRowVisible(dayChangeRow_) != remarked) {
        forms_[0]->setRowVisible(dayChangeRow_, remarked);
        updateGeometry();
    }
}

QString SummaryForm::dayChangeText() const {
    return dayChange_->text();
}

bool SummaryForm::showsDayChange() const {
    return forms_[0]->isRowVisible(dayChangeRow_);
}

}  // namespace velmora
