// The references of the start-up benchmark: an empty Qt Widgets window of Velmora's size, and
// with "--text" the same window showing one line of text (which loads the fonts, as any window
// with text must). Each reports its first frame the way Velmora does.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "gui/app/first_frame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(240, 294);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        (new QLabel(QStringLiteral("Velmora"), &window))->move(8, 8);
    }
    window.show();
    velmora::afterFirstFrame(window, [] {
        std::fputs("first-frame\n", stdout);
        std::fflush(stdout);
    });
    return QApplication::exec();
}
