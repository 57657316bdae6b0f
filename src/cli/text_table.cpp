/*
 * Lays out text rows in aligned columns, with widths counted by displayWidth. Rows go through
 * measure() before the header or any row is written, since a width that grows later would not line
 * up with lines already out.
 */
#include "cli/text_table.h"

#include <algorithm>

#include "cli/output_text.h"

namespace velmora::cli {

// Gives each column a starting width from its header and unit, so widths_ and columns_ have equal
// length, which writeRow relies on.
TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {
    for (const Column& column : columns_) {
        widths_.push_back(std::max(displayWidth(column.header), displayWidth(column.unit)));
    }
}

// Widths only grow. Cells beyond the last column are ignored, and a short row leaves the remaining
// widths alone.
void TextTable::measure(const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
        const std::size_t width = displayWidth(cells[i]);
        if (width > widths_[i]) {
            widths_[i] = width;
        }
    }
}

void TextTable::writeHeader(std::ostream& out) const {
    std::vector<std::string> headers;
    std::vector<std::string> units;
    bool anyUnit = false;
    for (const Column& column : columns_) {
        headers.push_back(column.header);
        units.push_back(column.unit);
        anyUnit = anyUnit || !column.unit.empty();
    }
    writeRow(out, headers);
    if (anyUnit) {
        writeRow(out, units);
    }
}

void TextTable::writeRow(std::ostream& out, const std::vector<std::string>& cells) const {
    std::string line;
    std::size_t pending = 0;  // blanks owed before the next text, dropped at the end of the line
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        const std::string empty;
        const std::string& cell = i < cells.size() ? cells[i] : empty;
        const std::size_t width = displayWidth(cell);
        // An unmeasured cell may be wider than its column; the test keeps the unsigned subtraction
        // from wrapping.
        const std::size_t fill = widths_[i] > width ? widths_[i] - width : 0;
        if (i > 0) {
            pending += 2;
        }
        // Right alignment owes its fill before the text, left alignment after it. With widths 5
        // and 6, a left "ab" owes 3, the gap 2 and a right "1.5" another 3, so 8 blanks part them.
        if (columns_[i].align == Align::right) {
            pending += fill;
        }
        if (!cell.empty()) {
            line.append(pending, ' ');
            line += cell;
            pending = 0;
        }
        if (columns_[i].align == Align::left) {
            pending += fill;
        }
    }
    line += '\n';
    out << line;
}

}  // namespace velmora::cli
