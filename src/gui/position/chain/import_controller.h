#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "gui/position/chain/market_import.h"
#include "gui/position/shared/latest_result.h"

class QToolButton;
class QWidget;

namespace velmora {

class PositionDocument;

// The import of a chain into the position's market: "Импорт рынка..." asks for the file, a file
// dropped on the window comes straight here, and "Обновить рынок" reads the last one again. A
// header whose names are not recognised is mapped in a small dialog, and the mapping is kept for
// the next file with the same header. The legs and their entries stay as they are: the market
// is re-marked (marketFromChain) as one undo step, from which the legs' change in value is counted.
// The status line says what was read; the rows left out, with their reasons, are one click on
// the status line's button away.
//
// Under the binomial tree the quotes take a second or more to solve: the file is read on the
// window's thread, and the market is solved off it while the status line says so. The position
// stays as it is until the market comes, then takes it as the same one undo step. A later import
// supersedes one still being solved; an edit of the position meanwhile solves the chain again
// for the position as it now is; another position opened drops it.
class ImportController final : public QObject {
    Q_OBJECT

public:
    ImportController(PositionDocument& document, MarketImport& imported, QWidget& owner);

    void importFile();
    // Reads the chain at `path` into the market; false when nothing was re-marked. Under the
    // tree, true once its market is being solved: it is re-marked when that comes.
    bool importPath(const QString& path);
    // The last chain file read again: the day's file updated in its place.
    bool reload();
    // The smiles of the last chain fitted again the other way, as another re-mark; the next
    // import takes this fit too.
    void refit(FitKind fit);

    // The status line's button to the rows left out, shown while the last import left some out.
    QToolButton& skippedButton() const { return *skipped_; }
    // The dialog listing them, shown.
    void showSkipped();

    // Whether a chain is being solved off the window's thread for the market.
    bool solving() const { return solved_.busy(); }
    // Waits until the chain being solved has come and been adopted.
    void finish() { solved_.finish(); }

Q_SIGNALS:
    void status(const QString& text);

private:
    // A chain file as read for the import: its bytes and the columns it was read by, so that it
    // can be read again under other terms.
    struct ChainFile {
        ChainImport import;  // read, its market not solved yet
        std::shared_ptr<const std::string> bytes;
        ColumnMapping columns;
    };
    // A chain being solved off the window's thread: what makes its import for a position under
    // a fit, and how it is adopted when it comes.
    struct Pending {
        std::function<ChainImport(const Position&, FitKind)> make;
        QString name;  // the file's, for the status line
        FitKind fit = FitKind::svi;
        QString undoText;
        bool fromToday = true;
    };

    // The chain read under the position's terms, after the mapping dialog if the header needs
    // one; none (the user told why) when there is nothing to take.
    std::optional<ChainFile> read(const QString& path);
    bool adopt(ChainImport import, const QString& undoText, bool fromToday);
    void say(const ChainImport& import);
    // Solves `pending` off the window's thread for the present position, in place of any other.
    void solveLater(Pending pending);
    void post();
    void solvedArrived(ChainImport&& import);
    void dropSolving();

    PositionDocument& document_;
    MarketImport& imported_;
    QWidget& owner_;
    QToolButton* skipped_;
    std::optional<Pending> pending_;
    // Last: destroyed first, it waits for a solve that still runs.
    LatestResult<ChainImport> solved_{
        [this](ChainImport&& import) { solvedArrived(std::move(import)); }};
};

// The status line after an import: the expiries the market took and their strikes, the rows of
// data and those left out: "Рынок из «chain-quarterly.csv»: экспираций 5, страйков 145, строк
// 290, пропущено 0", then how many expiries of the file the market did not take, if any.
QString importStatus(const ChainImport& import);

}  // namespace velmora
