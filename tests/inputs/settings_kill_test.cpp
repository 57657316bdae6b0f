#include <array>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "settings/registry.h"
#include "support/kill_test_values.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

// Which of the two sets the file holds whole, as a new start reads it; nothing when it holds
// neither.
std::optional<std::size_t> heldSet() {
    const std::optional<RegistryKey> key =
        RegistryKey::openExisting(RegistryRoot::currentUser, kSettingsKeyPath);
    if (!key) {
        return std::nullopt;
    }
    for (std::size_t set = 0; set < 2; ++set) {
        bool whole = true;
        for (std::size_t i = 0; i < 6; ++i) {
            whole = whole && key->queryText(test::kKillTestNames[i]) == test::kKillTestSets[set][i];
        }
        if (whole) {
            return set;
        }
    }
    return std::nullopt;
}

// A writer killed at random moments while it stores a calculation's settings, over and over:
// after every kill the file parses and holds one of the two sets whole.
TEST(SettingsKillTest, AKilledWriterLeavesTheOldOrTheNewSetWhole) {
    const test::SettingsSandbox sandbox;
    const QString file = sandbox.settingsFile();
    const QString runtime = sandbox.folder() + "/runtime";
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    std::mt19937 random(20060612);
    std::array<int, 2> seen{};
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < 50; ++kill) {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", sandbox.folder());
        environment.insert("XDG_RUNTIME_DIR", runtime);  // what a kill leaves goes with it
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(VELMORA_SETTINGS_WRITER));
        ASSERT_TRUE(writer.waitForStarted(5000));
        for (int wait = 0; kill == 0 && QFileInfo(file).size() == 0 && wait < 500; ++wait) {
            QThread::msleep(10);  // the first writer saves once before the kills begin
        }
        QThread::usleep(static_cast<unsigned long>(2000 + random() % 40000));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(5000));
        if (seen[0] + seen[1] == 0 && QFileInfo(file).size() == 0) {
            continue;  // killed before its first save: the file is missing or just created
        }
        const std::optional<std::size_t> set = heldSet();
        QFile held(file);
        held.open(QIODevice::ReadOnly);
        ASSERT_TRUE(set.has_value()) << "after kill " << kill << " the file holds:\n"
                                     << held.readAll().toStdString();
        ++seen[*set];
    }
    EXPECT_GE(seen[0] + seen[1], 49) << "after the first save, every kill leaves a whole set";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
}  // namespace velmora
