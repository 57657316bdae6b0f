// The kill test's edit driver, built into the program with its test drivers: its pace and delay,
// and the edits it makes.
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "gui/position/recovery/scripted_edits.h"
#include "position/position_file.h"

namespace velmora {
namespace {

TEST(ScriptedEdits, ThePaceIsReadStrictlyAndEachEditRaisesAStrike) {
    struct Row {
        const char* text;
        bool read;
        int pace;
        int delay;
    };
    // Blanks around a number are accepted and so is a delay of 0, but a pace of 0 or of 10001 is
    // refused, as are fractions and a third number. The numbers of a refused row are not compared.
    const Row rows[] = {
        {"5,20", true, 5, 20},   {" 10 , 0 ", true, 10, 0}, {"", false, 0, 0},
        {"5", false, 0, 0},      {"0,20", false, 0, 0},     {"5,-1", false, 0, 0},
        {"a,b", false, 0, 0},    {"5,20,1", false, 0, 0},   {"10001,5", false, 0, 0},
        {"5.5,20", false, 0, 0},
    };
    for (const Row& row : rows) {
        // No accepted row holds -1, so a read that succeeds without setting both values fails
        // below.
        int pace = -1;
        int delay = -1;
        EXPECT_EQ(readScriptedPace(QString::fromLatin1(row.text), pace, delay), row.read)
            << row.text;
        if (row.read) {
            EXPECT_EQ(pace, row.pace) << row.text;
            EXPECT_EQ(delay, row.delay) << row.text;
        }
    }
    Position position;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(
        readPositionFile(VELMORA_EXAMPLES_DIR "/hedged-short-straddle.json", position, messages));
    Position edited = position;
    // Each edit builds on the one before, so the raises add up, while `position` stays as the
    // baseline.
    for (int k = 1; k <= 7; ++k) {
        edited = scriptedEdit(edited, k);
    }
    std::vector<int> raised;
    // One index serves both, so the edits must keep the legs' number and order.
    for (std::size_t i = 0; i < position.legs.size(); ++i) {
        EXPECT_EQ(edited.legs[i].quantity, position.legs[i].quantity);
        raised.push_back(static_cast<int>(edited.legs[i].strike - position.legs[i].strike));
    }
    // Seven edits of 5 points, taken in turn, give the first leg four (20) and the second three
    // (15).
    EXPECT_EQ(raised, (std::vector<int>{20, 15, 0}))
        << "the call and the put in turn, the future never";
}

}  // namespace
}  // namespace velmora
