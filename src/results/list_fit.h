#pragma once

namespace velmora {

// The arithmetic that stretches a results list over its page, in the device's coordinates: the
// page's client rectangle (left, top, right, bottom; right and bottom exclusive) and two screen
// points, a = the page's client point (0, bottom) and b = the list's client origin.
struct ListFitInput {
    int pageLeft = 0;
    int pageRight = 0;
    int ax = 0;
    int ay = 0;
    int bx = 0;
    int by = 0;
};

struct ListSize {
    int width = 0;
    int height = 0;
};

// margin = b.x - a.x; width = right - 2 * margin - left; height = a.y - margin - b.y: the list
// keeps its place and ends one margin short of the page's right and bottom edges.
ListSize fitListSize(const ListFitInput& input);

// Each column's width: (client right - scroll bar width - client left) / 3, truncated toward zero.
int resultsColumnWidth(int clientLeft, int clientRight, int scrollBarWidth);

}  // namespace velmora
