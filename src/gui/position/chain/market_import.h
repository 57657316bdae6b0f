#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "gui/position/shared/latest_result.h"
#include "market/chain_figures.h"
#include "market/chain_reader.h"
#include "market/smile.h"
#include "market/valuation_terms.h"
#include "position/market_from_chain.h"

namespace velmora {

// One reading of a chain file: where it came from, what the reader made of it (the chain, the
// skipped rows and the notes), the terms its prices are solved under, the market it made (each
// expiry's futures price and where it came from, its volatility at the money, its smile and
// its errors) and, once MarketImport::figures() was asked, each expiry's figures under the fit
// (each quote's implied volatility and delta, the smile's points and arbitrage).
struct ChainImport {
    QString path;
    ChainReadResult reading;  // holds a chain
    ValuationTerms terms;
    FitKind fit = FitKind::svi;
    MarketFromChain market;              // holds a market
    std::vector<ExpiryFigures> figures;  // one per expiry of the chain, in its order, or none yet

    const Chain& chain() const { return *reading.chain; }
};

// Whether a chain's quotes under `terms` are solved by the binomial tree: a second or more for a
// day's file, too long for the window's thread. Margined options are valued by Black.
bool solvedByTree(const ValuationTerms& terms);

// The window's last import of a chain, which "Обновить рынок" reads again and the chain's tabs
// show; and the fit that the next reading of a chain takes. changed() says that either is new.
// The quotes' own figures are solved when a tab first asks for them: an import re-marks the
// market without waiting for what no tab shows.
class MarketImport final : public QObject {
    Q_OBJECT

public:
    explicit MarketImport(QObject* parent = nullptr);

    const std::optional<ChainImport>& last() const { return last_; }
    // The last import's figures, solved now if they were not yet; empty without an import.
    const std::vector<ExpiryFigures>& figures();
    // The same for a tab about to show them: solved now under Black and Whaley; under the tree
    // none while they are solved off the window's thread, and figuresSolved() when they come.
    const std::vector<ExpiryFigures>* solvedFigures();
    // Whether the figures are being solved off the window's thread.
    bool solvingFigures() const { return solving_.busy(); }
    // Waits until the figures being solved have come.
    void finishFigures() { solving_.finish(); }
    FitKind fit() const { return fit_; }

    void adopt(ChainImport import);
    void setFit(FitKind fit);

Q_SIGNALS:
    void changed();
    void figuresSolved();

private:
    bool figuresDue() const;
    void figuresArrived(std::vector<ExpiryFigures>&& figures);

    std::optional<ChainImport> last_;
    FitKind fit_ = FitKind::svi;
    // Last: destroyed first, it waits for figures that are still being solved.
    LatestResult<std::vector<ExpiryFigures>> solving_;
};

}  // namespace velmora
