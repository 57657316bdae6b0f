#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "gui/position/chain/market_import.h"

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
class ImportController final : public QObject {
    Q_OBJECT

public:
    ImportController(PositionDocument& document, MarketImport& imported, QWidget& owner);

    void importFile();
    // Reads the chain at `path` into the market; false when nothing was re-marked.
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

Q_SIGNALS:
    void status(const QString& text);

private:
    // The chain read under the position's terms, after the mapping dialog if the header needs
    // one; none (the user told why) when there is nothing to take.
    std::optional<ChainImport> read(const QString& path);
    bool adopt(ChainImport import, const QString& undoText, bool fromToday);
    void say(const ChainImport& import);

    PositionDocument& document_;
    MarketImport& imported_;
    QWidget& owner_;
    QToolButton* skipped_;
};

// The status line after an import: the expiries the market took and their strikes, the rows of
// data and those left out: "Рынок из «chain-quarterly.csv»: экспираций 5, страйков 145, строк
// 290, пропущено 0", then how many expiries of the file the market did not take, if any.
QString importStatus(const ChainImport& import);

}  // namespace velmora
