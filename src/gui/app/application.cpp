#include "gui/app/application.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "gui/app/app_icon.h"
#include "gui/app/first_frame.h"
#include "gui/app/hand_over_queue.h"
#include "gui/app/main_window.h"
#include "gui/app/resources/strings.h"
#include "gui/app/single_instance.h"
#include "gui/app/test_drivers.h"
#include "gui/position/recovery/recovery_offer.h"
#include "gui/position/window/position_entry.h"
#include "gui/position/window/position_window.h"
#include "gui/widgets/dialog_builder.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {

namespace {

// A later start whose file the running instance refused: the command line's bad input.
constexpr int kRefusedFile = 2;
// A path too long to hand over is quoted by its start, as the command line quotes an argument.
constexpr qsizetype kQuotedCharacters = 80;

// Opens a position file in the position window; a test may ask to hear that it is open.
void openReported(const QString& path) {
    if (openPositionFile(path)) {
        reportOpenedPosition(path);
    }
}

// What is at `file` when it is there and is no regular file ("не обычный файл": a pipe, a device,
// a socket; "это папка"), looked at without opening it; empty otherwise. A missing file is the
// window's to say (or the running instance's to refuse).
QString notAPositionFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists() || info.isFile()) {
        return QString();
    }
    return info.isDir() ? QCoreApplication::translate("App", "это папка")
                        : QCoreApplication::translate("App", "не обычный файл");
}

// A later start: true with the exit code in `code` when a running instance answered.
bool askRunning(const SingleInstance& instance, const QString& file, int& code) {
    if (file.isEmpty()) {
        code = 0;
        return instance.askRunningInstance();
    }
    switch (instance.handOverFile(file)) {
        case SingleInstance::HandOver::opened: code = 0; return true;
        case SingleInstance::HandOver::refused:
            std::fprintf(stderr, sayUtf8("App", "velmora: %s: нет такого файла\n").c_str(),
                         QFile::encodeName(file).constData());
            code = kRefusedFile;
            return true;
        case SingleInstance::HandOver::tooLong:
            std::fprintf(stderr, sayUtf8("App", "velmora: %s…: путь длиннее %lld байт\n").c_str(),
                         QFile::encodeName(file.left(kQuotedCharacters)).constData(),
                         static_cast<long long>(SingleInstance::kMaxPathBytes));
            code = kRefusedFile;
            return true;
        case SingleInstance::HandOver::nobodyListens: break;
    }
    return false;
}

}  // namespace

int runApplication(const WindowZoom& zoom, const QString& positionFile) {
    QApplication::setApplicationName(toQString(resource::kClassName));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    const QString file =
        positionFile.isEmpty() ? QString() : QFileInfo(positionFile).absoluteFilePath();
    // Nothing but a regular file is opened as a position, nor handed over: refused before any
    // window, in one line, as a running instance's refusal is.
    if (const QString problem = notAPositionFile(file); !problem.isEmpty()) {
        std::fprintf(stderr, "velmora: %s: %s\n", QFile::encodeName(file).constData(),
                     problem.toUtf8().constData());
        return kRefusedFile;
    }
    SingleInstance instance;
    if (int code = 0; askRunning(instance, file, code)) {
        return code;  // the running instance has come forward, or said why not
    }
    QApplication::setWindowIcon(appIcon());
    setIconLoader(iconResource);

    // The main window is made when it is first shown: a file on the command line opens in the
    // position window alone, which then has the keys; the main window comes when a later start
    // asks for it. Closing the last window shown ends the program.
    std::unique_ptr<MainWindow> main;
    const auto mainWindow = [&main]() -> MainWindow& {
        if (!main) {
            main = std::make_unique<MainWindow>();
            main->enablePositionWindow();
        }
        return *main;
    };
    QObject::connect(&instance, &SingleInstance::activationRequested, &instance,
                     [&mainWindow] { mainWindow().bringToFront(); });
    // After the answer has gone: a question about unsaved changes must not hold it up. The
    // files come one at a time, never inside the question of the one before.
    HandOverQueue handOvers(&openReported);
    QObject::connect(&instance, &SingleInstance::fileRequested, &handOvers, &HandOverQueue::request,
                     Qt::QueuedConnection);
    QWidget* shown = nullptr;
    if (file.isEmpty()) {
        shown = &mainWindow();
        shown->show();
    } else {
        openReported(file);
        shown = &positionWindow();
    }
    // The guard is taken once the window is on the screen. A start that raced with this one
    // ends in whichever claimed first; the one that ends hands its file to it, so that a file
    // opened twice at the same moment is not lost with the window that ends.
    // The zoom is remembered by the start that is the running instance.
    afterFirstFrame(*shown, [&instance, &zoom, file] {
        reportFirstFrame();
        reportShownWindows();
        if (!instance.claim()) {
            int code = 0;
            if (!file.isEmpty()) {
                askRunning(instance, file, code);
            }
            QCoreApplication::exit(code);
            return;
        }
        rememberZoom(zoom);
        // The running instance alone offers what an earlier run left unsaved, once its window is
        // up; a later start has ended before this.
        QTimer::singleShot(0, [] {
            startTestQuestions();
            offerRecoveryCopies(QApplication::activeWindow());
            startTestEdits();
        });
    });
    return QApplication::exec();
}

}  // namespace velmora
