/*
 * Builds the dialog on the stack as a child of the given widget and runs it modally, so it is
 * destroyed on return.
 */
#include "gui/app/about_box.h"

#include "gui/app/app_icon.h"
#include "gui/app/resources/dialog_templates.h"
#include "gui/widgets/modal_run.h"
#include "gui/widgets/template_dialog.h"

namespace velmora {

void openAboutBox(QWidget& area) {
    TemplateDialog box(kAboutTemplate, &area);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowIcon(appIcon());
    coverWidget(box, area);
    runModal(box);
}

}  // namespace velmora
