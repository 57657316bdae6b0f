/*
 * Feeds the two results tables, working out a row's texts only when a view asks for one of its
 * cells. A request goes from data to cellData, which settles the index and role first and only
 * then calls back for the row. Each model keeps the last row it computed, so neighbouring cells of
 * one row share a single calculation. The parameters are held by value, so a model goes on showing
 * the grid it was created with.
 */
#include "gui/results/results_models.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// The order is that of the columns and must match the order of the texts returned in data. The
// headers are kept marked here and put into words by header when asked for.
constexpr std::array<std::u16string_view, 3> kFairValueHeaders = {
    VELMORA_MARK("ResultsSheet", "Страйк"), VELMORA_MARK("ResultsSheet", "КОЛЛ"),
    VELMORA_MARK("ResultsSheet", "ПУТ")};
constexpr std::array<std::u16string_view, 6> kGreeksHeaders = {
    VELMORA_MARK("ResultsSheet", "Страйк"), VELMORA_MARK("ResultsSheet", "Дельта"),
    VELMORA_MARK("ResultsSheet", "Гамма"),  VELMORA_MARK("ResultsSheet", "Тета"),
    VELMORA_MARK("ResultsSheet", "Вега"),   VELMORA_MARK("ResultsSheet", "Ро")};

// Qt counts rows in int while the grid counts in 64 bits, so a larger grid is cut at INT_MAX. It
// stands outside the models because their own rowCount would hide the rowCount(params) called
// here.
int modelRows(const CalcParams& params) {
    return static_cast<int>(std::min<std::int64_t>(rowCount(params), INT_MAX));
}

QVariant rightAligned() {
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
}

// What a cell shows: its row's text of the column, right-aligned; `rowTexts` gives the texts of
// the cell's row in column order.
template <typename RowTexts>
QVariant cellData(const QModelIndex& index, int rows, int role, RowTexts rowTexts) {
    if (!index.isValid() || index.row() >= rows) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return rightAligned();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // Reached only for display text, so that a question about alignment or another role never
    // costs a row's calculation.
    const auto texts = rowTexts();
    const auto column = static_cast<std::size_t>(index.column());
    // The texts are pointers into the model's cached row, valid because no other row is asked for
    // before this one is converted.
    return column < texts.size() ? toQString(*texts[column]) : QVariant();
}

template <std::size_t N>
QVariant header(const std::array<std::u16string_view, N>& headers, int section,
                Qt::Orientation orientation, int role) {
    // Vertical headers get nothing, and the sign is tested before the cast, which would turn -1
    // into a huge index.
    if (orientation != Qt::Horizontal || section < 0 || static_cast<std::size_t>(section) >= N) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return toQString(sayMarked("ResultsSheet", headers[static_cast<std::size_t>(section)]));
    }
    if (role == Qt::TextAlignmentRole) {
        return rightAligned();
    }
    return {};
}

}  // namespace

FairValueModel::FairValueModel(const CalcParams& params, std::int64_t firstStrike, QObject* parent)
    : QAbstractTableModel(parent), params_(params), firstStrike_(firstStrike) {}

int FairValueModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : modelRows(params_);
}

int FairValueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kFairValueHeaders.size());
}

const FairValueRow& FairValueModel::row(int index) const {
    // A view that asks for the three cells of row 5 in turn computes it once. The returned
    // reference holds only until a different row is asked for.
    if (!cached_ || cached_->first != index) {
        cached_.emplace(index, fairValueRowAt(params_, firstStrike_, index));
    }
    return cached_->second;
}

QVariant FairValueModel::data(const QModelIndex& index, int role) const {
    return cellData(index, rowCount(), role, [&] {
        const FairValueRow& r = row(index.row());
        return std::array{&r.strikeText, &r.callText, &r.putText};
    });
}

QVariant FairValueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return header(kFairValueHeaders, section, orientation, role);
}

GreeksModel::GreeksModel(const CalcParams& params, std::int64_t firstStrike, bool showCall,
                         QObject* parent)
    : QAbstractTableModel(parent),
      params_(params),
      firstStrike_(firstStrike),
      showCall_(showCall) {}

void GreeksModel::setShowCall(bool showCall) {
    showCall_ = showCall;
    // The cache is keyed by row number alone, so without this the last row would keep the texts of
    // the other option type. It must come before the signal, as a view may ask for data straight
    // away.
    cached_.reset();
    // An empty grid would give a last row of -1 and so an invalid index.
    if (rowCount() > 0) {
        // Starts at column 1 because strikes are the same for calls and puts.
        Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1),
                           {Qt::DisplayRole});
    }
}

int GreeksModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : modelRows(params_);
}

int GreeksModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kGreeksHeaders.size());
}

const GreeksRow& GreeksModel::row(int index) const {
    if (!cached_ || cached_->first != index) {
        cached_.emplace(index, greeksRowAt(params_, firstStrike_, index, showCall_));
    }
    return cached_->second;
}

QVariant GreeksModel::data(const QModelIndex& index, int role) const {
    return cellData(index, rowCount(), role, [&] {
        const GreeksRow& r = row(index.row());
        // Pointers spare copying six strings when only one of them is shown.
        return std::array{&r.strikeText, &r.deltaText, &r.gammaText,
                          &r.thetaText,  &r.vegaText,  &r.rhoText};
    });
}

QVariant GreeksModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return header(kGreeksHeaders, section, orientation, role);
}

}  // namespace velmora
