/*
 * Reads the text of single chain fields into numbers, dates and option types. Each reader returns
 * none for text it can't accept, leaving it to the caller to report the row. The number and date
 * readers first pass the field through trimmedField, which only narrows the view, so its result
 * lives no longer than the text it was given.
 */
#include "market/chain_fields.h"

#include <charconv>
#include <cmath>
#include <string>

#include "market/utf8_text.h"

namespace velmora {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `count` digits at text[at], or none when one of them is not a digit.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // Checked before any character is read, so a short text gives none instead of a read past its
    // end.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<SYSTEMTIME> realDate(std::optional<int> year, std::optional<int> month,
                                   std::optional<int> day) {
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const SYSTEMTIME date{static_cast<std::uint16_t>(*year), static_cast<std::uint16_t>(*month), 0,
                          static_cast<std::uint16_t>(*day)};
    // The count itself is not used: the conversion serves as the test that the day exists in the
    // calendar.
    std::uint64_t count = 0;
    if (!systemTimeToFileTime(date, count)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace

std::string_view trimmedField(std::string_view field) {
    const auto blankAtFront = [&] {
        return !field.empty() &&
               (field.front() == ' ' || field.front() == '\t' || field.substr(0, 2) == "\xC2\xA0");
    };
    const auto blankAtBack = [&] {
        return !field.empty() &&
               (field.back() == ' ' || field.back() == '\t' ||
                (field.size() >= 2 && field.substr(field.size() - 2) == "\xC2\xA0"));
    };
    while (blankAtFront()) {
        // The no-break space is two bytes in UTF-8, C2 A0. The predicate has accepted the front,
        // so a C2 there is the start of that pair and both bytes go together; the other blanks are
        // one byte. The back works alike with A0.
        field.remove_prefix(field.front() == '\xC2' ? 2 : 1);
    }
    while (blankAtBack()) {
        field.remove_suffix(field.back() == '\xA0' ? 2 : 1);
    }
    return field;
}

std::optional<double> readChainNumber(std::string_view field, bool commaDecimal) {
    field = trimmedField(field);
    // from_chars doesn't accept a leading plus, so it is dropped here.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    // The limit is the size of buffer below and keeps the copy within it.
    if (field.empty() || field.size() > 64) {
        return std::nullopt;
    }
    // Only what a decimal number may hold reaches from_chars, which would also read "inf",
    // "nan" and hexadecimal forms.
    char buffer[64];
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i] == ',' && commaDecimal ? '.' : field[i];
        if (!isDigit(c) && c != '.' && c != '-' && c != 'e' && c != 'E') {
            return std::nullopt;
        }
        buffer[i] = c;
    }
    double value = 0.0;
    const char* end = buffer + field.size();
    const std::from_chars_result r = std::from_chars(buffer, end, value);
    // Requiring the parse to reach the end refuses text that is a number only at its start. With
    // commaDecimal, "1,5" becomes 1.5, but "1,234.5" becomes "1.234.5", where parsing stops at the
    // second point, and gives none.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<PercentNumber> readPercentNumber(std::string_view field, bool commaDecimal) {
    field = trimmedField(field);
    const bool percent = !field.empty() && field.back() == '%';
    if (percent) {
        field.remove_suffix(1);
    }
    // Trims again, which takes away the blank between number and sign: "25 %" gives 25 with
    // percent set. The value is not divided by 100.
    const std::optional<double> value = readChainNumber(field, commaDecimal);
    if (!value) {
        return std::nullopt;
    }
    return PercentNumber{*value, percent};
}

std::optional<SYSTEMTIME> readChainDate(std::string_view field) {
    field = trimmedField(field);
    const std::size_t time = field.find_first_of(" T");
    if (time != std::string_view::npos) {
        field = field.substr(0, time);
    }
    if (field.size() == 10 && field[4] == '-' && field[7] == '-') {
        return realDate(digitsAt(field, 0, 4), digitsAt(field, 5, 2), digitsAt(field, 8, 2));
    }
    if (field.size() == 10 && field[2] == '.' && field[5] == '.') {
        return realDate(digitsAt(field, 6, 4), digitsAt(field, 3, 2), digitsAt(field, 0, 2));
    }
    // The length alone doesn't prove the form; digitsAt does. "2025-3-1" also has eight characters
    // and fails on its first '-'.
    if (field.size() == 8) {
        return realDate(digitsAt(field, 0, 4), digitsAt(field, 4, 2), digitsAt(field, 6, 2));
    }
    return std::nullopt;
}

// The Russian names are words of the file, read in a run of either language.
std::optional<bool> readOptionType(std::string_view field) {
    const std::u16string name = foldedName(field);
    if (name == u"c" || name == u"call" || name == u"колл") {
        return true;
    }
    if (name == u"p" || name == u"put" || name == u"пут") {
        return false;
    }
    return std::nullopt;
}

}  // namespace velmora
