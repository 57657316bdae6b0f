// Saving over the position's own file compares it with what it held when it was read or saved:
// a file another program replaced since (Velmora at a second home on the same file, an editor)
// is not replaced unasked, whether the position was opened or restored from a recovery copy;
// the question offers to overwrite it, to save as another file, or to cancel.
#include <utime.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "gui/position/document/file_version.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/recovery/recovery.h"
#include "position/position_file.h"
#include "position/recovery_file.h"
#include "position_window_fixture.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    return in.readAll();
}

std::size_t legsIn(const QString& path) {
    Position read;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readPositionFile(QFile::encodeName(path).toStdString(), read, messages));
    return read.legs.size();
}

// Answers the question about a file changed since it was read with the button of that name.
auto answerChanged(const QString& button) {
    return [button](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("changedFileQuestion"));
        EXPECT_EQ(box->text(),
                  QStringLiteral("Файл «calendar.json» изменён после того, как был открыт здесь."));
        auto* chosen = dialog.findChild<QAbstractButton*>(button);
        ASSERT_NE(chosen, nullptr) << button.toStdString();
        chosen->click();
    };
}

class PositionSaveTest : public test::PositionWindowTest {
protected:
    void SetUp() override {
        PositionWindowTest::SetUp();
        path = file(QStringLiteral("calendar.json"));
        ASSERT_TRUE(QFile::copy(example(QStringLiteral("calendar.json")), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // An edit of the first leg's quantity, as the legs table takes it.
    static void edit(PositionWindow& window, int quantity) {
        LegsModel& legs = window.legsModel();
        ASSERT_TRUE(legs.setData(legs.index(0, static_cast<int>(LegColumn::quantity)),
                                 QString::number(quantity), Qt::EditRole));
    }

    // Another Velmora saves the calendar with a third leg, as its Ctrl+S does.
    void saveWithAnExtraLeg() {
        Position position;
        std::vector<std::u16string> messages;
        ASSERT_TRUE(readPositionFile(QFile::encodeName(path).toStdString(), position, messages));
        position.legs.push_back(position.legs.front());
        position.legs.back().strike += 500.0;
        ASSERT_TRUE(writePositionFile(QFile::encodeName(path).toStdString(), position, messages));
    }

    // Ctrl+S, in the window in front (a question answered before may have taken it).
    static void pressSave(PositionWindow& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    }

    QString path;
};

TEST_F(PositionSaveTest, AFileSavedFromASecondHomeIsNotReplacedUnasked) {
    PositionWindow& window = shown(path);
    saveWithAnExtraLeg();
    const QByteArray theirs = bytesOf(path);
    edit(window, -2);

    expectModal(answerChanged(QStringLiteral("cancel")));
    pressSave(window);
    EXPECT_EQ(bytesOf(path), theirs) << "cancelled: the other home's version stays";
    EXPECT_TRUE(window.isWindowModified());

    expectModal(answerChanged(QStringLiteral("overwrite")));
    pressSave(window);
    EXPECT_EQ(legsIn(path), 2u) << "overwritten with this window's position";
    EXPECT_FALSE(window.isWindowModified());

    edit(window, -3);
    pressSave(window);  // the file holds what this window saved: no question
    EXPECT_EQ(legsIn(path), 2u);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(messages().empty());
}

TEST_F(PositionSaveTest, SaveAsKeepsTheChangedFileAndWritesAnother) {
    PositionWindow& window = shown(path);
    saveWithAnExtraLeg();
    edit(window, -2);
    const QString other = file(QStringLiteral("calendar-2.json"));
    expectModal(answerChanged(QStringLiteral("saveAs")));
    expectModal([&other](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(chooser, nullptr) << "not a file dialog";
        chooser->selectFile(other);
        static_cast<QDialog*>(chooser)->accept();
    });
    pressSave(window);
    EXPECT_EQ(legsIn(path), 3u) << "the changed file stays";
    EXPECT_EQ(legsIn(other), 2u);
    EXPECT_EQ(window.document().path(), QFileInfo(other).absoluteFilePath());
    EXPECT_FALSE(window.isWindowModified());
}

// The bytes decide, not the file's time: bytes of the same size put back at the old time are a
// change; the same bytes at a new time are none.
TEST_F(PositionSaveTest, TheBytesDecideNotTheTime) {
    PositionWindow& window = shown(path);
    QByteArray bytes = bytesOf(path);
    const QFileInfo before(path);
    const qint64 seconds = before.lastModified().toSecsSinceEpoch();
    const qsizetype strike = bytes.indexOf("14000");
    ASSERT_GE(strike, 0);
    bytes.replace(strike, 5, "14500");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    const utimbuf oldTimes{seconds, seconds};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &oldTimes), 0);
    edit(window, -2);
    expectModal(answerChanged(QStringLiteral("cancel")));
    pressSave(window);
    EXPECT_EQ(bytesOf(path), bytes);

    expectModal(answerChanged(QStringLiteral("overwrite")));
    pressSave(window);
    const utimbuf newTimes{seconds + 100, seconds + 100};  // touched, as a backup tool may
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &newTimes), 0);
    edit(window, -3);
    pressSave(window);
    EXPECT_FALSE(window.isWindowModified()) << "saved unasked";
}

// Changes restored from a recovery copy belong to the file as it was when they began, which the
// copy keeps: a file changed since (before the kill or after it) is asked about, one that is as
// it was is saved unasked, and a copy that does not say (an earlier program's) is asked about.
TEST_F(PositionSaveTest, ChangesRestoredFromACopyKnowTheFileTheyBeganFrom) {
    const FileVersion opened = fileVersionOf(bytesOf(path).toStdString());
    {
        PositionWindow& window = shown(path);
        edit(window, -2);
        window.recovery().finish();
        RecoveryCopy copy;
        std::vector<std::u16string> problems;
        ASSERT_TRUE(readRecoveryFile(QFile::encodeName(window.recovery().path()).toStdString(),
                                     copy, problems));
        EXPECT_EQ(copy.fileVersion, opened) << "the copy keeps what the file held";
    }
    destroyPositionWindow();

    Position edited;
    std::vector<std::u16string> problems;
    ASSERT_TRUE(readPositionFile(QFile::encodeName(path).toStdString(), edited, problems));
    edited.legs[0].quantity = -2;
    const QString copyPath = file(QStringLiteral("recovery-copy.json"));
    const auto restore = [&](const std::optional<FileVersion>& version) {
        RecoveryCopy copy{
            edited, QFile::encodeName(path).toStdString(), {2025, 1, 1, 20, 10, 0, 0, 0}, version};
        ASSERT_TRUE(restorePositionCopy(copy, copyPath));
        ASSERT_TRUE(positionWindow().isWindowModified());
    };

    restore(opened);
    pressSave(positionWindow());
    EXPECT_FALSE(positionWindow().isWindowModified()) << "the file as it was: saved unasked";

    restore(opened);
    saveWithAnExtraLeg();
    expectModal(answerChanged(QStringLiteral("cancel")));
    pressSave(positionWindow());
    EXPECT_EQ(legsIn(path), 3u) << "changed since the copy's changes began: kept";

    expectModal([](QDialog& dialog) {  // what the cancel kept unsaved is let go
        dialog.findChild<QAbstractButton*>(QStringLiteral("discard"))->click();
    });
    restore(std::nullopt);
    expectModal(answerChanged(QStringLiteral("overwrite")));
    pressSave(positionWindow());
    EXPECT_EQ(legsIn(path), 2u);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace velmora
