#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/output_text.h"
#include "cli/run_inputs.h"
#include "cli/text_table.h"
#include "csv_records.h"

namespace velmora::cli {
namespace {

TEST(OutputText, EveryDoubleReadsBackToTheSameBits) {
    std::mt19937_64 bits(20261222);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.07,
                                  1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  14300.0,
                                  -2.0530502534847570};
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (const double value : values) {
        const std::string text = csvNumber(value);
        double back = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
        ASSERT_EQ(text.find(','), std::string::npos) << "'.' decimals";
    }
    EXPECT_EQ(csvNumber(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(csvNumber(-std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(jsonNumber(0.07), "0.07");
}

TEST(OutputText, CsvFieldsAndJsonStringsReadBackAsWritten) {
    const std::vector<std::string> texts = {"Март, 2027",   "plain", "say \"hi\"",
                                            "two\r\nlines", "",      "\\ and \x01 and \t"};
    std::string line;
    for (const std::string& text : texts) {
        line += (line.empty() ? "" : ",") + csvField(text);
    }
    line += kCsvLineEnd;
    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(test::readCsv(line, records));
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0], texts);
    EXPECT_EQ(csvField("plain"), "plain") << "quoted only when needed";

    std::string array = "[";
    for (const std::string& text : texts) {
        array += (array.size() == 1 ? "" : ",") + jsonString(text);
    }
    array += "]";
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(array), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << array;
    for (qsizetype i = 0; i < document.array().size(); ++i) {
        EXPECT_EQ(document.array().at(i).toString().toStdString(),
                  texts[static_cast<std::size_t>(i)]);
    }
}

TEST(OutputText, Utf8AndTerminalWidth) {
    const std::u16string text = u"Дата истечения: Март, 2027 \U0001F4C8";
    EXPECT_EQ(utf8(text), QString::fromStdU16String(text).toUtf8().toStdString());
    EXPECT_EQ(utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "a lone surrogate";
    EXPECT_EQ(displayWidth("Страйк"), 6U);
    EXPECT_EQ(displayWidth(utf8(text)), 28U);
}

TEST(TextTable, AlignsEachColumnToItsWidestCell) {
    TextTable table({{"Нога", Align::left}, {"Страйк"}, {"Цена"}});
    const std::vector<std::vector<std::string>> rows = {
        {"+1C", "14000", "936.7"}, {"-2P", "9000", "12345.6"}, {"Итог", "", "-1.0"}};
    for (const auto& row : rows) {
        table.measure(row);
    }
    std::ostringstream out;
    table.writeHeader(out);
    for (const auto& row : rows) {
        table.writeRow(out, row);
    }
    EXPECT_EQ(out.str(),
              "Нога  Страйк     Цена\n"
              "+1C    14000    936.7\n"
              "-2P     9000  12345.6\n"
              "Итог             -1.0\n");
}

TEST(TextTable, NoBlanksAtTheEndOfALine) {
    TextTable table({{"a"}, {"b", Align::left}});
    table.measure({"1", "long"});
    std::ostringstream out;
    table.writeRow(out, {"1", ""});
    table.writeRow(out, {"1", "x"});
    EXPECT_EQ(out.str(), "1\n1  x\n");
}

TEST(RunInputs, DateTimesOfTheTwoForms) {
    struct Case {
        const char16_t* text;
        bool valid;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    };
    const Case cases[] = {
        {u"2026-12-22", true, 2026, 12, 22, 0, 0},
        {u"2028-02-29T23:59", true, 2028, 2, 29, 23, 59},
        {u"1601-01-01", true, 1601, 1, 1, 0, 0},
        {u"2027-02-29", false},        // not a leap year
        {u"2026-13-01", false},        // no such month
        {u"2026-12-22T24:00", false},  // no such hour
        {u"2026-12-22 10:00", false},  // the T is the separator
        {u"26-12-22", false},          // four-digit years
        {u"1600-12-31", false},        // before the calendar's first year
        {u"2026-12-2x", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        const auto parsed = parseDateTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << QString::fromStdU16String(c.text).toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->year, c.year);
            EXPECT_EQ(parsed->month, c.month);
            EXPECT_EQ(parsed->day, c.day);
            EXPECT_EQ(parsed->hour, c.hour);
            EXPECT_EQ(parsed->minute, c.minute);
        }
    }
}

TEST(CommandLineDispatch, WindowOptionsStartTheWindowEverythingElseTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool commandLine;
        const char* why;
    };
    const Case cases[] = {
        {{}, false, "no argument: the window"},
        {{"--zoom", "2"}, false, "a window option with its value"},
        {{"--zoom=2"}, false, "the same with ="},
        {{"-platform", "offscreen", "-reverse"}, false, "Qt's own window options"},
        {{"--style", "fusion", "--zoom", "2"}, false, "with two dashes too"},
        {{"sheet"}, true, "a command"},
        {{"--zoom", "2", "sheet"}, true, "a command after window options"},
        {{"--help"}, true, "help"},
        {{"--version"}, true, "version"},
        {{"--bogus"}, true, "an unknown option is the command line's to report"},
        {{"-reverse=1"}, true, "a switch with a value is no window option"},
        {{"-"}, true, "a lone dash"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"velmora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(wantsCommandLine(static_cast<int>(argv.size()), argv.data()), c.commandLine)
            << c.why;
    }
}

}  // namespace
}  // namespace velmora::cli
