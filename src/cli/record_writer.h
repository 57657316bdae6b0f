#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_format.h"
#include "cli/text_table.h"

namespace velmora::cli {

// One scalar of the output: a whole number, a double, a text (UTF-8) or a yes/no; or nothing
// known (a greek the model cannot give, an extreme that is unlimited). A double that is not a
// finite number is nothing known too, so no output ever prints nan or inf: it is blank in a
// table, null in JSON and empty in CSV.
class Value {
public:
    enum class Kind { unknown, integer, number, text, flag };

    static Value unknown() { return Value(Kind::unknown); }
    static Value integer(std::int64_t value);
    static Value number(double value);
    static Value text(std::string value);
    static Value flag(bool value);

    Kind kind() const { return kind_; }
    std::int64_t integerValue() const { return integer_; }
    double numberValue() const { return number_; }
    const std::string& textValue() const { return text_; }
    bool flagValue() const { return integer_ != 0; }

private:
    explicit Value(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::int64_t integer_ = 0;
    double number_ = 0.0;
    std::string text_;
};

// The name of a member in the two data formats. The JSON and the CSV names differ in places
// ("inputs" is the CSV section "input"); an empty name leaves the member out of that format,
// and a record with an empty name there is transparent in it: its members belong to the
// enclosing record. `csvRow` marks a record, or the records of a list, as the rows of a CSV
// table (RecordWriter::make's csvColumns).
struct Key {
    constexpr Key() = default;
    constexpr Key(const char* both) : json(both), csv(both) {}  // NOLINT: a name is a key
    constexpr Key(std::string_view jsonName, std::string_view csvName, bool row = false)
        : json(jsonName), csv(csvName), csvRow(row) {}

    std::string_view json;
    std::string_view csv;
    bool csvRow = false;
};

// The output of a command, written once through this interface as it is computed and formatted
// by the back end of its --format:
//
// - The data, for JSON and CSV: records of named fields, nested records and lists. A list is
//   given as its length and a function that writes item i, so that a long one (the sheet's
//   strikes, a curve, a table of dates by prices) is streamed, never held; items are records
//   (beginRecord with no key) or values (element). JSON writes the members of the document's
//   top record one to a line and the items of its lists one to a line. CSV writes either a
//   table (the columns given to make: a header, then one row per record marked csvRow, its
//   cells found by CSV name at any depth inside it, a cell no field fills empty) or, without
//   columns, one line per field: "section,index,field,value", the section being the CSV name
//   of the innermost named record or list and the index the 1-based position in that list (a
//   field that is not there at all is one without a CSV name).
// - The report, for the table format, which shows people what the data holds in the window's
//   words and formats: lines of text and aligned tables, whose rows are asked for twice (once
//   to measure the columns, once to write them), so that they are not held either.
//
// Each back end takes its own part and ignores the other: the table writes no data, JSON and
// CSV write no report. Once the stream has failed (a full disk, a closed pipe) no list asks for
// another item, so a command stops computing what cannot be written.
class RecordWriter {
public:
    using ItemWriter = std::function<void(std::int64_t index)>;
    using RowCells = std::function<void(std::int64_t row, std::vector<std::string>& cells)>;

    virtual ~RecordWriter() = default;
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // The back end of a format on `out`; csvColumns make the CSV a table of those columns.
    static std::unique_ptr<RecordWriter> make(Format format, std::ostream& out,
                                              std::span<const std::string_view> csvColumns = {});

    // --- data ---
    // The document is one record or one list; the output is complete when it ends.
    virtual void beginRecord(Key key = {}) = 0;
    virtual void endRecord() = 0;
    // A record with nothing to say (an analysis of nothing): null in JSON, nothing in CSV.
    virtual void nullRecord(Key key) = 0;
    virtual void field(Key key, const Value& value) = 0;
    // One value of a list of values.
    virtual void element(const Value& value) = 0;
    virtual void list(Key key, std::int64_t count, const ItemWriter& item) = 0;

    // --- report ---
    virtual void line(std::string_view text) = 0;
    virtual void table(std::vector<Column> columns, std::int64_t rows, const RowCells& cells) = 0;

    // Whether everything so far reached the stream.
    bool good() const { return out_.good(); }

protected:
    explicit RecordWriter(std::ostream& out) : out_(out) {}

    std::ostream& out_;
};

}  // namespace velmora::cli
