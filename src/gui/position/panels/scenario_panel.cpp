/*
 * Lets the user choose a valuation date and a volatility shift, each through a slider paired with
 * an edit field. The sliders hold the values: the date is stored as whole days after now_, and the
 * fields are brought into line with them. setSpan sets the bounds and should precede setDate,
 * which clamps to them. User changes pass through setOffset or the shift slider and emit a signal,
 * while setSpan and setDate change the date silently.
 */
#include "gui/position/panels/scenario_panel.h"

#include <QCoreApplication>
#include <algorithm>

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "gui/position/shared/position_texts.h"
#include "position/dates.h"
#include "pricing/day_count.h"

namespace velmora {

ScenarioPanel::ScenarioPanel(QWidget* parent)
    : QWidget(parent),
      dateSlider_(new QSlider(Qt::Horizontal, this)),
      dateEdit_(new QDateEdit(this)),
      daysLabel_(new QLabel(this)),
      shiftSlider_(new QSlider(Qt::Horizontal, this)),
      shiftBox_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("scenarioPanel"));
    dateSlider_->setObjectName(QStringLiteral("dateSlider"));
    dateSlider_->setAccessibleName(QCoreApplication::translate("PositionWindow", "Дата оценки"));
    dateSlider_->setPageStep(7);
    dateEdit_->setObjectName(QStringLiteral("dateEdit"));
    dateEdit_->setDisplayFormat(QCoreApplication::translate("PositionWindow", "dd.MM.yyyy"));
    dateEdit_->setCalendarPopup(true);
    shiftSlider_->setObjectName(QStringLiteral("shiftSlider"));
    shiftSlider_->setAccessibleName(
        QCoreApplication::translate("PositionWindow", "Сдвиг волатильности"));
    // The slider and the box share one range, so a value copied from one to the other is not
    // clamped on the way.
    shiftSlider_->setRange(-kMaxShiftPoints, kMaxShiftPoints);
    shiftSlider_->setPageStep(5);
    shiftBox_->setObjectName(QStringLiteral("shiftBox"));
    shiftBox_->setRange(-kMaxShiftPoints, kMaxShiftPoints);
    shiftBox_->setSuffix(QCoreApplication::translate("PositionWindow", " п.п."));
    shiftBox_->setToolTip(QCoreApplication::translate(
        "PositionWindow", "Прибавляется к волатильности каждой ноги, в процентных пунктах"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 2);
    auto* dateLabel = new QLabel(QCoreApplication::translate("PositionWindow", "&Дата:"), this);
    dateLabel->setBuddy(dateSlider_);
    auto* shiftLabel =
        new QLabel(QCoreApplication::translate("PositionWindow", "С&двиг волат.:"), this);
    shiftLabel->setBuddy(shiftSlider_);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(dateSlider_, 0, 1);
    grid->addWidget(dateEdit_, 0, 2);
    grid->addWidget(daysLabel_, 0, 3);
    grid->setColumnMinimumWidth(4, 16);
    grid->addWidget(shiftLabel, 0, 5);
    grid->addWidget(shiftSlider_, 0, 6);
    grid->addWidget(shiftBox_, 0, 7);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(6, 1);
    // Room for a four-digit count is reserved, so the sliders do not change width as the text
    // does.
    daysLabel_->setMinimumWidth(daysLabel_->fontMetrics().horizontalAdvance(
        QCoreApplication::translate("PositionWindow", "через 0000 дн.")));

    connect(dateSlider_, &QSlider::valueChanged, this, &ScenarioPanel::setOffset);
    connect(dateEdit_, &QDateEdit::dateChanged, this,
            [this](QDate date) { setOffset(static_cast<int>(toQDate(now_).daysTo(date))); });
    // Either control ends in one signal. Typing 5 in the box moves the slider, which finds the box
    // already at 5 and emits; dragging sets the box, whose call back to the slider changes
    // nothing, since Qt does not report an unchanged value.
    connect(shiftSlider_, &QSlider::valueChanged, this, [this](int points) {
        if (shiftBox_->value() != points) {
            shiftBox_->setValue(points);
        }
        Q_EMIT volatilityShiftChanged();
    });
    connect(shiftBox_, &QSpinBox::valueChanged, shiftSlider_, &QSlider::setValue);
}

