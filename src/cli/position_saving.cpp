/*
 * Saves a position file, turning the writer's result into an exit code and its UTF-16 messages
 * into UTF-8 error lines.
 */
#include "cli/position_saving.h"

#include <vector>

#include "cli/exit_codes.h"
#include "cli/output_text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/position_file.h"

namespace velmora::cli {

int savePositionFile(const std::string& path, const Position& position, std::ostream& err) {
    std::vector<std::u16string> messages;
    if (writePositionFile(path, position, messages)) {
        return kDone;
    }
    // With no message from the writer nothing is printed, and only the exit code tells of the
    // failure.
    for (const std::u16string& message : messages) {
        err << sayUtf8("Cli", "velmora: вывод не записан: ") << printableText(path) << ": "
            << utf8(message) << '\n';
    }
    return kOutputFailed;
}

}  // namespace velmora::cli
