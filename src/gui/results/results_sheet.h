#pragma once

#include <QDialog>

class QAction;
class QTabWidget;
class QTableView;
class QWidget;

namespace velmora {

class FairValuePage;
class GreeksPage;

// "Результаты вычислений": the two results pages with their tabs at the bottom, opening on the
// page shown last. The close button and Esc close it from either page. Ctrl+C, and "Копировать"
// in the lists' context menus (a right click, the Menu key, Shift+F10), copy the shown page's
// whole table.
class ResultsSheet final : public QDialog {
    Q_OBJECT

public:
    explicit ResultsSheet(QWidget* owner);

    QTabWidget& tabs() const { return *tabs_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activatePage(int index);
    QTableView* shownList() const;
    // Puts the shown page's table on the clipboard.
    void copyShownPage() const;
    void addListMenu(QTableView& list);

    QTabWidget* tabs_;
    FairValuePage* fairValuePage_;
    GreeksPage* greeksPage_;
    QAction* copy_;
};

// Sets the grid's first strike from the parameters just read and runs the sheet modally over the
// area of `owner`, the parameters page; returns when the user has closed it.
void openResultsSheet(QWidget& owner);

}  // namespace velmora
