#pragma once

class QWidget;

namespace velmora {

// Runs the mini-portfolio wizard modally over `owner` (the parameters page) and returns when the
// user closes it with the title bar's OK button. Its four pages are created at each opening and
// destroyed with it; theCombination and the charts keep what the wizard left in them.
void openWizard(QWidget& owner);

}  // namespace velmora
