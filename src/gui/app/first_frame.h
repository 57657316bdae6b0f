#pragma once

#include <functional>

class QWidget;

namespace velmora {

// Runs `action` once, right after the shown `window` has put its first frame on the screen (its
// first expose painted and flushed), or after a second at the latest where no expose comes.
void afterFirstFrame(QWidget& window, std::function<void()> action);

}  // namespace velmora
