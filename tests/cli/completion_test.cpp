// The bash completion of the package, run by bash as a shell would run it.
#include <set>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "cli/command_options.h"

namespace velmora::cli {
namespace {

// The words bash would offer after `words`, the last of them being the one completed.
std::set<std::string> offered(const std::vector<std::string>& words) {
    // Each word goes in single quotes so that an empty one still counts as an array element:
    // {"iv", ""} becomes " 'iv' ''". A word given to this helper must not itself hold a single
    // quote, which would end the quoting early.
    QString array;
    for (const std::string& word : words) {
        array += " '" + QString::fromStdString(word) + "'";
    }
    // COMP_WORDS starts with the program name at index 0, so the number of words is also the index
    // of the last one: for {"iv", "--"} COMP_CWORD is 2, which is "--".
    const QString script = QStringLiteral(
                               "source \"$1\"; COMP_WORDS=(velmora%1); "
                               "COMP_CWORD=%2; _velmora; printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(array)
                               .arg(words.size());
    QProcess bash;
    // After -c and the script, bash takes the next argument as $0 and the one after it as $1, the
    // path the script sources.
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("bash"),
                                        QStringLiteral(VELMORA_COMPLETION)});
    EXPECT_TRUE(bash.waitForFinished(10000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    std::set<std::string> out;
    // With an empty COMPREPLY, printf still writes one blank line, so blank lines are dropped and
    // no offers come out as an empty set. The set also makes order and repeats irrelevant to the
    // comparisons.
    for (const QString& line : QString::fromUtf8(bash.readAllStandardOutput()).split('\n')) {
        if (!line.isEmpty()) {
            out.insert(line.toStdString());
        }
    }
    return out;
}

// The tables hold names without dashes, so the dashes are added here to match what the shell
// offers.
std::set<std::string> optionNames(Command command) {
    std::set<std::string> names;
    for (const auto options : {commandInputs(command), commandOptions(command), commonOptions()}) {
        for (const OptionEntry& option : options) {
            names.insert("--" + std::string(option.name));
        }
    }
    return names;
}

// The completion offers what the command line takes: kept beside the option tables by this test.
TEST(BashCompletion, OffersTheCommandsTheirOptionsOutlooksAndFormats) {
    // The command names are written out here and again in the loop below, so a new command must be
    // added to both; the options come from the table.
    std::set<std::string> start = {"sheet", "strategy", "iv", "position", "chain", "--help"};
    for (const OptionEntry& option : startOptions()) {
        start.insert("--" + std::string(option.name));
    }
    EXPECT_EQ(offered({""}), start);
    for (const Command command :
         {Command::sheet, Command::strategy, Command::iv, Command::position, Command::chain}) {
        const std::string name(commandName(command));
        const std::string valued =
            command == Command::position || command == Command::chain ? "--today" : "--price";
        EXPECT_EQ(offered({name, "--"}), optionNames(command)) << name;
        // The "1" must be taken as the value of the option before it, leaving the same options on
        // offer as without the pair.
        EXPECT_EQ(offered({name, valued, "1", "--"}), optionNames(command))
            << name << ": after an option's value";
        EXPECT_EQ(offered({name, "--format", ""}), (std::set<std::string>{"table", "csv", "json"}));
        EXPECT_EQ(offered({name, valued, ""}), std::set<std::string>()) << "a value to type";
    }
    // Only the outlooks that begin with the typed "f" may remain.
    EXPECT_EQ(offered({"strategy", "--outlook", "f"}), (std::set<std::string>{"fall", "flat"}));
    for (const char* command : {"sheet", "iv", "position", "chain"}) {
        EXPECT_EQ(offered({command, "--model", ""}),
                  (std::set<std::string>{"black", "whaley", "binomial"}))
            << command;
    }
    EXPECT_EQ(offered({"position", "--style", ""}), (std::set<std::string>{"premium", "margined"}));
    EXPECT_EQ(offered({"position", "--vol-shift", ""}), std::set<std::string>());
    EXPECT_EQ(offered({"position", "--sticky", ""}),
              (std::set<std::string>{"strike", "moneyness"}));
    EXPECT_EQ(offered({"position", "--fit", ""}), (std::set<std::string>{"svi", "points"}));
    EXPECT_EQ(offered({"chain", "--style", ""}), (std::set<std::string>{"premium", "margined"}));
    EXPECT_EQ(offered({"chain", "--fit", ""}), (std::set<std::string>{"svi", "points"}));
    EXPECT_EQ(offered({"chain", "--columns", ""}), std::set<std::string>());
    EXPECT_EQ(offered({"--zoom", ""}), (std::set<std::string>{"1", "2", "3", "4"}));
    // Files: the position or chain to read, the position to write.
    const std::string file = VELMORA_COMPLETION;
    // Dropping the last three characters leaves an unfinished path for bash to complete. The
    // checks below expect exactly one match, so no other file beside it may start with the same
    // prefix.
    const std::string prefix = file.substr(0, file.size() - 3);
    EXPECT_EQ(offered({"position", prefix}), std::set<std::string>{file});
    EXPECT_EQ(offered({"position", "--table", prefix}), std::set<std::string>{file});
    // The value "svi" must not be counted as the chain file, so a path is still offered after it.
    EXPECT_EQ(offered({"chain", "--fit", "svi", prefix}), std::set<std::string>{file});
    EXPECT_EQ(offered({"strategy", "--save-position", prefix}), std::set<std::string>{file});
    EXPECT_EQ(offered({"position", "--chain", prefix}), std::set<std::string>{file});
    EXPECT_EQ(offered({"position", "--save-market", prefix}), std::set<std::string>{file});
}

}  // namespace
}  // namespace velmora::cli
