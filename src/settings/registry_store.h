#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The values of one organisation and application as the platform keeps them, read when opened.
// Keys are "group/name" paths.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    virtual std::optional<std::u16string> text(std::u16string_view key) const = 0;
    // Changes the value in memory; nothing when the text is stored already.
    virtual void setText(std::u16string_view key, std::u16string_view text) = 0;
    // Writes what changed since the store was opened or last saved.
    virtual void save() = 0;
};

enum class RegistryOpen {
    create,        // a missing store is created, and a problem is reported once
    existingOnly,  // for reading only: nothing is created or renamed, and nothing is saved
};

// The store of `organisation` and `application`; null when it cannot be opened or created (or,
// existingOnly, when it is not there).
std::shared_ptr<RegistryStore> openRegistryStore(const std::u16string& organisation,
                                                 const std::u16string& application,
                                                 RegistryOpen mode);

}  // namespace velmora
