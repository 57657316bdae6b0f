#include "inputs/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>

#include <string>

#include <gtest/gtest.h>

#include "support/memory_settings.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    test::SettingsSandbox sandbox;
};

TEST_F(SettingsStoreTest, NothingStoredGivesEachDefaultAndCreatesTheKey) {
    EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile()));
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.07");
    EXPECT_EQ(readSetting(kSettingExpiry, u""), u"");
    EXPECT_TRUE(QFileInfo::exists(sandbox.settingsFile())) << "reading creates the key";
}

TEST_F(SettingsStoreTest, TextsReadBackExactlyUpTo31Units) {
    const std::u16string thirtyOne(31, u'Ж');
    const std::u16string thirtyTwo(32, u'7');
    writeSetting(kSettingPrice, u"14300abc");
    writeSetting(kSettingRate, u"");
    writeSetting(kSettingVolatility, thirtyOne);
    writeSetting(kSettingStrikeStep, thirtyTwo);
    writeSetting(kSettingExpiry, u"Март, 2006");
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300abc") << "stored as typed";
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"")
        << "the empty text is a value, not the default";
    EXPECT_EQ(readSetting(kSettingVolatility, u"0.3"), thirtyOne) << "31 units fit the buffer";
    EXPECT_EQ(readSetting(kSettingStrikeStep, u"1000"), u"1000") << "32 units do not: the default";
    EXPECT_EQ(readSetting(kSettingExpiry, u""), u"Март, 2006");
}

TEST_F(SettingsStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Bravel", "Quadrel");
        settings.setValue("CALC_PRICEBASE", QByteArray("\x01\x02", 2));
        settings.setValue("CALC_RF", QStringList{"0.07", "0.08"});
        settings.setValue("CALC_VOLAT", QVariant::fromValue(QSize(3, 4)));
    }
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.07");
    EXPECT_EQ(readSetting(kSettingVolatility, u"0.3"), u"0.3");
}

TEST_F(SettingsStoreTest, ADamagedFileReadsAsDefaultsAndTheNextWriteRepairsIt) {
    writeSetting(kSettingPrice, u"15000");
    {
        QFile file(sandbox.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("\xff\xfe[\x00\x01garbage\n=\n[[[\xc3", 20));
    }
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    writeSetting(kSettingRate, u"0.05");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.05");
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    writeSetting(kSettingPrice, u"14500");
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14500");
}

TEST_F(SettingsStoreTest, TheGeneralPairWorksUnderAnyKeyPath) {
    std::u16string text;
    EXPECT_EQ(
        writeRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool\\Group", u"A", u"1"),
        RegistryStatus::success);
    readRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool\\Group", u"A", text, 64,
                     u"x");
    EXPECT_EQ(text, u"1");
    readRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool", u"A", text, 64, u"x");
    EXPECT_EQ(text, u"x") << "another group of the same application";
    readRegistryText(RegistryRoot::currentUser, u"Software\\Other\\Tool\\Group", u"A", text, 2,
                     u"xyz");
    EXPECT_EQ(text, u"") << "a 2-byte buffer holds the terminator only";
}

TEST_F(SettingsStoreTest, ABackendInMemoryTakesTheTextsWithTheReadersRules) {
    test::MemorySettings memory;
    setSettingsBackendForTesting(&memory);
    writeSetting(kSettingPrice, u"15000");
    writeSetting(kSettingRate, std::u16string(32, u'7'));
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"15000");
    EXPECT_EQ(readSetting(kSettingRate, u"0.07"), u"0.07") << "32 units do not fit: the default";
    EXPECT_EQ(readSetting(kSettingVolatility, std::u16string(40, u'3')), std::u16string(31, u'3'))
        << "nothing stored: the default, cut to fit";
    setSettingsBackendForTesting(nullptr);

    EXPECT_EQ(memory.writes.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile())) << "the file was not touched";
    EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300") << "back on the file";
}

}  // namespace
}  // namespace velmora
