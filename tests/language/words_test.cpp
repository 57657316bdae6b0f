// The core's texts through the catalogue: the source in a Russian run, the English translation in
// an English one, placeholders filled wherever a translation puts them.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "inputs/expiry_calendar.h"
#include "inputs/input_messages.h"
#include "language/run_language.h"
#include "platform/words.h"
#include "strategy/analysis_text.h"
#include "strategy/catalogue.h"

namespace velmora {
namespace {

TEST(Words, FillPutsEachValueWhereItsNumberStands) {
    EXPECT_EQ(fill(std::u16string_view(u"%2 of %1, %3%"), {u"a", u"b"}), u"b of a, %3%");
    EXPECT_EQ(fill(std::string_view("100% %1"), {"x"}), "100% x");
    EXPECT_EQ(fill(std::string_view("%"), {"x"}), "%");
}

// One test program, one run: Russian first, then English for good.
TEST(Words, ARussianRunShowsTheSourceAndAnEnglishRunItsTranslation) {
    ExpiryEntry march{};
    march.date = SYSTEMTIME{2026, 3, 0, 12, 0, 0, 0, 0};
    march.label = u"Март, 2026";
    const StrategyOffer offer{2, false, u"Купить Стреддл", 0};
    EXPECT_EQ(say(kBadParametersText), u"Неправильно заданы параметры!");
    EXPECT_EQ(expiryText(march), u"Март, 2026");
    EXPECT_EQ(offerText(offer), u"Купить Стреддл");
    EXPECT_EQ(sayUtf8("Cli", "Нога"), "Нога");

    startLanguage(Language::english);
    EXPECT_EQ(language(), Language::english);
    EXPECT_EQ(say(kBadParametersText), u"Invalid parameters!");
    EXPECT_EQ(expiryText(march), u"March, 2026");
    EXPECT_EQ(march.label, u"Март, 2026") << "the stored label stays Russian";
    EXPECT_EQ(offerText(offer), u"Buy Straddle");
    EXPECT_EQ(offer.label, u"Купить Стреддл") << "the label written as data stays Russian";
    EXPECT_EQ(sayUtf8("Cli", "Нога"), "Leg");
    EXPECT_EQ(breakEvenLine({13143.0, 15180.0}), u"Break-even: 13143 / 15180");
    EXPECT_EQ(say(VELMORA_TR("Nowhere", "не в каталоге")), u"не в каталоге")
        << "a text the catalogue lacks shows its source";
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
