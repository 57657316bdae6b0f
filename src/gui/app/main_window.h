#pragma once

#include <QWidget>

namespace velmora {

class MenuBar;
class ParametersPage;

// The one main window: the parameters page over 240 x 268 pixels of content above the 26-pixel
// menu bar, of a fixed size. Ctrl+Q anywhere in it closes it, which ends the application with
// code 0; F10 opens the menu.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kContentWidth = 240;
    static constexpr int kContentHeight = 268;

    MainWindow();

    ParametersPage& page() const { return *page_; }
    MenuBar& menuBar() const { return *menuBar_; }

    // The window's commands: 1 close, 40003 the About box, 40009 end the event loop at once.
    void runCommand(int command);

    // The program's window: "Позиция..." in the menu, "Открыть как позицию" in the wizard's chart
    // menu, and new positions from the page's inputs. Without it the window is the handheld's.
    void enablePositionWindow();

    // Another start asked this instance to come to the front.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ParametersPage* page_;
    MenuBar* menuBar_;
};

}  // namespace velmora
