/*
 * Starts the built program as real processes and checks that one instance stays running per
 * runtime folder. The processes of a test share the fixture's temporary folders, so they find each
 * other through the same socket path. Each test waits for the instance to answer on that socket
 * before judging what a start did.
 */
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "support/started_program.h"

namespace velmora {
namespace {

// The built program, started as a user would, with its runtime and configuration folders in
// temporary folders of the test.
class SingleInstanceTest : public test::StartedProgramTest {
protected:
    // The returned pointer owns the process: a QProcess destroyed while running kills its program,
    // so the caller keeps it for as long as the instance is needed.
    std::unique_ptr<QProcess> start() {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(env);
        process->setProgram(QStringLiteral(VELMORA_PROGRAM));
        process->start();
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    QByteArray askToComeForward() const { return test::askToComeForward(socketPath()); }
    bool waitForRunningInstance() const { return test::waitForRunningInstance(socketPath()); }

    static void expectCleanExit(QProcess& process) {
        // waitForFinished returns false for a process that has already ended, so a quick exit
        // would look like a timeout without this check.
        if (process.state() != QProcess::NotRunning) {
            ASSERT_TRUE(process.waitForFinished(20000)) << "the later start did not end";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    static void stop(QProcess& process) {
        process.kill();
        process.waitForFinished(5000);
    }
};

TEST_F(SingleInstanceTest, ASecondStartBringsTheFirstForwardAndEndsWithZero) {
    const auto first = start();
    ASSERT_TRUE(waitForRunningInstance());
    const auto second = start();
    expectCleanExit(*second);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(askToComeForward(), "raised\n") << "the first instance came forward";
    const QFileInfo socket(socketPath());
    EXPECT_EQ(socket.permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions())
        << "reachable by its user only";
    stop(*first);
}

TEST_F(SingleInstanceTest, TheLockOfAKilledInstanceDoesNotBlockTheNextStart) {
    const auto killed = start();
    ASSERT_TRUE(waitForRunningInstance());
    // A kill gives the program no chance to clean up, which is what leaves the lock file for the
    // next start.
    stop(*killed);
    ASSERT_TRUE(QFileInfo::exists(socketPath() + ".lock")) << "a stale lock is left behind";

    const auto next = start();
    ASSERT_TRUE(waitForRunningInstance());
    // The wait runs the event loop, so an exit shortly after the start would show in the state
    // read next.
    QTest::qWait(300);
    EXPECT_EQ(next->state(), QProcess::Running);
    stop(*next);
}

TEST_F(SingleInstanceTest, TwoStartsAtOnceLeaveExactlyOneRunning) {
    const auto a = start();
    const auto b = start();
    ASSERT_TRUE(waitForRunningInstance());
    QProcess* ended = nullptr;
    // Either start may win, so both are polled, for at most 400 * 50 ms = 20 seconds.
    for (int i = 0; i < 400 && ended == nullptr; ++i) {
        QTest::qWait(50);
        ended = a->state() == QProcess::NotRunning   ? a.get()
                : b->state() == QProcess::NotRunning ? b.get()
                                                     : nullptr;
    }
    ASSERT_NE(ended, nullptr) << "both are still running";
    expectCleanExit(*ended);
    QProcess& survivor = ended == a.get() ? *b : *a;
    EXPECT_EQ(survivor.state(), QProcess::Running);
    stop(survivor);
}

}  // namespace
}  // namespace velmora
