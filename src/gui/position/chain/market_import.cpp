#include "gui/position/chain/market_import.h"

#include <QApplication>

namespace velmora {

void MarketImport::adopt(ChainImport import) {
    fit_ = import.fit;
    last_ = std::move(import);
    Q_EMIT changed();
}

// Under the tree a day's chain takes a second or more: the pointer says the window is busy.
const std::vector<ExpiryFigures>& MarketImport::figures() {
    if (last_ && last_->figures.empty() && !last_->chain().expiries.empty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        last_->figures = chainFigures(last_->chain(), last_->terms, last_->fit);
        QApplication::restoreOverrideCursor();
    }
    static const std::vector<ExpiryFigures> kNone;
    return last_ ? last_->figures : kNone;
}

void MarketImport::setFit(FitKind fit) {
    if (fit != fit_) {
        fit_ = fit;
        Q_EMIT changed();
    }
}

}  // namespace velmora
