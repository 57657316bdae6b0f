#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A settings file in the INI form that Qt's settings use on Unix: "[section]" lines and
// "key=value" lines, keys and values escaped as Qt escapes them. A file read and written here
// reads the same through Qt's own reader, with two exceptions in favour of the texts: a value
// that starts with U+FEFF keeps it (Qt's reader drops it), and the halves of a surrogate pair that
// stand alone are kept (written as escapes, which Qt reads back exactly).
//
// Keys are full paths, "name" or "group/name". Values that are not single texts (lists, byte
// arrays, rectangles and the other "@..." forms) are kept as they came and written back.
class IniDocument {
public:
    // Reads `bytes` as far as they make sense: like Qt's reader, a line that cannot be read is
    // passed over and the rest is still read.
    static IniDocument parse(std::string_view bytes);

    // The text stored under `key`, or nothing when there is none or its value is not a text.
    std::optional<std::u16string> text(std::u16string_view key) const;

    // Stores `text` under `key`. False when that very text was stored already: nothing changed.
    bool setText(std::u16string_view key, std::u16string_view text);

    // The file: sections and keys in the order they were read, new keys after them in the order
    // of their names (as Qt places keys that it did not read).
    std::string serialize() const;

    std::vector<std::u16string> keys() const;

private:
    // A value as its escapes and quotes read: one string, or the items of a list. A string still
    // has the "@" marks that tell the other kinds of value ("@ByteArray(...)", "@@" for a text
    // starting with '@').
    struct Value {
        std::vector<std::u16string> items;
        bool isList = false;
        bool operator==(const Value&) const = default;
    };
    struct Entry {
        Value value;
        std::int64_t position = 0;  // the order of writing
    };

    void insert(std::u16string key, Value value, std::int64_t position);

    std::map<std::u16string, Entry> entries_;
};

}  // namespace velmora
