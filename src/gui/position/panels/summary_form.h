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
// While the analysis of a new state is on its way (after an edit, an undo, another file, a model
// or a date), the form shows that state's date and premium at once and every other value as
// "считается…", greyed: never a figure of the state before.
//
// The three groups stand side by side where the width allows; in a narrower place the greeks go
// below the others as one row, or the date's group goes on top with the extremes and the greeks
// side by side under it, or the groups stand one under the other: the first of these, fewest
// rows first, in which every group keeps its natural width, so that nothing is cut off.
class SummaryForm final : public QWidget {
    Q_OBJECT

public:
    explicit SummaryForm(QWidget* parent = nullptr);

    void showAnalysis(const PositionEngine& engine, const PositionAnalysis& analysis,
                      const PositionGreeks& greeks);
    // The analysis of `engine` at `date` is being computed.
    void showComputing(const PositionEngine& engine, const SYSTEMTIME& date);
    // The same before the new state's engine is there (its values come off the window's thread):
    // every value greyed, the date and the premium too.
    void showComputing();
    bool isComputing() const { return computing_; }
    // Nothing to analyse, and why.
    void clear(const QString& why);
    // The position's change in value since the market before the last re-mark, in money: the
    // row "За день", shown once there was a re-mark ("—" when a leg has none).
    void showDayChange(bool remarked, const std::optional<double>& change);
    QString dayChangeText() const;
    bool showsDayChange() const;

    // The value shown beside a row's label ("Безубыточность"), for the tests.
    QString value(const QString& label) const;
    // Whether the value beside `label` is shown greyed, as one still being computed.
    bool isGreyed(const QString& label) const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addRow(QFormLayout* form, const QString& label, const QString& name);
    QLabel* addGreek(const QString& label, const QString& name);
    enum class Arrangement { side, greeksBelow, extremesBelow, stacked };
    enum class GreeksShape { column, row, twoByTwo };
    struct Widths {
        int date = 0;
        int extremes = 0;
        int greeksColumn = 0;
        int greeksRow = 0;
        int greeksSquare = 0;
    };
    static int formWidth(const QFormLayout& form);
    Widths widths() const;
    void arrange(int width);
    void place(Arrangement arrangement, GreeksShape shape = GreeksShape::column);
    void shapeGreeks(GreeksShape shape);
    void showDateAndPremium(const PositionEngine& engine, const SYSTEMTIME& date);
    // The values that wait for the analysis: all but the date and the premium.
    std::vector<QLabel*> analysedValues() const;

    std::vector<QFormLayout*> forms_;
    QGridLayout* grid_ = nullptr;
    QGridLayout* greeksGrid_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> rows_;  // every label and its value
    std::vector<std::pair<QLabel*, QLabel*>> greekRows_;
    bool placed_ = false;
    Arrangement arrangement_ = Arrangement::side;
    GreeksShape greeksShape_ = GreeksShape::column;
    bool computing_ = false;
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
    QLabel* dayChange_;
    int dayChangeRow_ = 0;
};

}  // namespace velmora
