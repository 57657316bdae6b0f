// The three back ends of the record writer: JSON and CSV write the data, the table the report.
#include "cli/record_writer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cli/output_text.h"
#include "platform/csv_field.h"
#include "platform/shortest_double.h"

namespace velmora::cli {
namespace {

// Text is handed to the stream in pieces of about this size, and at the end of the document.
constexpr std::size_t kFlushSize = 1 << 15;

// The part of every data back end that keeps the text not yet written and hands it on.
class BufferedWriter : public RecordWriter {
protected:
    explicit BufferedWriter(std::ostream& out) : RecordWriter(out) {}
    ~BufferedWriter() override { flush(); }

    void flush() {
        if (!text_.empty()) {
            out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
            text_.clear();
        }
    }
    void flushWhenFull() {
        if (text_.size() >= kFlushSize) {
            flush();
        }
    }
    // Item after item while the stream takes them.
    void eachItem(std::int64_t count, const ItemWriter& item) {
        for (std::int64_t i = 0; i < count && good(); ++i) {
            item(i);
            flushWhenFull();
        }
    }

    void line(std::string_view) override {}
    void table(std::vector<Column>, std::int64_t, const RowCells&) override {}

    std::string text_;
};

// --- JSON ---

class JsonWriter final : public BufferedWriter {
public:
    explicit JsonWriter(std::ostream& out) : BufferedWriter(out) {}

    void beginRecord(Key key) override {
        if (levels_.empty()) {
            text_ += '{';
            levels_.push_back({false, false, true});
            return;
        }
        if (!innermost().isList && key.json.empty()) {
            levels_.push_back({false, true, false});
            return;
        }
        member(key.json, true);
        text_ += '{';
        levels_.push_back({false, false, false});
    }

    void endRecord() override {
        const bool transparent = levels_.back().transparent;
        levels_.pop_back();
        if (!transparent) {
            text_ += '}';
            endDocumentWhenDone();
        }
    }

    void nullRecord(Key key) override {
        if (!key.json.empty()) {
            member(key.json, true);
            text_ += "null";
        }
    }

    void field(Key key, const Value& value) override {
        if (!key.json.empty()) {
            member(key.json, false);
            append(value);
        }
    }

    void element(const Value& value) override {
        member({}, false);
        append(value);
    }

    void list(Key key, std::int64_t count, const ItemWriter& item) override {
        const bool root = levels_.empty();
        if (!root) {
            if (key.json.empty()) {
                return;
            }
            member(key.json, true);
        }
        // The document's own lists, and those of its top record, hold one item to a line.
        const bool itemLines = root || &innermost() == &levels_.front();
        text_ += '[';
        levels_.push_back({true, false, itemLines});
        eachItem(count, item);
        levels_.pop_back();
        text_ += itemLines ? "\n]" : "]";
        endDocumentWhenDone();
    }

private:
    struct Level {
        bool isList;
        bool transparent;  // a record whose members belong to the enclosing one
        bool lines;        // members (of the top record) or items on lines of their own
        std::int64_t members = 0;
        bool lastStructured = false;
    };

    Level& innermost() {
        auto level = levels_.end() - 1;
        while (level->transparent) {
            --level;
        }
        return *level;
    }

    // The separator before a member and its name. The top record starts a new line before and
    // after each member that is a record or a list.
    void member(std::string_view name, bool structured) {
        Level& level = innermost();
        if (level.isList) {
            if (level.lines) {
                text_ += level.members == 0 ? "\n" : ",\n";
            } else if (level.members > 0) {
                text_ += ',';
            }
        } else {
            if (level.members > 0) {
                text_ += level.lines && (structured || level.lastStructured) ? ",\n" : ",";
            }
            text_ += jsonString(name);
            text_ += ':';
        }
        ++level.members;
        level.lastStructured = structured;
    }

    void append(const Value& value) {
        switch (value.kind()) {
            case Value::Kind::unknown: text_ += "null"; return;
            case Value::Kind::integer: text_ += integerText(value.integerValue()); return;
            case Value::Kind::number: text_ += jsonNumber(value.numberValue()); return;
            case Value::Kind::text: text_ += jsonString(value.textValue()); return;
            case Value::Kind::flag: text_ += value.flagValue() ? "true" : "false"; return;
        }
    }

