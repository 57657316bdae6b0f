// The settings file under what broke the store before it moved onto QSettings: a key spelled
// twice, a foreign value that grows when written, huge files beside existing copies and behind
// links, two starts at once, another process's save meanwhile, a save's order on the disk, a
// relative XDG_CONFIG_HOME, no /proc.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "file_calls.h"
#include "inputs/calc_params.h"
#include "inputs/settings_store.h"
#include "settings/registry.h"
#include "settings/settings_file.h"
#include "support/kill_test_values.h"
#include "support/settings_sandbox.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray hugeFile() {
    QByteArray bytes = "[General]\nCALC_PRICEBASE=15000\n;";
    bytes += QByteArray(static_cast<qsizetype>(kSettingsFileLimit), 'x');
    return bytes;
}

class ConfStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }

    QString folder() const { return sandbox.folder() + "/Bravel"; }
    QString file() const { return sandbox.settingsFile(); }

    // The parameters page's Calculate with its default texts and `price`: one batch of six
    // writes.
    static void calculate(std::u16string_view price) {
        const ExpiryEntry expiry{test::dateTime(2006, 6, 12), u"Июнь, 2006"};
        ASSERT_EQ(readCalcParams(price, kDefaultRate, kDefaultVolatility, kDefaultStrikeStep,
                                 kDefaultStrikeCount, expiry, test::dateTime(2006, 3, 14)),
                  ParamsField::none);
    }

    // The six values of a calculation, as a new start reads them.
    static void expectCalculation(std::u16string_view price, const std::string& where) {
        const std::optional<RegistryKey> key =
            RegistryKey::openExisting(RegistryRoot::currentUser, kSettingsKeyPath);
        ASSERT_TRUE(key.has_value()) << where;
        EXPECT_EQ(key->queryText(kSettingPrice), price) << where;
        EXPECT_EQ(key->queryText(kSettingRate), kDefaultRate) << where;
        EXPECT_EQ(key->queryText(kSettingStrikeCount), kDefaultStrikeCount) << where;
        EXPECT_EQ(key->queryText(kSettingExpiry), u"Июнь, 2006") << where;
    }

    test::SettingsSandbox sandbox;
};

// The window shows the plain spelling's value, as QSettings reads it, and the next calculation
// leaves the key once in the file, although every value it stores is there already.
TEST_F(ConfStoreTest, AKeyHeldInTwoSpellingsShowsOneValueAndIsWrittenOnce) {
    const QByteArray calculation =
        "[General]\nCALC_EXPIRE=\"\xd0\x98\xd1\x8e\xd0\xbd\xd1\x8c, 2006\"\nCALC_PRICEBASE=15000\n"
        "CALC_RF=0.07\nCALC_STRIKEQTY=10\nCALC_STRIKESTEP=1000\nCALC_VOLAT=0.3\n";
    const std::pair<const char*, QByteArray> cases[] = {
        {"a [] section", calculation + "[]\nCALC_PRICEBASE=99999\n"},
        {"a [] section first", "[]\nCALC_PRICEBASE=99999\n" + calculation},
        {"a leading backslash", calculation + "\\CALC_PRICEBASE=99999\n"},
        {"a [\\] section", calculation + "[\\]\nCALC_PRICEBASE=99999\n"},
    };
    for (const auto& [what, bytes] : cases) {
        writeFile(file(), bytes);
        const std::u16string shown = readSetting(kSettingPrice, kDefaultPrice);
        EXPECT_EQ(shown, u"15000") << what;
        calculate(shown);
        const QByteArray written = bytesOf(file());
        EXPECT_EQ(written.count("CALC_PRICEBASE"), 1) << what << ":\n" << written.toStdString();
        EXPECT_FALSE(written.contains("99999")) << what;
        expectCalculation(u"15000", what);
    }
}

