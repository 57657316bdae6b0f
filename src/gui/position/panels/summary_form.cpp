#include "gui/position/panels/summary_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "gui/position/shared/position_texts.h"
#include "position/dates.h"

namespace velmora {
namespace {

QString extremeText(const ProfitExtreme& extreme, const std::optional<double>& probability,
                    const QString& unlimited) {
    if (extreme.unlimited) {
        return unlimited;
    }
    QString text = amountText(extreme.profit) + QStringLiteral(" при ") + amountText(extreme.x);
    if (probability) {
        text += QStringLiteral(" (вероятность ") + percentText(*probability) + u')';
    }
    return text;
}

QString breakEvenText(const PayoffAnalysis& payoff) {
    if (payoff.breakEvens.empty()) {
        return QStringLiteral("нет");
    }
    QStringList prices;
    for (const double x : payoff.breakEvens) {
        prices << amountText(x);
    }
    return prices.join(QStringLiteral(" / "));
}

}  // namespace

namespace {

constexpr int kGroupSpacing = 24;
constexpr int kRowSpacing = 4;
constexpr int kLabelSpacing = 12;

const QString kComputing = QStringLiteral("считается…");

}  // namespace

// Three groups side by side, so that the summary stays a few rows high below the chart: the date
// and the premium with the break-evens, the extremes and the probabilities, the greeks.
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
        grid_->addLayout(form, 0, i, Qt::AlignTop);
        grid_->setColumnStretch(i, 1);
        forms_.push_back(form);
    }
    greeksGrid_ = new QGridLayout();
    greeksGrid_->setVerticalSpacing(kRowSpacing);
    greeksGrid_->setHorizontalSpacing(kLabelSpacing);
    date_ = addRow(forms_[0], QStringLiteral("Дата оценки"), QStringLiteral("date"));
    premium_ = addRow(forms_[0], QStringLiteral("Премия"), QStringLiteral("premium"));
    breakEvens_ = addRow(forms_[0], QStringLiteral("Безубыточность"), QStringLiteral("breakEvens"));
    maxProfit_ = addRow(forms_[1], QStringLiteral("Макс. прибыль"), QStringLiteral("maxProfit"));
    maxLoss_ = addRow(forms_[1], QStringLiteral("Макс. убыток"), QStringLiteral("maxLoss"));
    probability_ =
        addRow(forms_[1], QStringLiteral("Вероятность прибыли"), QStringLiteral("probability"));
    expected_ = addRow(forms_[1], QStringLiteral("Ожидаемая прибыль"), QStringLiteral("expected"));
    delta_ = addGreek(QStringLiteral("Дельта"), QStringLiteral("delta"));
    gamma_ = addGreek(QStringLiteral("Гамма"), QStringLiteral("gamma"));
    theta_ = addGreek(QStringLiteral("Тета"), QStringLiteral("theta"));
    vega_ = addGreek(QStringLiteral("Вега"), QStringLiteral("vega"));
    greeksBeside_ = false;
    placeGreeks(true);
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

// The greeks as a column of their own beside the others, or as one row below them.
void SummaryForm::placeGreeks(bool beside) {
    if (beside == greeksBeside_) {
        return;
    }
    greeksBeside_ = beside;
    grid_->removeItem(greeksGrid_);
    for (const auto& [title, value] : greekRows_) {
        greeksGrid_->removeWidget(title);
        greeksGrid_->removeWidget(value);
    }
    for (int c = 0; c < greeksGrid_->columnCount(); ++c) {
        greeksGrid_->setColumnStretch(c, 0);
    }
    for (std::size_t i = 0; i < greekRows_.size(); ++i) {
        const int k = static_cast<int>(i);
        const auto& [title, value] = greekRows_[i];
        greeksGrid_->addWidget(title, beside ? k : 0, beside ? 0 : 2 * k);
        greeksGrid_->addWidget(value, beside ? k : 0, beside ? 1 : 2 * k + 1);
        if (!beside) {
            greeksGrid_->setColumnStretch(2 * k + 1, 1);
        }
    }
    if (beside) {
        grid_->addLayout(greeksGrid_, 0, 2, Qt::AlignTop);
    } else {
        grid_->addLayout(greeksGrid_, 1, 0, 1, 2, Qt::AlignTop);
    }
    grid_->invalidate();
}

// Beside the others when the three groups fit the width at their natural sizes.
void SummaryForm::arrange(int width) {
    int labels = 0;
    int values = 0;
    for (const auto& [title, value] : greekRows_) {
        labels = std::max(labels, title->sizeHint().width());
        values = std::max(values, value->sizeHint().width());
    }
    const QMargins margins = grid_->contentsMargins();
    const int beside = margins.left() + margins.right() + forms_[0]->sizeHint().width() +
                       forms_[1]->sizeHint().width() + labels + kLabelSpacing + values +
                       2 * kGroupSpacing;
    placeGreeks(width >= beside);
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
    const double money = engine.multiplier();
    const bool now = compareMoments(date, engine.now()) == 0;
    date_->setText(now ? QStringLiteral("сейчас") : dateText(date));
    const double premium = engine.premium() * money;
    premium_->setText(amountText(std::abs(premium)) +
                      (premium > 0.0   ? QStringLiteral(" уплачено")
                       : premium < 0.0 ? QStringLiteral(" получено")
                                       : QString()));
}

// Greyed through the disabled palette, as the style greys what cannot be used yet.
void SummaryForm::showComputing(const PositionEngine& engine, const SYSTEMTIME& date) {
    computing_ = true;
    showDateAndPremium(engine, date);
    for (QLabel* label : analysedValues()) {
        label->setText(kComputing);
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
    const double money = engine.multiplier();
    showDateAndPremium(engine, analysis.date);
    const PayoffAnalysis& payoff = analysis.payoff;
    if (payoff.empty) {
        for (QLabel* label : {breakEvens_, maxProfit_, maxLoss_}) {
            label->setText(QStringLiteral("—"));
        }
    } else {
        breakEvens_->setText(breakEvenText(payoff));
        maxProfit_->setText(extremeText(payoff.maxProfit, analysis.maxProfitProbability,
                                           QStringLiteral("не ограничена")));
        maxLoss_->setText(extremeText(payoff.maxLoss, analysis.maxLossProbability,
                                         QStringLiteral("не ограничен")));
    }
    probability_->setText(analysis.probabilityOfProfit ? percentText(*analysis.probabilityOfProfit)
                                                       : QStringLiteral("—"));
    expected_->setText(analysis.expectedProfit ? amountText(*analysis.expectedProfit)
                                               : QStringLiteral("—"));
    delta_->setText(amountText(greeks.delta * money));
    gamma_->setText(amountText(greeks.gamma * money));
    theta_->setText(amountText(greeks.theta * money));
    vega_->setText(amountText(greeks.vega * money));
    arrange(width());
}

void SummaryForm::clear(const QString& why) {
    computing_ = false;
    for (QLabel* label : analysedValues()) {
        label->setEnabled(true);
    }
    date_->setText(why);
    for (QLabel* label : {premium_, breakEvens_, maxProfit_, maxLoss_, probability_, expected_,
                          delta_, gamma_, theta_, vega_}) {
        label->setText(QStringLiteral("—"));
    }
}

}  // namespace velmora