    void endDocumentWhenDone() {
        if (levels_.empty()) {
            text_ += '\n';
            flush();
        }
    }

    std::vector<Level> levels_;
};

// --- CSV ---

// The CSV text of a value: numbers in their shortest round-trip form, yes/no as 1/0, nothing
// known as an empty text.
void appendCsv(std::string& line, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::unknown: return;
        case Value::Kind::integer: line += integerText(value.integerValue()); return;
        case Value::Kind::number: appendShortestFinite(line, value.numberValue()); return;
        case Value::Kind::text: appendCsvField(line, value.textValue()); return;
        case Value::Kind::flag: line += value.flagValue() ? '1' : '0'; return;
    }
}

// "section,index,field,value", one line per field that has a CSV name.
class CsvFieldsWriter final : public BufferedWriter {
public:
    explicit CsvFieldsWriter(std::ostream& out) : BufferedWriter(out) {
        text_ += "section,index,field,value";
        text_ += kCsvLineEnd;
    }

    void beginRecord(Key key) override {
        if (levels_.empty()) {
            levels_.push_back({key.csv, 0, {}});
            return;
        }
        const Level outer = levels_.back();
        if (outer.isList()) {
            levels_.push_back({outer.list, outer.index, {}});
        } else if (key.csv.empty()) {
            levels_.push_back(outer);
        } else {
            levels_.push_back({key.csv, 0, {}});
        }
    }

    void endRecord() override {
        levels_.pop_back();
        if (levels_.empty()) {
            flush();
        }
    }

    void nullRecord(Key) override {}

    void field(Key key, const Value& value) override {
        if (!key.csv.empty()) {
            write(levels_.back().section, levels_.back().index, key.csv, value);
        }
    }

    void element(const Value& value) override {
        const Level& list = levels_.back();
        write(list.section, list.index, list.list, value);
    }

    void list(Key key, std::int64_t count, const ItemWriter& item) override {
        if (key.csv.empty()) {
            return;
        }
        const std::string_view section =
            levels_.empty() ? std::string_view() : levels_.back().section;
        levels_.push_back({section, 0, key.csv});
        eachItem(count, [this, &item](std::int64_t i) {
            levels_.back().index = i + 1;
            item(i);
        });
        levels_.pop_back();
        if (levels_.empty()) {
            flush();
        }
    }

private:
    struct Level {
        std::string_view section;
        std::int64_t index;     // 0: none
        std::string_view list;  // the list's name while its items are written
        bool isList() const { return !list.empty(); }
    };

    void write(std::string_view section, std::int64_t index, std::string_view name,
               const Value& value) {
        appendCsvField(text_, section);
        text_ += ',';
        if (index > 0) {
            text_ += integerText(index);
        }
        text_ += ',';
        appendCsvField(text_, name);
        text_ += ',';
        appendCsv(text_, value);
        text_ += kCsvLineEnd;
    }

    std::vector<Level> levels_;
};

// A header of the given columns, then one row per record marked as a row.
class CsvTableWriter final : public BufferedWriter {
public:
    CsvTableWriter(std::ostream& out, std::span<const std::string_view> columns)
        : BufferedWriter(out), columns_(columns.begin(), columns.end()), cells_(columns.size()) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            index_.emplace(columns_[i], i);  // a name given twice is its first column
        }
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            text_ += i == 0 ? "" : ",";
            appendCsvField(text_, columns_[i]);
        }
        text_ += kCsvLineEnd;
    }

    void beginRecord(Key key) override {
        const bool row = key.csvRow || (!levels_.empty() && levels_.back() == Level::rowList);
        if (row && rowDepth_ == kNoRow) {
            rowDepth_ = levels_.size();
            for (std::string& cell : cells_) {
                cell.clear();
            }
        }
        levels_.push_back(Level::record);
    }

    void endRecord() override {
        levels_.pop_back();
        if (levels_.size() == rowDepth_) {
            rowDepth_ = kNoRow;
            for (std::size_t i = 0; i < cells_.size(); ++i) {
                text_ += i == 0 ? "" : ",";
                text_ += cells_[i];
            }
            text_ += kCsvLineEnd;
        }
        if (levels_.empty()) {
            flush();
        }
    }

    void nullRecord(Key) override {}

    void field(Key key, const Value& value) override {
        if (rowDepth_ == kNoRow || key.csv.empty()) {
            return;
        }
        const std::size_t column = columnOf(key.csv);
        if (column < cells_.size()) {
            cells_[column].clear();
            appendCsv(cells_[column], value);
        }
    }

    void element(const Value&) override {}

    // Only the lists of rows are written, so only they are computed.
    void list(Key key, std::int64_t count, const ItemWriter& item) override {
        if (!key.csvRow) {
            return;
        }
        levels_.push_back(Level::rowList);
        eachItem(count, item);
        levels_.pop_back();
        if (levels_.empty()) {
            flush();
        }
    }