// A file the program writes is one it reads back whole: a foreign value that the form's escapes
// make too long is left out (and named), one that still fits is kept.
TEST_F(ConfStoreTest, AForeignValueThatGrowsWhenWrittenNeverMakesAFileTooLargeToRead) {
    for (const qsizetype units : {100'000, 400'000}) {
        const bool fits = units == 100'000;  // written as "\x1" each: 300 KB, 1.2 MB
        writeFile(file(),
                  "[General]\nCALC_PRICEBASE=15000\nFOREIGN=" + QByteArray(units, '\x01') + "\n");
        testing::internal::CaptureStderr();
        calculate(readSetting(kSettingPrice, kDefaultPrice));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_LE(QFileInfo(file()).size(), kSettingsFileLimit) << units;
        expectCalculation(u"15000", std::to_string(units));
        const std::optional<RegistryKey> key =
            RegistryKey::openExisting(RegistryRoot::currentUser, kSettingsKeyPath);
        ASSERT_TRUE(key.has_value());
        if (fits) {
            EXPECT_EQ(key->queryText(u"FOREIGN"),
                      std::u16string(static_cast<std::size_t>(units), u'\x01'));
            EXPECT_EQ(said, "");
        } else {
            EXPECT_FALSE(key->queryText(u"FOREIGN").has_value());
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("FOREIGN"), std::string::npos) << said;
        }
    }
}

// A huge file is kept under the next free copy's name; an existing copy stays as it was.
TEST_F(ConfStoreTest, AHugeFileNeverReplacesAnExistingCopy) {
    const QByteArray huge = hugeFile();
    writeFile(file(), huge);
    writeFile(file() + ".bak", "an older copy");
    writeFile(file() + ".1.bak", "another");
    testing::internal::CaptureStderr();
    calculate(readSetting(kSettingPrice, kDefaultPrice));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bytesOf(file() + ".bak"), "an older copy");
    EXPECT_EQ(bytesOf(file() + ".1.bak"), "another");
    EXPECT_EQ(bytesOf(file() + ".2.bak"), huge);
    EXPECT_NE(said.find("Quadrel.conf.2.bak"), std::string::npos) << said;
    expectCalculation(kDefaultPrice, "the fresh file");
}

// When every copy's name is taken, nothing is renamed nor written, and the program says so.
TEST_F(ConfStoreTest, AHugeFileStaysWhenEveryCopysNameIsTaken) {
    const QByteArray huge = hugeFile();
    writeFile(file(), huge);
    QStringList names = {file() + ".bak"};
    for (int n = 1; n <= 9; ++n) {
        names << file() + QStringLiteral(".%1.bak").arg(n);
    }
    for (const QString& name : names) {
        writeFile(name, "taken");
    }
    testing::internal::CaptureStderr();
    calculate(readSetting(kSettingPrice, kDefaultPrice));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bytesOf(file()), huge);
    for (const QString& name : names) {
        EXPECT_EQ(bytesOf(name), "taken") << name.toStdString();
    }
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), names.size() + 1);
    EXPECT_NE(said.find("уже есть"), std::string::npos) << said;
}

// A link to a huge file elsewhere: the link is what is kept as the copy, in the configuration
// folder; the file it leads to and the files beside that one are never touched.
TEST_F(ConfStoreTest, AHugeLinkedFileIsKeptAsTheLinkInTheConfigurationFolder) {
    const QString elsewhere = sandbox.folder() + "/notes";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QByteArray huge = hugeFile();
    writeFile(elsewhere + "/journal.txt", huge);
    writeFile(elsewhere + "/journal.txt.bak", "last week's journal");
    ASSERT_TRUE(QFile::link(elsewhere + "/journal.txt", file()));
    calculate(readSetting(kSettingPrice, kDefaultPrice));
    EXPECT_EQ(bytesOf(elsewhere + "/journal.txt"), huge);
    EXPECT_EQ(bytesOf(elsewhere + "/journal.txt.bak"), "last week's journal");
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"journal.txt", "journal.txt.bak"}));
    EXPECT_EQ(QFileInfo(file() + ".bak").symLinkTarget(), elsewhere + "/journal.txt");
    EXPECT_FALSE(QFileInfo(file()).isSymLink()) << "a fresh file of its own";
    expectCalculation(kDefaultPrice, "the fresh file");
}

