/*
 * Stands in for a real page window by keeping the state of its controls in maps keyed by control
 * id. The wizard's code writes through the PageView interface, and a test then reads the public
 * maps and counters directly, or sets them beforehand to play the user's input. Ids need no
 * registration: a first write creates the entry, and an id without one reads as empty, unchecked,
 * visible or unselected.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/text.h"
#include "wizard/page_view.h"

namespace velmora::test {

// A page window as a plain record of its controls, for the wizard's rules.
class FakePageView : public PageView {
public:
    struct Item {
        std::u16string text;
        std::uint32_t data = 0;
    };
    struct Message {
        std::u16string text;
        std::u16string caption;
    };

    // The stored text stays whole in texts; firstTextUnits is applied only on reading, so the two
    // can differ.
    std::u16string text(int id) const override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::u16string() : std::u16string(firstTextUnits(it->second));
    }
    void setText(int id, std::u16string_view value) override { texts[id] = std::u16string(value); }
    void showControl(int id, bool visible) override { hidden[id] = !visible; }
    void enableControl(int id, bool on) override { enabled[id] = on; }
    void focusControl(int id) override { focus = id; }
    bool isChecked(int id) const override {
        const auto it = checked.find(id);
        return it != checked.end() && it->second;
    }
    void setChecked(int id, bool value) override { checked[id] = value; }
    // Has to drop the selection along with the items, or it would point into a list that is now
    // empty.
    void listReset(int id) override {
        lists[id].clear();
        selection[id] = -1;
    }
    int listAdd(int id, std::u16string_view value) override {
        lists[id].push_back({std::u16string(value), 0});
        return static_cast<int>(lists[id].size()) - 1;
    }
    // The row must already exist, normally as the index listAdd returned; the index is not
    // checked.
    void listSetData(int id, int index, std::uint32_t data) override {
        lists[id][static_cast<std::size_t>(index)].data = data;
    }
    // An index past the end clears the selection: with three items, 3 is stored as -1.
    void listSelect(int id, int index) override {
        selection[id] = index < static_cast<int>(lists[id].size()) ? index : -1;
    }
    int listSelection(int id) const override {
        const auto it = selection.find(id);
        return it == selection.end() ? -1 : it->second;
    }
    // Throws std::out_of_range for an id that never had a list, unlike the writers, which create
    // one.
    std::u16string listText(int id, int index) const override {
        return lists.at(id)[static_cast<std::size_t>(index)].text;
    }
    std::uint32_t listData(int id, int index) const override {
        return lists.at(id)[static_cast<std::size_t>(index)].data;
    }
    // One date is shared by all ids, so setting any picker changes what each of them returns.
    SYSTEMTIME dateTime(int) const override { return picker; }
    void setDateTime(int, const SYSTEMTIME& value) override { picker = value; }
    void showMessage(std::u16string_view text, std::u16string_view caption) override {
        messages.push_back({std::u16string(text), std::u16string(caption)});
    }
    void redrawChart() override { ++redraws; }
    void showPage(bool value) override { shown = value; }

    // Controls that were never shown or hidden count as visible.
    bool isHidden(int id) const {
        const auto it = hidden.find(id);
        return it != hidden.end() && it->second;
    }

    std::map<int, std::u16string> texts;
    std::map<int, bool> hidden;
    std::map<int, bool> enabled;
    std::map<int, bool> checked;
    std::map<int, std::vector<Item>> lists;
    std::map<int, int> selection;
    SYSTEMTIME picker{};
    std::vector<Message> messages;
    int focus = 0;
    int redraws = 0;
    bool shown = false;
};

}  // namespace velmora::test
