#include "platform/label_prefix.h"

namespace velmora {
namespace {

// Unicode's simple case folding of the few letters outside the regular Cyrillic blocks that fold
// into Latin or Cyrillic: the long s, the Kelvin and Angstrom signs, the old Cyrillic letter forms.
char16_t foldSpecial(char16_t unit) {
    switch (unit) {
        case u'\u017F': return u's';
        case u'\u212A': return u'k';
        case u'\u212B': return u'\u00E5';
        case u'\u1C80': return u'\u0432';
        case u'\u1C81': return u'\u0434';
        case u'\u1C82': return u'\u043E';
        case u'\u1C83': return u'\u0441';
        case u'\u1C84': return u'\u0442';
        case u'\u1C85': return u'\u0442';
        case u'\u1C86': return u'\u044A';
        case u'\u1C87': return u'\u0463';
        case u'\u1C88': return u'\uA64B';
        default: return unit;
    }
}

bool inRange(char16_t unit, char16_t first, char16_t last) {
    return unit >= first && unit <= last;
}

// The blocks where an upper-case letter at an even code point is followed by its lower case.
bool isEvenUpperPair(char16_t unit) {
    return (inRange(unit, u'\u0460', u'\u0481') || inRange(unit, u'\u048A', u'\u04BF') ||
            inRange(unit, u'\u04D0', u'\u052F') || inRange(unit, u'\uA640', u'\uA66D') ||
            inRange(unit, u'\uA680', u'\uA69B')) &&
           unit % 2 == 0;
}

bool startsWithFolded(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (foldLabelCase(text[i]) != foldLabelCase(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

char16_t foldLabelCase(char16_t unit) {
    const auto shifted = [unit](int by) { return static_cast<char16_t>(unit + by); };
    if (inRange(unit, u'A', u'Z') || inRange(unit, u'\u0410', u'\u042F') ||
        (inRange(unit, u'\u00C0', u'\u00DE') && unit != u'\u00D7')) {
        return shifted(0x20);
    }
    if (inRange(unit, u'\u0400', u'\u040F')) {
        return shifted(0x50);
    }
    if (isEvenUpperPair(unit) || (inRange(unit, u'\u04C1', u'\u04CE') && unit % 2 == 1)) {
        return shifted(1);
    }
    if (unit == u'\u04C0') {
        return u'\u04CF';
    }
    return foldSpecial(unit);
}

int findLabelPrefix(std::span<const std::u16string> entries, int start,
                    std::u16string_view prefix) {
    const auto count = static_cast<int>(entries.size());
    if (prefix.empty() || count == 0) {
        return -1;
    }
    const int first = start >= 0 && start < count ? start + 1 : 0;
    for (int n = 0; n < count; ++n) {
        const int index = (first + n) % count;
        if (startsWithFolded(entries[static_cast<std::size_t>(index)], prefix)) {
            return index;
        }
    }
    return -1;
}

}  // namespace velmora
