#include "gui/position/chain/import_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include "gui/position/chain/column_mapping.h"
#include "gui/position/chain/skipped_rows_dialog.h"
#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/shared/file_dialog.h"
#include "gui/position/shared/position_texts.h"
#include "gui/widgets/message_box.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

QString chainFilter() {
    return QCoreApplication::translate("PositionWindow",
                                       "Цепочки опционов (*.csv *.txt);;Все файлы (*)");
}

// The file's bytes, up to one more than the reader takes (so that it can say the file is too
// large); none, and why, when it cannot be read.
std::optional<std::string> fileBytes(const QString& path, QString& problem) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        problem = QCoreApplication::translate("PositionWindow", "это не файл");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxChainBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        problem = file.errorString();
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Whether the reader refused the file for its header's names, which a mapping can correct.
bool headerNotRecognised(const ChainReadResult& result) {
    return std::any_of(result.messages.begin(), result.messages.end(), [](const ChainMessage& m) {
        return m.issue == ChainIssue::missingColumn || m.issue == ChainIssue::mappedColumnAbsent ||
               m.issue == ChainIssue::noPriceColumn;
    });
}

// The messages about the file as a whole, one a line.
QString fileProblems(const ChainReadResult& result) {
    QStringList lines;
    for (const ChainMessage& m : result.messages) {
        if (m.line == 0) {
            lines << toQString(m.text);
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The market of a chain's reading for the position: the one place the window makes one.
MarketFromChain chainMarket(const ChainReadResult& reading, const Position& position, FitKind fit) {
    MarketFromChainOptions options;
    options.fit = fit;
    return marketFromChain(reading, position, options);
}

// The chain's quotes solved under the import's terms and fit for the market (the quotes' own
// figures wait for a tab that shows them), on the window's thread while the pointer says it is
// busy: under Black and Whaley that takes milliseconds.
void solve(ChainImport& import, const Position& position) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    import.market = chainMarket(import.reading, position, import.fit);
    import.figures.clear();
    QApplication::restoreOverrideCursor();
}

// The chain's text read and solved for the position, off the window's thread: the reading is
// made again under the position's present terms (a futures price from put-call parity takes
// its rate), by the columns the file was read by.
ChainImport solvedImport(const std::string& bytes, const ColumnMapping& columns, ChainImport import,
                         const Position& position, FitKind fit) {
    import.terms = valuationTerms(position);
    import.fit = fit;
    ChainReadOptions options;
    options.terms = import.terms;
    options.columns = columns;
    import.reading = readChain(bytes, options);
    if (import.reading.chain) {
        import.market = chainMarket(import.reading, position, fit);
    }
    import.figures.clear();
    return import;
}

QString solvingStatus(const QString& name) {
    return QCoreApplication::translate("PositionWindow", "Рынок из «%1»: считается…").arg(name);
}

}  // namespace

QString importStatus(const ChainImport& import) {
    const MarketFromChain& made = import.market;
    QString text =
        QCoreApplication::translate(
            "PositionWindow", "Рынок из «%1»: экспираций %2, страйков %3, строк %4, пропущено %5")
            .arg(QFileInfo(import.path).fileName())
            .arg(made.expiriesTaken())
            .arg(made.strikesTaken())
            .arg(import.reading.rowsRead)
            .arg(import.reading.rowsSkipped);
    if (const std::size_t left = made.expiries.size() - made.expiriesTaken(); left > 0) {
        text += QCoreApplication::translate("PositionWindow", ", экспираций не взято %1").arg(left);
    }
    return text;
}

ImportController::ImportController(PositionDocument& document, MarketImport& imported,
                                   QWidget& owner)
    : QObject(&owner),
      document_(document),
      imported_(imported),
      owner_(owner),
      skipped_(new QToolButton(&owner)) {
    skipped_->setObjectName(QStringLiteral("skippedRows"));
    skipped_->setAutoRaise(true);
    skipped_->setToolTip(QCoreApplication::translate(
        "PositionWindow", "Строки файла, не вошедшие в рынок, и почему"));
    skipped_->hide();
    connect(skipped_, &QToolButton::clicked, this, &ImportController::showSkipped);
    // Another position drops the chain being solved for this one; an edit of this one solves it
    // again for the position as it now is (the latest wins).
    connect(&document_, &PositionDocument::positionReplaced, this, &ImportController::dropSolving);
    connect(&document_, &PositionDocument::positionChanged, this, [this] {
        if (pending_) {
            post();
        }
    });
}

void ImportController::importFile() {
    const std::optional<ChainImport>& last = imported_.last();
    const QString path =
        askForFile(&owner_, {QCoreApplication::translate("PositionWindow", "Импорт рынка"),
                             QStringLiteral("importDialog"), chainFilter(), QString(), false,
                             last ? last->path : document_.path()});
    if (!path.isEmpty()) {
        importPath(path);
    }
}

// Under the tree the market comes later: true once the chain is being solved.
bool ImportController::importPath(const QString& path) {
    std::optional<ChainFile> file = read(path);
    if (!file) {
        return false;
    }
    const QString undoText = QCoreApplication::translate("PositionWindow", "импорт рынка");
    dropSolving();
    if (!solvedByTree(file->import.terms)) {
        solve(file->import, document_.position());
        return adopt(std::move(file->import), undoText, true);
    }
    const QString name = QFileInfo(path).fileName();
    solveLater({[bytes = file->bytes, columns = file->columns, import = std::move(file->import)](
                    const Position& position, FitKind fit) {
                    return solvedImport(*bytes, columns, import, position, fit);
                },
                name, imported_.fit(), undoText, true});
    return true;
}

bool ImportController::reload() {
    const std::optional<ChainImport>& last = imported_.last();
    if (!last) {
        Q_EMIT status(QCoreApplication::translate(
            "PositionWindow", "Рынок ещё не импортирован: Файл → Импорт рынка..."));
        return false;
    }
    return importPath(last->path);
}

void ImportController::refit(FitKind fit) {
    imported_.setFit(fit);
    if (pending_ && pending_->fromToday) {
        // A chain still being solved for its import takes the new fit instead.
        pending_->fit = fit;
        post();
        return;
    }
    dropSolving();
    const std::optional<ChainImport>& last = imported_.last();
    if (!last || last->fit == fit) {
        return;
    }
    ChainImport again = *last;
    again.fit = fit;
    again.terms = valuationTerms(document_.position());
    const QString undoText =
        fit == FitKind::svi ? QCoreApplication::translate("PositionWindow", "улыбки SVI")
                            : QCoreApplication::translate("PositionWindow", "улыбки по точкам");
    if (!solvedByTree(again.terms)) {
        solve(again, document_.position());
        adopt(std::move(again), undoText, false);
        return;
    }
    const QString name = QFileInfo(again.path).fileName();
    solveLater({[again = std::move(again)](const Position& position, FitKind chosen) {
                    ChainImport import = again;
                    import.terms = valuationTerms(position);
                    import.fit = chosen;
                    import.market = chainMarket(import.reading, position, chosen);
                    import.figures.clear();
                    return import;
                },
                name, fit, undoText, false});
}

void ImportController::solveLater(Pending pending) {
    pending_ = std::move(pending);
    post();
}

// The work runs on copies of the chain and of the position; the window's thread goes on.
void ImportController::post() {
    solved_.request([make = pending_->make, position = document_.position(), fit = pending_->fit] {
        return make(position, fit);
    });
    Q_EMIT status(solvingStatus(pending_->name));
}

void ImportController::solvedArrived(ChainImport&& import) {
    if (!pending_) {
        return;
    }
    const Pending pending = std::move(*pending_);
    pending_.reset();
    if (!import.reading.chain) {
        showMessageBox(
            &owner_,
            QCoreApplication::translate("PositionWindow", "Рынок не прочитан из «%1»:\r\n")
                    .arg(pending.name) +
                fileProblems(import.reading),
            QStringLiteral("Velmora"));
        Q_EMIT status(QCoreApplication::translate("PositionWindow", "Рынок не прочитан из «%1»")
                          .arg(pending.name));
        return;
    }
    adopt(std::move(import), pending.undoText, pending.fromToday);
}

void ImportController::dropSolving() {
    if (pending_) {
        pending_.reset();
        solved_.cancel();
    }
}

std::optional<ImportController::ChainFile> ImportController::read(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QString problem;
    std::optional<std::string> bytes = fileBytes(path, problem);
    if (!bytes) {
        showMessageBox(
            &owner_,
            QCoreApplication::translate("PositionWindow", "Не удаётся прочитать «%1»:\r\n")
                    .arg(name) +
                problem,
            QStringLiteral("Velmora"));
        return std::nullopt;
    }
    ChainImport import;
    import.path = QFileInfo(path).absoluteFilePath();
    import.terms = valuationTerms(document_.position());
    import.fit = imported_.fit();
    const std::vector<std::string> header = chainHeader(*bytes);
    ChainReadOptions options;
    options.terms = import.terms;
    options.columns = keptMapping(header).value_or(ColumnMapping{});
    import.reading = readChain(*bytes, options);
    if (!import.reading.chain && headerNotRecognised(import.reading) && !header.empty()) {
        const std::optional<ColumnMapping> mapping =
            askColumnMapping(&owner_, header, fileProblems(import.reading));
        if (!mapping) {
            Q_EMIT status(
                QCoreApplication::translate("PositionWindow", "Импорт рынка из «%1» отменён")
                    .arg(name));
            return std::nullopt;
        }
        options.columns = *mapping;
        import.reading = readChain(*bytes, options);
        if (import.reading.chain) {
            keepMapping(header, *mapping);
        }
    }
    if (!import.reading.chain) {
        showMessageBox(
            &owner_,
            QCoreApplication::translate("PositionWindow", "Рынок не прочитан из «%1»:\r\n")
                    .arg(name) +
                fileProblems(import.reading),
            QStringLiteral("Velmora"));
        Q_EMIT status(
            QCoreApplication::translate("PositionWindow", "Рынок не прочитан из «%1»").arg(name));
        return std::nullopt;
    }
    return ChainFile{std::move(import), std::make_shared<const std::string>(std::move(*bytes)),
                     options.columns};
}

// A new reading re-marks from the market the legs were valued on until now; a new fit of the
// same reading keeps the market the day's change is counted from.
bool ImportController::adopt(ChainImport import, const QString& undoText, bool fromToday) {
    const Position& before = document_.position();
    const EditOutcome outcome =
        import.market.market ? checked(withMarket(before, *import.market.market)) : EditOutcome{};
    if (!outcome.position) {
        QStringList problems;
        for (const std::u16string& problem : import.market.problems) {
            problems << userMessage(problem);
        }
        showMessageBox(
            &owner_,
            QCoreApplication::translate("PositionWindow", "Рынок из «%1» не подходит позиции:\r\n")
                    .arg(QFileInfo(import.path).fileName()) +
                (problems.isEmpty() ? outcome.problem : problems.join(QStringLiteral("\r\n"))),
            QStringLiteral("Velmora"));
        Q_EMIT status(QCoreApplication::translate("PositionWindow", "Рынок не изменён"));
        return false;
    }
    const Market previous =
        fromToday || !document_.previousMarket() ? before.market : *document_.previousMarket();
    document_.remark(*outcome.position, previous, undoText);
    say(import);
    imported_.adopt(std::move(import));
    return true;
}

void ImportController::say(const ChainImport& import) {
    const std::size_t skipped = import.reading.rowsSkipped;
    skipped_->setText(
        QCoreApplication::translate("PositionWindow", "Пропущенные строки: %1…").arg(skipped));
    skipped_->setVisible(skipped > 0);
    Q_EMIT status(importStatus(import));
}

void ImportController::showSkipped() {
    if (const std::optional<ChainImport>& last = imported_.last()) {
        showSkippedRows(owner_, *last);
    }
}

}  // namespace velmora
