#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_time.h"

namespace velmora {

// What the wizard's rules need of a page window: its controls by id, as the device's dialog
// messages offered them. The widgets implement it; the tests use a plain record of controls.
class PageView {
public:
    virtual ~PageView() = default;

    // The control's text, at most its first 31 units.
    virtual std::u16string text(int id) const = 0;
    virtual void setText(int id, std::u16string_view text) = 0;
    virtual void showControl(int id, bool shown) = 0;
    virtual void enableControl(int id, bool enabled) = 0;
    virtual void focusControl(int id) = 0;
    virtual bool isChecked(int id) const = 0;
    virtual void setChecked(int id, bool checked) = 0;

    // A list box: items with a text and a 32-bit datum; -1 is "no selection".
    virtual void listReset(int id) = 0;
    virtual int listAdd(int id, std::u16string_view text) = 0;
    virtual void listSetData(int id, int index, std::uint32_t data) = 0;
    virtual void listSelect(int id, int index) = 0;
    virtual int listSelection(int id) const = 0;
    virtual std::u16string listText(int id, int index) const = 0;
    virtual std::uint32_t listData(int id, int index) const = 0;

    // A date-time picker.
    virtual SYSTEMTIME dateTime(int id) const = 0;
    virtual void setDateTime(int id, const SYSTEMTIME& value) = 0;

    // A modal message box owned by this window, one OK button.
    virtual void showMessage(std::u16string_view text, std::u16string_view caption) = 0;
    // Lays the page's chart out anew and repaints the page.
    virtual void redrawChart() = 0;
    // Shows or hides the page window itself.
    virtual void showPage(bool shown) = 0;
};

}  // namespace velmora
