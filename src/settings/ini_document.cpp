/*
 * Reads INI text in the dialect of Qt's settings into a map from full key to value, and writes the
 * map back out. parse cuts the bytes into logical lines, gathers them by section, and passes keys
 * through unescapeKey and values through ValueReader. text and setText then work on single
 * strings, and serialize regroups the keys by section and escapes them again. A position kept with
 * each entry carries the file's order through the maps. Comments and lines without '=' do not
 * enter the document, so serialize does not write them.
 */
#include "settings/ini_document.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

// ---- UTF-8 ---------------------------------------------------------------------------------

constexpr char16_t kReplacement = 0xFFFD;

// The place of a key that was not read from the file: after all that were.
constexpr std::int64_t kNewKeyPosition = 0x40000000;

enum class Utf8Step { complete, invalid, unfinished };

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One character of `bytes` from `at`: its code point and length. A broken sequence is invalid as
// a whole, and the reader then replaces its first byte alone and goes on at the next (as Qt does).
Utf8Step decodeOne(std::string_view bytes, std::size_t at, char32_t& code, std::size_t& length) {
    // `at` must lie inside `bytes`. `length` is set only for a complete character; after the other
    // results `code` may hold a partial value.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        code = lead;
        length = 1;
        return Utf8Step::complete;
    }
    std::size_t more = 0;
    char32_t lowest = 0;
    // The lead ranges leave out 0xC0, 0xC1 and everything from 0xF5 up, which could start only
    // overlong forms or codes above 0x10FFFF. For the bytes C3 A9 the lead gives 0x03 with one
    // more byte to come, and the loop below makes (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        lowest = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        lowest = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        lowest = 0x10000;
        code = lead & 0x07u;
    } else {
        return Utf8Step::invalid;
    }
    for (std::size_t k = 1; k <= more; ++k) {
        // Unfinished means that the data ran out after nothing but continuation bytes. A wrong
        // byte before the end is invalid instead, so such a sequence is not held back for a later
        // piece.
        if (at + k >= bytes.size()) {
            return Utf8Step::unfinished;
        }
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if (!isContinuation(next)) {
            return Utf8Step::invalid;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // The bit patterns alone would let overlong forms and surrogates through: E0 80 80 gives 0,
    // below the 0x800 that a three-byte form must reach, and ED A0 80 gives 0xD800.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return Utf8Step::invalid;
    }
    length = more + 1;
    return Utf8Step::complete;
}

