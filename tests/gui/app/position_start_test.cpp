// The built program and position files: `velmora FILE` opens the file in the position window alone,
// a later start with a file hands it to the running Velmora and ends with 0, and the running one
// refuses a path it cannot take. Which arguments name a position file.
#include <memory>

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "gui/app/single_instance.h"
#include "support/event_waits.h"
#include "support/started_program.h"
#include "support/stuck_pipe.h"

namespace velmora {
namespace {

const QString kCalendar = QStringLiteral(VELMORA_EXAMPLES_DIR "/calendar.json");
const QString kDiagonal = QStringLiteral(VELMORA_EXAMPLES_DIR "/diagonal.json");

class PositionStartTest : public test::StartedProgramTest {
protected:
    std::unique_ptr<QProcess> start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_STATE_HOME", config.path() + "/state");  // no recovery copy of the user's
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_TEST_FIRST_FRAME", "1");
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(VELMORA_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    // The lines the program said on standard output within ten seconds, until `line` came.
    static bool says(QProcess& process, const QByteArray& line) {
        for (int i = 0; i < 200; ++i) {
            while (process.canReadLine()) {
                if (process.readLine() == line) {
                    return true;
                }
            }
            process.waitForReadyRead(50);
        }
        return false;
    }

    static void stop(QProcess& process) {
        process.kill();
        process.waitForFinished(5000);
    }

    // One request line on the running instance's socket and its answer.
    QByteArray request(const QByteArray& line) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(2000)) {
            return "no connection";
        }
        socket.write(line);
        socket.waitForBytesWritten(2000);
        socket.waitForReadyRead(3000);
        return socket.readLine();
    }
};

// `velmora FILE` shows the position window alone, whose first frame is the start's; without a
// file the main window is shown alone.
TEST_F(PositionStartTest, AFileOnTheCommandLineOpensInThePositionWindowAlone) {
    const auto program = start({kCalendar});
    EXPECT_TRUE(says(*program, "position " + QFile::encodeName(kCalendar) + "\n"));
    EXPECT_TRUE(says(*program, "first-frame\n"));
    EXPECT_TRUE(says(*program, "windows positionWindow\n"));
    stop(*program);

    const auto plain = start({});
    EXPECT_TRUE(says(*plain, "first-frame\n"));
    EXPECT_TRUE(says(*plain, "windows Velmora\n"));
    stop(*plain);
}

TEST_F(PositionStartTest, ALaterStartHandsItsFileToTheRunningOneAndEndsWithZero) {
    const auto first = start({});
    ASSERT_TRUE(test::waitForRunningInstance(socketPath()));
    // A relative path is made absolute by the start that was given it.
    auto second = std::make_unique<QProcess>();
    second->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("XDG_STATE_HOME", config.path() + "/state");  // no recovery copy of the user's
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second->setProcessEnvironment(env);
    second->setWorkingDirectory(QStringLiteral(VELMORA_EXAMPLES_DIR));
    second->start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("diagonal.json")});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    EXPECT_TRUE(says(*first, "position " + QFile::encodeName(kDiagonal) + "\n"));

    const auto missing = start({QDir(config.path()).filePath("missing.json")});
    ASSERT_TRUE(missing->waitForFinished(10000));
    EXPECT_EQ(missing->exitCode(), 2);
    EXPECT_TRUE(missing->readAllStandardError().contains("нет такого файла"));
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

// A path longer than any hand-over (4095 bytes) ends the start with 2 and one line, before any
// window: beside a running instance, which would drop such a request unanswered, and alone.
TEST_F(PositionStartTest, APathTooLongToHandOverEndsWithTwoAndOneLine) {
    const QString path = QStringLiteral("/") + QString(5000, u'a') + QStringLiteral(".json");
    const auto expectRefused = [&] {
        const auto later = start({path});
        if (!later->waitForFinished(10000)) {
            stop(*later);
            FAIL() << "the start opened a window of its own";
        }
        EXPECT_EQ(later->exitCode(), 2);
        const QByteArray said = later->readAllStandardError();
        EXPECT_EQ(said.count('\n'), 1) << said.left(200).toStdString();
        EXPECT_TRUE(
            said.startsWith("velmora: /" + QByteArray(79, 'a') + "…: путь длиннее 4095 байт\n"))
            << said.left(200).toStdString();
        EXPECT_EQ(later->readAllStandardOutput(), "") << "no first frame";
    };
    expectRefused();
    const auto first = start({});
    ASSERT_TRUE(test::waitForRunningInstance(socketPath()));
    expectRefused();
    EXPECT_EQ(first->state(), QProcess::Running);
}

