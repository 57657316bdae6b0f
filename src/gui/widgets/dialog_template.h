#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

// Dialog templates as data: what the device's dialog resources held, one record per control in
// template order (which is also the tab order). Positions and sizes are in dialog units.

enum class ControlKind {
    label,  // static text
    edit,   // single-line edit
    pushButton,
    radioButton,  // automatic radio button
    checkBox,     // automatic check box
    groupBox,     // a titled frame drawn behind the controls that follow it
    comboBox,     // drop-down list
    listBox,
    listView,  // report-view list
    upDown,    // arrow pair, see UpDownControl
    icon,      // an icon resource, `resource` names it
    dateTimePicker,
};

using ControlStyles = std::uint32_t;

namespace control_style {
inline constexpr ControlStyles none = 0;
inline constexpr ControlStyles tabStop = 1U << 0;
inline constexpr ControlStyles border = 1U << 1;
inline constexpr ControlStyles hidden = 1U << 2;  // created without the visible style
inline constexpr ControlStyles disabled = 1U << 3;
inline constexpr ControlStyles verticalScroll = 1U << 4;
// Texts.
inline constexpr ControlStyles textCenter = 1U << 5;
inline constexpr ControlStyles textRight = 1U << 6;
inline constexpr ControlStyles noPrefix = 1U << 7;   // '&' is shown, not a mnemonic
inline constexpr ControlStyles multiline = 1U << 8;  // buttons: "\n" breaks the line
// Edits.
inline constexpr ControlStyles autoHorizontalScroll = 1U << 9;
inline constexpr ControlStyles digitsOnly = 1U << 10;
inline constexpr ControlStyles readOnly = 1U << 11;
// Lists.
inline constexpr ControlStyles notify = 1U << 12;
inline constexpr ControlStyles noIntegralHeight = 1U << 13;
inline constexpr ControlStyles disableNoScroll = 1U << 14;
inline constexpr ControlStyles singleSelection = 1U << 15;
inline constexpr ControlStyles noSortHeader = 1U << 16;
// Up-down controls.
inline constexpr ControlStyles setBuddyInt = 1U << 17;  // steps the buddy's number
inline constexpr ControlStyles alignRight = 1U << 18;   // sits at the buddy's right edge
inline constexpr ControlStyles autoBuddy = 1U << 19;    // the buddy is the control before it
inline constexpr ControlStyles arrowKeys = 1U << 20;    // Up and Down in the buddy step too
inline constexpr ControlStyles horizontal = 1U << 21;   // left and right arrows
// Date-time pickers.
inline constexpr ControlStyles longDateFormat = 1U << 22;
inline constexpr ControlStyles appCanParse = 1U << 23;
}  // namespace control_style

// The device's "no id" of static controls.
inline constexpr int kNoControlId = -1;

struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ControlTemplate {
    ControlKind kind = ControlKind::label;
    int id = kNoControlId;
    std::u16string_view text;
    DialogRect rect;
    ControlStyles styles = control_style::none;
    int resource = 0;  // an icon's resource number
};

struct DialogFont {
    std::u16string_view face;  // "System" or "Courier New"
    int pointSize = 8;
};

using DialogStyles = std::uint32_t;

namespace dialog_style {
inline constexpr DialogStyles child = 1U << 0;     // a page inside another window
inline constexpr DialogStyles popup = 1U << 1;     // a window of its own
inline constexpr DialogStyles caption = 1U << 2;   // with a title bar
inline constexpr DialogStyles okButton = 1U << 3;  // the title bar's close button is OK
inline constexpr DialogStyles visible = 1U << 4;   // shown when created
}  // namespace dialog_style

struct DialogTemplate {
    int id = 0;
    std::u16string_view caption;
    int width = 0;   // dialog units
    int height = 0;  // dialog units
    DialogFont font;
    DialogStyles styles = dialog_style::child;
    std::span<const ControlTemplate> controls;
};

}  // namespace velmora
