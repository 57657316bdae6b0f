#pragma once

class QWidget;

namespace velmora {

struct ChainImport;

// A window beside the position window (one, shown again for each import asked about) that lists
// what the reading of the chain file said: each row left out with its line and reason, each
// expiry left out, and the notes on how the file was read. It does not hold the window up.
void showSkippedRows(QWidget& owner, const ChainImport& import);

}  // namespace velmora
