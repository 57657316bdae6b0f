#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velmora {

// CB_SELECTSTRING's search: the first entry after `start` (then wrapping round to the start
// itself) whose text begins with `prefix`, letter case ignored; -1 when none does or the prefix is
// empty. A start outside the list searches from the first entry. Case is folded as Unicode's simple
// case folding folds the letters of ASCII, Latin-1 and the Cyrillic blocks (and the few others that
// fold into them): every letter of an expiry label and every letter that matches one.
int findLabelPrefix(std::span<const std::u16string> entries, int start, std::u16string_view prefix);

// One UTF-16 unit case-folded as findLabelPrefix compares them.
char16_t foldLabelCase(char16_t unit);

}  // namespace velmora
