// The test drivers themselves: built only with VELMORA_TEST_DRIVERS (test_drivers_off.cpp else).
#include "gui/app/test_drivers.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <unistd.h>

#include "gui/position/recovery/scripted_edits.h"
#include "gui/position/window/position_entry.h"
#include "gui/widgets/modal_run.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

constexpr char kReportFirstFrame[] = "VELMORA_TEST_FIRST_FRAME";
constexpr char kQuestions[] = "VELMORA_TEST_QUESTIONS";

void say(const std::string& line) {
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

// The modal dialogs on the screen: the one asking and those under it.
int openModalDialogs() {
    int open = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isModal()) {
            ++open;
        }
    }
    return open;
}

// Presses the button named `name` of the modal dialog in front.
void answer(const QByteArray& name) {
    QWidget* front = QApplication::activeModalWidget();
    auto* button =
        front == nullptr ? nullptr : front->findChild<QAbstractButton*>(QString::fromUtf8(name));
    if (button == nullptr) {
        say("no-question " + name.toStdString());
        return;
    }
    button->click();
}

// The lines of standard input, each answered as it comes; what is left of a line waits for its
// end. False once the input has ended.
bool readAnswers(QByteArray& pending) {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        return got < 0 && errno == EINTR;
    }
    pending.append(buffer, got);
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        const QByteArray line = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        answer(line);
    }
    return true;
}

}  // namespace

void reportFirstFrame() {
    if (qEnvironmentVariableIsSet(kReportFirstFrame)) {
        say("first-frame");
    }
}

void reportShownWindows() {
    if (!qEnvironmentVariableIsSet(kReportFirstFrame)) {
        return;
    }
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            names << window->objectName();
        }
    }
    names.sort();
    say("windows " + names.join(u' ').toStdString());
}

void reportOpenedPosition(const QString& path) {
    if (qEnvironmentVariableIsSet(kReportFirstFrame)) {
        say("position " + nativePath(path));
    }
}

void startTestQuestions() {
    if (!qEnvironmentVariableIsSet(kQuestions)) {
        return;
    }
    setModalObserver([](QDialog& dialog) {
        say("question " + dialog.objectName().toStdString() + ' ' +
            std::to_string(openModalDialogs()));
    });
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, input,
                     [input, pending = QByteArray()]() mutable {
                         if (!readAnswers(pending)) {
                             input->setEnabled(false);
                         }
                     });
}

void startTestEdits() {
    if (hasPositionWindow()) {
        startScriptedEdits(positionWindow());
    }
}

}  // namespace velmora
