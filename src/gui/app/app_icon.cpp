/*
 * Builds the application icon from two XPM images compiled in by the includes below, and gives a
 * null icon for other resource numbers.
 */
#include "gui/app/app_icon.h"

#include <QPixmap>

#include "gui/app/resources/resource_ids.h"

namespace velmora {
namespace {

#include "gui/app/resources/icons/velmora_16.xpm"
#include "gui/app/resources/icons/velmora_32.xpm"

}  // namespace

QIcon appIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap(velmora_16_xpm));
    icon.addPixmap(QPixmap(velmora_32_xpm));
    return icon;
}

QIcon iconResource(int resource) {
    return resource == resource::kAppIcon ? appIcon() : QIcon();
}

}  // namespace velmora