void appendCode(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // Above U+FFFF a character takes two units: U+1F600 leaves 0xF600, whose upper part 0x3D gives
    // D83D and whose low ten bits 0x200 give DE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// Decodes `bytes` onto `out`, one piece of a value at a time as Qt's reader does. A sequence cut
// off at the end of a piece is kept in `pending` for the next one (without `pending` each of its
// bytes is replaced). A kept sequence that the next piece does not complete is replaced by one
// U+FFFD that also takes the next piece's first byte: Qt's decoder does so, and what it reads is
// what the file holds.
void decodeUtf8(std::string_view bytes, std::u16string& out, std::string* pending) {
    std::size_t at = 0;
    if (pending != nullptr && !pending->empty() && !bytes.empty()) {
        // Four bytes are the longest sequence, so joining up to that length settles the kept
        // bytes. The joined bytes can stay unfinished only when this piece was used up whole, so
        // the early return below loses nothing.
        const std::size_t taken = std::min<std::size_t>(4 - pending->size(), bytes.size());
        const std::string joined = *pending + std::string(bytes.substr(0, taken));
        char32_t code = 0;
        std::size_t length = 0;
        const Utf8Step step = decodeOne(joined, 0, code, length);
        if (step == Utf8Step::unfinished) {
            *pending = joined;
            return;
        }
        if (step == Utf8Step::complete) {
            appendCode(out, code);
            // `length` counts the kept bytes too. With E2 82 kept and AC arriving, it is 3, and
            // reading goes on at index 1 of this piece.
            at = length - pending->size();
        } else {
            out.push_back(kReplacement);
            at = 1;
        }
        pending->clear();
    }
    while (at < bytes.size()) {
        char32_t code = 0;
        std::size_t length = 0;
        const Utf8Step step = decodeOne(bytes, at, code, length);
        if (step == Utf8Step::complete) {
            appendCode(out, code);
            at += length;
        } else if (step == Utf8Step::unfinished && pending != nullptr) {
            pending->assign(bytes.substr(at));
            return;
        } else {
            out.push_back(kReplacement);
            ++at;
        }
    }
}

// Appends without checking for surrogates; escapeString deals with those before it calls. U+20AC
// falls in the three-byte branch: 0x2, 0x02 and 0x2C become E2 82 AC.
void encodeUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// ---- characters ----------------------------------------------------------------------------

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

int octValue(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Narrows the view without copying, so the result is valid only as long as the bytes behind
// `text`. A text of blanks alone becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The size test must come first, because std::equal reads as many characters from `b` as `a` has.
// Only A to Z are folded; all other bytes must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

std::string lowerHex(unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // The loop runs at least once, so 0 gives "0" and not an empty text. Digits come lowest first
    // and go in at the front, without padding: 0x1F gives "1f".
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

// ---- lines ---------------------------------------------------------------------------------

enum : unsigned char { kSpace = 1, kSpecial = 2 };

// Line ends carry both marks: as blanks they are skipped in front of a line, and as special
// characters they stop the scan inside one.
unsigned char traits(char c) {
    switch (c) {
        case '\t':
        case ' ': return kSpace;
        case '\n':
        case '\r': return kSpace | kSpecial;
        case '"':
        case ';':
        case '=':
        case '\\': return kSpecial;
        default: return 0;
    }
}

struct Line {
    // Offsets into the scanned data, not views of it. `equals` counts from the start of the data
    // too, not from `start`.
    std::size_t start = 0;
    std::size_t length = 0;
    std::optional<std::size_t> equals;  // the first '=' outside quotes, in the data
};

// The next logical line from `pos`: leading blanks and comment lines skipped, a quoted part may
// span line ends, a backslash keeps the next character (a line end included) in the line, and
// an unquoted ';' ends it. False at the end of the data.
bool readLine(std::string_view data, std::size_t& pos, Line& line) {
    bool inQuotes = false;
    line.equals.reset();
    std::size_t start = pos;
    while (start < data.size() && (traits(data[start]) & kSpace) != 0) {
        ++start;
    }
    std::size_t i = start;
    while (i < data.size()) {
        char c = data[i];
        // Runs over plain characters up to the next special one. If the data ends first, `i`
        // already equals its size, and the jump leaves both loops with the last line whole.
        while ((traits(c) & kSpecial) == 0) {
            if (++i == data.size()) {
                goto done;
            }
            c = data[i];
        }
        ++i;
        if (c == '=') {
            if (!inQuotes && !line.equals) {
                line.equals = i - 1;
            }
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // Stepping back keeps the line end out of the line and leaves `pos` on it; the
                // next call skips it as a leading blank.
                --i;
                goto done;
            }
        } else if (c == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size()) {
                    const char after = data[i];
                    // A two-character line end after the backslash is passed over as one;
                    // otherwise its second half would end the line.
                    if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n')) {
                        ++i;
                    }
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) {  // ';' opening a comment line
            while (i < data.size() && data[i] != '\n' && data[i] != '\r') {
                ++i;
            }
            while (i < data.size() && (traits(data[i]) & kSpace) != 0) {
                ++i;
            }
            // The line now starts behind the comment and the blanks after it, with `i` equal to
            // `start` again, so a further comment line is caught by the same test.
            start = i;
        } else if (!inQuotes) {  // ';' ending the line
            // `pos` stays on the ';', which makes the next call see a comment line. From
            // "a=1;note" this call returns "a=1", and the next one skips ";note".
            --i;
            goto done;
        }
    }
done:
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// ---- keys ----------------------------------------------------------------------------------

bool isAsciiSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The digits of a "%XX" or "%UXXXX" escape read as Qt reads a hexadecimal number: blanks around
// it, a '+' and a "0x" before it are allowed.
std::optional<char16_t> hexNumber(std::u16string_view digits) {
    while (!digits.empty() && isAsciiSpace(digits.front())) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && isAsciiSpace(digits.back())) {
        digits.remove_suffix(1);
    }
    if (!digits.empty() && digits.front() == u'+') {
        digits.remove_prefix(1);
    }
    if (digits.size() >= 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
        digits.remove_prefix(2);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char16_t c : digits) {
        const int digit = hexValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // unescapeKey passes two or four units, so the value stays within 0xFFFF and the cast
        // below cuts nothing off.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
}

// A key or section name: '\' stands for '/', "%XX" and "%UXXXX" for a unit.
std::u16string unescapeKey(std::string_view bytes) {
    std::u16string decoded;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);  // dropped as Qt drops a byte-order mark here
    }
    decodeUtf8(bytes, decoded, nullptr);
    std::u16string key;
    std::size_t i = 0;
    while (i < decoded.size()) {
        const char16_t c = decoded[i];
        if (c == u'\\') {
            key.push_back(u'/');
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 == decoded.size()) {
            key.push_back(c);
            ++i;
            continue;
        }
        // "%41" takes two digits and gives 'A'; "%U0416" takes four and gives the unit 0x0416.
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (decoded[first] == u'U') {
            ++first;
            digits = 4;
        }
        const std::optional<char16_t> unit =
            first + digits <= decoded.size()
                ? hexNumber(std::u16string_view(decoded).substr(first, digits))
                : std::nullopt;
        if (!unit) {
            // Too few digits or a wrong one: the '%' alone is kept and reading goes on right
            // behind it, so "%zz" stays as it is.
            key.push_back(u'%');
            ++i;
            continue;
        }
        key.push_back(*unit);
        i = first + digits;
    }
    return key;
}

