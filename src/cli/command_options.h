#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

enum class Command { sheet, strategy, iv, position, chain };

// One option of a command: its long name, the name of its value (empty for a switch) and a
// line of help (UTF-8).
struct OptionEntry {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
};

// The options a command takes, --help included, in the order its help lists them.
std::span<const OptionEntry> inputOptions();
// The inputs of the parameters page that a command reads: inputOptions for sheet, strategy and
// iv; none for position, whose market is its file's; the rate and today for chain, whose prices
// are read against them.
std::span<const OptionEntry> commandInputs(Command command);
std::span<const OptionEntry> commandOptions(Command command);
std::span<const OptionEntry> commonOptions();  // --format, --help
// A start without a command: --version and the window's --zoom (--help as commonOptions).
std::span<const OptionEntry> startOptions();

// The name of a command as typed; the command of a name, false when there is none.
std::string_view commandName(Command command);
bool commandOfName(std::string_view name, Command& command);

// What is wrong with the options after a command, as found against the command's own options
// (commandInputs, commandOptions, commonOptions and -h for --help) before Qt's parser sees them.
// The arguments are read as that parser reads them: "--name" or "--name=value"; "-abc" as the
// one-letter options a, b and c; a value either after '=' or as the next argument, whatever it
// is; "--" ends the options; anything else is a positional argument.
struct OptionMistake {
    enum Kind { unknown, missingValue, unexpectedValue };
    Kind kind;
    std::string option;  // as typed: "--bogus", "-x", "--price", "--help" (without "=1")
};
// The first unknown option if there is one, else the last option with a missing or an unexpected
// value; none when the parser will take the arguments.
std::optional<OptionMistake> findOptionMistake(Command command,
                                               const std::vector<std::string>& arguments);

// velmora --help: every command, the inputs, the exit codes.
std::string helpText();
// velmora <command> --help: its usage, its options, the inputs, the exit codes.
std::string commandHelpText(Command command);

std::string versionText();

}  // namespace velmora::cli