// Two windows started at once on a fresh profile: the file that the other one created between
// this one's look and its creation is read, and saving says nothing.
TEST_F(ConfStoreTest, AFileCreatedMeanwhileByAnotherStartIsNoFailure) {
    test::createBeforeNextOpen(QFile::encodeName(file()).toStdString(), "[General]\nUI_ZOOM=2\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(readSetting(kSettingZoom, u"1"), u"2");
    writeSetting(kSettingPrice, u"15000");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readSetting(kSettingZoom, u"1"), u"2");
    EXPECT_EQ(readSetting(kSettingPrice, kDefaultPrice), u"15000");
}

// QSettings takes a file of the same size and time for the one it read before; the store's
// readings never are an earlier one, however quickly the file changes.
TEST_F(ConfStoreTest, EveryReadingIsOfTheFileAsItIsNow) {
    int earlier = 0;
    for (int i = 0; i < 300; ++i) {
        const std::u16string_view price = i % 2 == 0 ? u"14500" : u"15000";
        writeSetting(kSettingPrice, price);
        earlier += readSetting(kSettingPrice, kDefaultPrice) != price ? 1 : 0;
    }
    EXPECT_EQ(earlier, 0) << "readings of an earlier file, of 300";
}

// The new file's data reaches the disk before the file takes the old one's place, and it keeps
// the old one's permissions: a file of its own, and one behind a link.
TEST_F(ConfStoreTest, ASaveSyncsTheNewFileBeforeItTakesThePlaceAndKeepsThePermissions) {
    struct Case {
        const char* what;
        bool linked;
        mode_t permissions;
    };
    const Case cases[] = {{"a file", false, 0640}, {"a linked file", true, 0600}};
    const QString elsewhere = sandbox.folder() + "/dotfiles/Quadrel.conf";
    ASSERT_TRUE(QDir().mkpath(sandbox.folder() + "/dotfiles"));
    int price = 15000;
    for (const Case& c : cases) {
        QFile::remove(file());
        const QString real = c.linked ? elsewhere : file();
        writeFile(real, "[General]\nCALC_RF=0.05\n");
        if (c.linked) {
            ASSERT_TRUE(QFile::link(real, file()));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), c.permissions), 0);
        test::startRecordingFileCalls();
        writeSetting(kSettingPrice, std::u16string(u"1") + char16_t(u'0' + price++ % 10));
        const std::vector<test::FileCall> calls = test::recordedFileCalls();

        struct stat now {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &now), 0);
        const auto of = [&](test::FileCall::Kind kind) {
            return std::find_if(calls.begin(), calls.end(), [&](const test::FileCall& call) {
                return call.kind == kind && call.device == now.st_dev && call.inode == now.st_ino;
            });
        };
        ASSERT_NE(of(test::FileCall::Kind::named), calls.end())
            << c.what << ": the file in place was given its name, not written in place";
        EXPECT_LT(of(test::FileCall::Kind::sync), of(test::FileCall::Kind::named))
            << c.what << ": its data was synced first";
        EXPECT_EQ(now.st_mode & 07777, c.permissions) << c.what;
        EXPECT_EQ(QFileInfo(file()).isSymLink(), c.linked) << c.what;
        EXPECT_EQ(readSetting(kSettingRate, kDefaultRate), u"0.05") << c.what;
    }
}

