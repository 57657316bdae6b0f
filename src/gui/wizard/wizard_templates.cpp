/*
 * Describes the wizard's frame and its four pages as constant data. Each control line gives the
 * kind, id, text, rectangle as x, y, width and height, and optional styles; each DialogTemplate
 * joins such a table with a size, font and window style. The wizard dialog builds its widgets from
 * these templates and then finds the controls by id, so an id or kind changed here must still
 * match those lookups.
 */
#include "gui/wizard/wizard_templates.h"

#include "platform/words.h"
#include "wizard/wizard_ids.h"

namespace velmora {

// The templates read as tables, one control a line.
// clang-format off
namespace {

using namespace control_style;
using namespace wizard_ids;
using K = ControlKind;

// Dialog units scale with the font, so the same numbers give different pixel sizes on a System
// page and on a Courier New page.
constexpr DialogFont kSystem{u"System", 8};
constexpr DialogFont kCourier{u"Courier New", 8};
constexpr DialogStyles kPage = dialog_style::child;  // created hidden, shown by the frame

// The pages are laid over the whole frame with these buttons raised in front, so a page control
// reaching into this strip, y 135 to 149, would be hidden behind them.
constexpr ControlTemplate kFrame[] = {
    {K::pushButton, kBack, VELMORA_MARK("Dialog", "< Назад"), {50, 135, 39, 14}, tabStop},
    {K::pushButton, kNext, VELMORA_MARK("Dialog", "Далее >"), {94, 135, 39, 14}, tabStop},
};

// The group box spans x 3 to 133 and y 3 to 46 and encloses the four radio buttons, the lowest
// ending at y 42. Only the first of them is a tab stop, the usual Windows arrangement for a radio
// group.
constexpr ControlTemplate kOutlook[] = {
    {K::groupBox, kNoControlId, VELMORA_MARK("Dialog", "Поведение базисного актива: "), {3, 3, 130, 43}},
    {K::radioButton, kRise, VELMORA_MARK("Dialog", "Рост"), {8, 18, 31, 10}, tabStop},
    {K::radioButton, kFall, VELMORA_MARK("Dialog", "Падение"), {8, 32, 45, 10}},
    {K::radioButton, kSharpMove, VELMORA_MARK("Dialog", "Резкое изменение"), {54, 18, 75, 10}},
    {K::radioButton, kSideways, VELMORA_MARK("Dialog", "Боковик"), {54, 32, 42, 10}},
    {K::checkBox, kLimitedLoss, VELMORA_MARK("Dialog", "Ограниченные убытки"), {7, 52, 93, 10}, tabStop},
};

// The preview chart is no entry of this table: wirePages adds it at a fixed pixel rectangle, so
// moving controls here does not move the chart.
constexpr ControlTemplate kStrategy[] = {
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Выберите комб. позицию: "), {4, 2, 91, 8}},
    {K::listBox, kOfferList, u"", {3, 12, 132, 68},
     notify | noIntegralHeight | verticalScroll | border | tabStop},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Смещ: "), {3, 93, 27, 8}},
    {K::upDown, kShiftSpin, u"", {30, 95, 12, 6}, horizontal | arrowKeys},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Раздв: "), {3, 104, 26, 8}},
    {K::upDown, kWidthSpin, u"", {30, 103, 6, 12}},
};

// Shared by the strike and price edits of the table below. Its rows are 13 units apart: row r has
// its fields at y 27 + 13 * (r - 1), so row 4 is at 66, with the label 2 units lower. The columns
// start at x 27, 63 and 99, each 33 wide with a gap of 3, and the totals at y 82 line up under the
// last two.
constexpr ControlStyles kLegEdit = border | autoHorizontalScroll | tabStop;

// The label of a row stands level with its fields (11 units high) at the rows' x of 3.
constexpr ControlTemplate kLegEditor[] = {
    {K::label, kTitle, u"Comb", {0, 3, 127, 8}, textCenter},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Страйк: "), {28, 16, 30, 8}},
    {K::pushButton, kApplyStrikes, u"*", {63, 14, 11, 10}, tabStop},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Цена: "), {76, 16, 21, 8}},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Спр ст:"), {102, 16, 30, 8}},
    {K::label, kRowLabel[0], u"1: ", {3, 29, 23, 8}},
    {K::edit, kRowStrike[0], u"", {27, 27, 33, 11}, kLegEdit},
    {K::edit, kRowPrice[0], u"", {63, 27, 33, 11}, kLegEdit},
    {K::label, kRowFairValue[0], u"", {99, 27, 33, 11}, border},
    {K::label, kRowLabel[1], u"2: ", {3, 42, 23, 8}},
    {K::edit, kRowStrike[1], u"", {27, 40, 33, 11}, kLegEdit},
    {K::edit, kRowPrice[1], u"", {63, 40, 33, 11}, kLegEdit},
    {K::label, kRowFairValue[1], u"", {99, 40, 33, 11}, border},
    {K::label, kRowLabel[2], u"3: ", {3, 55, 23, 8}},
    {K::edit, kRowStrike[2], u"", {27, 53, 33, 11}, kLegEdit},
    {K::edit, kRowPrice[2], u"", {63, 53, 33, 11}, kLegEdit},
    {K::label, kRowFairValue[2], u"", {99, 53, 33, 11}, border},
    {K::label, kRowLabel[3], u"4: ", {3, 68, 23, 8}},
    {K::edit, kRowStrike[3], u"", {27, 66, 33, 11}, kLegEdit},
    {K::edit, kRowPrice[3], u"", {63, 66, 33, 11}, kLegEdit},
    {K::label, kRowFairValue[3], u"", {99, 66, 33, 11}, border},
    {K::pushButton, kApplyPrices, VELMORA_MARK("Dialog", "Итог"), {27, 82, 33, 11}, tabStop},
    {K::label, kTotalPrice, u"Static", {63, 82, 33, 11}, border},
    {K::label, kTotalFairValue, u"Static", {99, 82, 33, 11}, border},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Дата расчета: "), {7, 101, 67, 8}},
    {K::dateTimePicker, kCalcDate, u"", {2, 110, 131, 15}, longDateFormat | appCanParse | tabStop},
};

