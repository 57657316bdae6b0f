#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// An RFC 4180 reader for the tests: records end with CR LF, a quoted field may hold commas,
// doubled quotes and line breaks. False when the text breaks the rules (a bare LF, a stray quote,
// a last record without its CR LF).
inline bool readCsv(std::string_view text, std::vector<std::vector<std::string>>& records) {
    records.clear();
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            if (!field.empty() || fieldWasQuoted) {
                return false;
            }
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
            fieldWasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            fieldWasQuoted = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            return false;
        } else {
            if (fieldWasQuoted) {
                return false;
            }
            field += c;
        }
    }
    return !quoted && field.empty() && record.empty();
}

}  // namespace velmora::test
