#pragma once

class QAbstractItemModel;
class QAbstractScrollArea;
class QTableView;
class QWidget;

namespace velmora {

// Stretches `list` over `page` (fitListSize): it keeps its place and ends one margin short of the
// page's right and bottom edges, the margin being how far its client area starts from the page's
// left edge.
void fitListToPage(QWidget& page, QAbstractScrollArea& list);

// Full-row selection, the model, and every column right-aligned at a third of the list's client
// width less a vertical scroll bar.
void setUpResultsList(QTableView& list, QAbstractItemModel& model);

}  // namespace velmora
