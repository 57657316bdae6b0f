// The recovery copies of the built program as another process meets them: a second home on the
// same state folder never offers, nor removes, the copy that a running program holds; a link that
// another user plants in the copy's place is replaced, never written through; a folder that others
// may write to gets no copy; and a link to a pipe among the copies does not hold up a start.
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <sys/stat.h>

#include "edited_program.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/recovery/recovery_offer.h"
#include "position/recovery_file.h"
#include "support/started_program.h"
#include "support/stuck_pipe.h"

namespace velmora {
namespace {

// An edit every 20 ms, its copy 10 ms behind.
constexpr char kPace[] = "20,10";

using RecoveryProgramTest = test::EditedProgramTest;

QByteArray bytesOf(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QTreeWidget& copiesList(QDialog& dialog) {
    return *dialog.findChild<QTreeWidget*>(QStringLiteral("recoveryCopies"));
}

// The running program holds its copy's lock: a start beside it (this process, on the same state
// folder) lists only what an earlier run left, and "Удалить все" leaves the running one's copy.
// Once the program is killed, its copy is offered.
TEST_F(RecoveryProgramTest, ACopyInUseByARunningProgramIsNeverOfferedNorRemoved) {
    QByteArray output;
    const auto program = started(kPace, output);
    ASSERT_TRUE(readUntil(*program, output, "copy written "))
        << program->readAllStandardError().toStdString();
    const QString copy = QFile::decodeName(lastSaid(output, "copy written "));
    ASSERT_TRUE(QFile::exists(copy));
    const QString left =
        QDir(recoveryFolder()).filePath(QStringLiteral("recovery-20250101-000000-000-1.json"));
    {
        QFile damaged(left);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"format\": \"velm");
    }

    expectModal([](QDialog& dialog) {
        ASSERT_EQ(copiesList(dialog).topLevelItemCount(), 1) << "the earlier run's alone";
        EXPECT_EQ(copiesList(dialog).topLevelItem(0)->text(0), QStringLiteral("повреждена"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("remove"))->click();
    });
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(copy)) << "the running program's copy stays";
    EXPECT_EQ(program->state(), QProcess::Running);

    stop(*program);
    expectModal([](QDialog& dialog) {
        ASSERT_EQ(copiesList(dialog).topLevelItemCount(), 1);
        EXPECT_EQ(copiesList(dialog).topLevelItem(0)->text(0), QStringLiteral("«calendar.json»"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("removeAll"))->click();
    });
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_TRUE(recoveryCopies(recoveryFolder()).isEmpty());
}

// Another user swaps the live copy for a link to the victim's file: the program's next copy
// replaces the link and the victim's file stays as it was.
TEST_F(RecoveryProgramTest, ALinkPlantedInTheCopysPlaceIsReplacedNotWrittenThrough) {
    const QString victim = file(QStringLiteral("thesis.txt"));
    {
        QFile thesis(victim);
        ASSERT_TRUE(thesis.open(QIODevice::WriteOnly));
        thesis.write("chapter one\n");
    }
    QByteArray output;
    const auto program = started(kPace, output);
    ASSERT_TRUE(readUntil(*program, output, "copy written "))
        << program->readAllStandardError().toStdString();
    const QString copy = QFile::decodeName(lastSaid(output, "copy written "));
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QFile::link(victim, copy));
    const int before = static_cast<int>(output.count("copy written "));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            output += program->readAllStandardOutput();
            return output.count("copy written ") >= before + 2;
        },
        kPatienceMs));
    stop(*program);
    EXPECT_EQ(bytesOf(victim), "chapter one\n");
    EXPECT_FALSE(QFileInfo(copy).isSymLink());
    RecoveryCopy read;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readRecoveryFile(QFile::encodeName(copy).toStdString(), read, messages));
    EXPECT_EQ(QFileInfo(copy).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

// A copies' folder that others may write to (as another user's would be): the program says so,
// at the start and at every copy, and writes none there.
TEST_F(RecoveryProgramTest, AFolderOthersMayWriteToGetsNoCopy) {
    ASSERT_TRUE(QDir().mkpath(recoveryFolder()));
    ASSERT_EQ(::chmod(QFile::encodeName(recoveryFolder()).constData(), 0777), 0);
    QByteArray output;
    const auto program = started(kPace, output);
    ASSERT_TRUE(readUntil(*program, output, "copy failed "))
        << program->readAllStandardError().toStdString();
    stop(*program);
    const QString folder = QDir::toNativeSeparators(recoveryFolder());
    EXPECT_EQ(QString::fromUtf8(lastSaid(output, "copy failed ")),
              folder + QStringLiteral(": в папку могут писать другие (права 777)"));
    EXPECT_TRUE(
        QString::fromUtf8(program->readAllStandardError())
            .contains(QStringLiteral("velmora: %1: в папку могут писать другие (права 777); "
                                     "копии для восстановления не пишутся и не предлагаются")
                          .arg(folder)));
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files | QDir::System).isEmpty());
    EXPECT_FALSE(output.contains("copy written "));
}

// A link to a pipe among the copies: the start names it as no copy and goes on (it answers a
// later start while its question is up) instead of waiting for a writer after its first frame.
TEST_F(RecoveryProgramTest, ALinkToAPipeAmongTheCopiesDoesNotHoldUpTheStart) {
    QString message;
    ASSERT_TRUE(makeRecoveryFolder(recoveryFolder(), message));
    const test::StuckPipe pipe(file(QStringLiteral("pipe")).toStdString(), 8000);
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link(
        QString::fromStdString(pipe.path()),
        QDir(recoveryFolder()).filePath(QStringLiteral("recovery-20250101-000000-000-1.json"))));
    QByteArray output;
    const auto program = started("", output);
    EXPECT_TRUE(test::waitForRunningInstance(
        QDir(runtime.path()).filePath(QStringLiteral("velmora-instance"))));
    EXPECT_FALSE(pipe.wasNeeded()) << "the start waited on the pipe";
    stop(*program);
}

}  // namespace
}  // namespace velmora
