// The objects of static lifetime that the wizard works on. They are defined in this one translation
// unit so that their order is certain: the combination is built first, then the full chart, then the
// preview chart, before main() runs; they are destroyed in the reverse order after it returns. The
// charts only borrow the combination, and none of them needs the Qt application.
#include "chart/payoff_chart.h"
#include "strategy/combination.h"

namespace velmora {

Combination theCombination;
PayoffChart fullChart;
PayoffChart previewChart;

}  // namespace velmora
