/*
 * Defines two child dialogs as constant data, each pairing a size and font with its table of
 * controls.
 */
#include "app/resources/dialog_templates.h"
#include "app/resources/resource_ids.h"

namespace velmora {

// The templates read as tables, one control a line.
// clang-format off
namespace {

using namespace control_style;

constexpr ControlTemplate kFairValueControls[] = {
    {ControlKind::listView, 1006, u"", {7, 7, 117, 69},
     border | singleSelection | noSortHeader | tabStop},
};

// The radio buttons take rows 7 to 17 (7 + 10), so the list starts at 18.
constexpr ControlTemplate kGreeksControls[] = {
    {ControlKind::listView, 1006, u"", {7, 18, 115, 100},
     border | singleSelection | noSortHeader | tabStop},
    {ControlKind::radioButton, 1015, u"КОЛЛ", {7, 7, 35, 10}},
    {ControlKind::radioButton, 1016, u"ПУТ", {48, 7, 29, 10}},
};

}  // namespace

// A namespace-scope const is internal by default; the extern declaration in the included header
// gives this one external linkage.
const DialogTemplate kFairValueTemplate = {
    resource::kFairValueDialog, u"", 192, 94, {u"System", 8}, dialog_style::child,
    kFairValueControls,
};

const DialogTemplate kGreeksTemplate = {
    resource::kGreeksDialog, u"", 186, 129, {u"System", 8}, dialog_style::child,
    kGreeksControls,
};

// clang-format on

}  // namespace velmora