// A calculation's save puts its changes into the file as it is at that moment: what another
// process saved between this one's reading and its save stays, unless this one changed the same
// value; a value this one wrote as it had read it does not undo the other's change.
TEST_F(ConfStoreTest, ASaveKeepsWhatAnotherProcessSavedMeanwhile) {
    struct Case {
        const char* what;
        QByteArray meanwhile;  // the file another process left, empty for none
        std::u16string price;  // as read after the save
        std::u16string rate;
        std::u16string zoom;
    };
    const QByteArray before = "[General]\nCALC_PRICEBASE=15000\nCALC_RF=0.07\n";
    const Case cases[] = {
        {"another value added", before + "UI_ZOOM=3\n", u"16000", u"0.07", u"3"},
        {"the value written unchanged changed", "[General]\nCALC_PRICEBASE=15000\nCALC_RF=0.05\n",
         u"16000", u"0.05", u"-"},
        {"the value changed changed too", "[General]\nCALC_PRICEBASE=17000\nCALC_RF=0.07\n",
         u"16000", u"0.07", u"-"},
        {"the file removed", "", u"16000", u"-", u"-"},
    };
    for (const Case& c : cases) {
        writeFile(file(), before);
        {
            const SettingsBatch calculation;
            EXPECT_EQ(readSetting(kSettingPrice, kDefaultPrice), u"15000") << c.what;
            const std::u16string rate = readSetting(kSettingRate, kDefaultRate);
            if (c.meanwhile.isEmpty()) {
                QFile::remove(file());
            } else {
                writeFile(file(), c.meanwhile);
            }
            writeSetting(kSettingPrice, u"16000");
            writeSetting(kSettingRate, rate);
        }
        EXPECT_EQ(readSetting(kSettingPrice, u"-"), c.price) << c.what;
        EXPECT_EQ(readSetting(kSettingRate, u"-"), c.rate) << c.what;
        EXPECT_EQ(readSetting(kSettingZoom, u"-"), c.zoom) << c.what;
    }
}

// The settings writer, once, in `environment`; its exit code.
int runWriter(const QProcessEnvironment& environment, const QString& folder,
              const QString& program = QStringLiteral(VELMORA_SETTINGS_WRITER),
              const QStringList& arguments = {QStringLiteral("once")}) {
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.setWorkingDirectory(folder);
    writer.start(program, arguments);
    EXPECT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.readAllStandardError(), QByteArray()) << program.toStdString();
    return writer.exitStatus() == QProcess::NormalExit ? writer.exitCode() : -1;
}

// A relative XDG_CONFIG_HOME is no place (the XDG rules): the settings go to ~/.config, not under
// the folder the program started in.
TEST(ConfStoreFolderTest, ARelativeConfigHomeIsPassedOver) {
    const QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath("home")) && QDir().mkpath(root.filePath("started")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", root.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(runWriter(environment, root.filePath("started")), 0);
    EXPECT_TRUE(QFileInfo::exists(root.filePath("home/.config/Bravel/Quadrel.conf")));
    EXPECT_EQ(QDir(root.filePath("started")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

// Saving needs no /proc: the writer in a mount namespace where /proc is not mounted (where the
// system lets the test make one).
TEST(ConfStoreFolderTest, SavingNeedsNoProc) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's runtime itself reads /proc at start";
#endif
    const QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", root.path());
    const QString unshare = QStringLiteral("unshare");
    QProcess probe;
    probe.start(unshare, {"-m", "--propagation", "private", "sh", "-c", "umount /proc"});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        GTEST_SKIP() << "no mount namespace without /proc here";
    }
    EXPECT_EQ(runWriter(environment, root.path(), unshare,
                        {"-m", "--propagation", "private", "sh", "-c",
                         "umount /proc && test ! -e /proc/self && exec \"$0\" once",
                         QStringLiteral(VELMORA_SETTINGS_WRITER)}),
              0);
    const test::SettingsSandbox reader;
    ASSERT_TRUE(QDir().mkpath(reader.folder() + "/Bravel"));
    writeFile(reader.settingsFile(), bytesOf(root.filePath("Bravel/Quadrel.conf")));
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(readSetting(test::kKillTestNames[i], u"<none>"), test::kKillTestSets[0][i]);
    }
}

}  // namespace
}  // namespace velmora
