// What the position window meets on the disk that is not as it should be: a path that names a pipe
// (or a link to one) is refused at once with the reader's line, and the window goes on; a PDF
// printed on a full disk is said to have failed, with why, and the old file stays as it was.
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest/QTest>

#include "gui/position/document/position_document.h"
#include "position_window_fixture.h"
#include "support/full_disk.h"
#include "support/stuck_pipe.h"

namespace velmora {
namespace {

class PositionFileFaultsTest : public test::PositionWindowTest {
protected:
    PositionWindow& calendar() {
        const QString path = file(QStringLiteral("calendar.json"));
        EXPECT_TRUE(QFile::copy(example(QStringLiteral("calendar.json")), path));
        return shown(path);
    }

    static QByteArray bytesOf(const QString& path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Ctrl+P, the print dialog set to the PDF file `pdf` and accepted.
    void printTo(PositionWindow& window, const QString& pdf) {
        expectModal([pdf](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            ASSERT_NE(print, nullptr) << "not the print dialog";
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            print->done(QDialog::Accepted);
        });
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    }
};

// A path that was a regular file when it was handed over and is a pipe by the time the window
// opens it (or a link to a pipe): the open does not wait for a writer, the reader's line is said,
// and the position that is open stays.
TEST_F(PositionFileFaultsTest, APipeGivenToTheWindowIsRefusedAtOnce) {
    PositionWindow& window = calendar();
    const test::StuckPipe pipe(file(QStringLiteral("pipe.json")).toStdString(), 5000);
    ASSERT_TRUE(pipe.made());
    const QString link = file(QStringLiteral("link.json"));
    ASSERT_TRUE(QFile::link(QString::fromStdString(pipe.path()), link));
    for (const QString& path : {QString::fromStdString(pipe.path()), link}) {
        EXPECT_FALSE(openPositionFile(path));
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().text,
                  QStringLiteral(
                      "Не удаётся открыть «%1»:\r\nфайл: не удалось прочитать: не обычный файл")
                      .arg(QFileInfo(path).fileName()));
    }
    EXPECT_FALSE(pipe.wasNeeded()) << "the window waited on the pipe";
    EXPECT_EQ(window.document().path(), file(QStringLiteral("calendar.json")));
}

// Ctrl+P to a PDF file on a disk that fills up half way: QPrinter itself sees nothing wrong, the
// window says the file was not written and why, the old PDF stays whole and no new file is left;
// once there is room again the same print replaces it.
TEST_F(PositionFileFaultsTest, PrintingToAFullDiskSaysWhyAndKeepsTheOldPdf) {
    PositionWindow& window = calendar();
    const QString pdf = file(QStringLiteral("calendar.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 the old printout\n%%EOF\n");
    }
    const QByteArray before = bytesOf(pdf);
    {
        const test::FullDisk full(files.path().toStdString(), 20000);
        printTo(window, pdf);
        EXPECT_GT(full.refusedWrites(), 0) << "the disk filled up";
    }
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("calendar.pdf: не удалось записать файл: нет места на диске"));
    EXPECT_NE(window.statusText(), QStringLiteral("Позиция напечатана"));
    EXPECT_EQ(bytesOf(pdf), before);
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("calendar.json"), QStringLiteral("calendar.pdf")}))
        << "no new file left";

    printTo(window, pdf);
    EXPECT_EQ(messages().size(), 1U);
    EXPECT_EQ(window.statusText(), QStringLiteral("Позиция напечатана"));
    EXPECT_TRUE(bytesOf(pdf).startsWith("%PDF-1.4"));
    EXPECT_GT(bytesOf(pdf).size(), 20000);
}

}  // namespace
}  // namespace velmora