bool isKeyCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'.';
}

// Appends the form that unescapeKey turns back into `key`. A space becomes "%20", '%' itself
// becomes "%25" so that it cannot be taken for an escape, and U+0416 becomes "%U0416". A character
// above U+FFFF is two units here and so gives two escapes.
void escapeKey(std::u16string_view key, std::string& out) {
    static constexpr char kUpperHex[] = "0123456789ABCDEF";
    for (const char16_t c : key) {
        if (c == u'/') {
            out.push_back('\\');
        } else if (isKeyCharacter(c)) {
            out.push_back(static_cast<char>(c));
        } else if (c <= 0xFF) {
            out.push_back('%');
            out.push_back(kUpperHex[c / 16]);
            out.push_back(kUpperHex[c % 16]);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out.push_back(kUpperHex[(c >> shift) & 0xF]);
            }
        }
    }
}

// "a//b/" as "a/b": the key paths of Qt's settings have no empty parts.
std::u16string normalisedKey(std::u16string_view key) {
    std::u16string out;
    std::size_t i = 0;
    while (i < key.size()) {
        while (i < key.size() && key[i] == u'/') {
            ++i;
        }
        const std::size_t start = i;
        while (i < key.size() && key[i] != u'/') {
            ++i;
        }
        if (i > start) {
            // The separator is added in front of a later part and never behind one, so slashes at
            // either end of the key leave nothing.
            if (!out.empty()) {
                out.push_back(u'/');
            }
            out.append(key.substr(start, i - start));
        }
    }
    return out;
}

// ---- values --------------------------------------------------------------------------------

void chopTrailingBlanks(std::u16string& text, std::size_t limit) {
    // Units before `limit` came from escapes or stood before a closing quote, so their blanks
    // belong to the value and stay.
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) {
        text.pop_back();
    }
}

// Collects a value's units: escapes, quotes, blanks around unquoted parts, commas between items.
class ValueReader {
public:
    explicit ValueReader(std::string_view bytes) : bytes_(bytes) {}

