#pragma once

#include <optional>
#include <ostream>
#include <string>

#include <QStringList>

namespace velmora::cli {

// True when the arguments ask for the command line: a command, --help, --version or any option
// that is not a window option. No argument, or window options alone (--zoom N and Qt's own such
// as -platform or -style, with one dash or two), start the window. Runs before any Qt
// application exists.
bool wantsCommandLine(int argc, const char* const* argv);

// The position file that the window is to open: the one argument besides window options, when
// it is no command's name and names an existing file or ends in ".json" (any case). A file that
// is not there, or cannot be read, is then the window's to report. None otherwise.
std::optional<std::string> positionFileArgument(int argc, const char* const* argv);

// Runs the command the arguments name (arguments[0] is the program) with the settings kept
// read-only and the clock fixed for the run; writes the result to `out` and every message to
// `err`. Returns the exit code (cli/exit_codes.h). Needs no Qt application and no display.
int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);

// runCommandLine with the QCoreApplication's arguments, standard output and standard error.
int runCommandLine();

}  // namespace velmora::cli
