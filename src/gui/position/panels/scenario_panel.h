#pragma once

#include <cstdint>

#include <QWidget>

#include "platform/system_time.h"

class QDateEdit;
class QLabel;
class QSlider;
class QSpinBox;

namespace velmora {

// The scenario of the analysis: the valuation date, by a slider of whole days from now to the
// last leg's expiry and by its date field, and the volatility shift in percentage points, by a
// slider and its field. Both follow each other; every step says so at once (the window keeps up
// with a dragged slider).
class ScenarioPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxShiftPoints = 50;

    explicit ScenarioPanel(QWidget* parent = nullptr);

    // The dates the slider spans: from now (offset 0) to the last expiry; the chosen date is
    // held inside.
    void setSpan(const SYSTEMTIME& now, const SYSTEMTIME& last);
    // The chosen date: now at offset 0, else 00:00 of the day `offset` days after now's day.
    SYSTEMTIME date() const;
    void setDate(const SYSTEMTIME& date);
    // The date that setSpan(now, last) and setDate(date) leave chosen, for work that is done
    // before the panel is told.
    static SYSTEMTIME dateWithin(const SYSTEMTIME& date, const SYSTEMTIME& now,
                                 const SYSTEMTIME& last);
    double volatilityShift() const;

    QSlider& dateSlider() const { return *dateSlider_; }
    QDateEdit& dateEdit() const { return *dateEdit_; }
    QSlider& shiftSlider() const { return *shiftSlider_; }
    QSpinBox& shiftBox() const { return *shiftBox_; }

Q_SIGNALS:
    void dateChanged();
    void volatilityShiftChanged();

private:
    // The slider's offset for `date` over `days` days from `now`, and the date at an offset.
    static std::int64_t offsetFor(const SYSTEMTIME& date, const SYSTEMTIME& now, std::int64_t days);
    static SYSTEMTIME dateAt(const SYSTEMTIME& now, std::int64_t offset);
    void setOffset(int offset);
    void showDays();

    SYSTEMTIME now_{};
    std::int64_t days_ = 0;
    QSlider* dateSlider_;
    QDateEdit* dateEdit_;
    QLabel* daysLabel_;
    QSlider* shiftSlider_;
    QSpinBox* shiftBox_;
};

}  // namespace velmora
