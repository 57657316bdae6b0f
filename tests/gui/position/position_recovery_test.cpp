// The recovery copy of the position window's unsaved changes: written a delay after an edit, in
// the user's own folder, holding the last state, replaced by the next and gone once nothing is
// unsaved (undone, saved, let go); a copy that cannot be written said in the status line. At a
// start, each copy offered back with its file's name and moment: restored as unsaved changes to
// its file, kept for later, or removed; a damaged one named and never shown as a position.
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string_view>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/recovery/recovery_offer.h"
#include "position/dates.h"
#include "position/position_file.h"
#include "position/recovery_file.h"
#include "position_window_fixture.h"
#include "support/event_waits.h"
#include "support/stuck_pipe.h"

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

// What the question at the start shows: its heading and every row of its list, a line each.
QString shownText(QDialog& dialog) {
    QStringList lines{dialog.findChild<QLabel*>(QStringLiteral("recoveryText"))->text()};
    const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("recoveryCopies"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        lines << row->text(0) + u' ' + row->text(1) + u' ' + row->text(2);
    }
    return lines.join(u'\n');
}

QTreeWidget& copiesList(QDialog& dialog) {
    return *dialog.findChild<QTreeWidget*>(QStringLiteral("recoveryCopies"));
}

// Chooses the rows `rows` of the list (all of the question's copies, newest first).
void choose(QDialog& dialog, const std::vector<int>& rows) {
    QTreeWidget& list = copiesList(dialog);
    list.clearSelection();
    for (const int row : rows) {
        list.topLevelItem(row)->setSelected(true);
    }
}

// Answers the next question of the start, one for all the copies, with the button of that name,
// after checking that it lists `rows` copies and shows every one of `says`; `offersRestore`: the
// chosen row can be restored.
auto answer(const QString& button, int rows, const QStringList& says = {},
            bool offersRestore = true) {
    return [=](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("recoveryQuestion"));
        ASSERT_NE(dialog.findChild<QTreeWidget*>(QStringLiteral("recoveryCopies")), nullptr)
            << "not the question about recovery copies";
        EXPECT_EQ(copiesList(dialog).topLevelItemCount(), rows);
        const QString text = shownText(dialog);
        for (const QString& part : says) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in:\n"
                                             << text.toStdString();
        }
        EXPECT_EQ(dialog.findChild<QAbstractButton*>(QStringLiteral("restore"))->isEnabled(),
                  offersRestore);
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
    static bool nextCopy(QSignalSpy& written, int ms = 3000) { return written.wait(ms); }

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
    EXPECT_EQ(
        QFileInfo(folder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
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
    expectModal([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("cancel"))->click();
    });
    EXPECT_FALSE(window.close());
    recovery.finish();
    EXPECT_EQ(copies().size(), 1);
    expectModal([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("discard"))->click();
    });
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
                                       QDir::toNativeSeparators(folder()) +
                                       QStringLiteral(": не папка"));
}