// A pipe named like a position file (or a link to one) is no file to open: the start, first or
// later, ends with 2 and one line at once instead of waiting for a writer before its window, and
// the running one goes on. The pipe's watcher lets a start that waits go, so the test fails
// instead of hanging.
TEST_F(PositionStartTest, AStartGivenAPipeEndsWithOneLineInsteadOfWaiting) {
    const QString pipePath = QDir(config.path()).filePath("pipe.json");
    const test::StuckPipe pipe(QFile::encodeName(pipePath).toStdString(), 8000);
    ASSERT_TRUE(pipe.made());
    const QString link = QDir(config.path()).filePath("link.json");
    ASSERT_TRUE(QFile::link(pipePath, link));
    const auto refused = [&](const QString& path) {
        const auto program = start({path});
        EXPECT_TRUE(program->waitForFinished(20000));
        EXPECT_EQ(program->exitCode(), 2);
        const QByteArray said = program->readAllStandardError();
        EXPECT_EQ(said, "velmora: " + QFile::encodeName(path) + ": не обычный файл\n");
        EXPECT_FALSE(program->readAllStandardOutput().contains("first-frame")) << "no window";
    };
    refused(pipePath);
    refused(link);
    const auto first = start({});
    ASSERT_TRUE(test::waitForRunningInstance(socketPath()));
    refused(pipePath);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_FALSE(pipe.wasNeeded()) << "a start waited on the pipe";
    stop(*first);
}

// Two starts at the same moment, each with its file: both open their windows before either holds
// the guard, the one that loses hands its file to the one that wins and ends with 0, and the
// winner shows both files. Several rounds, as which start wins varies.
TEST_F(PositionStartTest, OfTwoStartsAtOnceTheOneThatEndsHandsItsFileOver) {
    for (int round = 0; round < 3; ++round) {
        const auto calendar = start({kCalendar});
        const auto diagonal = start({kDiagonal});
        QProcess* ended = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                for (QProcess* p : {calendar.get(), diagonal.get()}) {
                    if (p->state() == QProcess::NotRunning) {
                        ended = p;
                    }
                }
                return ended != nullptr;
            },
            10000))
            << "one of the two starts ends";
        EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ended->exitCode(), 0) << ended->readAllStandardError().toStdString();
        QProcess& running = ended == calendar.get() ? *diagonal : *calendar;
        const QString handed = ended == calendar.get() ? kCalendar : kDiagonal;
        EXPECT_TRUE(says(running, "position " + QFile::encodeName(handed) + "\n")) << round;
        EXPECT_EQ(running.state(), QProcess::Running);
        stop(running);
    }
}

// The running instance takes an absolute path of an existing regular file only; a request
// longer than the bound is dropped unanswered, and the instance still answers after all that.
TEST_F(PositionStartTest, TheRunningInstanceChecksAPathLikeAnyInput) {
    const auto program = start({});
    ASSERT_TRUE(test::waitForRunningInstance(socketPath()));
    const QByteArray file = QFile::encodeName(kCalendar);
    struct Case {
        QByteArray line;
        QByteArray answer;
    };
    const Case cases[] = {
        {"open " + file + "\n", "opened\n"},
        {"open examples/calendar.json\n", "refused\n"},  // relative
        {"open " + QFile::encodeName(QString(VELMORA_EXAMPLES_DIR)) + "\n", "refused\n"},  // folder
        {"open /nonexistent/calendar.json\n", "refused\n"},
        {"open " + file.left(5) + QByteArray(1, '\0') + file.mid(5) + "\n", "refused\n"},
        {"open \xff\xfe/x.json\n", "refused\n"},        // not UTF-8
        {"open /dev/null\n", "refused\n"},              // not a regular file
        {"open /" + QByteArray(5000, 'a') + "\n", ""},  // beyond the bound
        {"activate\n", "raised\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(request(c.line), c.answer) << c.line.left(60).toStdString();
    }
    EXPECT_TRUE(says(*program, "position " + file + "\n"));
    stop(*program);
}

TEST(PositionFileArgument, OneArgumentThatIsAFileOrEndsInJsonAndNoCommand) {
    const QByteArray existing = QFile::encodeName(QStringLiteral(VELMORA_PROGRAM));
    struct Case {
        std::vector<const char*> arguments;
        bool window;  // the window starts (with the file, when `file` says so)
        const char* file;
    };
    const Case cases[] = {
        {{"calendar.json"}, true, "calendar.json"},  // not there: the window says so
        {{"CALENDAR.JSON"}, true, "CALENDAR.JSON"},
        {{"--zoom", "2", "a.json"}, true, "a.json"},
        {{"a.json", "-platform", "offscreen"}, true, "a.json"},
        {{existing.constData()}, true, existing.constData()},  // an existing file of any name
        {{"sheet"}, false, nullptr},                           // a command stays a command
        {{"a.json", "b.json"}, false, nullptr},
        {{"sheet", "a.json"}, false, nullptr},
        {{"a.json", "--price", "1"}, false, nullptr},
        {{"notafile"}, false, nullptr},
        {{".json"}, false, nullptr},
        {{"--zoom", "2"}, true, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"velmora"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const int argc = static_cast<int>(argv.size());
        const std::optional<std::string> file = cli::positionFileArgument(argc, argv.data());
        EXPECT_EQ(file.has_value(), c.file != nullptr) << c.arguments.front();
        if (file && c.file) {
            EXPECT_EQ(*file, c.file);
        }
        EXPECT_EQ(cli::wantsCommandLine(argc, argv.data()), !c.window) << c.arguments.front();
    }
}

}  // namespace
}  // namespace velmora
