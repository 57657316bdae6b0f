#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The records of a CSV text: fields split at one separator, a field in double quotes may hold
// the separator, a line break and "" for a quote; records end at "\n", "\r\n" or "\r".

// The separator of a file from its header line (up to the first line break outside quotes): the
// one of tab, ';' and ',' that occurs most often there outside quotes; tab before ';' before ','
// when they tie, ',' when none occurs.
char detectSeparator(std::string_view text);

struct CsvRecord {
    std::size_t line = 0;             // the file's line on which the record begins, from 1
    std::vector<std::string> fields;  // quotes removed, "" made one quote
    // Nothing but separators and blanks: a line to pass over.
    bool blank() const;
};

class CsvRecords {
public:
    CsvRecords(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record into `record` (its buffers reused); false at the end of the text.
    bool next(CsvRecord& record);

private:
    std::string_view text_;
    char separator_;
    std::size_t position_ = 0;
    std::size_t line_ = 1;
};

}  // namespace velmora
