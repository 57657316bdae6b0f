/*
 * Writes CSV fields, searching first so that plain text is copied unchanged; a"b comes out as
 * "a""b", and an empty field adds nothing.
 */
#include "platform/csv_field.h"

namespace velmora {

void appendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::string csvField(std::string_view text) {
    std::string out;
    appendCsvField(out, text);
    return out;
}

}  // namespace velmora
