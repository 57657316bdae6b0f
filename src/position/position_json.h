#pragma once

// The position file's document, for the files that hold a position inside their own (a recovery
// copy). Private to the position target, as checked_json.h is.
#include <optional>
#include <string>
#include <vector>

#include "platform/system_time.h"
#include "position/checked_json.h"
#include "position/position.h"

namespace velmora {

// The document positionText writes.
Json positionJson(const Position& position);

// The position in a document as readPositionText reads it, after the parse.
bool readPositionJson(const Json& root, Position& out, std::vector<std::u16string>& messages,
                      const std::optional<SYSTEMTIME>& now = std::nullopt);

}  // namespace velmora
