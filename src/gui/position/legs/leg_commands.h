#pragma once

#include <vector>

#include <QString>

#include "position/position.h"

namespace velmora {

class LegsPanel;
class PositionDocument;

// The commands on the legs: a new leg at the end, and a copy, the removal and a move up or down
// of the legs table's current leg; the legs in the order of their expiries. Each is one step of the
// document's undo stack, and the table's current row follows the leg; a command the position cannot
// take (no leg would be left) is refused with its message below the table.
class LegCommands {
public:
    LegCommands(PositionDocument& document, LegsPanel& panel);

    void add();
    void duplicate();
    void remove();
    void move(int by);
    // The legs by expiry, the nearest first; legs of one expiry keep their order among them.
    void sortByExpiry();

    // What the current row allows.
    struct Allowed {
        bool duplicate = false;
        bool remove = false;
        bool moveUp = false;
        bool moveDown = false;
        bool sort = false;  // some leg comes before one of an earlier expiry
    };
    Allowed allowed() const;

private:
    void edit(std::vector<PositionLeg> legs, const QString& text, int current);

    PositionDocument& document_;
    LegsPanel& panel_;
};

}  // namespace velmora
