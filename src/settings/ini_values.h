#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <QStringList>

namespace velmora {

// The key lines of a file in Qt's native INI form, split as QSettings splits them, so that a value
// can be looked at before QSettings decodes it. After a UTF-8 byte-order mark, a line runs to a
// line break outside quotes or to a ';' outside quotes (a ';' that opens a line makes a comment of
// the rest of it); a backslash keeps the byte after it in the line. A line that opens with '['
// names a section; any other line with an '=' outside quotes holds a value after it.
struct IniValueLine {
    std::size_t begin = 0;  // the line's bytes in the file: [begin, end)
    std::size_t end = 0;
    std::size_t valueBegin = 0;  // the value's bytes: [valueBegin, end)
    std::size_t number = 0;      // the line of the file it starts on, 1 for the first
};

std::vector<IniValueLine> iniValueLines(std::string_view bytes);

// What QSettings unescapes a value's bytes to before it decodes them: one text, or with a ','
// outside quotes the list of texts. Quotes are dropped, blanks before a text and after it (outside
// quotes) too; "\a \b \f \n \r \t \v \" \? \' \\", "\x" with hex digits and "\" with octal digits
// give their unit; a backslash before a line break joins the lines, and with any other byte after
// it both are dropped; the rest reads as UTF-8.
QStringList iniValueTexts(std::string_view value);

}  // namespace velmora
