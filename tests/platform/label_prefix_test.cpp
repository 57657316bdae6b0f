#include "platform/label_prefix.h"

#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "inputs/expiry_calendar.h"
#include "support/run_state.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

// Letter case is folded as Qt folds it for every UTF-16 unit against every character that a
// label can hold (and the rest of ASCII and the Cyrillic blocks): a prefix matches a label here
// exactly when the window's Qt comparison says it does.
TEST(LabelPrefix, CaseFoldingAgreesWithQtAgainstEveryLabelCharacter) {
    std::u16string targets;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        targets += c;
    }
    for (char16_t c = 0x0400; c <= 0x052F; ++c) {
        targets += c;
    }
    // QString's case-insensitive comparison folds unit by unit as QChar::toCaseFolded does.
    std::vector<char16_t> qtFold(0x10000);
    std::vector<char16_t> ourFold(0x10000);
    for (char32_t a = 0; a <= 0xFFFF; ++a) {
        const auto unit = static_cast<char16_t>(a);
        qtFold[a] = QChar(unit).toCaseFolded().unicode();
        ourFold[a] = foldLabelCase(unit);
    }
    int mismatches = 0;
    for (char32_t a = 0; a <= 0xFFFF; ++a) {
        if (a >= 0xD800 && a <= 0xDFFF) {
            continue;  // a lone surrogate is no character
        }
        for (const char16_t b : targets) {
            const bool qt = qtFold[a] == qtFold[b];
            const bool ours = ourFold[a] == ourFold[b];
            if (qt != ours && ++mismatches <= 5) {
                ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(a) << " against U+"
                              << static_cast<unsigned>(b) << ": Qt " << qt << ", ours " << ours;
            }
        }
    }
    EXPECT_TRUE(
        QStringLiteral("Сентябрь, 2027").startsWith(QStringLiteral("сЕНТ"), Qt::CaseInsensitive))
        << "the comparison the window makes";
    EXPECT_EQ(mismatches, 0);
}

struct SearchCase {
    const char16_t* prefix;
    int expected;
    const char* reason;
};

// The calendar of 1 January 2027: March, June, September, December 2027, March 2028.
TEST(LabelPrefix, TheParametersPageRuleOnTheCalendar) {
    test::resetRunState();
    buildExpiryCalendar(test::dateTime(2027, 1, 1, 10));
    const SearchCase cases[] = {
        {u"Июнь, 2027", 1, "a whole label"},
        {u"СЕНТ", 2, "a prefix in another case"},
        {u"март", 4, "the search begins after entry 0: the later March comes first"},
        {u"Март, 2027", 0, "wraps round to entry 0 last"},
        {u"Mарт", -1, "a Latin M is not the Cyrillic one"},
        {u"Декабрь, 2027 и", -1, "longer than the label"},
        {u"", -1, "an empty text selects nothing"},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(findExpiryLabel(expiryCalendar(), c.prefix), c.expected) << c.reason;
    }
    test::resetRunState();
}

}  // namespace
}  // namespace velmora
