#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velmora::cli {

enum class Command { sheet, strategy, iv };

// One option of a command: its long name, the name of its value (empty for a switch) and a
// line of help (UTF-8).
struct OptionSpec {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
};

// The options a command takes, --help included, in the order its help lists them.
std::span<const OptionSpec> inputOptions();
std::span<const OptionSpec> commandOptions(Command command);
std::span<const OptionSpec> commonOptions();  // --format, --help

// The name of a command as typed; the command of a name, false when there is none.
std::string_view commandName(Command command);
bool commandOfName(std::string_view name, Command& command);

// velmora --help: every command, the inputs, the exit codes.
std::string helpText();
// velmora <command> --help: its usage, its options, the inputs, the exit codes.
std::string commandHelpText(Command command);

std::string versionText();

}  // namespace velmora::cli
