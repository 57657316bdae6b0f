// The built program with a settings file of 425 KB that holds a value of another program: lists
// nested 25000 deep, which Qt's reader would follow until the stack ran out.
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/started_program.h"

namespace velmora {
namespace {

class ForeignValueProgramTest : public test::StartedProgramTest {
protected:
    void SetUp() override {
        test::StartedProgramTest::SetUp();
        ASSERT_TRUE(QDir(config.path()).mkpath("Bravel"));
        QByteArray bytes = "[General]\nCALC_PRICEBASE=15000\nFOREIGN=@Variant(";
        for (int i = 0; i < 25000; ++i) {
            bytes += "\\0\\0\\0\\t\\0\\0\\0\\x1";  // a list of one item
        }
        bytes += "\\0\\0\\0\\x2\\0\\0\\0\\x5)\nCALC_RF=0.05\n";  // the number 5
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString settingsFile() const { return QDir(config.path()).filePath("Bravel/Quadrel.conf"); }

    // The user's environment with the test's folders, on the Qt platform `platform`.
    QProcessEnvironment environment(const QString& platform) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        return env;
    }
};

// The commands print what the file's other values give and name the line left out, in the line
// the window prints; the window starts and answers a later start.
TEST_F(ForeignValueProgramTest, TheCommandsAndTheWindowStartAndReadTheOtherValues) {
    const std::string said = "velmora: " + settingsFile().toStdString() +
                             ": значение другой программы в строке 3 не прочитано (вложенность "
                             "глубже 64 уровней)\n";
    const QStringList commands[] = {
        {"sheet", "--today=2026-12-22"},
        {"iv", "--strike", "15000", "--premium", "700", "--call", "--today=2026-12-22"},
    };
    for (const QStringList& arguments : commands) {
        QProcess command;
        command.setProcessEnvironment(environment(QStringLiteral("xcb")));
        command.start(QStringLiteral(VELMORA_PROGRAM), arguments);
        ASSERT_TRUE(command.waitForFinished(20000)) << arguments.front().toStdString();
        EXPECT_EQ(command.exitStatus(), QProcess::NormalExit) << arguments.front().toStdString();
        EXPECT_EQ(command.exitCode(), 0) << arguments.front().toStdString();
        EXPECT_TRUE(command.readAllStandardOutput().startsWith("Цена: 15000  Rf: 0.05"))
            << arguments.front().toStdString();
        EXPECT_EQ(command.readAllStandardError().toStdString(), said);
    }
    QProcess window;
    window.setProcessEnvironment(environment(QStringLiteral("offscreen")));
    window.start(QStringLiteral(VELMORA_PROGRAM), QStringList());
    EXPECT_TRUE(test::waitForRunningInstance(socketPath()));
    EXPECT_EQ(window.state(), QProcess::Running);
    window.kill();
    window.waitForFinished(5000);
    const QString windowSaid = QString::fromUtf8(window.readAllStandardError());
    EXPECT_EQ(windowSaid.count(QString::fromStdString(said)), 1) << windowSaid.toStdString();
}

}  // namespace
}  // namespace velmora

// The waits for the window run Qt's event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