    // Meant to run once per reader, since it moves the collected items out. `items` gets at least
    // one entry, an empty string for an empty value; IniDocument::text relies on this when it
    // takes the front one. `isList` becomes true only through a comma outside quotes.
    void read(std::vector<std::u16string>& items, bool& isList) {
        skipBlanks();
        chopLimit_ = current_.size();
        while (at_ < bytes_.size()) {
            const char c = bytes_[at_];
            if (c == '\\') {
                escape();
            } else if (c == '"') {
                ++at_;
                // An item with a quoted part is not trimmed at its end. In `"a, b" , c` the comma
                // inside the quotes is plain text, the blank after the closing quote is skipped,
                // and the items are "a, b" and "c".
                quotedPart_ = true;
                inQuotes_ = !inQuotes_;
                if (!inQuotes_) {
                    skipBlanks();
                    chopLimit_ = current_.size();
                }
            } else if (c == ',' && !inQuotes_) {
                if (!quotedPart_) {
                    chopTrailingBlanks(current_, chopLimit_);
                }
                isList_ = true;
                items_.push_back(std::move(current_));
                // A moved-from string has no specified content, so it is emptied before the next
                // item is collected.
                current_.clear();
                quotedPart_ = false;
                ++at_;
                skipBlanks();
                chopLimit_ = current_.size();
            } else {
                plainRun();
            }
        }
        if (!quotedPart_) {
            chopTrailingBlanks(current_, chopLimit_);
        }
        items_.push_back(std::move(current_));
        items = std::move(items_);
        isList = isList_;
    }

private:
    void skipBlanks() {
        while (at_ < bytes_.size() && (bytes_[at_] == ' ' || bytes_[at_] == '\t')) {
            ++at_;
        }
    }

    // Raw bytes up to the next backslash, quote or comma, in the one decoder of the value.
    void plainRun() {
        // The first byte is taken without a test: it may be a comma inside quotes, which read
        // sends here. This also makes each call advance by at least one byte.
        std::size_t end = at_ + 1;
        while (end < bytes_.size() && bytes_[end] != '\\' && bytes_[end] != '"' &&
               bytes_[end] != ',') {
            ++end;
        }
        decodeUtf8(bytes_.substr(at_, end - at_), current_, &pending_);
        at_ = end;
    }

    void escape() {
        static constexpr std::array<std::pair<char, char16_t>, 11> kCodes = {{{'a', u'\a'},
                                                                              {'b', u'\b'},
                                                                              {'f', u'\f'},
                                                                              {'n', u'\n'},
                                                                              {'r', u'\r'},
                                                                              {'t', u'\t'},
                                                                              {'v', u'\v'},
                                                                              {'"', u'"'},
                                                                              {'?', u'?'},
                                                                              {'\'', u'\''},
                                                                              {'\\', u'\\'}}};
        // Steps over the backslash. The branches below that add a unit also raise chopLimit_, so a
        // blank or tab written as an escape is not trimmed from the end of the item.
        ++at_;
        if (at_ >= bytes_.size()) {
            chopLimit_ = current_.size();  // a backslash at the very end keeps the blanks before it
            return;
        }
        const char c = bytes_[at_++];
        for (const auto& [code, unit] : kCodes) {
            if (c == code) {
                current_.push_back(unit);
                chopLimit_ = current_.size();
                return;
            }
        }
        if (c == 'x') {
            // "\x" counts as a number only with a hexadecimal digit behind it. Without one, both
            // characters are dropped and what follows is read as ordinary text.
            if (at_ < bytes_.size() && hexValue(static_cast<unsigned char>(bytes_[at_])) >= 0) {
                number(16);
                return;
            }
        } else if (octValue(c) >= 0) {
            // The digit just read belongs to the number, so it is given back before the digits are
            // collected.
            --at_;
            number(8);
            return;
        } else if ((c == '\n' || c == '\r') && at_ < bytes_.size()) {
            // An escaped line end adds nothing, so the value goes on with the next physical line.
            // The other half of a two-character line end is dropped with it.
            const char after = bytes_[at_];
            if ((after == '\n' || after == '\r') && after != c) {
                ++at_;
            }
        }
        chopLimit_ = current_.size();  // any other escaped character is dropped
    }

    // The digits of a numeric escape, kept to 16 bits as they come.
    void number(int base) {
        char16_t value = 0;
        while (at_ < bytes_.size()) {
            const char c = bytes_[at_];
            const int digit = base == 16 ? hexValue(static_cast<unsigned char>(c)) : octValue(c);
            if (digit < 0) {
                break;
            }
            // There is no limit on the number of digits; higher bits fall away. "\x41" gives 'A',
            // "\x41b" gives the single unit 0x041B, and "\x12345" ends as 0x2345. This is why
            // escapeString must watch the character after a numeric escape.
            value = static_cast<char16_t>(value * base + digit);
            ++at_;
        }
        current_.push_back(value);
        chopLimit_ = current_.size();
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::u16string current_;
    std::vector<std::u16string> items_;
    // The start of a UTF-8 sequence cut off at the end of a plain run, joined to the next run by
    // decodeUtf8.
    std::string pending_;
    // Trailing blanks of current_ are trimmed down to this length and no further.
    std::size_t chopLimit_ = 0;
    bool inQuotes_ = false;
    // Whether the current item has had a quote; cleared after each separating comma, unlike
    // isList_, which stays set for the whole value.
    bool quotedPart_ = false;
    bool isList_ = false;
};

// The items of "@Rect(1 2 3 4)" after `open`, counted as Qt splits them.
std::size_t argumentCount(std::u16string_view text, std::size_t open) {
    std::size_t count = 0;
    // A number is counted by the blank or bracket that ends it, so "1 2 3 4)" gives three blanks
    // and one bracket, 4 in all. The numbers themselves are not checked.
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == u' ' || text[i] == u')') {
            ++count;
        }
    }
    return count;
}

