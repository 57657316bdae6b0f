#pragma once

#include <QString>

class QWidget;

namespace velmora {

// The values a percent field usually holds, in percent, by size: a typed value outside them
// (0 aside) is most likely a slip of ten or a hundred times, above all a fraction typed where a
// percent is asked for ("0.07" for a rate of 7 %) or a percent typed twice over.
struct UsualPercents {
    double least;
    double most;
};
inline constexpr UsualPercents kUsualRate{0.25, 30.0};
inline constexpr UsualPercents kUsualVolatility{1.0, 200.0};

bool isUnusualPercent(double fraction, UsualPercents usual);

// Asks whether the value typed into the field named `field` ("Ставка") is meant, naming it as
// typed ("0.07 %"): true to take it, false to correct it (the caller keeps the typed text in
// the field).
bool takeUnusualPercent(QWidget* parent, const QString& field, const QString& typed);

}  // namespace velmora
