#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "position/engine.h"
#include "position/greeks.h"
#include "position/position_analysis.h"

class QFormLayout;
class QGridLayout;
class QLabel;

namespace velmora {

// "Сводка": the analysis of the position at the chosen date as a form of labelled values: the
// date, the net premium, the break-evens, the maximum profit and loss with where each is
// reached (or that it is unlimited), the probability of profit, the expected profit, and the
// position's greeks at the front futures price. Each figure says its unit (position/units.h):
// money, points times the multiplier, in "д.е."; delta and gamma in contracts; theta in money
// per calendar day; vega in money per percentage point of volatility.
//
// The three groups stand side by side where the width allows; in a narrower place the greeks go
// below the others as one row, so that nothing is cut off and the form stays a few rows high.
class SummaryForm final : public QWidget {
    Q_OBJECT

public:
    explicit SummaryForm(QWidget* parent = nullptr);

    void showAnalysis(const PositionEngine& engine, const PositionAnalysis& analysis,
              const PositionGreeks& greeks);
    // Nothing to analyse, and why.
    void clear(const QString& why);

    // The value shown beside a row's label ("Безубыточность"), for the tests.
    QString value(const QString& label) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addRow(QFormLayout* form, const QString& label, const QString& name);
    QLabel* addGreek(const QString& label, const QString& name);
    void arrange(int width);
    void placeGreeks(bool beside);

    std::vector<QFormLayout*> forms_;
    QGridLayout* grid_ = nullptr;
    QGridLayout* greeksGrid_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> rows_;   // every label and its value
    std::vector<std::pair<QLabel*, QLabel*>> greekRows_;
    bool greeksBeside_ = true;  // else below the other groups, in one row
    QLabel* date_;
    QLabel* premium_;
    QLabel* breakEvens_;
    QLabel* maxProfit_;
    QLabel* maxLoss_;
    QLabel* probability_;
    QLabel* expected_;
    QLabel* delta_;
    QLabel* gamma_;
    QLabel* theta_;
    QLabel* vega_;
};

}  // namespace velmora