// The copies' folder must be the user's alone, as ssh asks of its own: one that others may write
// to, or another user's, is said in the status line and never used, neither for this run's copies
// nor for offering what is in it; one that others may only read is closed and used.
TEST_F(PositionRecoveryTest, CopiesAreNeverWrittenToNorOfferedFromAFolderOthersMayChange) {
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner;   // made another user's (a test run as root only can)
        const char* says;  // empty: the folder is used
        mode_t after;
    };
    const Case cases[] = {
        {"open to all", 0777, false, ": в папку могут писать другие (права 777)", 0777},
        {"open to the group", 0770, false, ": в папку могут писать другие (права 770)", 0770},
        {"another user's", 0700, true, ": папка другого пользователя", 0700},
        {"readable by others", 0755, false, "", 0700},
    };
    Position position;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionFile(VELMORA_EXAMPLES_DIR "/calendar.json", position, messages));
    const QByteArray planted = QByteArray::fromStdString(
        recoveryText({position, "/книга/calendar.json", {2025, 1, 1, 20, 10, 0, 0, 0}}));
    PositionWindow& window = calendar();
    window.recovery().setDelay(10);
    int quantity = -2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && geteuid() != 0) {
            continue;  // no other user's folder can be made without root
        }
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder()));
        const QByteArray native = QFile::encodeName(folder());
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
        }
        const QString left =
            QDir(folder()).filePath(QStringLiteral("recovery-20250120-100000-000-7.json"));
        writeFile(left, planted);
        const bool used = std::string_view(c.says).empty();

        // What is there is offered only from a folder that is used.
        if (used) {
            expectModal(answer(QStringLiteral("later"), 1));
        }
        EXPECT_FALSE(offerRecoveryCopies());
        EXPECT_TRUE(QFile::exists(left));

        QSignalSpy written(&window.recovery(), &RecoveryWriter::written);
        QSignalSpy failed(&window.recovery(), &RecoveryWriter::failed);
        edit(window, quantity--);
        ASSERT_TRUE(test::waitUntil([&] { return !written.isEmpty() || !failed.isEmpty(); }, 5000));
        if (used) {
            EXPECT_EQ(copies().size(), 2);
        } else {
            EXPECT_EQ(window.statusText(),
                      QStringLiteral("Копия для восстановления не записана: ") +
                          QDir::toNativeSeparators(folder()) + QString::fromUtf8(c.says));
            EXPECT_EQ(copies(), QStringList{left}) << "no copy written there";
        }
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.after) << "closed to others only when it is used";
        while (window.document().isModified()) {
            window.document().undoStack().undo();
        }
        window.recovery().finish();
    }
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
    const QString newer =
        QDir(folder()).filePath(QStringLiteral("recovery-20250120-101530-000-42.json"));
    const QString older =
        QDir(folder()).filePath(QStringLiteral("recovery-20250119-090000-000-41.json"));
    writeFile(older, QByteArray::fromStdString(recoveryText(
                         {calendarPosition, std::string(), {2025, 1, 0, 19, 9, 0, 0, 0}})));
    writeFile(newer, QByteArray::fromStdString(recoveryText({calendarPosition,
                                                             calendarFile.toUtf8().toStdString(),
                                                             {2025, 1, 1, 20, 10, 15, 30, 0}})));
    age(older, 3600);
    const QString oldLeftover = newer + QStringLiteral(".tmp-41-0");
    const QString freshLeftover = newer + QStringLiteral(".tmp-42-7");
    writeFile(oldLeftover, "{\"format\": \"velm");
    writeFile(freshLeftover, "{\"format\": \"velm");
    age(oldLeftover, 120);

    // Later: both stay, to be offered at the next start.
    expectModal(answer(QStringLiteral("later"), 2,
                       {QStringLiteral("«calendar.json»"), QStringLiteral("20.01.2025 в 10:15:30"),
                        QDir::toNativeSeparators(calendarFile), QStringLiteral("новой позиции"),
                        QStringLiteral("19.01.2025 в 09:00:00")}));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_EQ(copies(), (QStringList{newer, older}));
    EXPECT_FALSE(QFile::exists(oldLeftover)) << "a minute old: a write that was killed";
    EXPECT_TRUE(QFile::exists(freshLeftover)) << "perhaps being written";
    EXPECT_FALSE(hasPositionWindow()) << "nothing shown";

    // Restored: the newer copy's position (chosen to begin with), unsaved changes to its file;
    // the older stays.
    expectModal(answer(QStringLiteral("restore"), 2));
    EXPECT_TRUE(offerRecoveryCopies());
    PositionWindow& window = positionWindow();
    EXPECT_EQ(positionText(window.document().position()), positionText(calendarPosition));
    EXPECT_EQ(window.document().path(), calendarFile);
    EXPECT_TRUE(window.document().isModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("calendar.json[*] — Velmora"));
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("Восстановлено из копии от 20.01.2025 10:15")));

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
    expectModal(answer(QStringLiteral("remove"), 1,
                       {QStringLiteral("Восстановить несохранённые изменения новой позиции?")}));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty())
        << "nor any lock file left";
}

// A copy cut short or damaged, or a link or a pipe in a copy's place, is named as such, with why,
// and can be removed; it is never shown, never read through the link, and never waited for.
TEST_F(PositionRecoveryTest, ADamagedCopyIsNamedAndNeverShown) {
    QString message;
    ASSERT_TRUE(makeRecoveryFolder(folder(), message));
    Position position;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionFile(VELMORA_EXAMPLES_DIR "/calendar.json", position, messages));
    const std::string whole =
        recoveryText({position, "/книга/calendar.json", {2025, 1, 1, 20, 10, 0, 0, 0}});
    const QString torn =
        QDir(folder()).filePath(QStringLiteral("recovery-20250120-100000-000-7.json"));
    writeFile(torn, QByteArray::fromStdString(whole.substr(0, whole.size() / 2)));
    expectModal(answer(
        QStringLiteral("later"), 1,
        {QStringLiteral("повреждена"), QDir::toNativeSeparators(torn), QStringLiteral("не JSON")},
        false));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_TRUE(QFile::exists(torn)) << "kept until the user says so";
    expectModal(answer(QStringLiteral("remove"), 1, {}, false));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_FALSE(QFile::exists(torn));

    // A whole copy elsewhere, a pipe, and links to both in the folder.
    const QString elsewhere = file(QStringLiteral("copy.json"));
    writeFile(elsewhere, QByteArray::fromStdString(whole));
    const test::StuckPipe pipe(file(QStringLiteral("pipe")).toStdString(), 5000);
    ASSERT_TRUE(pipe.made());
    const QString toCopy =
        QDir(folder()).filePath(QStringLiteral("recovery-20250120-100000-000-8.json"));
    const QString toPipe =
        QDir(folder()).filePath(QStringLiteral("recovery-20250120-100000-000-9.json"));
    ASSERT_TRUE(QFile::link(elsewhere, toCopy));
    ASSERT_TRUE(QFile::link(QString::fromStdString(pipe.path()), toPipe));
    expectModal([](QDialog& dialog) {
        EXPECT_EQ(copiesList(dialog).topLevelItemCount(), 2);
        EXPECT_EQ(shownText(dialog).count(QStringLiteral("ссылка, а не файл")), 2)
            << shownText(dialog).toStdString();
        EXPECT_FALSE(dialog.findChild<QAbstractButton*>(QStringLiteral("restore"))->isEnabled());
        dialog.findChild<QAbstractButton*>(QStringLiteral("removeAll"))->click();
    });
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_FALSE(pipe.wasNeeded()) << "the start waited on a pipe";
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(QFile::exists(elsewhere)) << "the link went, not what it led to";
    EXPECT_FALSE(hasPositionWindow()) << "never shown as a position";
}

