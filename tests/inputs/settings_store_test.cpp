#include "inputs/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>

#include <gtest/gtest.h>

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

TEST_F(SettingsStoreTest, ReadOnlyCreatesNothingWritesNothingAndReadsWhatIsStored) {
    {
        const ReadOnlySettings readOnly;
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
        writeSetting(kSettingPrice, u"15000");
        EXPECT_FALSE(QFileInfo::exists(sandbox.settingsFile())) << "neither the read nor the write";
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14300");
    }
    writeSetting(kSettingPrice, u"14500");
    QFile file(sandbox.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    {
        const ReadOnlySettings outer;
        { const ReadOnlySettings inner; }
        EXPECT_TRUE(ReadOnlySettings::active()) << "scopes nest";
        EXPECT_EQ(readSetting(kSettingPrice, u"14300"), u"14500");
        writeSetting(kSettingPrice, u"16000");
        writeSetting(kSettingRate, u"0.01");
    }
    EXPECT_FALSE(ReadOnlySettings::active());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored) << "the file is byte for byte as it was";
}

}  // namespace
}  // namespace velmora
