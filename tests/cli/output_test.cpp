/*
 * Checks the text the command line writes and the arguments it reads, one helper at a time,
 * without starting the program. Escaped CSV and JSON are read back by separate readers, readCsv
 * and Qt's JSON parser, so an escape counts as right only when the original text returns. One
 * sample document goes through the record writer in its JSON, CSV and table formats and is
 * compared with the exact expected text. A stream that fills up shows that row callbacks stop once
 * output fails. The last tests hold the option check against Qt's parser, read dates, and decide
 * between the window and the command line.
 */
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/output_text.h"
#include "cli/record_writer.h"
#include "cli/run_inputs.h"
#include "cli/text_table.h"
#include "csv_records.h"
#include "platform/csv_field.h"
#include "platform/utf8.h"

namespace velmora::cli {
namespace {

TEST(OutputText, JsonNumbersAreShortestOrNull) {
    // JSON has no literal for NaN; null keeps the document readable by a parser.
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    // 0.07 has no exact binary form. The shortest digits that read back as the same double are
    // wanted, not a longer tail of them.
    EXPECT_EQ(jsonNumber(0.07), "0.07");
}

TEST(OutputText, CsvFieldsAndJsonStringsReadBackAsWritten) {
    // One text for each thing that can break a reader: the separator, nothing special, quotes, a
    // line break inside a field, an empty field, and a backslash with control characters.
    const std::vector<std::string> texts = {"Март, 2027",   "plain", "say \"hi\"",
                                            "two\r\nlines", "",      "\\ and \x01 and \t"};
    std::string line;
    for (const std::string& text : texts) {
        // The comma is left out only while the line is empty, so the first text must give a
        // non-empty field. An empty text put first could lose its separator.
        line += (line.empty() ? "" : ",") + csvField(text);
    }
    // readCsv stores a record only when it meets CR LF and returns false for a last one without
    // it.
    line += kCsvLineEnd;
    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(test::readCsv(line, records));
    // The CR LF in "two\r\nlines" stands inside quotes, so it is part of that field and must not
    // start a second record.
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0], texts);
    EXPECT_EQ(csvField("plain"), "plain") << "quoted only when needed";

    std::string array = "[";
    for (const std::string& text : texts) {
        // The opening bracket makes the size 1 before the first element, so this separator test
        // does not depend on what the first text is.
        array += (array.size() == 1 ? "" : ",") + jsonString(text);
    }
    array += "]";
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(array), &error);
    // A failed parse gives an empty array and the loop below would check nothing, so the test
    // stops here.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << array;
    for (qsizetype i = 0; i < document.array().size(); ++i) {
        EXPECT_EQ(document.array().at(i).toString().toStdString(),
                  texts[static_cast<std::size_t>(i)]);
    }
}

