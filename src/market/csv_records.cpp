/*
 * Splits CSV text into records in one forward pass. detectSeparator picks the separator from the
 * header line, and CsvRecords::next is then called until it returns false, keeping its position
 * and line number between calls. An empty line comes back as a record with one empty field, which
 * callers recognise with blank().
 */
#include "market/csv_records.h"

namespace velmora {

char detectSeparator(std::string_view text) {
    std::size_t tabs = 0;
    std::size_t semicolons = 0;
    std::size_t commas = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            // A doubled quote flips the state twice and so leaves it unchanged.
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            tabs += c == '\t' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
            commas += c == ',' ? 1 : 0;
        }
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) {
        return '\t';
    }
    if (semicolons > 0 && semicolons >= commas) {
        return ';';
    }
    return ',';
}

bool CsvRecord::blank() const {
    for (const std::string& field : fields) {
        if (field.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

bool CsvRecords::next(CsvRecord& record) {
    if (position_ >= text_.size()) {
        return false;
    }
    record.line = line_;
    std::size_t used = 0;  // fields of the record filled so far
    // Adding a field can move the vector's storage, so `field` must be taken anew from each call.
    const auto newField = [&]() -> std::string& {
        if (used == record.fields.size()) {
            record.fields.emplace_back();
        }
        std::string& field = record.fields[used++];
        field.clear();
        return field;
    };
    std::string* field = &newField();
    bool quoted = false;
    while (position_ < text_.size()) {
        const char c = text_[position_++];
        if (quoted) {
            if (c == '"') {
                if (position_ < text_.size() && text_[position_] == '"') {
                    field->push_back('"');
                    ++position_;
                } else {
                    quoted = false;
                }
            } else {
                line_ += c == '\n' ? 1 : 0;
                field->push_back(c);
            }
        } else if (c == separator_) {
            field = &newField();
        } else if (c == '\n' || c == '\r') {
            // Consumes "\r\n" as one break, or an empty record would follow each line.
            if (c == '\r' && position_ < text_.size() && text_[position_] == '\n') {
                ++position_;
            }
            ++line_;
            // A quote opens a quoted field just at its start; in 5" it is kept as text.
            break;
        } else if (c == '"' && field->empty()) {
            quoted = true;
        } else {
            field->push_back(c);
        }
    }
    // Cuts the fields left from a longer earlier record: after 8 fields, a record of 5 must not
    // keep 3 old ones.
    record.fields.resize(used);
    return true;
}

}  // namespace velmora
