#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/position/shared/position_figures.h"
#include "platform/system_time.h"
#include "position/engine.h"
#include "position/position.h"
#include "pricing/pricing_model.h"

namespace velmora {

// The names of the models and of the rules of the futures curve, as the window lists them and
// the printout and the pictures name them: "Блэк", "Уэйли", "Биномиальное дерево"; "Отношение
// цен", "Разность цен".
std::u16string modelTitle(PricingModel model);
std::u16string curveRuleTitle(CurveRule rule);
// How the premiums are paid, as the market's list names it: "Премия при сделке", "Маржируемые".
std::u16string styleTitle(OptionStyle style);
// An expiry's smile in a word ("SVI", "по точкам (12)", "—" without one), and in full for its tip
// (the SVI parameters, or the range of the points, and the years of its total variance).
std::u16string smileTitle(const std::optional<Smile>& smile);
std::u16string smileDetails(const std::optional<Smile>& smile);

// The market every figure of the position depends on, as the printout lists it under "Рынок на
// <now>": the rate, the model, the curve's rule, the multiplier, the option style when the
// options are margined, the volatility shift when there is one, and the futures price and
// volatility of each expiry that holds a leg ("12.06.2025": "фьючерс 14450, вол. 28%", then
// ", улыбка SVI" when it has one). Percentages with at most two decimals ("7%", "4.25%").
std::vector<SummaryRow> marketRows(const PositionEngine& engine);
// The same in two lines under a picture of the chart, with the date the chart's date curve is at:
// "Рынок на 20.01.2025 10:00 · ставка 7% · модель Блэк · кривая: отношение цен · множитель 1 ·
// анализ на 14.02.2025" and "12.03.2025: фьючерс 14300, волатильность 30% · 12.06.2025: …".
std::vector<std::u16string> marketCaption(const PositionEngine& engine, const SYSTEMTIME& date);

}  // namespace velmora
