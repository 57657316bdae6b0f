// Files handed to the running program while it asks whether to save unsaved changes: one question
// at a time, whatever the number of hand-overs; the last file handed over opens once the question
// is answered. The built program, its questions said and answered through its test drivers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/event_waits.h"
#include "support/process_memory.h"
#include "support/started_program.h"

namespace velmora {
namespace {

const QString kExamples = QStringLiteral(VELMORA_EXAMPLES_DIR);

class HandOverFloodTest : public test::StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        ASSERT_TRUE(files_.isValid());
        for (const char* name : {"calendar.json", "diagonal.json", "hedged-short-straddle.json"}) {
            ASSERT_TRUE(QFile::copy(QDir(kExamples).filePath(name), files_.filePath(name)));
        }
    }

    void TearDown() override {
        if (program_ != nullptr) {
            program_->kill();
            program_->waitForFinished(5000);
        }
    }

    QString file(const char* name) const { return files_.filePath(name); }

    // The program with `path` open, an edit made to it (unsaved changes), saying its questions.
    void startWithUnsavedChanges(const QString& path) {
        program_ = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_STATE_HOME", config.path() + "/state");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_TEST_FIRST_FRAME", "1");
        env.insert("VELMORA_TEST_QUESTIONS", "1");
        env.insert("VELMORA_TEST_EDITS", "100,10000");  // an edit every 100 ms
        // Under the address sanitizer freed memory waits in a quarantine of 256 MB before it is
        // used again: without one, the resident memory is what the program holds.
        const QString asan = env.value("ASAN_OPTIONS");
        env.insert("ASAN_OPTIONS",
                   (asan.isEmpty() ? asan : asan + u':') + QStringLiteral("quarantine_size_mb=0"));
        program_->setProcessEnvironment(env);
        program_->start(QStringLiteral(VELMORA_PROGRAM), {path});
        ASSERT_TRUE(program_->waitForStarted(5000));
        ASSERT_TRUE(next("position ").startsWith("position " + QFile::encodeName(path)))
            << said_.join('\n').toStdString();
        ASSERT_TRUE(next("edit ").startsWith("edit "));
    }

    // The next line the program says that begins with `start`, within ten seconds; the lines
    // before it are kept in `said_`. Empty when none came.
    QByteArray next(const QByteArray& start) {
        QByteArray found;
        const bool came = test::waitUntil(
            [&] {
                while (found.isEmpty() && program_->canReadLine()) {
                    const QByteArray line = program_->readLine().trimmed();
                    said_.append(line);
                    if (line.startsWith(start)) {
                        found = line;
                    }
                }
                return !found.isEmpty() || program_->state() != QProcess::Running;
            },
            10000);
        return came ? found : QByteArray();
    }

    // Everything said until now, kept in `said_`.
    void readSaid() {
        program_->waitForReadyRead(0);
        while (program_->canReadLine()) {
            said_.append(program_->readLine().trimmed());
        }
    }

    qsizetype count(const QByteArray& start) const {
        return std::count_if(said_.begin(), said_.end(),
                             [&](const QByteArray& line) { return line.startsWith(start); });
    }

    // Hands `path` over as a later start does; its answer.
    QByteArray handOver(const QString& path) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(2000)) {
            return "no connection";
        }
        socket.write("open " + path.toUtf8() + '\n');
        socket.waitForBytesWritten(2000);
        while (!socket.canReadLine() && socket.waitForReadyRead(3000)) {
        }
        return socket.readLine();
    }

    void answer(const QByteArray& button) {
        program_->write(button + '\n');
        program_->waitForBytesWritten(2000);
    }

    QTemporaryDir files_;
    std::unique_ptr<QProcess> program_;
    QList<QByteArray> said_;
};

// 5000 hand-overs while the question is open, as a program of the user flooding the socket
// would: no second question, the memory as it was, the program answering. "Не сохранять" then
// opens the file of the question and at once, unasked, the last one handed over; those between
// are never opened.
TEST_F(HandOverFloodTest, OneQuestionAtATimeAndTheLastFileHandedOverOpensAfterIt) {
    startWithUnsavedChanges(file("calendar.json"));
    ASSERT_EQ(handOver(file("diagonal.json")), "opened\n");
    ASSERT_EQ(next("question "), "question unsavedQuestion 1");
    const long before = test::residentKilobytes(program_->processId());
    const auto started = std::chrono::steady_clock::now();
    constexpr int kFlood = 5000;
    for (int i = 0; i < kFlood; ++i) {
        ASSERT_EQ(handOver(file("diagonal.json")), "opened\n") << i;
    }
    ASSERT_EQ(handOver(file("hedged-short-straddle.json")), "opened\n");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long after = test::residentKilobytes(program_->processId());
    ASSERT_EQ(test::askToComeForward(socketPath()), "raised\n") << "the program still answers";
    readSaid();
    EXPECT_EQ(count("question "), 1) << "one question, not one per hand-over";
    EXPECT_LT(after - before, 20 * 1024) << "resident kB before " << before << ", after " << after;
    std::printf(
        "[ figures  ] %d hand-overs in %.2f s during the question; resident kB %ld -> %ld\n",
        kFlood + 1, seconds, before, after);

    answer("discard");
    EXPECT_EQ(next("position "), "position " + QFile::encodeName(file("diagonal.json")));
    EXPECT_EQ(next("position "),
              "position " + QFile::encodeName(file("hedged-short-straddle.json")));
    ASSERT_EQ(test::askToComeForward(socketPath()), "raised\n");
    readSaid();
    EXPECT_EQ(count("question "), 1) << "the last file opened unasked: nothing was unsaved";
    EXPECT_EQ(count("position "), 3) << "the files between were never opened";
}

// "Отмена" keeps the unsaved changes and the file open; a file handed over meanwhile is a request
// of its own and asks again, once.
TEST_F(HandOverFloodTest, AfterCancelTheFileThatWaitedAsksAgain) {
    startWithUnsavedChanges(file("calendar.json"));
    ASSERT_EQ(handOver(file("diagonal.json")), "opened\n");
    ASSERT_EQ(next("question "), "question unsavedQuestion 1");
    ASSERT_EQ(handOver(file("hedged-short-straddle.json")), "opened\n");
    answer("cancel");
    EXPECT_EQ(next("question "), "question unsavedQuestion 1");
    answer("cancel");
    ASSERT_EQ(test::askToComeForward(socketPath()), "raised\n");
    readSaid();
    EXPECT_EQ(count("question "), 2);
    EXPECT_EQ(count("position "), 1) << "only the first file was ever opened";
}

}  // namespace
}  // namespace velmora