// However many copies are left (2000 damaged ones and two whole), one question lists them all:
// some are removed, the rest kept for later; at the next start all of them are removed at once.
TEST_F(PositionRecoveryTest, ManyCopiesAreOneQuestionWithAChoiceForEachAndForAll) {
    QString message;
    ASSERT_TRUE(makeRecoveryFolder(folder(), message));
    Position position;
    std::vector<std::u16string> messages;
    ASSERT_TRUE(readPositionFile(VELMORA_EXAMPLES_DIR "/calendar.json", position, messages));
    constexpr int kDamaged = 2000;
    for (int i = 0; i < kDamaged; ++i) {
        const QString damaged =
            QDir(folder()).filePath(QStringLiteral("recovery-20250101-000000-000-%1.json").arg(i));
        writeFile(damaged, "{\"format\": \"velmora-rec");
        age(damaged, 3600);
    }
    const QString whole =
        QDir(folder()).filePath(QStringLiteral("recovery-20250120-101530-000-1.json"));
    writeFile(whole, QByteArray::fromStdString(recoveryText(
                         {position, "/книга/calendar.json", {2025, 1, 1, 20, 10, 15, 30, 0}})));
    const QString second =
        QDir(folder()).filePath(QStringLiteral("recovery-20250120-101530-000-2.json"));
    writeFile(second, QByteArray::fromStdString(recoveryText(
                          {position, std::string(), {2025, 1, 1, 20, 10, 15, 30, 0}})));
    age(second, 10);

    QElapsedTimer timer;
    timer.start();
    qint64 shownAfter = 0;
    QStringList removed;
    expectModal([&](QDialog& dialog) {
        shownAfter = timer.elapsed();
        QTreeWidget& list = copiesList(dialog);
        ASSERT_EQ(list.topLevelItemCount(), kDamaged + 2);
        EXPECT_TRUE(shownText(dialog).contains(QStringLiteral("копий 2002")));
        EXPECT_EQ(list.selectedItems().size(), 1);
        EXPECT_EQ(list.selectedItems().front(), list.topLevelItem(0)) << "the newest whole copy";
        EXPECT_TRUE(dialog.findChild<QAbstractButton*>(QStringLiteral("restore"))->isEnabled());
        // Two whole copies chosen: not one to restore. Three damaged ones removed, the list goes
        // on.
        choose(dialog, {0, 1});
        EXPECT_FALSE(dialog.findChild<QAbstractButton*>(QStringLiteral("restore"))->isEnabled());
        choose(dialog, {2, 3, 500});
        for (const int row : {2, 3, 500}) {
            removed << list.topLevelItem(row)->text(2).section(QStringLiteral(": "), 0, 0);
        }
        dialog.findChild<QAbstractButton*>(QStringLiteral("remove"))->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(list.topLevelItemCount(), kDamaged - 1);
        dialog.findChild<QAbstractButton*>(QStringLiteral("later"))->click();
    });
    EXPECT_FALSE(offerRecoveryCopies());
    std::cout << kDamaged + 2 << " copies read and listed in " << shownAfter << " ms\n";
    EXPECT_EQ(copies().size(), kDamaged - 1);
    for (const QString& gone : removed) {
        EXPECT_FALSE(QFile::exists(QDir::fromNativeSeparators(gone))) << gone.toStdString();
    }

    expectModal(answer(QStringLiteral("removeAll"), kDamaged - 1));
    EXPECT_FALSE(offerRecoveryCopies());
    EXPECT_TRUE(copies().isEmpty());
}

}  // namespace
}  // namespace velmora
