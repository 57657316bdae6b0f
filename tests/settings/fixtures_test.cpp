// Settings files that Velmora wrote before its store moved onto QSettings, in fixtures/, each read
// back as that program read it and kept through the next save:
//   lone-surrogates.conf  halves of surrogate pairs standing alone, at a text's start, middle and
//                         end, and a 31-unit cut through a pair
//   marks.conf            U+FEFF and U+FFFE at a text's start, at its end and after an escape
//   ordinary.conf         texts with the file's own syntax characters, blanks, "@" and a pair
//   damaged.conf          a hand-damaged file: a byte-order mark, broken UTF-8, a line without
//                         "=", a stray section, a continued line, a quote left open at the end
//   huge.conf             what that program wrote for a foreign value of 400 KB of U+0001: four
//                         times as long, over the 1 MiB it reads
// and one that another program put values into, in Qt's data stream form:
//   foreign.conf          COUNT, a list that announces 4294967295 items; DEEP, lists nested 64
//                         deep around a number (65 levels); MAP, a map of a number and a list as
//                         Qt writes it; NESTED, lists nested 63 deep (64 levels); WHEN, a date
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "inputs/settings_store.h"
#include "settings/registry.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

constexpr std::array<std::u16string_view, 8> kNames = {
    kSettingPrice,       kSettingRate,   kSettingVolatility, kSettingStrikeStep,
    kSettingStrikeCount, kSettingExpiry, kSettingZoom,       kSettingShowExpiry};

using Values = std::map<std::u16string_view, std::u16string>;

// The units written as escapes: a literal names no lone half of a pair otherwise.
constexpr std::u16string_view kHigh = u"\xD83D";
constexpr std::u16string_view kLow = u"\xDE00";
constexpr std::u16string_view kMark = u"\xFEFF";
constexpr std::u16string_view kSwapped = u"\xFFFE";

std::u16string joined(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (const std::u16string_view part : parts) {
        text.append(part);
    }
    return text;
}

struct Fixture {
    const char* file;
    Values values;  // as the program that wrote the file read them; the rest are missing
};

// What the program before the move read from each file, unit for unit.
const Fixture kFixtures[] = {
    {"lone-surrogates.conf",
     {{kSettingPrice, joined({u"14", kHigh})},
      {kSettingRate, joined({kLow, u"0.07"})},
      {kSettingVolatility, joined({std::u16string(30, u'1'), kHigh})},
      {kSettingStrikeStep, joined({kLow, kHigh, u"1000"})},
      {kSettingStrikeCount, u"10"}}},
    {"marks.conf",
     {{kSettingPrice, joined({kMark, u"14300"})},
      {kSettingRate, joined({kSwapped, u"0.07"})},
      {kSettingVolatility, joined({u"0.3", kMark})},
      {kSettingStrikeStep, joined({u"\t", kMark, u"1000"})},
      {kSettingExpiry, joined({kMark, kSwapped, u"Март, 2006"})}}},
    {"ordinary.conf",
     {{kSettingPrice, u"14300abc"},
      {kSettingRate, u""},
      {kSettingVolatility, u"0,3"},
      {kSettingStrikeStep, u" 1000"},
      {kSettingStrikeCount, u"@10"},
      {kSettingExpiry, u"Март, 2006"},
      {kSettingZoom, u"a\"b\\c;d=e\x01\x7f\u00e9"},
      {kSettingShowExpiry, u"\U0001F600 1 "}}},
    {"damaged.conf",
     {{kSettingPrice, u"16000"},
      {kSettingRate, u"0.05trailing"},
      {kSettingVolatility, u"0.25"},
      {kSettingZoom, u"\uFFFD"}}},
    {"huge.conf", {}},
};

