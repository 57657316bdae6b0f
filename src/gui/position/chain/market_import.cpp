#include "gui/position/chain/market_import.h"

namespace velmora {

void MarketImport::adopt(ChainImport import) {
    fit_ = import.fit;
    last_ = std::move(import);
    Q_EMIT changed();
}

void MarketImport::setFit(FitKind fit) {
    if (fit != fit_) {
        fit_ = fit;
        Q_EMIT changed();
    }
}

}  // namespace velmora
