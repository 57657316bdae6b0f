#include "gui/position/chain/market_import.h"

#include <utility>

#include <QApplication>

namespace velmora {

bool solvedByTree(const ValuationTerms& terms) {
    return styleModel(terms) == PricingModel::binomial;
}

MarketImport::MarketImport(QObject* parent)
    : QObject(parent),
      solving_([this](std::vector<ExpiryFigures>&& figures) { figuresArrived(std::move(figures)); }) {}

// Figures of the import before are no longer wanted.
void MarketImport::adopt(ChainImport import) {
    solving_.cancel();
    fit_ = import.fit;
    last_ = std::move(import);
    Q_EMIT changed();
}

bool MarketImport::figuresDue() const {
    return last_ && last_->figures.empty() && !last_->chain().expiries.empty();
}

// Under Black and Whaley the figures of a day's chain take milliseconds; the pointer says the
// window is busy meanwhile.
const std::vector<ExpiryFigures>& MarketImport::figures() {
    if (figuresDue()) {
        solving_.cancel();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        last_->figures = chainFigures(last_->chain(), last_->terms, last_->fit);
        QApplication::restoreOverrideCursor();
    }
    static const std::vector<ExpiryFigures> kNone;
    return last_ ? last_->figures : kNone;
}

// The work runs on a copy of the chain: the import may be replaced while it does.
const std::vector<ExpiryFigures>* MarketImport::solvedFigures() {
    if (!figuresDue() || !solvedByTree(last_->terms)) {
        return &figures();
    }
    if (!solving_.busy()) {
        solving_.request([chain = last_->chain(), terms = last_->terms, fit = last_->fit] {
            return chainFigures(chain, terms, fit);
        });
    }
    return nullptr;
}

void MarketImport::figuresArrived(std::vector<ExpiryFigures>&& figures) {
    if (last_) {
        last_->figures = std::move(figures);
        Q_EMIT figuresSolved();
    }
}

void MarketImport::setFit(FitKind fit) {
    if (fit != fit_) {
        fit_ = fit;
        Q_EMIT changed();
    }
}

}  // namespace velmora
