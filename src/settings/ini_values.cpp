#include "settings/ini_values.h"

#include <algorithm>

#include <QString>
#include <QStringDecoder>

namespace velmora {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// The bytes that end a run of plain bytes in a line.
bool isLineSyntax(char c) {
    return isLineBreak(c) || c == '"' || c == ';' || c == '=' || c == '\\';
}

struct RawLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t equals = std::string_view::npos;  // the first '=' outside quotes
};

// One line from `pos` on, which it moves past the line; false at the end of the bytes.
bool readLine(std::string_view data, std::size_t& pos, RawLine& line) {
    const std::size_t size = data.size();
    bool inQuotes = false;
    line.equals = std::string_view::npos;
    std::size_t begin = pos;
    while (begin < size && isBlank(data[begin])) {
        ++begin;
    }
    std::size_t i = begin;
    bool ended = false;
    while (i < size && !ended) {
        while (i < size && !isLineSyntax(data[i])) {
            ++i;
        }
        if (i == size) {
            break;
        }
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.equals == std::string_view::npos) {
                line.equals = i - 1;
            }
        } else if (isLineBreak(c)) {
            if (i == begin + 1) {
                ++begin;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data[i++];
                // "\r\n" and "\n\r" after a backslash are one line break
                if (i < size &&
                    ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) {
                    ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == begin + 1) {  // ';' opening the line: a comment to its end
            while (i < size && !isLineBreak(data[i])) {
                ++i;
            }
            while (i < size && isBlank(data[i])) {
                ++i;
            }
            begin = i;
        } else if (!inQuotes) {  // ';' after the line's start: the line ends before it
            --i;
            ended = true;
        }
    }
    pos = i;
    line.begin = begin;
    line.end = i;
    return i > begin;
}

// The escapes whose unit is the byte's own C meaning.
char16_t namedEscape(char c) {
    switch (c) {
        case 'a': return u'\a';
        case 'b': return u'\b';
        case 'f': return u'\f';
        case 'n': return u'\n';
        case 'r': return u'\r';
        case 't': return u'\t';
        case 'v': return u'\v';
        case '"': return u'"';
        case '?': return u'?';
        case '\'': return u'\'';
        case '\\': return u'\\';
        default: return 0;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Blanks at the text's end that came from the file's bytes, not from escapes (from `limit` on).
void chopTrailingBlanks(QString& text, qsizetype limit) {
    qsizetype n = text.size();
    while (n > limit && (text[n - 1] == u' ' || text[n - 1] == u'\t')) {
        --n;
    }
    text.truncate(n);
}

// The unescaping of one value, byte by byte. The UTF-8 decoder keeps its state across the runs
// of plain bytes, as QSettings' does: a character cut by a quote or an escape is joined again.
class Unescaper {
public:
    explicit Unescaper(std::string_view value) : value_(value) {}

    QStringList texts() {
        skipBlanks();
        while (step()) {
        }
        if (isList_) {
            list_.append(text_);
            return list_;
        }
        return {text_};
    }

private:
    enum class Number { none, hex, octal };

    void skipBlanks() {
        while (i_ < value_.size() && (value_[i_] == ' ' || value_[i_] == '\t')) {
            ++i_;
        }
        chopLimit_ = text_.size();
    }

    // One piece of the value; false at its end.
    bool step() {
        if (i_ >= value_.size()) {
            if (!quoted_) {
                chopTrailingBlanks(text_, chopLimit_);
            }
            return false;
        }
        const char c = value_[i_];
        if (c == '\\') {
            return escape();
        }
        if (c == '"') {
            ++i_;
            quoted_ = true;
            inQuotes_ = !inQuotes_;
            if (!inQuotes_) {
                skipBlanks();
            }
            return true;
        }
        if (c == ',' && !inQuotes_) {
            if (!quoted_) {
                chopTrailingBlanks(text_, chopLimit_);
            }
            isList_ = true;
            list_.append(text_);
            text_.clear();
            quoted_ = false;
            ++i_;
            skipBlanks();
            return true;
        }
        std::size_t j = i_ + 1;
        while (j < value_.size() && value_[j] != '\\' && value_[j] != '"' && value_[j] != ',') {
            ++j;
        }
        text_ +=
            QString(decoder_(QByteArrayView(value_.data() + i_, static_cast<qsizetype>(j - i_))));
        i_ = j;
        return true;
    }

    // After a backslash; false when the value ends within the escape (no blanks are then cut).
    bool escape() {
        ++i_;
        if (i_ >= value_.size()) {
            return false;
        }
        const char c = value_[i_++];
        if (const char16_t unit = namedEscape(c)) {
            text_ += QChar(unit);
            chopLimit_ = text_.size();
            return true;
        }
        if (c == 'x') {
            if (i_ >= value_.size()) {
                return false;
            }
            if (hexDigit(value_[i_]) >= 0) {
                return number(Number::hex, 0);
            }
        } else if (c >= '0' && c <= '7') {
            return number(Number::octal, static_cast<char16_t>(c - '0'));
        } else if (isLineBreak(c)) {
            if (i_ < value_.size() && isLineBreak(value_[i_]) && value_[i_] != c) {
                ++i_;
            }
        }
        chopLimit_ = text_.size();
        return true;
    }

    // The digits of "\x…" or "\…" as one unit, as many as follow (the unit keeps their last 16
    // bits); false when the value ends with them.
    bool number(Number base, char16_t unit) {
        for (;;) {
            if (i_ >= value_.size()) {
                text_ += QChar(unit);
                return false;
            }
            const char c = value_[i_];
            const int digit =
                base == Number::hex ? hexDigit(c) : (c >= '0' && c <= '7' ? c - '0' : -1);
            if (digit < 0) {
                text_ += QChar(unit);
                chopLimit_ = text_.size();
                return true;
            }
            unit = static_cast<char16_t>((unit << (base == Number::hex ? 4 : 3)) + digit);
            ++i_;
        }
    }

    std::string_view value_;
    std::size_t i_ = 0;
    QString text_;
    QStringList list_;
    bool isList_ = false;
    bool inQuotes_ = false;
    bool quoted_ = false;  // the text so far had a quote: its trailing blanks are kept
    qsizetype chopLimit_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
};

}  // namespace

std::vector<IniValueLine> iniValueLines(std::string_view bytes) {
    const std::size_t offset =
        bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    const std::string_view data = bytes.substr(offset);
    std::vector<IniValueLine> lines;
    std::size_t pos = 0;
    std::size_t counted = 0;
    std::size_t number = 1;
    RawLine line;
    while (readLine(data, pos, line)) {
        if (data[line.begin] == '[' || line.equals == std::string_view::npos) {
            continue;
        }
        number += static_cast<std::size_t>(
            std::count(data.begin() + static_cast<std::ptrdiff_t>(counted),
                       data.begin() + static_cast<std::ptrdiff_t>(line.begin), '\n'));
        counted = line.begin;
        lines.push_back({offset + line.begin, offset + line.end, offset + line.equals + 1, number});
    }
    return lines;
}

QStringList iniValueTexts(std::string_view value) {
    return Unescaper(value).texts();
}

}  // namespace velmora
