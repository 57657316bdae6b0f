#pragma once

#include <functional>

class QWidget;

namespace velmora {

// What "Открыть как позицию" of the payoff chart's menu does once the wizard has closed; the
// menu has no such item without it.
using PositionOpener = std::function<void()>;

// Runs the mini-portfolio wizard modally over `owner` (the parameters page) and returns when the
// user closes it with the title bar's OK button. Its four pages are created at each opening and
// destroyed with it; theCombination and the charts keep what the wizard left in them.
void openWizard(QWidget& owner, const PositionOpener& openAsPosition = {});

}  // namespace velmora
