#pragma once

#include <array>

#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace velmora {

class PositionDocument;

// The market of the document's position: "now", the rate, the multiplier, the rule by which the
// other expiries' futures prices follow the front one, the model, and the five expiries with
// their futures prices and volatilities. The rate and the volatilities are shown and typed in
// percent (the position keeps fractions). A field edits the position through the document's
// undo stack when it is left or Enter is pressed; a value that cannot be used is refused with
// its message below the fields, and the field shows its last good value again. A percent far
// from the usual ones (a rate of 0.07 %, a volatility of 3000 %) is asked about first; to
// correct it, the field keeps the text as typed.
class MarketPanel final : public QWidget {
    Q_OBJECT

public:
    explicit MarketPanel(PositionDocument& document, QWidget* parent = nullptr);

    QDateTimeEdit& nowEdit() const { return *now_; }
    QLineEdit& rateEdit() const { return *rate_; }
    QLineEdit& priceEdit(int expiry) const { return *prices_[static_cast<std::size_t>(expiry)]; }
    QLineEdit& volatilityEdit(int expiry) const {
        return *volatilities_[static_cast<std::size_t>(expiry)];
    }
    QString problem() const;

private:
    QWidget* buildFields();
    QWidget* buildExpiries();
    void showProblem(const QString& problem, QWidget* field);
    void refresh();
    void commitNumber(QLineEdit* edit);
    void commitNow();
    void commitChoice();

    PositionDocument& document_;
    QDateTimeEdit* now_;
    QLineEdit* rate_;
    QLineEdit* multiplier_;
    QComboBox* curveRule_;
    QComboBox* model_;
    std::array<QLabel*, 5> dates_{};
    std::array<QLineEdit*, 5> prices_{};
    std::array<QLineEdit*, 5> volatilities_{};
    QLabel* problem_;
    QWidget* marked_ = nullptr;
    bool asking_ = false;  // while a question about a typed percent is open
};

}  // namespace velmora
