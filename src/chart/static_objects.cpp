// The charts of static lifetime that the wizard draws. They are defined in this one translation
// unit so that their order is certain: the full chart is built first, then the preview chart,
// before main() runs (the combination they borrow is constant-initialized, so it exists before
// either); they are destroyed in the reverse order after it returns. Neither needs the Qt
// application, and neither touches the combination when it is destroyed.
#include "chart/payoff_chart.h"

namespace velmora {

PayoffChart fullChart;
PayoffChart previewChart;

}  // namespace velmora
