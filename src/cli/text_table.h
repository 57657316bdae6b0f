#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

enum class Align { left, right };

struct Column {
    std::string header;  // UTF-8
    Align align = Align::right;
    std::string unit = {};  // UTF-8, on a line of its own under the headers; empty for none
};

// A table of aligned columns for a terminal: each column as wide as its widest cell seen by
// measure(), two blanks between columns, no blanks at the end of a line; the columns' units, when
// any has one, on a second header line. Rows are measured in one pass and written in another, so
// a long table is never held in memory.
class TextTable {
public:
    explicit TextTable(std::vector<Column> columns);

    void measure(const std::vector<std::string>& cells);
    void writeHeader(std::ostream& out) const;
    void writeRow(std::ostream& out, const std::vector<std::string>& cells) const;

private:
    std::vector<Column> columns_;
    std::vector<std::size_t> widths_;
};

}  // namespace velmora::cli