// The text a single value stands for, as Qt tells its kinds of value apart; nothing for the
// other kinds. Serialised variants ("@Variant(", "@DateTime(") are never taken for texts.
std::optional<std::u16string> textOf(const std::u16string& s) {
    if (!startsWith(s, u"@")) {
        return s;
    }
    // The text starts with '@' here, so it is not empty and back() is valid.
    if (s.back() == u')') {
        if (startsWith(s, u"@ByteArray(") || startsWith(s, u"@Variant(") ||
            startsWith(s, u"@DateTime(") || s == u"@Invalid()") {
            return std::nullopt;
        }
        if (startsWith(s, u"@String(")) {
            // The prefix has 8 units and the closing bracket one: "@String(abc)" has 12, so 3
            // units from index 8 give "abc".
            return s.substr(8, s.size() - 9);
        }
        if ((startsWith(s, u"@Rect(") && argumentCount(s, 5) == 4) ||
            (startsWith(s, u"@Size(") && argumentCount(s, 5) == 2) ||
            (startsWith(s, u"@Point(") && argumentCount(s, 6) == 2)) {
            return std::nullopt;
        }
    }
    // A doubled '@' marks a text that really begins with one, as setText stores it: "@@home"
    // stands for "@home". Other forms with a single '@' are returned unchanged.
    return startsWith(s, u"@@") ? s.substr(1) : s;
}

// A value's string as Qt writes it: escapes for control characters, quotes and backslashes, and
// quotes around it when it holds ';', ',' or '=' or begins or ends with a blank. The halves of a
// surrogate pair that stand alone and U+FEFF (which Qt's reader drops from a value's start) are
// written as escapes, which read back exactly.
void escapeString(std::u16string_view text, std::string& out) {
    // True for ordinary text, which goes out as UTF-8. The three serialised forms are kept to
    // printable ASCII, with units from 0x7F up written as "\x" escapes.
    const bool raw = !(startsWith(text, u"@ByteArray(") || startsWith(text, u"@Variant(") ||
                       startsWith(text, u"@DateTime("));
    const std::size_t start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const auto hexEscape = [&](char16_t unit) {
        out += "\\x" + lowerHex(unit);
        escapeNextIfDigit = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        needsQuotes = needsQuotes || c == u';' || c == u',' || c == u'=';
        // The reader takes as many digits as it finds, so a digit straight after a numeric escape
        // must be escaped too. Unit 1 followed by 'a' is written "\x1\x61"; "\x1a" would read back
        // as one unit. The flag stays set, because the new escape has the same problem with the
        // next character.
        if (escapeNextIfDigit && hexValue(c) >= 0) {
            out += "\\x" + lowerHex(c);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
            case u'\0':
                out += "\\0";
                // "\0" is read as an octal number, which would swallow a following '1'. The test
                // for hexadecimal digits covers the octal ones as well.
                escapeNextIfDigit = true;
                break;
            case u'\a': out += "\\a"; break;
            case u'\b': out += "\\b"; break;
            case u'\f': out += "\\f"; break;
            case u'\n': out += "\\n"; break;
            case u'\r': out += "\\r"; break;
            case u'\t': out += "\\t"; break;
            case u'\v': out += "\\v"; break;
            case u'"':
            case u'\\':
                out.push_back('\\');
                out.push_back(static_cast<char>(c));
                break;
            default:
                if (c <= 0x1F || (c >= 0x7F && !raw)) {
                    hexEscape(c);
                } else if (!raw) {
                    // Only units from 0x20 to 0x7E get here, so the cast to char loses nothing.
                    out.push_back(static_cast<char>(c));
                } else if (isHighSurrogate(c) && i + 1 < text.size() &&
                           isLowSurrogate(text[i + 1])) {
                    // The reverse of appendCode: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. The low half is used up here, hence the extra step of `i`.
                    encodeUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00),
                               out);
                    ++i;
                } else if (isHighSurrogate(c) || isLowSurrogate(c) || c == 0xFEFF) {
                    hexEscape(c);
                } else {
                    encodeUtf8(c, out);
                }
        }
    }
    // The checks begin at `start`, because `out` already holds the key and earlier items. An empty
    // text adds nothing and gets no quotes; it reads back as one empty item. Tabs need no test
    // here, since they were written as "\t".
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out[out.size() - 1] == ' '))) {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '"');
        out.push_back('"');
    }
}

}  // namespace

