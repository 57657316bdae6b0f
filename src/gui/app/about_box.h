#pragma once

class QWidget;

namespace velmora {

// The About box (template 103) over the main window's content, `area`; it closes only through
// its OK, the title bar's close button.
void openAboutBox(QWidget& area);

}  // namespace velmora
