#pragma once

// The engine of a position from examples/ (the program's sample files), under a scenario; the
// test program defines VELMORA_EXAMPLES_DIR.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "position/engine.h"
#include "position/position_file.h"

namespace velmora::test {

inline PositionEngine exampleEngine(const std::string& name, const Scenario& scenario = {}) {
    Position position;
    std::vector<std::u16string> messages;
    std::optional<PositionEngine> engine;
    if (readPositionFile(std::string(VELMORA_EXAMPLES_DIR) + "/" + name, position, messages)) {
        engine = PositionEngine::make(position, scenario, messages);
    }
    if (!engine) {
        ADD_FAILURE() << name << " could not be valued";
        std::abort();
    }
    return *engine;
}

}  // namespace velmora::test