void ScenarioPanel::setSpan(const SYSTEMTIME& now, const SYSTEMTIME& last) {
    // Read before now_ is replaced, because date() counts the slider's days from it. If now moves
    // two days on, a date 10 days ahead is then 8 days ahead.
    const SYSTEMTIME chosen = date();
    now_ = now;
    // A last date before now gives 0 days, which leaves now as the sole choice.
    days_ = std::max<std::int64_t>(daysBetween(last, now), 0);
    {
        // New ranges can force the current values to change; blocking keeps those interim values
        // from reaching setOffset and being announced as a choice.
        const QSignalBlocker blockSlider(dateSlider_);
        const QSignalBlocker blockEdit(dateEdit_);
        dateSlider_->setRange(0, static_cast<int>(days_));
        dateEdit_->setDateRange(toQDate(now), toQDate(last));
    }
    setDate(chosen);
}

SYSTEMTIME ScenarioPanel::dateAt(const SYSTEMTIME& now, std::int64_t offset) {
    // Offset 0 returns now itself, with its time of day. A day count that daysLater cannot turn
    // into a date also falls back to now.
    if (offset <= 0) {
        return now;
    }
    return daysLater(now, offset).value_or(now);
}

std::int64_t ScenarioPanel::offsetFor(const SYSTEMTIME& date, const SYSTEMTIME& now,
                                      std::int64_t days) {
    std::int64_t offset = 0;
    // Both moments are checked before any days are counted; an unreal or past date keeps offset 0.
    if (isRealMoment(date) && isRealMoment(now) && compareMoments(date, now) > 0) {
        offset = daysBetween(date, now);
    }
    // clamp requires days to be at least 0, which setSpan and dateWithin ensure. With 30 days, a
    // date 45 days ahead becomes 30.
    return std::clamp<std::int64_t>(offset, 0, days);
}

// Works from its arguments alone, giving the date the panel would hold after setSpan and setDate
// with the same values.
SYSTEMTIME ScenarioPanel::dateWithin(const SYSTEMTIME& date, const SYSTEMTIME& now,
                                     const SYSTEMTIME& last) {
    const std::int64_t days = std::max<std::int64_t>(daysBetween(last, now), 0);
    return dateAt(now, offsetFor(date, now, days));
}

SYSTEMTIME ScenarioPanel::date() const {
    return dateAt(now_, dateSlider_->value());
}

void ScenarioPanel::setDate(const SYSTEMTIME& date) {
    const std::int64_t offset = offsetFor(date, now_, days_);
    // The block keeps setOffset from running, so no dateChanged is emitted and showDays has to be
    // called here by hand.
    const QSignalBlocker block(dateSlider_);
    dateSlider_->setValue(static_cast<int>(offset));
    showDays();
}

double ScenarioPanel::volatilityShift() const {
    // Percentage points become a fraction: 5 on the slider is 0.05.
    return shiftSlider_->value() / 100.0;
}

void ScenarioPanel::setOffset(int offset) {
    offset = std::clamp(offset, 0, static_cast<int>(days_));
    // A date from the edit field differs from the slider at first, so setting the slider re-enters
    // this method with equal values. Only that inner call updates the texts and emits, hence one
    // signal per change.
    if (dateSlider_->value() != offset) {
        dateSlider_->setValue(offset);  // comes back here
        return;
    }
    showDays();
    Q_EMIT dateChanged();
}

void ScenarioPanel::showDays() {
    // Without the block, writing the date back would call setOffset again. The field is filled
    // from the slider, so it shows the date actually in force.
    const QSignalBlocker block(dateEdit_);
    dateEdit_->setDate(toQDate(date()));
    const int offset = dateSlider_->value();
    daysLabel_->setText(
        offset == 0 ? QCoreApplication::translate("PositionWindow", "сейчас")
                    : QCoreApplication::translate("PositionWindow", "через %1 дн.").arg(offset));
}

}  // namespace velmora
