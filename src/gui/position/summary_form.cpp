/*
 * Builds and fills the position summary: label and value rows spread over three forms. The
 * constructor lays the forms out once and keeps a pointer to the value label of each row;
 * afterwards showAnalysis and clear just rewrite the texts of those labels, so the layout stays as
 * it is from one analysis to the next. The small functions at the top turn the extremes and the
 * break-even prices into one line of text. value reads a text back by the row's label.
 */
#include "gui/position/summary_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "gui/position/position_texts.h"
#include "position/dates.h"

namespace velmora {
namespace {

// An unlimited extreme returns before its profit, price or probability is looked at, so those
// three matter for a finite one alone. The probability is optional and its bracket is left out
// when there is none.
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

// The prices keep the analysis's order and are joined with a slash, two of them reading as "a /
// b". An empty list gives a word, so the row is not left blank.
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

// Three forms side by side, so that the summary stays a few rows high below the chart: the date
// and the premium with the break-evens, the extremes and the probabilities, the greeks.
SummaryForm::SummaryForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("summary"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(24);
    for (int i = 0; i < 3; ++i) {
        auto* form = new QFormLayout();
        form->setLabelAlignment(Qt::AlignLeft);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setVerticalSpacing(4);
        // The first two forms share the spare width; the third, with a stretch of 0, keeps to
        // about what its rows need.
        row->addLayout(form, i == 2 ? 0 : 1);
        forms_.push_back(form);
    }
    // The rows index forms_, so they can be added only after the loop above has filled it. The
    // last argument is the value label's object name, by which Qt can find it.
    date_ = addRow(forms_[0], QStringLiteral("Дата оценки"), QStringLiteral("date"));
    premium_ = addRow(forms_[0], QStringLiteral("Премия"), QStringLiteral("premium"));
    breakEvens_ = addRow(forms_[0], QStringLiteral("Безубыточность"), QStringLiteral("breakEvens"));
    maxProfit_ = addRow(forms_[1], QStringLiteral("Макс. прибыль"), QStringLiteral("maxProfit"));
    maxLoss_ = addRow(forms_[1], QStringLiteral("Макс. убыток"), QStringLiteral("maxLoss"));
    probability_ =
        addRow(forms_[1], QStringLiteral("Вероятность прибыли"), QStringLiteral("probability"));
    expected_ = addRow(forms_[1], QStringLiteral("Ожидаемая прибыль"), QStringLiteral("expected"));
    delta_ = addRow(forms_[2], QStringLiteral("Дельта"), QStringLiteral("delta"));
    gamma_ = addRow(forms_[2], QStringLiteral("Гамма"), QStringLiteral("gamma"));
    theta_ = addRow(forms_[2], QStringLiteral("Тета"), QStringLiteral("theta"));
    vega_ = addRow(forms_[2], QStringLiteral("Вега"), QStringLiteral("vega"));
}

// The colon is appended here, and value() appends the same one when it compares; change both
// together. The returned label is a child of the form widget, which deletes it.
QLabel* SummaryForm::addRow(QFormLayout* form, const QString& label, const QString& name) {
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    form->addRow(label + u':', value);
    return value;
}

// Takes the label without its colon, so "Дельта" matches the row "Дельта:". The match is exact,
// and an unknown label gives a null string, not an error.
QString SummaryForm::value(const QString& label) const {
    for (const QFormLayout* form : forms_) {
        for (int row = 0; row < form->rowCount(); ++row) {
            auto* name = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto* shown = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            if (name != nullptr && shown != nullptr && name->text() == label + u':') {
                return shown->text();
            }
        }
    }
    return {};
}

// Only the premium and the greeks are multiplied by the engine's multiplier here. The extremes and
// the expected profit are written as the analysis gives them.
void SummaryForm::showAnalysis(const PositionEngine& engine, const PositionAnalysis& analysis,
                       const PositionGreeks& greeks) {
    const double money = engine.multiplier();
    const bool now = compareMoments(analysis.date, engine.now()) == 0;
    date_->setText(now ? QStringLiteral("сейчас") : dateText(analysis.date));
    // The word carries the sign, so the amount is written without one: a premium of -2.5 at a
    // multiplier of 100 is -250 and shows as 250 received. Zero gets no word.
    const double premium = engine.premium() * money;
    premium_->setText(amountText(std::abs(premium)) +
                      (premium > 0.0   ? QStringLiteral(" уплачено")
                       : premium < 0.0 ? QStringLiteral(" получено")
                                       : QString()));
    const PayoffAnalysis& payoff = analysis.payoff;
    // An empty payoff has no extremes to read, so its three rows get a dash. That differs from a
    // payoff without break-evens, which says so in words.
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
    // Scaled like the premium: a delta of 0.4 at a multiplier of 10 shows as 4.
    delta_->setText(amountText(greeks.delta * money));
    gamma_->setText(amountText(greeks.gamma * money));
    theta_->setText(amountText(greeks.theta * money));
    vega_->setText(amountText(greeks.vega * money));
}

// The reason takes the place of the date and every other row gets a dash, so no figure of an
// earlier analysis stays on screen.
void SummaryForm::clear(const QString& why) {
    date_->setText(why);
    for (QLabel* label : {premium_, breakEvens_, maxProfit_, maxLoss_, probability_, expected_,
                          delta_, gamma_, theta_, vega_}) {
        label->setText(QStringLiteral("—"));
    }
}

}  // namespace velmora
