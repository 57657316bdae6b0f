#pragma once

#include <QSize>

class QWidget;

namespace velmora {

// Asks for the size of a picture of the chart in pixels, each side from kMinChartPictureSide to
// kMaxChartPictureSide, starting at `size` (brought within those bounds). The size chosen, or an
// empty one when the user cancels.
QSize askPictureSize(QWidget* parent, QSize size);

}  // namespace velmora
