#pragma once

#include <ostream>
#include <string>

#include "position/position.h"

namespace velmora::cli {

// Writes the position to the file (position/position_file.h: replaced atomically, a read-only
// file refused). kDone, or kOutputFailed with every reason on `err` and the file as it was.
int savePositionFile(const std::string& path, const Position& position, std::ostream& err);

}  // namespace velmora::cli
