/*
 * Builds the about box from its dialog template, sets it up against the calling widget, then runs
 * it modally.
 */
#include "app/about_box.h"

#include "app/app_icon.h"
#include "app/resources/dialog_templates.h"
#include "platform/ui/modal_run.h"
#include "platform/ui/template_dialog.h"

namespace velmora {

void openAboutBox(QWidget& area) {
    // The box is a local, so it is destroyed on return and each call builds a new one.
    TemplateDialog box(kAboutTemplate, &area);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowIcon(appIcon());
    coverWidget(box, area);
    runModal(box);
}

}  // namespace velmora
