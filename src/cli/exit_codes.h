#pragma once

namespace velmora::cli {

// The exit codes of a command line run, as --help and the README list them.
enum ExitCode : int {
    kDone = 0,
    kUsageError = 1,    // unknown option or command, missing value, options that do not go together
    kBadInput = 2,      // an input the window would refuse, or one that names nothing
    kRefusedStep = 3,   // a --shift or --widen step that the strike grid does not allow
    kNoSolution = 4,    // no implied volatility gives the premium
    kOutputFailed = 5,  // standard output could not be written; a closed pipe ends quietly
};

}  // namespace velmora::cli
