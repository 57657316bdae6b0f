#include "gui/results/results_templates.h"

#include "gui/results/results_ids.h"
#include "platform/words.h"

namespace velmora {

// The templates read as tables, one control a line.
// clang-format off
namespace {

using namespace control_style;
using namespace results_ids;

constexpr ControlTemplate kFairValueControls[] = {
    {ControlKind::listView, kList, u"", {7, 7, 117, 69},
     border | singleSelection | noSortHeader | tabStop},
};

constexpr ControlTemplate kGreeksControls[] = {
    {ControlKind::listView, kList, u"", {7, 18, 115, 100},
     border | singleSelection | noSortHeader | tabStop},
    {ControlKind::radioButton, kCall, VELMORA_MARK("Dialog", "КОЛЛ"), {7, 7, 35, 10}},
    {ControlKind::radioButton, kPut, VELMORA_MARK("Dialog", "ПУТ"), {48, 7, 29, 10}},
};

}  // namespace

// 192 by 94 units become 336 by 165 pixels.
const DialogTemplate kFairValueTemplate = {
    kFairValueDialog, u"", 192, 94, {u"System", 8}, dialog_style::child, kFairValueControls,
};

const DialogTemplate kGreeksTemplate = {
    kGreeksDialog, u"", 186, 129, {u"System", 8}, dialog_style::child, kGreeksControls,
};

// clang-format on

}  // namespace velmora
