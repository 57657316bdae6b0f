/*
 * Describes the About box as constant data: an icon and four labels, then the window's caption,
 * size, font and style.
 */
#include "gui/app/resources/dialog_templates.h"
#include "gui/app/resources/resource_ids.h"
#include "platform/words.h"

namespace velmora {

// The templates read as tables, one control a line.
// clang-format off
namespace {

using namespace control_style;

constexpr ControlTemplate kControls[] = {
    {ControlKind::icon, kNoControlId, u"", {7, 7, 20, 20}, none, resource::kAppIcon},
    {ControlKind::label, kNoControlId, u"Velmora 1.01", {43, 14, 70, 8}, noPrefix},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Расчёт опционов"), {40, 49, 63, 8}},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Группа разработки Velmora"), {21, 60, 98, 8}},
    {ControlKind::label, kNoControlId, u"www.example.org", {37, 71, 65, 8}},
};

}  // namespace

// External only because the included header declares it extern; a const is otherwise local to its
// file. No button stands in the table: okButton in the style asks for it.
const DialogTemplate kAboutTemplate = {
    resource::kAboutDialog,
    u"About",
    149,
    122,
    {u"System", 8},
    dialog_style::popup | dialog_style::caption | dialog_style::okButton,
    kControls,
};

// clang-format on

}  // namespace velmora
