// Writers of the settings in processes of their own: two at once on a fresh profile, one after a
// writer that ended in its save, and one whose /dev/shm is full while there is no runtime folder.
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "settings/registry.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

std::u16string u16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The writer with `arguments`, its settings in `config`, started.
std::unique_ptr<QProcess> startWriter(QProcessEnvironment environment, const QString& config,
                                      const QStringList& arguments) {
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    auto writer = std::make_unique<QProcess>();
    writer->setProcessEnvironment(environment);
    writer->start(QStringLiteral(VELMORA_SETTINGS_WRITER), arguments);
    return writer;
}

// Waits for the writer, which must end well and say nothing.
void expectQuietEnd(QProcess& writer) {
    ASSERT_TRUE(writer.waitForFinished(30000)) << writer.arguments().join(' ').toStdString();
    EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_EQ(writer.readAllStandardError().toStdString(), "");
}

// How many of the values `name`1 … `name``count` the file lacks or holds otherwise than `text`
// gives them, as a new start reads them.
int lostValues(const std::string& name, int count, const std::function<std::string(int)>& text) {
    const std::optional<RegistryKey> key =
        RegistryKey::openExisting(RegistryRoot::currentUser, u"Software\\Bravel\\Quadrel");
    if (!key) {
        return count;
    }
    int lost = 0;
    for (int i = 1; i <= count; ++i) {
        lost += key->queryText(u16(name + std::to_string(i))) == u16(text(i)) ? 0 : 1;
    }
    return lost;
}

std::string ownText(int i) {
    return "v" + std::to_string(i);
}

// Two writers start at once on a fresh profile: one saves 25 values of its own one by one, the
// other a list of 8 values 25 times over, as a window saves its recent files. Trial after trial,
// the file holds every value of the one and the last list of the other.
TEST(SettingsWritersTest, TwoProcessesSavingAtOnceLoseNoValueOfTheOther) {
    const test::SettingsSandbox sandbox;
    constexpr int kTrials = 20;
    constexpr int kOwn = 25;
    constexpr int kRecent = 8;
    constexpr int kRounds = 25;
    const auto lastList = [](int i) {
        return "r" + std::to_string(kRounds) + "-" + std::to_string(i);
    };
    int lost = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        ASSERT_TRUE(QDir(sandbox.folder() + "/Bravel").removeRecursively());
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const auto own =
            startWriter(environment, sandbox.folder(), {"keys", "OWN", QString::number(kOwn)});
        const auto recent =
            startWriter(environment, sandbox.folder(),
                        {"batches", "RECENT", QString::number(kRecent), QString::number(kRounds)});
        expectQuietEnd(*own);
        expectQuietEnd(*recent);
        lost += lostValues("OWN", kOwn, ownText) + lostValues("RECENT", kRecent, lastList);
    }
    EXPECT_EQ(lost, 0) << "values lost in " << kTrials << " trials";
}

// A window killed while it saved leaves the lock of its save beside the file: the next save takes
// it over at once, without a word, and leaves no lock behind.
TEST(SettingsWritersTest, TheLockOfASaveWhoseProcessEndedIsTakenOver) {
    const test::SettingsSandbox sandbox;
    ASSERT_TRUE(QDir().mkpath(sandbox.folder() + "/Bravel"));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto killed = startWriter(environment, sandbox.folder(), {"die-saving"});
    expectQuietEnd(*killed);
    const QString lock = sandbox.settingsFile() + ".lock";
    ASSERT_TRUE(QFileInfo::exists(lock));
    expectQuietEnd(*startWriter(environment, sandbox.folder(), {"keys", "AFTER", "1"}));
    EXPECT_EQ(lostValues("AFTER", 1, ownText), 0);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// Without a runtime folder and with /dev/shm full, the copies that QSettings reads and writes go
// to the temporary folder: a writer saves on a fresh profile, a second one reads that file and
// saves its own values beside, neither says a word, and their copies go with them.
TEST(SettingsWritersTest, AFullDevShmWithoutARuntimeFolderLeavesTheSettingsWorking) {
    const test::SettingsSandbox sandbox;
    const QString temporary = sandbox.folder() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(temporary));
    struct stat shm {};
    struct stat tmp {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(temporary.toLocal8Bit().constData(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev) {
        GTEST_SKIP() << "no /dev/shm of its own here";
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    environment.insert(QStringLiteral("VELMORA_TEST_FULL_DEVICE_OF"), QStringLiteral("/dev/shm"));
    for (const char* name : {"FIRST", "SECOND"}) {
        expectQuietEnd(*startWriter(environment, sandbox.folder(), {"keys", name, "3"}));
    }
    EXPECT_EQ(lostValues("FIRST", 3, ownText), 0);
    EXPECT_EQ(lostValues("SECOND", 3, ownText), 0);
    EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace velmora
