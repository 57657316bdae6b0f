/*
 * Reads are answered from a map that writes overwrite, while a separate list keeps repeated writes
 * too.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inputs/settings_store.h"

namespace velmora::test {

// The application's settings in memory, with every write in the order it came.
class MemorySettings : public SettingsBackend {
public:
    std::optional<std::u16string> readText(std::u16string_view name) override {
        const auto found = values.find(std::u16string(name));
        if (found == values.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    void writeText(std::u16string_view name, std::u16string_view text) override {
        values[std::u16string(name)] = std::u16string(text);
        // A second write of the same name replaces the value in the map but adds another entry
        // here, so the list can be longer than the map.
        writes.emplace_back(name, text);
    }

    std::map<std::u16string, std::u16string> values;
    std::vector<std::pair<std::u16string, std::u16string>> writes;
};

}  // namespace velmora::test
