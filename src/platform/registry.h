#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The key/value store of REG_SZ-like texts. On Windows a key path "Software\Org\App" is that very
// registry key under the current user; elsewhere it is the native settings file of organisation
// "Org" and application "App" in the user's configuration folder (further path parts become
// groups).
enum class RegistryRoot { currentUser };

enum class RegistryStatus : long { success = 0, openFailed = 1 };

class RegistryKey {
public:
    // Opens the key, creating it when it does not exist. Nothing when it cannot be opened.
    static std::optional<RegistryKey> open(RegistryRoot root, std::u16string_view keyPath);

    // Opens the key only when it exists; creates nothing.
    static std::optional<RegistryKey> openExisting(RegistryRoot root, std::u16string_view keyPath);

    // The stored text of `name`, or nothing when the value is missing or is not a text. A damaged
    // file is read as far as Qt's reader makes it out: a value it cannot find reads as missing.
    std::optional<std::u16string> queryText(std::u16string_view name) const;

    // Stores `text` under `name`. The whole file is written anew and put in place by an atomic
    // rename; a damaged file is so replaced by one that holds the values that could be read and
    // the new one.
    void setText(std::u16string_view name, std::u16string_view text);

private:
    RegistryKey(std::u16string organisation, std::u16string application, std::u16string group);

    // The key a path names ("Software\Org\App[\group...]"), not yet opened.
    static std::optional<RegistryKey> fromPath(std::u16string_view keyPath);

    std::u16string organisation_;
    std::u16string application_;
    std::u16string group_;
};

}  // namespace velmora
