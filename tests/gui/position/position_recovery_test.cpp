// The recovery copy of the position window's unsaved changes: written a delay after an edit, in
// the user's own folder, holding the last state, replaced by the next and gone once nothing is
// unsaved (undone, saved, let go); a copy that cannot be written said in the status line. At a
// start, each copy offered back with its file's name and moment: restored as unsaved changes to
// its file, kept for later, or removed; a damaged one named and never shown as a position.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QElapsedTimer>

#include "gui/position/legs/legs_model.h"
#include "gui/position/document/position_document.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/recovery/recovery_offer.h"
#include "position/dates.h"
#include "position/position_file.h"
#include "position/recovery_file.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"

namespace velmora {
namespace {

using test::PositionWindowTest;

QString folder() {
    return recoveryFolder();
}

// The copies in the folder, as a start finds them.
QStringList copies() {
    return recoveryCopies(folder());
}

std::optional<RecoveryCopy> readCopy(const QString& path) {
    RecoveryCopy copy;
    std::vector<std::u16string> messages;
    if (!readRecoveryFile(QFile::encodeName(path).toStdString(), copy, messages)) {
        return std::nullopt;
    }
    return copy;
}

// The file's modification time set `seconds` back.
void age(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    out.write(bytes);
}

// Answers the next question of the start with the button of that name, after checking its texts.
auto answer(const QString& button, const QStringList& says = {}, bool offersRestore = true) {
    return [=](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr) << "not the question about a recovery copy";
        EXPECT_EQ(box->objectName(), QStringLiteral("recoveryQuestion"));
        const QString text = box->text() + u'\n' + box->informativeText();
        for (const QString& part : says) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in:\n" << text.toStdString();
        }
        EXPECT_EQ(dialog.findChild<QAbstractButton*>(QStringLiteral("restore")) != nullptr, offersRestore);
        auto* chosen = dialog.findChild<QAbstractButton*>(button);
        ASSERT_NE(chosen, nullptr) << button.toStdString();
        chosen->click();
    };
}

class PositionRecoveryTest : public PositionWindowTest {
protected:
    PositionWindow& calendar() {
        path = file(QStringLiteral("calendar.json"));
        EXPECT_TRUE(QFile::copy(example(QStringLiteral("calendar.json")), path));
        return shown(path);
    }

    // An edit of the first leg's quantity, as the legs table takes it.
    static void edit(PositionWindow& window, int quantity) {
        LegsModel& legs = window.legsModel();
        ASSERT_TRUE(legs.setData(legs.index(0, static_cast<int>(LegColumn::quantity)),
                                 QString::number(quantity), Qt::EditRole));
    }

    // Waits for the next copy on the disk; false when none came within `ms`.
    static bool nextCopy(QSignalSpy& written, int ms = 3000) {
        return written.wait(ms);
    }

    QString path;
};

TEST_F(PositionRecoveryTest, ACopyFollowsTheUnsavedChangesAndGoesWithThem) {
    PositionWindow& window = calendar();
    RecoveryWriter& recovery = window.recovery();
    QSignalSpy written(&recovery, &RecoveryWriter::written);
    recovery.finish();  // a copy that were waiting would be written now
    EXPECT_TRUE(copies().isEmpty()) << "nothing unsaved, nothing copied";

    // The copy comes a second after the edit, off the window's thread.
    QElapsedTimer timer;
    timer.start();
    edit(window, -2);
    EXPECT_TRUE(copies().isEmpty()) << "not at once";
    ASSERT_TRUE(nextCopy(written));
    EXPECT_GE(timer.elapsed(), RecoveryWriter::kDelay - 50);
    EXPECT_LE(timer.elapsed(), RecoveryWriter::kDelay + 1500);
    ASSERT_EQ(copies(), QStringList{recovery.path()});
    EXPECT_EQ(QFileInfo(folder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        << "the folder is its user's alone";
    std::optional<RecoveryCopy> copy = readCopy(recovery.path());
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(positionText(copy->position), positionText(window.document().position()));
    EXPECT_EQ(QString::fromUtf8(copy->file), path);
    EXPECT_EQ(isoDateTime(copy->copied), "2006-03-14T09:30:00") << "the moment of the copy";

    // Edits within the delay make one copy, of the last of them.
    recovery.setDelay(150);
    written.clear();
    for (const int quantity : {-3, -4, -5}) {
        edit(window, quantity);
        ASSERT_TRUE(test::runPendingEvents());
    }
    ASSERT_TRUE(nextCopy(written));
    // Another copy, were one waiting, would be written now and said at the next events.
    recovery.finish();
    QCoreApplication::sendPostedEvents(&recovery, QEvent::MetaCall);
    EXPECT_EQ(written.count(), 1);
    EXPECT_EQ(readCopy(recovery.path())->position.legs[0].quantity, -5);

    // Undone to the file's state: nothing is unsaved, and the copy goes.
    while (window.document().isModified()) {
        window.document().undoStack().undo();
    }
    recovery.finish();
    EXPECT_TRUE(copies().isEmpty()) << "undone to the saved state";

    edit(window, -6);
    ASSERT_TRUE(nextCopy(written));
    ASSERT_TRUE(window.files().save());
    recovery.finish();
    EXPECT_TRUE(copies().isEmpty()) << "saved";

    // Kept while the question about closing is cancelled; gone once the changes are let go.
    edit(window, -7);
    ASSERT_TRUE(nextCopy(written));
    expectModal([](QDialog& dialog) { dialog.findChild<QAbstractButton*>(QStringLiteral("cancel"))->click(); });
    EXPECT_FALSE(window.close());
    recovery.finish();
    EXPECT_EQ(copies().size(), 1);
    expectModal([](QDialog& dialog) { dialog.findChild<QAbstractButton*>(QStringLiteral("discard"))->click(); });
    EXPECT_TRUE(window.close());
    recovery.finish();
    EXPECT_TRUE(copies().isEmpty()) << "closed without saving on purpose";
}

TEST_F(PositionRecoveryTest, ACopyThatCannotBeWrittenIsSaidInTheStatusLine) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).absolutePath()));
    writeFile(folder(), "a file where the folder goes");
    PositionWindow& window = calendar();
    window.recovery().setDelay(10);
    QSignalSpy failed(&window.recovery(), &RecoveryWriter::failed);
    edit(window, -2);
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_EQ(window.statusText(), QStringLiteral("Копия для восстановления не записана: ") +
                                       QDir::toNativeSeparators(folder()) + QStringLiteral(": не папка"));
}