private:
    enum class Level { record, rowList };
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

    // The column of a name; cells_.size() for none. The names asked for are kept by their address
    // in the order they were asked for, and the few from the one after the last found are tried
    // first: every row of a long table names its fields in the same order, so each is found at
    // the first try. Any other name is looked up by its text.
    std::size_t columnOf(std::string_view name) {
        const std::size_t tries = std::min<std::size_t>(found_.size(), kTriedNames);
        for (std::size_t tried = 0; tried < tries; ++tried) {
            std::size_t at = next_ + tried;
            at %= found_.size();
            if (found_[at].first.data() == name.data() && found_[at].first == name) {
                next_ = at + 1;
                return found_[at].second;
            }
        }
        const auto it = index_.find(name);
        const std::size_t column = it == index_.end() ? columns_.size() : it->second;
        if (found_.size() < columns_.size() + kTriedNames) {
            found_.emplace_back(name, column);
            next_ = found_.size();
        }
        return column;
    }

    static constexpr std::size_t kTriedNames = 4;

    std::vector<std::string_view> columns_;
    std::vector<std::string> cells_;
    std::unordered_map<std::string_view, std::size_t> index_;
    std::vector<std::pair<std::string_view, std::size_t>> found_;
    std::size_t next_ = 0;
    std::vector<Level> levels_;
    std::size_t rowDepth_ = kNoRow;
};

// --- table ---

class TableWriter final : public RecordWriter {
public:
    explicit TableWriter(std::ostream& out) : RecordWriter(out) {}

    void beginRecord(Key) override {}
    void endRecord() override {}
    void nullRecord(Key) override {}
    void field(Key, const Value&) override {}
    void element(const Value&) override {}
    void list(Key, std::int64_t, const ItemWriter&) override {}

    void line(std::string_view text) override { out_ << text << '\n'; }

    void table(std::vector<Column> columns, std::int64_t rows, const RowCells& cells) override {
        if (!good()) {
            return;
        }
        TextTable table(std::move(columns));
        std::vector<std::string> row;
        for (std::int64_t i = 0; i < rows; ++i) {
            cells(i, row);
            table.measure(row);
        }
        table.writeHeader(out_);
        for (std::int64_t i = 0; i < rows && good(); ++i) {
            cells(i, row);
            table.writeRow(out_, row);
        }
    }
};

}  // namespace

Value Value::integer(std::int64_t value) {
    Value out(Kind::integer);
    out.integer_ = value;
    return out;
}

Value Value::number(double value) {
    if (!std::isfinite(value)) {
        return unknown();
    }
    Value out(Kind::number);
    out.number_ = value;
    return out;
}

Value Value::text(std::string value) {
    Value out(Kind::text);
    out.text_ = std::move(value);
    return out;
}

Value Value::flag(bool value) {
    Value out(Kind::flag);
    out.integer_ = value ? 1 : 0;
    return out;
}

std::unique_ptr<RecordWriter> RecordWriter::make(Format format, std::ostream& out,
                                                 std::span<const std::string_view> csvColumns) {
    switch (format) {
        case Format::table: return std::make_unique<TableWriter>(out);
        case Format::json: return std::make_unique<JsonWriter>(out);
        case Format::csv:
            if (csvColumns.empty()) {
                return std::make_unique<CsvFieldsWriter>(out);
            }
            return std::make_unique<CsvTableWriter>(out, csvColumns);
    }
    return std::make_unique<TableWriter>(out);
}

}  // namespace velmora::cli
