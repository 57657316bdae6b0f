#pragma once

#include "gui/widgets/dialog_template.h"

namespace velmora {

extern const DialogTemplate kFairValueTemplate;  // 106, "Справ. стоимость"
extern const DialogTemplate kGreeksTemplate;     // 108, "Греки"

}  // namespace velmora
