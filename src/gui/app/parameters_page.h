#pragma once

#include <functional>

#include <QWidget>

#include "gui/position/document/new_position.h"

namespace velmora {

// The working surface (template 104): the five inputs, the expiry list and the two actions. It
// shows the values stored by the previous run; each action reads the fields into the calculation
// parameters and opens its window only when the read succeeds.
class ParametersPage final : public QWidget {
    Q_OBJECT

public:
    explicit ParametersPage(QWidget* parent = nullptr);

    // What the strategies button opens after a successful read, handed the page as owner: nothing
    // until an opener is set. The calculate button opens the results sheet.
    using Opener = std::function<void(QWidget& page)>;
    void setWizardOpener(Opener opener) { openWizard_ = std::move(opener); }

    // Reads the parameters. On failure the failed field's edit gets the focus and the error box
    // is shown; returns whether the read succeeded.
    bool readParameters();

    // The texts of the price, the rate and the volatility as typed, and the chosen expiry's label:
    // where a new position starts from.
    PositionInputs positionInputs() const;

private:
    std::u16string chosenExpiryLabel() const;
    void loadFields();
    void fillExpiryList();
    void runAction(const Opener& opener);

    Opener openWizard_;
};

}  // namespace velmora
