/*
 * Describes the parameters page as constant data, from which ParametersPage builds its controls
 * with buildDialog. The control numbers are the link between the two: the page finds its edits,
 * list and buttons by them, so a control dropped here breaks the lookup there. Rectangles are in
 * the template's own units, not pixels: the template is 136 wide, the page 240 pixels.
 */
#include "gui/app/parameters_ids.h"
#include "gui/app/resources/dialog_templates.h"
#include "gui/app/resources/resource_ids.h"
#include "platform/words.h"

namespace velmora {

// The templates read as tables, one control a line.
// clang-format off
namespace {

using namespace control_style;
using namespace parameters_ids;

// Shared by the five edits. Only the strike count adds digitsOnly; what is typed in the others is
// judged when the parameters are read.
constexpr ControlStyles kField = border | tabStop | autoHorizontalScroll;

// Template order is the tab order.
constexpr ControlTemplate kControls[] = {
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Цена:"), {7, 7, 21, 8}},
    {ControlKind::edit, kPriceEdit, u"", {7, 17, 37, 12}, kField},
    {ControlKind::label, kNoControlId, u"Rf:", {50, 7, 11, 8}},
    {ControlKind::edit, kRateEdit, u"", {49, 17, 37, 12}, kField},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Волатил.:"), {92, 7, 34, 8}},
    {ControlKind::edit, kVolatilityEdit, u"", {92, 17, 37, 12}, kField},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Шаг: "), {51, 35, 20, 8}},
    {ControlKind::edit, kStrikeStepEdit, u"", {49, 45, 37, 14}, kField},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Кол-во: "), {93, 35, 29, 8}},
    {ControlKind::edit, kStrikeCountEdit, u"", {92, 45, 37, 14}, kField | digitsOnly},
    {ControlKind::upDown, kStrikeCountSpin, u"Spin1", {118, 60, 11, 14},
     setBuddyInt | alignRight | autoBuddy | arrowKeys},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Дата истечения: "), {7, 64, 60, 8}},
    {ControlKind::comboBox, kExpiryList, u"", {7, 73, 77, 70},
     autoHorizontalScroll | disableNoScroll | verticalScroll | tabStop},
    {ControlKind::pushButton, kCalculateButton, VELMORA_MARK("Dialog", "Рассчитать опц.цены/греки"), {10, 108, 119, 14}, tabStop},
    {ControlKind::label, kNoControlId, VELMORA_MARK("Dialog", "Страйки: "), {7, 45, 34, 8}},
    {ControlKind::pushButton, kWizardButton, VELMORA_MARK("Dialog", "Предложить варианты\nспредов/комбинаций "), {10, 127, 119, 22},
     tabStop | multiline},
};

}  // namespace

// The child style and empty caption suit a page that sits inside the main window. The right column
// ends at 92 + 37 = 129, which leaves 7 of the 136, the same as the left margin.
const DialogTemplate kParametersTemplate = {
    resource::kParametersDialog,
    u"",
    136,
    162,
    {u"System", 8},
    dialog_style::child,
    kControls,
};

// clang-format on

}  // namespace velmora
