#include "gui/position/chain/market_import.h"

#include <utility>

#include <QApplication>

namespace velmora {

bool solvedByTree(const ValuationTerms& terms) {
    return styleModel(terms) == PricingModel::binomial;
}

MarketImport::MarketImport(QObject* parent)
    : QObject(parent), solving_([this](std::vector<ExpiryFigures>&& figures) {
          figuresArrived(std::move(figures));
      }) {}

// Figures of the import before are no longer wanted.
void MarketImport::adopt(ChainImport import) {
    solving_.cancel();
    fit_ = import.fit;
    last_ = std::move(import);
    Q_EMIT changed();
}

namespace {

// The import's figures, from the implied volatilities its market was made with when it has them
// (the same chain and terms): the same bits, without solving every quote a second time.
std::vector<ExpiryFigures> figuresOf(const Chain& chain,
                                     std::vector<ExpiryVolatilities> volatilities,
                                     const ValuationTerms& terms, FitKind fit) {
    if (volatilities.size() != chain.expiries.size()) {
        return chainFigures(chain, terms, fit);
    }
    return chainFigures(chain, std::move(volatilities), terms, fit);
}

}  // namespace

bool MarketImport::figuresDue() const {
    return last_ && last_->figures.empty() && !last_->chain().expiries.empty();
}

// Under Black and Whaley the figures of a day's chain take milliseconds; the pointer says the
// window is busy meanwhile.
const std::vector<ExpiryFigures>& MarketImport::figures() {
    if (figuresDue()) {
        solving_.cancel();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        last_->figures =
            figuresOf(last_->chain(), last_->market.volatilities, last_->terms, last_->fit);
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
        solving_.request([chain = last_->chain(), volatilities = last_->market.volatilities,
                          terms = last_->terms, fit = last_->fit]() mutable {
            return figuresOf(chain, std::move(volatilities), terms, fit);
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