void IniDocument::insert(std::u16string key, Value value, std::int64_t position) {
    // A key met again keeps its first place and takes its last value.
    const auto [entry, inserted] = entries_.try_emplace(std::move(key), Entry{value, position});
    // try_emplace was given a copy of the value, so `value` is still whole here and can be moved
    // into the existing entry.
    if (!inserted) {
        entry->second.value = std::move(value);
    }
}

IniDocument IniDocument::parse(std::string_view data) {
    // The lines of each section, gathered by name: a section that appears twice is one section,
    // at the place where it appeared first.
    struct Section {
        // The raw text of all parts of the section, joined and read for keys only after the whole
        // file has been split.
        std::string lines;
        std::int64_t position = 0;
    };
    std::map<std::u16string, Section> sections;
    std::u16string current;
    std::size_t currentStart = 0;
    std::int64_t position = 0;
    std::int64_t sectionPosition = 0;
    // Stores the text from currentStart to `end` under the section that is being left, so it must
    // run before `current` takes the new name. The line end put between two parts keeps the last
    // line of one from running into the first of the next.
    const auto flush = [&](std::size_t end) {
        Section& section =
            sections.try_emplace(current, Section{{}, sectionPosition}).first->second;
        if (!section.lines.empty()) {
            section.lines.push_back('\n');
        }
        section.lines.append(data.substr(currentStart, end - currentStart));
        // Gives the section that starts now a later place than the one just stored.
        sectionPosition = ++position;
    };

    // A byte-order mark is passed over in the search for sections, and stays in the first
    // section's lines, where a key's reading drops it.
    std::size_t pos = data.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    Line line;
    while (readLine(data, pos, line)) {
        const std::string_view text = data.substr(line.start, line.length);
        if (text.front() == '[') {
            flush(line.start);
            // Without a ']' the rest of the line is the name. For "[net]" the bracket is at 4, so
            // 3 characters from index 1 give "net".
            const std::size_t close = text.find(']');
            const std::string_view name = trimmed(
                text.substr(1, (close == std::string_view::npos ? text.size() : close) - 1));
            // Keys under [General] carry no section prefix. "%general" names a real section of
            // that name, and only its '%' is taken off; all prefixes but the empty one end in '/'.
            if (equalsIgnoringAsciiCase(name, "general")) {
                current.clear();
            } else {
                if (equalsIgnoringAsciiCase(name, "%general")) {
                    current.assign(name.begin() + 1, name.end());
                } else {
                    current = unescapeKey(name);
                }
                current.push_back(u'/');
            }
            currentStart = pos;
        }
        ++position;
    }
    flush(data.size());

    IniDocument document;
    for (const auto& [prefix, section] : sections) {
        // Key positions count up from the section's own place. They order keys within a section,
        // and the lowest one places the section in serialize.
        std::int64_t keyPosition = section.position;
        std::size_t at = 0;
        while (readLine(section.lines, at, line)) {
            if (!line.equals) {
                continue;  // a comment, or a line without a value
            }
            const std::string_view all(section.lines);
            const std::string_view key = trimmed(all.substr(line.start, *line.equals - line.start));
            // The value runs from behind the '=' to the end of the line. For "k=ab" at offset 0
            // the '=' is at 1, which leaves 2 characters from offset 2.
            const std::string_view raw =
                all.substr(*line.equals + 1, line.start + line.length - *line.equals - 1);
            Value value;
            ValueReader(raw).read(value.items, value.isList);
            document.insert(prefix + unescapeKey(key), std::move(value), keyPosition);
            ++keyPosition;
        }
    }
    return document;
}

