#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inputs/settings_store.h"

namespace velmora::test {

// The application's settings in memory for as long as the object lives, every write kept in its
// order.
class MemorySettings final : public SettingsBackend {
public:
    using Write = std::pair<std::u16string, std::u16string>;

    MemorySettings() { setSettingsBackendForTesting(this); }
    ~MemorySettings() override { setSettingsBackendForTesting(nullptr); }
    MemorySettings(const MemorySettings&) = delete;
    MemorySettings& operator=(const MemorySettings&) = delete;

    std::optional<std::u16string> readText(std::u16string_view name) override {
        const auto found = values.find(std::u16string(name));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void writeText(std::u16string_view name, std::u16string_view text) override {
        values[std::u16string(name)] = std::u16string(text);
        writes.emplace_back(name, text);
    }

    std::map<std::u16string, std::u16string> values;
    std::vector<Write> writes;
};

}  // namespace velmora::test
