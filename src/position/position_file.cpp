/*
 * Carries a position between a file and memory and turns each failure into messages. Reading
 * limits the size before anything is parsed; writing runs checkPosition first, so a position with
 * problems does not reach the file.
 */
#include "position/position_file.h"

#include "position/atomic_file.h"
#include "position/position_check.h"

namespace velmora {

bool readPositionFile(const std::string& path, Position& out, std::vector<std::u16string>& messages,
                      const std::optional<SYSTEMTIME>& now) {
    std::string bytes;
    std::u16string message;
    if (!readWholeFile(path, kMaxPositionFileBytes, bytes, message)) {
        messages = {message};
        return false;
    }
    return readPositionText(bytes, out, messages, now);
}

bool writePositionFile(const std::string& path, const Position& position,
                       std::vector<std::u16string>& messages) {
    std::vector<std::u16string> problems = checkPosition(position);
    if (!problems.empty()) {
        messages = std::move(problems);
        return false;
    }
    std::u16string message;
    if (!replaceFileAtomically(path, positionText(position), message)) {
        messages = {message};
        return false;
    }
    // On success `messages` keeps whatever the caller had in it.
    return true;
}

}  // namespace velmora
