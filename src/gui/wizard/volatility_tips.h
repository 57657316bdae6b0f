#pragma once

class QWidget;

namespace velmora {

// Gives each price field of the leg editor page the implied volatility of its text as a tooltip
// (volatilityTipFor): set as the user types and brought up to date whenever the tooltip is about
// to show, so that a leg repriced or given a new strike since is shown as it now stands.
void attachVolatilityTips(QWidget& legEditorPage);

}  // namespace velmora
