#include <array>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include "settings/ini_document.h"
#include "settings/qt_text.h"
#include "support/kill_test_values.h"
#include "support/settings_sandbox.h"

namespace velmora {
namespace {

// Which of the two sets the file holds whole, read by our reader and by Qt's; nothing when it
// holds neither.
std::optional<std::size_t> heldSet(const QString& file, const QString& copy) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const IniDocument document = IniDocument::parse(in.readAll().toStdString());
    QFile::remove(copy);
    QFile::copy(file, copy);
    const QSettings qt(copy, QSettings::IniFormat);
    for (std::size_t set = 0; set < 2; ++set) {
        bool whole = true;
        for (std::size_t i = 0; i < 6; ++i) {
            const std::u16string_view name = test::kKillTestNames[i];
            const std::u16string_view text = test::kKillTestSets[set][i];
            whole = whole && document.text(name) == text &&
                    qt.value(toQString(name)).typeId() == QMetaType::QString &&
                    toU16(qt.value(toQString(name)).toString()) == text;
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
    std::mt19937 random(20060612);
    std::array<int, 2> seen{};
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < 50; ++kill) {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", sandbox.folder());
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
        const std::optional<std::size_t> set = heldSet(file, sandbox.folder() + "/copy.conf");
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
