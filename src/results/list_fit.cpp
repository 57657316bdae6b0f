/*
 * Works out the size of a results list and its column width in plain integers, without touching a
 * widget.
 */
#include "results/list_fit.h"

namespace velmora {

ListSize fitListSize(const ListFitInput& input) {
    const int margin = input.bx - input.ax;
    return {input.pageRight - 2 * margin - input.pageLeft, input.ay - margin - input.by};
}

int resultsColumnWidth(int clientLeft, int clientRight, int scrollBarWidth) {
    return (clientRight - scrollBarWidth - clientLeft) / 3;
}

}  // namespace velmora
