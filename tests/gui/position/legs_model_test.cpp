// What the legs table shows of each leg's own fields: a volatility the leg does not have of its
// own is its expiry's (not the market's root one), grey; an entry it does not have is the model's
// value now, grey; what the leg has of its own reads as given.
#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/shared/position_figures.h"
#include "settings/qt_text.h"
#include "support/gui_fixture.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

class LegsModelTest : public test::GuiTest {
protected:
    QString shown(int row, LegColumn column) const {
        return model.index(row, static_cast<int>(column)).data(Qt::DisplayRole).toString();
    }
    bool grey(int row, LegColumn column) const {
        const QVariant brush = model.index(row, static_cast<int>(column)).data(Qt::ForegroundRole);
        return brush.isValid() && brush.value<QBrush>() == QGuiApplication::palette().brush(
                                                               QPalette::Disabled, QPalette::Text);
    }

    PositionDocument document;
    LegsModel model{document};
};

TEST_F(LegsModelTest, ALegWithoutItsOwnVolatilityShowsItsExpirysInGrey) {
    // The root volatility 0.3 apart from every expiry's: the September one 0.22, the December
    // one 0.265.
    Position position = test::positionOf({
        test::call(1, 14000, 1),         // September, its expiry's
        test::put(2, 13500, -2, 310.5),  // December, its expiry's, its own entry
        [] {
            PositionLeg leg = test::call(1, 15000, -1);  // September, its own
            leg.volatility = 0.41;
            return leg;
        }(),
        test::future(2, 3, 14250),
    });
    position.market.volatility = 0.3;
    position.market.expiries[1].volatility = 0.22;
    position.market.expiries[2].volatility = 0.265;
    document.reset(position, QString(), true);
    const PositionEngine engine = test::engineOf(position);
    model.setFigures(*legFigures(engine, engine.now()));

    struct Cell {
        int row;
        LegColumn column;
        const char* text;
        bool grey;
        const char* why;
    };
    const Cell cells[] = {
        {0, LegColumn::volatility, "22", true, "September's 22 %, not the root 30 %"},
        {1, LegColumn::volatility, "26.5", true, "December's"},
        {2, LegColumn::volatility, "41", false, "its own"},
        {3, LegColumn::volatility, "", false, "a future has none"},
        {1, LegColumn::entry, "310.5", false, "its own entry, as given"},
        {3, LegColumn::entry, "14250", false, "a future's entry"},
        {0, LegColumn::strike, "14000", false, "the strike"},
        {3, LegColumn::strike, "", false, "a future has none"},
        {1, LegColumn::quantity, "-2", false, "sold"},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(shown(c.row, c.column).toStdString(), c.text);
        EXPECT_EQ(grey(c.row, c.column), c.grey);
    }
    // An entry not given is the model's value now, to the cent, grey.
    EXPECT_EQ(shown(0, LegColumn::entry).toStdString(),
              toQString(shownFixed(engine.legs()[0].entry, 2)).toStdString());
    EXPECT_TRUE(grey(0, LegColumn::entry));

    // A new volatility of the expiry shows in every leg that takes it.
    Position next = position;
    next.market.expiries[1].volatility = 0.24;
    document.edit(next, QStringLiteral("волатильность"));
    EXPECT_EQ(shown(0, LegColumn::volatility).toStdString(), "24");
    EXPECT_EQ(shown(2, LegColumn::volatility).toStdString(), "41");
}

}  // namespace
}  // namespace velmora
