#pragma once

// JSON text to a document through nlohmann-json's event parser, refusing what the library
// itself would take silently: a key given twice in one object (the library keeps the last) and
// nesting deeper than a position file ever needs. Private to the position target: no public
// header includes it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

// Objects keep the file's order, so that problems are reported in the order they are read.
using Json = nlohmann::ordered_json;

inline constexpr std::size_t kMaxJsonDepth = 8;

// The document of `text` (UTF-8, one JSON value with nothing after it but white space; no NUL
// byte anywhere), or false
// with a message that names where it stops: a syntax error by its byte, a repeated key by its
// field. Numbers are read by the library, which takes the C library's decimal point into
// account on both sides (its scanner writes the locale's point into the text it hands to
// strtod), so a file reads the same under any LC_NUMERIC.
bool parseCheckedJson(std::string_view text, Json& out, std::u16string& message);

// The object of a file's text, as the position file and the recovery copy both hold one: false
// with the one message in `messages` when the text is over `limit` bytes (tooLarge), no JSON
// (parseCheckedJson) or a value of another kind.
bool readJsonObject(std::string_view text, std::size_t limit, Json& out,
                    std::vector<std::u16string>& messages);

// A text of the file (UTF-8) for a message: at most 40 characters, then "…".
std::u16string messageText(std::string_view utf8);

}  // namespace velmora
