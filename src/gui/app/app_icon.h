#pragma once

#include <QIcon>

namespace velmora {

// Icon 101: the 16 x 16 and 32 x 32 images of the application.
QIcon appIcon();

// Icon resources by number, for icon controls of the templates (null icon when unknown).
QIcon iconResource(int resource);

}  // namespace velmora