// What a killed run left: a copy of unsaved changes to calendar.json, an older copy of a new
// position, and the temporary files of copies being written, one of them old.
TEST_F(PositionRecoveryTest, AStartOffersEachCopyBackNewestFirst) {
    QString message;
    ASSERT_TRUE(makeRecoveryFolder(folder(), message)) << message.toStdString();
    const Position calendarPosition = [] {
        Position p;
        std::vector<std::u16string> messages;
        EXPECT_TRUE(readPositionFile(VELMORA_EXAMPLES_DIR "/calendar.json", p, messages));
        p.legs[0].quantity = -4;
        return p;
    }();
    const QString calendarFile = file(QStringLiteral("книга/calendar.json"));
    const QString newer = QDir(folder()).filePath(QStringLiteral("recovery-20250120-101530-000-42.json"));
    const QString older = QDir(folder()).filePath(QStringLiteral("recovery-20250119-090000-000-41.json"));
    writeFile(older, QByteArray::fromStdString(recoveryText(
                         {calendarPosition, std::string(), {2025, 1, 0, 19, 9, 0, 0, 0}})));
    writeFile(newer, QByteArray::fromStdString(recoveryText(
                         {calendarPosition, calendarFile.toUtf8().toStdString(), {2025, 1, 1, 20, 10, 15, 30, 0}})));
    age(older, 3600);
    const QString oldLeftover = newer + QStringLiteral(".tmp-41-0");
    const QString freshLeftover = newer + QStringLiteral(".tmp-42-7");
    writeFile(oldLeftover, "{\"format\": \"velm");
    writeFile(freshLeftover, "{\"format\": \"velm");
    age(oldLeftover, 120);

    // Later, twice: both stay, to be offered at the next start.
    expectModal(answer(QStringLiteral("later"), {QStringLiteral("«calendar.json»"),
                                                 QStringLiteral("20.01.2025 в 10:15:30"),
                                                 QDir::toNativeSeparators(calendarFile)}));
    expectModal(answer(QStringLiteral("later"), {QStringLiteral("новой позиции"),
                                                 QStringLiteral("19.01.2025 в 09:00:00")}));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_EQ(copies(), (QStringList{newer, older}));
    EXPECT_FALSE(QFile::exists(oldLeftover)) << "a minute old: a write that was killed";
    EXPECT_TRUE(QFile::exists(freshLeftover)) << "perhaps being written";
    EXPECT_FALSE(hasPositionWindow()) << "nothing shown";

    // Restored: the newer copy's position, unsaved changes to its file; the older is not offered.
    expectModal(answer(QStringLiteral("restore")));
    EXPECT_TRUE(offerRecoveryCopies());
    PositionWindow& window = positionWindow();
    EXPECT_EQ(positionText(window.document().position()), positionText(calendarPosition));
    EXPECT_EQ(window.document().path(), calendarFile);
    EXPECT_TRUE(window.document().isModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("calendar.json[*] — Velmora"));
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral("Восстановлено из копии от 20.01.2025 10:15")));

    // The copy is this run's now: the next edit replaces it, a save removes it.
    window.recovery().setDelay(10);
    QSignalSpy written(&window.recovery(), &RecoveryWriter::written);
    edit(window, -9);
    ASSERT_TRUE(written.wait(3000));
    EXPECT_EQ(written.front().at(0).toString(), newer);
    EXPECT_EQ(copies().size(), 2);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(calendarFile).absolutePath()));
    ASSERT_TRUE(window.files().save());
    window.recovery().finish();
    EXPECT_EQ(copies(), QStringList{older});

    // Removed on the user's word.
    expectModal(answer(QStringLiteral("remove")));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_TRUE(copies().isEmpty());
}

// A copy cut short or damaged is named as such, with why, and can be removed; it is never shown.
TEST_F(PositionRecoveryTest, ADamagedCopyIsNamedAndNeverShown) {
    QString message;
    ASSERT_TRUE(makeRecoveryFolder(folder(), message));
    Position position;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionFile(VELMORA_EXAMPLES_DIR "/calendar.json", position, messages));
    const std::string whole = recoveryText({position, "/книга/calendar.json", {2025, 1, 1, 20, 10, 0, 0, 0}});
    const QString torn = QDir(folder()).filePath(QStringLiteral("recovery-20250120-100000-000-7.json"));
    writeFile(torn, QByteArray::fromStdString(whole.substr(0, whole.size() / 2)));

    expectModal(answer(QStringLiteral("later"),
                       {QStringLiteral("повреждена"), QDir::toNativeSeparators(torn),
                        QStringLiteral("не JSON")},
                       false));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_TRUE(QFile::exists(torn)) << "kept until the user says so";
    expectModal(answer(QStringLiteral("remove"), {}, false));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_FALSE(QFile::exists(torn));
    EXPECT_FALSE(hasPositionWindow()) << "never shown as a position";
}

}  // namespace
}  // namespace velmora