TEST(OutputText, Utf8AndTerminalWidth) {
    // The last character lies outside the 16-bit range: two UTF-16 units that must become one
    // four-byte UTF-8 sequence.
    const std::u16string text = u"Дата истечения: Март, 2027 \U0001F4C8";
    EXPECT_EQ(utf8(text), QString::fromStdU16String(text).toUtf8().toStdString());
    // A high surrogate with no partner has no UTF-8 form; U+FFFD, the bytes EF BF BD, stands in
    // its place.
    EXPECT_EQ(utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "a lone surrogate";
    // Six letters in twelve bytes: columns are counted by character.
    EXPECT_EQ(displayWidth("Страйк"), 6U);
    // 27 characters up to the last blank and one for the chart sign, which counts as a single
    // column.
    EXPECT_EQ(displayWidth(utf8(text)), 28U);
}

TEST(OutputText, PrintableTextEscapesControlsAndKeepsItsStart) {
    EXPECT_EQ(printableText("a\nb\tc\rd\x1b[0m\x7f\u0085é«»"),
              "a\\nb\\tc\\rd\\x1b[0m\\x7f\\u0085é«»");
    // A text of exactly the limit is whole and gets no ellipsis. One character more is cut to 80,
    // and the ellipsis comes on top of the 80.
    EXPECT_EQ(printableText(std::string(80, 'x'), 80), std::string(80, 'x'));
    EXPECT_EQ(printableText(std::string(81, 'x'), 80), std::string(80, 'x') + "…");
    // The three letters are six bytes, so a limit of 3 counted in bytes would cut in the middle of
    // the second.
    EXPECT_EQ(printableText("жжж\x01", 3), "жжж…") << "characters, not bytes";
    // The first control character prints as four characters but uses up only one of the limit.
    EXPECT_EQ(printableText("\x01\x02", 1), "\\x01…") << "counted before escaping";
    // 0xd0 opens a two-byte sequence whose second byte is absent.
    EXPECT_EQ(printableText("\xd0"), "\xd0") << "a cut sequence stays as it is";
}

TEST(TextTable, AlignsEachColumnToItsWidestCell) {
    // A column without an alignment is set to the right. The widths come out as 4, 6 and 7, from
    // "Нога", "Страйк" and "12345.6", with two blanks between columns.
    TextTable table({{"Нога", Align::left}, {"Страйк"}, {"Цена"}});
    const std::vector<std::vector<std::string>> rows = {
        {"+1C", "14000", "936.7"}, {"-2P", "9000", "12345.6"}, {"Итог", "", "-1.0"}};
    // Every row is measured before the header goes out: "12345.6" in the second row widens a
    // column whose heading would otherwise be printed at width 4.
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
    // Measuring alone sets the width of the second column to 4. Padding "x" to it would leave
    // three blanks at the end of the line, and an empty last cell would leave the gap between
    // columns as well.
    table.measure({"1", "long"});
    std::ostringstream out;
    table.writeRow(out, {"1", ""});
    table.writeRow(out, {"1", "x"});
    EXPECT_EQ(out.str(), "1\n1  x\n");
}

// One small document through every back end: the names that differ between JSON and CSV, the
// members of one format only, records transparent in one format, a null record, lists of records
// and of values, and values that are not known.
void writeSample(RecordWriter& out) {
    out.beginRecord();
    // Free text for a reader: it appears in the table format and in neither of the data formats.
    out.line("Образец");
    // A pair of names is the JSON name, then the CSV one. The JSON key is "inputs", the CSV
    // section "input".
    out.beginRecord({"inputs", "input"});
    out.field("price", Value::integer(14300));
    out.field("rate", Value::number(0.07));
    // An empty name leaves the field out of that format: "lowest" is in the JSON only, and "when"
    // below in the CSV only.
    out.field({"lowest", ""}, Value::integer(10000));
    out.field({"", "when"}, Value::text("2027-03-12"));
    out.endRecord();
    // The same date again for JSON, which holds it beside "inputs" and not within, while the CSV
    // has it as a row of the input section.
    out.field({"when", ""}, Value::text("2027-03-12"));
    // The callback counts from 0, the CSV index from 1: i == 0 gives the rows "leg,1,...".
    out.list({"legs", "leg"}, 2, [&out](std::int64_t i) {
        out.beginRecord();
        out.field("label", Value::text(i == 0 ? "+1C" : "say \"hi\", twice"));
        out.field("sold", Value::flag(i == 1));
        // The second leg's gamma is NaN, which becomes null in JSON and an empty value in CSV.
        out.field("gamma",
                  Value::number(i == 0 ? 1.5e-5 : std::numeric_limits<double>::quiet_NaN()));
        out.endRecord();
    });
    // Written in the table format only. The last cell of the second row is empty, so its line must
    // end right after "-1P".
    out.table({{"Нога", Align::left}, {"Гамма"}}, 2,
              [](std::int64_t i, std::vector<std::string>& cells) {
                  cells = {i == 0 ? "+1C" : "-1P", i == 0 ? "0.000015" : ""};
              });
    out.beginRecord("analysis");
    // A list of plain values: one array in JSON, and in CSV a row for each element with its index.
    out.list({"break_evens", "break_even"}, 2,
             [&out](std::int64_t k) { out.element(Value::number(k == 0 ? 13063.5 : 14937.0)); });
    // Without a CSV name the record is transparent there: its fields stay in the section
    // "analysis" under their own CSV names, while JSON nests them.
    out.beginRecord({"max_profit", ""});
    out.field({"profit", "max_profit"}, Value::unknown());
    out.field({"unlimited", "max_profit_unlimited"}, Value::flag(true));
    out.endRecord();
    out.endRecord();
    // JSON keeps the key with null; the CSV gets no row for it.
    out.nullRecord("at_date");
    // The reverse of max_profit: a section of its own in CSV, while JSON puts the field straight
    // into the outer record.
    out.beginRecord({"", "probability"});
    out.field({"probability_of_profit", "of_profit"}, Value::number(0.5));
    out.endRecord();
    out.endRecord();
}

std::string written(Format format, std::span<const std::string_view> columns = {}) {
    std::ostringstream out;
    // The writer is a temporary and is destroyed at the end of this statement, so all it does on
    // destruction is done before the text is read.
    writeSample(*RecordWriter::make(format, out, columns));
    return out.str();
}

TEST(RecordWriter, OneDocumentInEachFormat) {
    // The outermost record puts each member on its own line and a list of records puts each record
    // on one; anything nested deeper stays on its parent's line.
    EXPECT_EQ(written(Format::json),
              "{\"inputs\":{\"price\":14300,\"rate\":0.07,\"lowest\":10000},\n"
              "\"when\":\"2027-03-12\",\n"
              "\"legs\":[\n"
              "{\"label\":\"+1C\",\"sold\":false,\"gamma\":1.5e-05},\n"
              "{\"label\":\"say \\\"hi\\\", twice\",\"sold\":true,\"gamma\":null}\n"
              "],\n"
              "\"analysis\":{\"break_evens\":[13063.5,14937],"
              "\"max_profit\":{\"profit\":null,\"unlimited\":true}},\n"
              "\"at_date\":null,\n"
              "\"probability_of_profit\":0.5}\n");
    // Flags are 0 and 1 here, against false and true in JSON. The index is filled only for items
    // of a list.
    EXPECT_EQ(written(Format::csv),
              "section,index,field,value\r\n"
              "input,,price,14300\r\n"
              "input,,rate,0.07\r\n"
              "input,,when,2027-03-12\r\n"
              "leg,1,label,+1C\r\n"
              "leg,1,sold,0\r\n"
              "leg,1,gamma,1.5e-05\r\n"
              "leg,2,label,\"say \"\"hi\"\", twice\"\r\n"
              "leg,2,sold,1\r\n"
              "leg,2,gamma,\r\n"
              "analysis,1,break_even,13063.5\r\n"
              "analysis,2,break_even,14937\r\n"
              "analysis,,max_profit,\r\n"
              "analysis,,max_profit_unlimited,1\r\n"
              "probability,,of_profit,0.5\r\n");
    EXPECT_EQ(written(Format::table),
              "Образец\n"
              "Нога     Гамма\n"
              "+1C   0.000015\n"
              "-1P\n");
}

TEST(RecordWriter, ACsvTableFillsItsColumnsByNameFromTheRowsOnly) {
    // The columns are in another order than the fields are written, and no field bears the last
    // name, so its cells must stay empty.
    constexpr std::string_view columns[] = {"sold", "label", "none"};
    EXPECT_EQ(written(Format::csv, columns), "sold,label,none\r\n")
        << "the legs are no rows: nothing but the header";

    std::ostringstream out;
    {
        // The inner block destroys the writer before the stream's text is compared.
        const auto writer = RecordWriter::make(Format::csv, out, columns);
        writer->beginRecord();
        // The name matches a column, yet the field belongs to no row and must not appear or fill
        // the first one.
        writer->field("label", Value::text("outside every row"));
        // The third member, true, makes each item of this list a row of the table. The sample's
        // legs lack it and gave none.
        writer->list({"rows", "row", true}, 2, [&writer](std::int64_t i) {
            writer->beginRecord();
            // A record without a CSV name does not hide its fields: the label inside still fills
            // the row's column.
            writer->beginRecord({"inner", ""});
            writer->field("label", Value::text(i == 0 ? "a,b" : "c"));
            writer->endRecord();
            writer->field({"sold", "sold"}, Value::flag(i == 0));
            writer->endRecord();
        });
        writer->endRecord();
    }
    // For i == 0 the row is 1, then the label quoted for its comma, then nothing for "none".
    EXPECT_EQ(out.str(), "sold,label,none\r\n1,\"a,b\",\r\n0,c,\r\n");
}

// A stream that takes `room` characters and then fails, as standard output on a full disk.
class FullStream : public std::streambuf {
public:
    explicit FullStream(std::size_t room) : room_(room) {}

protected:
    // The class sets up no buffer, so single characters come here. not_eof keeps a successful
    // write from returning the value that means failure.
    int_type overflow(int_type c) override {
        if (room_ == 0) {
            return traits_type::eof();
        }
        --room_;
        return traits_type::not_eof(c);
    }
    // Taking fewer characters than asked is how a stream buffer reports a failed write: with room
    // for 1000, a write of 5000 returns 1000 and the stream goes bad.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        const std::streamsize taken =
            std::min<std::streamsize>(n, static_cast<std::streamsize>(room_));
        room_ -= static_cast<std::size_t>(taken);
        return taken;
    }

private:
    // Characters still accepted. Neither function takes more than this, so the unsigned count
    // cannot wrap below zero.
    std::size_t room_;
};

