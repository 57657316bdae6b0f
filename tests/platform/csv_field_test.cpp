/*
 * Checks that a CSV field is quoted when it holds a comma, a quote, CR or LF, its inner quotes
 * doubled.
 */
#include "platform/csv_field.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    struct Case {
        std::string_view text;
        std::string_view field;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"Март 2027; 14000\t", "Март 2027; 14000\t"},  // ';', a tab and non-ASCII as they are
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"\n", "\"\n\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.text), c.field);
        // A record already begun, so an append that overwrote it or quoted because of its earlier
        // comma would fail.
        std::string record = "x,";
        appendCsvField(record, c.text);
        EXPECT_EQ(record, "x," + std::string(c.field));
    }
}

}  // namespace
}  // namespace velmora
