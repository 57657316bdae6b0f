#pragma once

#include <cstddef>
#include <vector>

#include <QWidget>

#include "market/smile.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace velmora {

class MarketImport;
class PositionDocument;

// The market of the document's position: "now", the rate, the multiplier, the rule by which the
// other expiries' futures prices follow the front one, the model, how the premiums are paid, and
// the market's expiries, however many, with their futures prices, volatilities and smiles (a
// scroll area once they pass the dock's height). The rate and the volatilities are shown and
// typed in percent (the position keeps fractions). A field edits the position through the
// document's undo stack when it is left or Enter is pressed; a value that cannot be used is
// refused with its message below the fields, and the field shows its last good value again. A
// percent far from the usual ones (a rate of 0.07 %, a volatility of 3000 %) is asked about
// first; to correct it, the field keeps the text as typed.
class MarketPanel final : public QWidget {
    Q_OBJECT

public:
    explicit MarketPanel(PositionDocument& document, QWidget* parent = nullptr);

    QDateTimeEdit& nowEdit() const { return *now_; }
    QLineEdit& rateEdit() const { return *rate_; }
    QComboBox& styleList() const { return *style_; }
    // The rows of the market's expiries, in its order.
    int expiryCount() const { return static_cast<int>(shown_); }
    QLineEdit& priceEdit(int expiry) const {
        return *rows_[static_cast<std::size_t>(expiry)].price;
    }
    QLineEdit& volatilityEdit(int expiry) const {
        return *rows_[static_cast<std::size_t>(expiry)].volatility;
    }
    QLabel& smileLabel(int expiry) const { return *rows_[static_cast<std::size_t>(expiry)].smile; }
    // The smile's volatility at the money, and where the futures price came from ("файл",
    // "паритет"; empty for a price of no chain).
    QLabel& moneyLabel(int expiry) const { return *rows_[static_cast<std::size_t>(expiry)].money; }
    QLabel& sourceLabel(int expiry) const {
        return *rows_[static_cast<std::size_t>(expiry)].source;
    }
    QComboBox& fitList() const { return *fit_; }
    QComboBox& stickyList() const { return *sticky_; }
    QString problem() const;

    // The chain the market was last re-marked on: each expiry it gave says where its futures
    // price came from and how its smile meets the points.
    void followImport(const MarketImport& imported);

Q_SIGNALS:
    // The smiles of the next chain, and of the last one again, are to be fitted this way.
    void fitChosen(FitKind fit);

private:
    struct ExpiryRow {
        QLabel* dateLabel = nullptr;
        QLineEdit* price = nullptr;
        QLineEdit* volatility = nullptr;
        QLabel* smile = nullptr;
        QLabel* money = nullptr;
        QLabel* source = nullptr;
    };

    QWidget* buildFields();
    QWidget* buildExpiries();
    void showProblem(const QString& problem, QWidget* field);
    void refresh();
    void commitNumber(QLineEdit* edit);
    void commitNow();
    void commitChoice();
    void showExpiry(std::size_t i);

    PositionDocument& document_;
    QDateTimeEdit* now_;
    QLineEdit* rate_;
    QLineEdit* multiplier_;
    QComboBox* curveRule_;
    QComboBox* model_;
    QComboBox* style_;
    QComboBox* sticky_;
    QComboBox* fit_;
    const MarketImport* imported_ = nullptr;
    std::vector<ExpiryRow> rows_;  // kMaxMarketExpiries of them; the first shown_ are the market's
    std::size_t shown_ = 0;
    QLabel* problem_;
    QWidget* marked_ = nullptr;
    bool asking_ = false;  // while a question about a typed percent is open
};

}  // namespace velmora