TEST(RecordWriter, NoRowIsComputedAfterTheStreamFailed) {
    for (const Format format : {Format::json, Format::csv, Format::table}) {
        FullStream full(1000);
        std::ostream out(&full);
        // One counter for the list's and the table's callbacks, so the limit below holds for both
        // together.
        std::int64_t asked = 0;
        {
            const auto writer = RecordWriter::make(format, out);
            writer->beginRecord();
            // Of the three formats only the table prints this line, and its 5000 characters alone
            // exceed the stream's room.
            writer->line(std::string(5000, 'x'));
            writer->list("items", 1000000, [&](std::int64_t) {
                ++asked;
                writer->beginRecord();
                writer->field("text", Value::text(std::string(50000, 'x')));
                writer->endRecord();
            });
            writer->table({{"x"}}, 1000000, [&](std::int64_t, std::vector<std::string>& cells) {
                ++asked;
                cells = {"x"};
            });
            writer->endRecord();
        }
        // The failure stays visible on the caller's own stream after the writer is gone.
        EXPECT_TRUE(out.fail());
        EXPECT_LE(asked, 1) << "the first item fills the buffer; once handed on, nothing more";
    }
}

// Our check of the options and Qt's parser agree on every argument list: the parser never
// fails after the check, and fails on the unknown option the check names.
TEST(OptionCheck, AgreesWithQtsParser) {
    // Pairs where a naive check would go wrong: an option with a value takes the next word even if
    // it begins with a dash, as in "--price --bogus" or "--shift -2"; after "--" all words are
    // positional; and "-price" is read as the short options p, r, i, c and e.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--price", "1", "--rate=0.1"},
        {"--price"},
        {"--price", "--bogus"},
        {"--bogus"},
        {"--x"},
        {"--=1"},
        {"---price"},
        {"--help=1", "--bogus"},
        {"--help=1", "--format"},
        {"--help=1", "--limited=2"},
        {"-h"},
        {"--h"},
        {"-hx"},
        {"-h=1"},
        {"-hh"},
        {"-price"},
        {"-", "extra"},
        {"--", "--bogus"},
        {"--outlook", "rise", "--pick", "0", "--shift", "-2"},
        {"--list=yes"},
        {"--date="},
        {"--points", "--format"},
    };
    for (const std::vector<std::string>& args : cases) {
        QCommandLineParser parser;
        // The same option set that the check uses for the strategy command; a group left out here
        // would make Qt refuse options the check accepts.
        for (const auto options :
             {inputOptions(), commandOptions(Command::strategy), commonOptions()}) {
            for (const OptionEntry& entry : options) {
                // The name is passed with its length, so it need not end in a zero byte.
                QStringList names{QString::fromUtf8(entry.name.data(),
                                                    static_cast<qsizetype>(entry.name.size()))};
                if (entry.name == "help") {
                    names.prepend(QStringLiteral("h"));
                }
                // An empty value name marks a switch. The "v" only tells Qt that the option takes
                // a value.
                parser.addOption(entry.valueName.empty()
                                     ? QCommandLineOption(names)
                                     : QCommandLineOption(names, QString(), QStringLiteral("v")));
            }
        }
        // Qt takes the first argument for the program's name, while the check gets the arguments
        // without it.
        QStringList arguments{QStringLiteral("velmora")};
        std::string shown;
        for (const std::string& arg : args) {
            arguments << QString::fromStdString(arg);
            shown += arg + " ";
        }
        // parse() returns false on a mistake; process() would print it and end the test program.
        const bool parsed = parser.parse(arguments);
        const std::optional<OptionMistake> mistake = findOptionMistake(Command::strategy, args);
        EXPECT_EQ(parsed, !mistake.has_value()) << shown;
        if (mistake && mistake->kind == OptionMistake::unknown) {
            ASSERT_FALSE(parser.unknownOptionNames().isEmpty()) << shown;
            const QString name = parser.unknownOptionNames().front();
            // Qt gives the name without dashes. A one-letter name gets a single dash, so the check
            // must report "--x" as "-x"; the empty name from "--=1" becomes "--".
            EXPECT_EQ(mistake->option, ((name.size() == 1 ? "-" : "--") + name).toStdString())
                << shown;
        }
    }
}

TEST(RunInputs, DateTimesOfTheTwoForms) {
    struct Case {
        const char16_t* text;
        bool valid;
        // Zero by default, so a refused text needs no parts.
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    };
    // A date without a time means midnight. Each refused text breaks one rule, so a failure points
    // to the rule that was lost.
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
    // The value after a window option is not taken for a command: "2" and "offscreen" leave the
    // window, but "sheet" after the complete "--zoom 2" is a command. One argument for the command
    // line is enough to choose it.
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
        // The program's name comes first as in a real argv, so the count is 1 when there are no
        // arguments.
        std::vector<const char*> argv = {"velmora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(wantsCommandLine(static_cast<int>(argv.size()), argv.data()), c.commandLine)
            << c.why;
    }
}

}  // namespace
}  // namespace velmora::cli