QByteArray fixtureBytes(const char* name) {
    QFile file(QDir(QStringLiteral(VELMORA_SETTINGS_FIXTURES)).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class SettingsFixturesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(sandbox.folder() + "/Bravel")); }

    void place(const QByteArray& bytes) const {
        QFile file(sandbox.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray fileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every value of the key as the window opens it, for the failure message too.
    static void expectValues(const Values& expected, const std::string& where) {
        const std::optional<RegistryKey> key =
            RegistryKey::open(RegistryRoot::currentUser, kSettingsKeyPath);
        ASSERT_TRUE(key.has_value()) << where;
        for (const std::u16string_view name : kNames) {
            const auto found = expected.find(name);
            const std::optional<std::u16string> text = key->queryText(name);
            if (found == expected.end()) {
                EXPECT_FALSE(text.has_value())
                    << where << ": " << std::string(name.begin(), name.end());
            } else {
                EXPECT_EQ(text, found->second)
                    << where << ": " << std::string(name.begin(), name.end());
            }
        }
    }

    test::SettingsSandbox sandbox;
};

// Each file reads as it read before; a calculation's save keeps every other value unit for unit
// and reads back with the new one.
TEST_F(SettingsFixturesTest, FilesOfTheEarlierProgramReadTheSameAndSurviveTheNextSave) {
    for (const Fixture& fixture : kFixtures) {
        place(fixtureBytes(fixture.file));
        QFile::remove(sandbox.settingsFile() + ".bak");
        testing::internal::CaptureStderr();
        expectValues(fixture.values, fixture.file);
        {
            const SettingsBatch calculation;
            writeSetting(kSettingStrikeCount, u"7");
        }
        const std::string said = testing::internal::GetCapturedStderr();
        Values saved = fixture.values;
        saved.insert_or_assign(kSettingStrikeCount, std::u16string(u"7"));
        expectValues(saved, std::string(fixture.file) + ", after a save");
        if (fixture.values.empty()) {
            EXPECT_NE(said.find(".bak"), std::string::npos) << said;
            EXPECT_EQ(fileBytes(sandbox.settingsFile() + ".bak"), fixtureBytes(fixture.file))
                << "the huge file is kept whole beside";
        } else {
            EXPECT_EQ(said, "") << fixture.file;
        }
    }
}

// Ordinary texts are written as before: a change and its undoing give the earlier file back
// byte for byte.
TEST_F(SettingsFixturesTest, OrdinaryTextsAreWrittenAsBefore) {
    const QByteArray before = fixtureBytes("ordinary.conf");
    place(before);
    writeSetting(kSettingPrice, u"15000");
    EXPECT_NE(fileBytes(sandbox.settingsFile()), before);
    writeSetting(kSettingPrice, u"14300abc");
    EXPECT_EQ(fileBytes(sandbox.settingsFile()), before);
}

// The values of another program are read as far as they decode within bounds: the six values
// read as stored, one line names the lines left out, and the next save keeps the values that
// decode byte for byte and drops the others.
TEST_F(SettingsFixturesTest, ValuesOfAnotherProgramAreReadWithinBoundsAndTheRestAsEver) {
    const QByteArray file = fixtureBytes("foreign.conf");
    place(file);
    testing::internal::CaptureStderr();
    expectValues({{kSettingPrice, u"15000"}, {kSettingRate, u"0.05"}}, "foreign.conf");
    {
        const SettingsBatch calculation;
        writeSetting(kSettingStrikeCount, u"7");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "velmora: " + sandbox.settingsFile().toStdString() +
                        ": значения другой программы в строках 4, 5, 8 не прочитаны (повреждённые "
                        "данные, вложенность глубже 64 уровней, данные другого вида)\n");
    const QByteArrayList before = file.split('\n');
    const QByteArrayList after = fileBytes(sandbox.settingsFile()).split('\n');
    for (const QByteArray& line : before) {
        const bool decodes =
            !line.startsWith("COUNT=") && !line.startsWith("DEEP=") && !line.startsWith("WHEN=");
        EXPECT_EQ(after.contains(line), decodes) << line.left(40).toStdString();
    }
    EXPECT_TRUE(after.contains("CALC_STRIKEQTY=7"));
}

}  // namespace
}  // namespace velmora
