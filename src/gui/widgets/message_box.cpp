#include "gui/widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QStringList>

#include "gui/widgets/modal_run.h"
#include "platform/guarded.h"

namespace velmora {
namespace {

// The test's interceptor, for the whole process: set and read under a lock, so that a test may set
// it while another thread runs.
Guarded<MessageBoxHook>& messageBoxHook() {
    static Guarded<MessageBoxHook> hook;
    return hook;
}

QWidget* ownerWindow(QWidget* owner) {
    if (owner != nullptr) {
        return owner->window();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

// The application's width in logical pixels: a box must not be wider than the window it covers.
constexpr int kApplicationWidth = 240;

// The longest start of `word` that fits `room`, at least one character.
qsizetype fittingPrefix(const QString& word, const QFontMetrics& metrics, int room) {
    qsizetype length = word.size();
    while (length > 1 && metrics.horizontalAdvance(word.left(length)) > room) {
        --length;
    }
    return length;
}

// Breaks each line of `text` between words so that no line is wider than `room`; a word wider than
// a whole line is broken between characters.
QString wrapped(const QString& text, const QFontMetrics& metrics, int room) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(joined) <= room) {
                line = joined;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
            }
            while (metrics.horizontalAdvance(word) > room && word.size() > 1) {
                const qsizetype cut = fittingPrefix(word, metrics, room);
                lines << word.left(cut);
                word.remove(0, cut);
            }
            line = word;
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Wraps the box's text until the box, laid out as it will be shown, fits the application's width.
void fitToApplication(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QLayout* layout = box.layout();
    if (label == nullptr || layout == nullptr) {
        return;
    }
    box.ensurePolished();
    const QString text = box.text();
    layout->activate();
    int room =
        kApplicationWidth - (layout->totalMinimumSize().width() - label->minimumSizeHint().width());
    for (int attempt = 0; attempt < 4 && room > 0; ++attempt) {
        box.setText(wrapped(text, label->fontMetrics(), room));
        layout->activate();
        const int excess = layout->totalMinimumSize().width() - kApplicationWidth;
        if (excess <= 0) {
            return;
        }
        room -= excess;
    }
}

}  // namespace

void setMessageBoxHook(MessageBoxHook hook) {
    messageBoxHook().store(std::move(hook));
}

void showMessageBox(QWidget* owner, const QString& text, const QString& caption) {
    if (const MessageBoxHook hook = messageBoxHook().load()) {
        hook(owner, text, caption);
        return;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok, ownerWindow(owner));
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setIcon(QIcon());  // some styles decorate standard buttons; the device's box had none
    }
    fitToApplication(box);
    runModal(box);
}

}  // namespace velmora
