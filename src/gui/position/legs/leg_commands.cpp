/*
 * Turns each command on the legs into a whole new position. The commands copy the document's legs,
 * change the copy and hand it to edit with a text for the undo step and the row to select
 * afterwards. edit is the one place that writes to the document, and it does so only after the
 * position has passed the check, so a refused command leaves the document untouched. allowed reads
 * the same current row and legs to tell beforehand which commands can act.
 */
#include "gui/position/legs/leg_commands.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_panel.h"
#include "gui/position/legs/legs_table.h"
#include "position/dates.h"

namespace velmora {

LegCommands::LegCommands(PositionDocument& document, LegsPanel& panel)
    : document_(document), panel_(panel) {}

namespace {

// Two legs of the same moment are neither earlier than the other, as the standard sorts require;
// this is also what lets the stable sort keep their order.
bool earlierExpiry(const PositionLeg& a, const PositionLeg& b) {
    return compareMoments(a.expiry, b.expiry) < 0;
}

}  // namespace

LegCommands::Allowed LegCommands::allowed() const {
    const int row = panel_.table().currentRow();
    const std::vector<PositionLeg>& legs = document_.position().legs;
    const int count = static_cast<int>(legs.size());
    // The values stand in the order of Allowed's fields. Sorting does not depend on the current
    // row; the others need one. With 3 legs and row 2, moving down is off, since 2 + 1 < 3 fails.
    return {row >= 0, row >= 0 && count > 1, row > 0, row >= 0 && row + 1 < count,
            !std::is_sorted(legs.begin(), legs.end(), earlierExpiry)};
}

void LegCommands::edit(std::vector<PositionLeg> legs, const QString& text, int current) {
    Position next = document_.position();
    next.legs = std::move(legs);
    const EditOutcome outcome = checked(next);
    if (!outcome.position) {
        panel_.showProblem(outcome.problem);
        return;
    }
    // Clears the message of an earlier refusal once a command has passed the check.
    panel_.showProblem(QString());
    document_.edit(*outcome.position, text);
    // The row counts in the new list of legs, so it is selected only after the document has taken
    // that list.
    panel_.table().selectRow(current);
}

void LegCommands::add() {
    std::vector<PositionLeg> legs = document_.position().legs;
    legs.push_back(newLeg(document_.position()));
    const int row = static_cast<int>(legs.size()) - 1;
    edit(std::move(legs), QCoreApplication::translate("PositionWindow", "добавить ногу"), row);
    panel_.table().setFocus();
}

void LegCommands::duplicate() {
    const int row = panel_.table().currentRow();
    std::vector<PositionLeg> legs = document_.position().legs;
    if (row < 0 || row >= static_cast<int>(legs.size())) {
        return;
    }
    // The copy goes right below its original: with row 1 it lands at index 2 and becomes current,
    // while the undo text names leg 2, counting from one.
    legs.insert(legs.begin() + row + 1, legs[static_cast<std::size_t>(row)]);
    edit(std::move(legs),
         QCoreApplication::translate("PositionWindow", "копия ноги %1").arg(row + 1), row + 1);
}

void LegCommands::remove() {
    const int row = panel_.table().currentRow();
    std::vector<PositionLeg> legs = document_.position().legs;
    if (row < 0 || row >= static_cast<int>(legs.size())) {
        return;
    }
    if (legs.size() == 1) {
        panel_.showProblem(QCoreApplication::translate(
            "PositionWindow", "Позиция должна содержать хотя бы одну ногу"));
        return;
    }
    legs.erase(legs.begin() + row);
    // The leg that moves up into the gap becomes current, or the new last one when the last was
    // removed: removing row 2 of 3 gives min(2, 1) = 1.
    const int next = std::min(row, static_cast<int>(legs.size()) - 1);
    edit(std::move(legs),
         QCoreApplication::translate("PositionWindow", "удалить ногу %1").arg(row + 1), next);
}

void LegCommands::move(int by) {
    const int row = panel_.table().currentRow();
    std::vector<PositionLeg> legs = document_.position().legs;
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(legs.size())) {
        return;
    }
    std::swap(legs[static_cast<std::size_t>(row)], legs[static_cast<std::size_t>(to)]);
    edit(std::move(legs),
         QCoreApplication::translate("PositionWindow", "переместить ногу %1").arg(row + 1), to);
}

// The current leg stays current where it goes.
void LegCommands::sortByExpiry() {
    const std::vector<PositionLeg>& before = document_.position().legs;
    // Indices are sorted rather than legs, so that the current leg can be traced to its new row.
    // With a later expiry at row 0 and a nearer one at row 1, the order is {1, 0}, and a current
    // row of 0 becomes 1.
    std::vector<std::size_t> order(before.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&before](std::size_t a, std::size_t b) {
        return earlierExpiry(before[a], before[b]);
    });
    std::vector<PositionLeg> legs;
    int current = -1;
    for (const std::size_t i : order) {
        if (static_cast<int>(i) == panel_.table().currentRow()) {
            current = static_cast<int>(legs.size());
        }
        legs.push_back(before[i]);
    }
    if (std::is_sorted(before.begin(), before.end(), earlierExpiry)) {
        return;  // nothing to move: no undo step
    }
    edit(std::move(legs),
         QCoreApplication::translate("PositionWindow", "упорядочить по экспирации"), current);
}

}  // namespace velmora
