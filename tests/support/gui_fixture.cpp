/*
 * Lets GUI tests run with nobody at the screen. SetUp installs hooks that record message boxes and
 * pass each dialog to onModal, which takes the queued handlers in the order they were added, while
 * a timer catches modal widgets that bypass this route. TearDown removes the hooks and fails the
 * test if a handler was never used. The free functions send keys, take pictures and collect texts
 * from a widget, and main creates the QApplication that all of this needs before any test runs.
 */
#include "support/gui_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>

#include "gui/widgets/message_box.h"
#include "gui/widgets/modal_run.h"
#include "platform/clock.h"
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
    // Both hooks hold a pointer to this fixture, so they have to be cleared before it is
    // destroyed.
    setModalObserver({});
    setMessageBoxHook({});
    EXPECT_TRUE(handlers_.empty()) << handlers_.size() << " expected modal dialog(s) never opened";
    resetRunState();
}

void GuiTest::expectModal(ModalHandler handler) {
    handlers_.push_back(std::move(handler));
}

void GuiTest::onModal(QDialog& dialog) {
    // The handler may close or even delete the dialog; the QPointer turns null in that case, and
    // the check at the end then leaves it alone.
    QPointer<QDialog> guarded(&dialog);
    if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog.windowTitle().toStdString() << "\"";
        dialog.done(QDialog::Rejected);
        return;
    }
    // Taken off the queue before it runs, because the handler may itself open a dialog: the nested
    // call must find the next handler at the front, not this one again.
    ModalHandler handler = std::move(handlers_.front());
    handlers_.pop_front();
    running_.push_back(guarded);
    handler(dialog);
    // If the handler deleted the dialog, the stored pointer and `guarded` are both null and still
    // compare equal, so the entry goes all the same.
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
    // The timer also fires in the event loops of dialogs that onModal is handling. Those are
    // listed in running_ and must stay open until their handlers return.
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
    // Equal minimum and maximum sizes are what setFixedSize leaves behind. CustomizeWindowHint
    // turns off Qt's default title bar buttons, so only those named by their own flags remain.
    return window.minimumSize() == window.maximumSize() &&
           flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
           !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

void typeText(QWidget& widget, const QString& text) {
    // The key code stays 0 and the text alone carries the character. sendEvent delivers at once
    // and does not take ownership, so the events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

QImage saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(VELMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(QDir().mkpath(folder));
    const QImage image = widget.grab().toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << name.toStdString();
    return image;
}

namespace {

void appendHeaders(QStringList& texts, const QAbstractItemModel& model) {
    for (int column = 0; column < model.columnCount(); ++column) {
        texts << model.headerData(column, Qt::Horizontal).toString();
    }
}

}  // namespace

QStringList shownTexts(QWidget& widget) {
    QStringList texts{widget.windowTitle()};
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        // Asks whether the child would show if `widget` did, so the texts can be read from a
        // window that is not on the screen yet, while children hidden inside it are left out.
        if (!child->isVisibleTo(&widget)) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(child)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            texts << button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            texts << group->title();
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            texts << edit->text();
        } else if (auto* bar = qobject_cast<QTabBar*>(child)) {
            for (int i = 0; i < bar->count(); ++i) {
                texts << bar->tabText(i);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(child)) {
            for (int i = 0; i < list->count(); ++i) {
                texts << list->item(i)->text();
            }
        } else if (auto* table = qobject_cast<QTableView*>(child); table && table->model()) {
            appendHeaders(texts, *table->model());
        }
    }
    return texts;
}

void expectScreen(QWidget& widget, const QString& name, QSize size, const QStringList& texts) {
    // Dropping the alpha channel makes pixels differ by colour alone when they are counted.
    const QImage image = saveScreenshot(widget, name).convertToFormat(QImage::Format_RGB32);
    const std::string shot = name.toStdString();
    EXPECT_EQ(image.size(), size) << shot;
    // Not blank: the most common colour (the background) leaves a good share of the picture to
    // the others, and there are several of them.
    QHash<QRgb, qsizetype> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    qsizetype background = 0;
    for (const qsizetype count : counts) {
        background = std::max(background, count);
    }
    const qsizetype all = static_cast<qsizetype>(image.width()) * image.height();
    EXPECT_GE(counts.size(), 3) << shot << ": too few colours";
    // A picture of 400 by 300 has 120000 pixels, so more than 2400 of them must differ from the
    // commonest colour.
    EXPECT_GT(all - background, all / 50) << shot << ": almost all one colour";
    const QStringList shown = shownTexts(widget);
    for (const QString& text : texts) {
        // A text has to equal a whole entry, not a part of one; a button's text includes the
        // ampersand of its mnemonic.
        EXPECT_TRUE(shown.contains(text)) << shot << " shows no \"" << text.toStdString() << '"';
    }
}

}  // namespace velmora::test

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value already in the environment is kept, which allows a run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