std::optional<std::u16string> IniDocument::text(std::u16string_view key) const {
    const auto found = entries_.find(normalisedKey(key));
    // A list has no single text, so it gives the same answer as a missing key. Otherwise front()
    // is valid, because ValueReader and setText both store at least one item.
    if (found == entries_.end() || found->second.value.isList) {
        return std::nullopt;
    }
    return textOf(found->second.value.items.front());
}

bool IniDocument::setText(std::u16string_view key, std::u16string_view text) {
    // A missing key, a list or a value of another kind gives an empty optional, which equals no
    // text, so even an empty text is then stored. False means that the document is unchanged.
    if (this->text(key) == text) {
        return false;
    }
    Value value;
    // A leading '@' is doubled so that textOf does not take the text for one of Qt's typed values:
    // "@home" is stored as "@@home" and read back as "@home".
    value.items.push_back(startsWith(text, u"@") ? u"@" + std::u16string(text)
                                                 : std::u16string(text));
    // The position counts only for a key that is new; insert leaves an existing key at its place.
    insert(normalisedKey(key), std::move(value), kNewKeyPosition);
    return true;
}

std::vector<std::u16string> IniDocument::keys() const {
    std::vector<std::u16string> keys;
    for (const auto& [key, entry] : entries_) {
        keys.push_back(key);
    }
    return keys;
}

std::string IniDocument::serialize() const {
    // Each section with its keys in their order; a section's place is its first key's.
    struct Key {
        std::int64_t position;
        // Views into the keys of entries_, which stay valid because this const method does not
        // change the map.
        std::u16string_view name;
        const Value* value;
    };
    struct Section {
        std::int64_t position = INT64_MAX;
        std::vector<Key> keys;
    };
    std::map<std::u16string_view, Section> sections;
    for (const auto& [full, entry] : entries_) {
        const std::u16string_view key(full);
        // Only the first slash separates the section: "a/b/c" becomes key "b/c" in section "a",
        // written as "b\c". A key without a slash goes to the nameless section.
        const std::size_t slash = key.find(u'/');
        const std::u16string_view section =
            slash == std::u16string_view::npos ? std::u16string_view() : key.substr(0, slash);
        const std::u16string_view name =
            slash == std::u16string_view::npos ? key : key.substr(slash + 1);
        Section& into = sections[section];
        into.position = std::min(into.position, entry.position);
        into.keys.push_back({entry.position, name, &entry.value});
    }
    std::vector<std::pair<std::int64_t, std::u16string_view>> order;
    for (const auto& [name, section] : sections) {
        order.emplace_back(section.position, name);
    }
    // Sections with equal positions, such as several made up of new keys alone, fall back to the
    // order of their names.
    std::sort(order.begin(), order.end());

    std::string out;
    for (std::size_t s = 0; s < order.size(); ++s) {
        std::string header;
        escapeKey(order[s].second, header);
        // The nameless section is written as [General]. A real section of that name, in whatever
        // case, gets a '%' that parse takes off again, so its keys do not mix with the nameless
        // ones.
        if (header.empty()) {
            header = "[General]";
        } else if (equalsIgnoringAsciiCase(header, "general")) {
            header = "[%General]";
        } else {
            header = "[" + header + "]";
        }
        if (s != 0) {
            out.push_back('\n');
        }
        out += header + "\n";
        std::vector<Key> keys = sections[order[s].second].keys;
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            // New keys all share kNewKeyPosition, so the name decides among them and the output
            // does not depend on the order in which they were set.
            return a.position != b.position ? a.position < b.position : a.name < b.name;
        });
        for (const Key& key : keys) {
            escapeKey(key.name, out);
            out.push_back('=');
            for (std::size_t i = 0; i < key.value->items.size(); ++i) {
                if (i != 0) {
                    // The reader skips the blank after the comma. A comma within an item causes no
                    // split, because escapeString puts such an item in quotes.
                    out += ", ";
                }
                escapeString(key.value->items[i], out);
            }
            out.push_back('\n');
        }
    }
    return out;
}

}  // namespace velmora
