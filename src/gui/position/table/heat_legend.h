#pragma once

#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

#include "chart/heat_scale.h"

namespace velmora {

// The scale of the profit table's colours: a bar from the lowest amount in the table to the
// highest (zero always among them), each pixel column in the colour a cell of that amount has,
// with round values marked below it; zero's mark is longer.
class HeatLegend final : public QWidget {
    Q_OBJECT

public:
    explicit HeatLegend(QWidget* parent = nullptr);

    // The amounts from `low` to `high` on `scale`; low <= 0 <= high. Nothing is shown for a
    // range that is no number.
    void setRange(double low, double high, HeatScale scale);
    void clear();

    double low() const { return low_; }
    double high() const { return high_; }
    // The values marked and their labels at the present width.
    struct Mark {
        double value = 0.0;
        int x = 0;
        QString label;
    };
    std::vector<Mark> marks() const;
    // The bar's columns (left..right-1), in the widget's logical pixels.
    int barLeft() const;
    int barRight() const;
    int barTop() const;
    int barBottom() const;
    // The amount shown at a column of the bar.
    double valueAt(int x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool shown_ = false;
    double low_ = 0.0;
    double high_ = 0.0;
    HeatScale scale_;
    // The bar's colours as last drawn, and what they were drawn for.
    QImage bar_;
    double barLow_ = 0.0;
    double barHigh_ = 0.0;
    double barScale_ = 0.0;
};

}  // namespace velmora
