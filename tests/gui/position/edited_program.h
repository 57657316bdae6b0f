#pragma once

#include <memory>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "position_window_fixture.h"
#include "support/event_waits.h"

namespace velmora::test {

// Tests that start the built program on a copy of examples/calendar.json, offscreen, with its own
// runtime folder (its own single instance: a second home on the same state folder) and the
// sandbox's settings and state folders, perhaps with the edit driver (VELMORA_TEST_EDITS); this
// process plays the next start, or another user, beside it.
class EditedProgramTest : public PositionWindowTest {
protected:
    // What the program is given to say what it must, however busy the machine and its disk.
    static constexpr int kPatienceMs = 60000;

    void SetUp() override {
        PositionWindowTest::SetUp();
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        position = file(QStringLiteral("calendar.json"));
        ASSERT_TRUE(QFile::copy(example(QStringLiteral("calendar.json")), position));
    }

    QProcessEnvironment environment() const {
        // The sandbox's settings and state folders are in this process's environment.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_TEST_FIRST_FRAME", "1");
        return env;
    }

    // The program started on the calendar, with the edit driver at `pace` ("<pace>,<delay>";
    // none when empty), once it has shown its first frame.
    std::unique_ptr<QProcess> started(const char* pace, QByteArray& output) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        if (pace[0] != '\0') {
            env.insert("VELMORA_TEST_EDITS", pace);
        }
        program->setProcessEnvironment(env);
        program->start(QStringLiteral(VELMORA_PROGRAM), {position});
        EXPECT_TRUE(program->waitForStarted(kPatienceMs));
        EXPECT_TRUE(readUntil(*program, output, "first-frame\n"))
            << program->readAllStandardError().toStdString();
        return program;
    }

    // Reads what the program says until a line of it starts with `start`, or the patience ends.
    static bool readUntil(QProcess& program, QByteArray& output, const QByteArray& start) {
        return waitUntil(
            [&] {
                output += program.readAllStandardOutput();
                return output.startsWith(start) || output.contains('\n' + start);
            },
            kPatienceMs);
    }

    // The rest of the last line of `output` that starts with `start`.
    static QByteArray lastSaid(const QByteArray& output, const QByteArray& start) {
        QByteArray said;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith(start)) {
                said = line.mid(start.size());
            }
        }
        return said;
    }

    static void stop(QProcess& program) {
        program.kill();
        program.waitForFinished(kPatienceMs);
    }

    QTemporaryDir runtime;
    QString position;
};

}  // namespace velmora::test