// Four columns 33 units apart, each a caption at y 109 over a bordered value at y 119. The values
// are labels, so the user cannot type in them. The chart goes on the same page at a pixel
// rectangle set in the wizard dialog.
constexpr ControlTemplate kChart[] = {
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Дельта: "), {3, 109, 31, 8}},
    {K::label, kDelta, u"", {3, 119, 31, 11}, border},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Гамма: "), {37, 109, 26, 8}},
    {K::label, kGamma, u"", {36, 119, 31, 11}, border},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Тета: "), {70, 109, 22, 8}},
    {K::label, kTheta, u"", {69, 119, 31, 11}, border},
    {K::label, kNoControlId, VELMORA_MARK("Dialog", "Вега: "), {103, 109, 21, 8}},
    {K::label, kVega, u"", {102, 119, 31, 11}, border},
};

}  // namespace

// A page's own width and height do not last: createPages resizes it to the frame's contents
// rectangle after building it.
const DialogTemplate kOutlookTemplate{kOutlookDialog, u"", 137, 97, kSystem, kPage, kOutlook};
const DialogTemplate kStrategyTemplate{kStrategyDialog, u"", 139, 135, kSystem, kPage, kStrategy};
// The one template here with a caption and an OK button; the child pages need neither, as they
// live inside this window.
const DialogTemplate kWizardFrameTemplate{
    kFrameDialog, VELMORA_MARK("Dialog", "Минипортфель"), 140, 154, kSystem,
    dialog_style::popup | dialog_style::caption | dialog_style::okButton, kFrame};
const DialogTemplate kLegEditorTemplate{kLegEditorDialog, u"", 136, 138, kCourier, kPage, kLegEditor};
const DialogTemplate kChartPageTemplate{kChartDialog, u"", 138, 152, kCourier, kPage, kChart};

// clang-format on

}  // namespace velmora
