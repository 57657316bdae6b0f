#pragma once

class QMenu;
class QWidget;

namespace velmora {

// Вид → Язык: Русский or English for the window, stored (UI_LANGUAGE) and taken at the next
// start, which a message box says. The item of the stored choice is checked, else the run's.
// The choice is the window's alone: the command line speaks its locale's language or --lang's.
void addLanguageMenu(QMenu& view, QWidget& owner);

}  // namespace velmora
