#include "support/gui_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <QtTest/QTest>

#include "platform/clock.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/modal_run.h"
#include "support/run_state.h"
#include "support/time_builders.h"

namespace velmora::test {

void GuiTest::SetUp() {
    resetRunState();
    setFixedLocalNow(dateTime(2006, 3, 14, 9, 30));
    setMessageBoxHook([this](QWidget* owner, const QString& text, const QString& caption) {
        messages_.push_back({text, caption, owner});
    });
    setModalObserver([this](QDialog& dialog) { onModal(dialog); });
    // A modal widget that did not come through runModal (none should) is closed as well.
    watchdog_.setInterval(200);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { closeStrayModal(); });
    watchdog_.start();
}

void GuiTest::TearDown() {
    watchdog_.stop();
    setModalObserver({});
    setMessageBoxHook({});
    EXPECT_TRUE(handlers_.empty()) << handlers_.size() << " expected modal dialog(s) never opened";
    resetRunState();
}

void GuiTest::expectModal(ModalHandler handler) {
    handlers_.push_back(std::move(handler));
}

void GuiTest::onModal(QDialog& dialog) {
    QPointer<QDialog> guarded(&dialog);
    if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog.windowTitle().toStdString() << "\"";
        dialog.done(QDialog::Rejected);
        return;
    }
    ModalHandler handler = std::move(handlers_.front());
    handlers_.pop_front();
    running_.push_back(guarded);
    handler(dialog);
    std::erase(running_, guarded);
    if (guarded != nullptr && guarded->isVisible()) {
        guarded->done(QDialog::Rejected);
    }
}

void GuiTest::closeStrayModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return;
    }
    for (const QPointer<QDialog>& dialog : running_) {
        if (dialog == modal) {
            return;
        }
    }
    ADD_FAILURE() << "modal widget \"" << modal->windowTitle().toStdString()
                  << "\" opened outside runModal";
    modal->close();
}

bool hasFixedSizeWithoutMaximize(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    return window.minimumSize() == window.maximumSize() &&
           flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
           !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

void typeText(QWidget& widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(VELMORA_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage image = widget.grab().toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << name.toStdString();
}

}  // namespace velmora::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
