// Вид → Язык in a Russian run: the choice is stored for the next start and said so; the run
// itself keeps its language.
#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "gui/position/window/window_language.h"
#include "inputs/settings_store.h"
#include "platform/language.h"
#include "position_window_fixture.h"

namespace velmora {
namespace {

using LanguageMenuTest = test::PositionWindowTest;

// Drives the menu through three triggers in a row, so each message count below includes the
// messages of the steps before it.
TEST_F(LanguageMenuTest, AChoiceIsStoredForTheNextStartAndSaidSo) {
    PositionWindow& window = shown();
    auto* menu = window.findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Язык"));
    auto* russian = window.findChild<QAction*>(QStringLiteral("languageRussian"));
    auto* english = window.findChild<QAction*>(QStringLiteral("languageEnglish"));
    // Fatal checks, because both pointers are dereferenced from here on.
    ASSERT_NE(russian, nullptr);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(russian->text(), QStringLiteral("Русский"));
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    EXPECT_TRUE(russian->isChecked()) << "nothing stored: the run's language";
    EXPECT_EQ(storedLanguage(), std::nullopt);

    english->trigger();
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(readSetting(kSettingLanguage, u""), u"en");
    EXPECT_EQ(storedLanguage(), Language::english);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages().back().text,
              QStringLiteral("Язык окна сменится при следующем запуске Velmora."));
    EXPECT_EQ(language(), Language::russian) << "the run keeps its language";
    EXPECT_EQ(menu->title(), QStringLiteral("&Язык"));

    // The stored value is already "en", so the count stays at 1 instead of reaching 2.
    english->trigger();
    EXPECT_EQ(messages().size(), 1U) << "the same choice again says nothing";
    // Going back to the run's own language still differs from the stored "en", so it is written
    // and announced: the count goes from 1 to 2.
    russian->trigger();
    EXPECT_EQ(readSetting(kSettingLanguage, u""), u"ru");
    EXPECT_EQ(messages().size(), 2U);
}

// A stored value that names no language leaves the language to the locale.
TEST_F(LanguageMenuTest, AStoredValueOtherThanRuOrEnLeavesItToTheLocale) {
    // The match is exact: "EN" fails on case and "en " on its trailing space, with neither folded
    // nor trimmed.
    for (const char16_t* stored : {u"", u"EN", u"de", u"en "}) {
        writeSetting(kSettingLanguage, stored);
        EXPECT_EQ(storedLanguage(), std::nullopt);
    }
    // The counterpart to the loop: a valid code written the same way is read back, so the empty
    // results above come from the values themselves.
    writeSetting(kSettingLanguage, u"ru");
    EXPECT_EQ(storedLanguage(), Language::russian);
}

}  // namespace
}  // namespace velmora
