#pragma once

#include <optional>
#include <string_view>

namespace velmora::cli {

// --format: aligned text for a terminal, CSV (RFC 4180) or JSON.
enum class Format { table, csv, json };

inline std::optional<Format> parseFormat(std::u16string_view text) {
    if (text == u"table") {
        return Format::table;
    }
    if (text == u"csv") {
        return Format::csv;
    }
    if (text == u"json") {
        return Format::json;
    }
    return std::nullopt;
}

}  // namespace velmora::cli
