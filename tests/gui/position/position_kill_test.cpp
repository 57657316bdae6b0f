// The built program killed with SIGKILL in the middle of edits, at random moments after it has
// said that its first copy is on the disk, over and over: each time the recovery copy it leaves
// reads whole and holds one of the states the user saw, and the next start offers it back and
// shows that state. It waits for what it needs (the program's own report of a copy), never for a
// share of kills or a time, so a busy disk makes it slower, not wrong. The command line run
// beside leaves the copy alone.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTreeWidget>

#include "edited_program.h"
#include "gui/position/document/position_document.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/recovery/recovery_offer.h"
#include "gui/position/recovery/scripted_edits.h"
#include "position/position_file.h"
#include "position/recovery_file.h"

namespace velmora {
namespace {

// An edit every 3 ms, its copy 15 ms behind: a copy is being written much of the time.
constexpr char kPace[] = "3,15";
constexpr int kKills = 50;

QByteArray bytesOf(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class PositionKillTest : public test::EditedProgramTest {
protected:
    void SetUp() override {
        EditedProgramTest::SetUp();
        std::vector<std::u16string> messages;
        states.emplace_back();
        ASSERT_TRUE(readPositionFile(position.toStdString(), states.back(), messages));
    }

    // The text of state k: the opened file's position after the program's edits 1 to k.
    std::string stateText(int k) {
        while (static_cast<int>(states.size()) <= k) {
            states.push_back(scriptedEdit(states.back(), static_cast<int>(states.size())));
        }
        return positionText(states[static_cast<std::size_t>(k)]);
    }

    // The state a copy holds: its number, or -1 when it is none of 0 .. last.
    int stateOf(const Position& copied, int last) {
        const std::string text = positionText(copied);
        for (int k = last; k >= 0; --k) {
            if (stateText(k) == text) {
                return k;
            }
        }
        return -1;
    }

    static int lastEdit(const QByteArray& output) {
        int last = 0;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("edit ")) {
                last = std::max(last, line.mid(5).toInt());
            }
        }
        return last;
    }

    std::vector<Position> states;
};

TEST_F(PositionKillTest, AKilledProgramLeavesAStateTheUserSawAndTheNextStartShowsIt) {
    const QString folder = recoveryFolder();
    std::mt19937 random(20250120);
    int restored = 0;
    int reported = 0;
    int leftovers = 0;
    std::vector<int> lags;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QByteArray output;
        const std::unique_ptr<QProcess> running = started(kPace, output);
        QProcess& program = *running;
        // Killed at a random moment once a copy is on the disk: often in the middle of the next.
        ASSERT_TRUE(readUntil(program, output, "copy written "))
            << program.readAllStandardError().toStdString();
        QThread::usleep(static_cast<unsigned long>(random() % 300000));
        program.kill();
        ASSERT_TRUE(program.waitForFinished(kPatienceMs));
        output += program.readAllStandardOutput();
        const int edits = lastEdit(output);
        reported += static_cast<int>(output.count("copy written "));

        const QStringList copies = recoveryCopies(folder);
        leftovers = static_cast<int>(
            QDir(folder).entryList({QStringLiteral("recovery-*.json.tmp-*")}, QDir::Files).size());
        ASSERT_EQ(copies.size(), 1) << "one copy per run, and it said it wrote one";
        // The file reads whole, as the next start reads it, and holds a state the program showed
        // (an edit may be taken and not yet said when the kill comes).
        RecoveryCopy copy;
        std::vector<std::u16string> messages;
        ASSERT_TRUE(readRecoveryFile(QFile::encodeName(copies[0]).toStdString(), copy, messages))
            << "a torn copy: "
            << QString::fromStdU16String(messages.empty() ? u"" : messages[0]).toStdString();
        const int state = stateOf(copy.position, edits + 1);
        ASSERT_GE(state, 1) << "the copy holds no state the user saw";
        lags.push_back(std::max(edits - state, 0));
        EXPECT_EQ(QString::fromUtf8(copy.file), position);

        if (kill == 0) {
            // The command line beside the copy: it never touches it.
            const QByteArray before = bytesOf(copies[0]);
            const QDateTime modified = QFileInfo(copies[0]).lastModified();
            QProcess command;
            command.setProcessEnvironment(environment());
            command.start(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("position"), position});
            ASSERT_TRUE(command.waitForFinished(kPatienceMs));
            EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
            EXPECT_EQ(recoveryCopies(folder), copies);
            EXPECT_EQ(bytesOf(copies[0]), before);
            EXPECT_EQ(QFileInfo(copies[0]).lastModified(), modified);
        }

        // The next start: the copy is offered with the file's name, and restored.
        expectModal([](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("recoveryCopies"));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("«calendar.json»"));
            dialog.findChild<QAbstractButton*>(QStringLiteral("restore"))->click();
        });
        ASSERT_TRUE(offerRecoveryCopies());
        PositionWindow& window = positionWindow();
        EXPECT_EQ(positionText(window.document().position()), stateText(state));
        EXPECT_TRUE(window.document().isModified());
        EXPECT_EQ(window.document().path(), position);
        ++restored;
        // Let go, as "Не сохранять" would: the copy goes before the next run.
        window.document().reset(states[0], position, true);
        window.recovery().finish();
        ASSERT_TRUE(recoveryCopies(folder).isEmpty());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(lags.begin(), lags.end());
    std::cout << kKills << " kills in " << seconds << " s after " << reported
              << " copies said written: " << restored
              << " copies read whole and restored, none torn; copy behind the last edit shown by "
              << (lags.empty() ? 0 : lags[lags.size() / 2]) << " edits (median), "
              << (lags.empty() ? 0 : lags.back()) << " at most; " << leftovers
              << " temporary files of killed writes left (removed after a minute)\n";
    EXPECT_EQ(restored, kKills) << "every kill comes after a copy said written";
}

}  // namespace
}  // namespace velmora
