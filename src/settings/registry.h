#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The key/value store of REG_SZ-like texts, on QSettings. On Windows a key path "Software\Org\App"
// is that very registry key under the current user; on macOS the preferences of organisation
// "Org" and application "App"; on other Unix systems the file App.conf in the folder Org of the
// user's configuration folder ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config), in
// Qt's native INI form (further path parts become groups).
enum class RegistryRoot { currentUser };

enum class RegistryStatus : long { success = 0, openFailed = 1 };

class RegistryStore;

class RegistryKey {
public:
    // Opens the key, creating it when it does not exist. Nothing when it cannot be opened or
    // created, or when its file is not one that can be read and written safely (a device, a pipe,
    // a link that leads nowhere): then reads give their defaults and nothing is stored.
    static std::optional<RegistryKey> open(RegistryRoot root, std::u16string_view keyPath);

    // Opens the key for reading only when it exists; creates and renames nothing. A file that
    // cannot be used is reported as open() reports it.
    static std::optional<RegistryKey> openExisting(RegistryRoot root, std::u16string_view keyPath);

    // The stored text of `name`, or nothing when the value is missing or is not a text.
    std::optional<std::u16string> queryText(std::u16string_view name) const;

    // Stores `text` under `name`; nothing is written when it is stored already. Outside a
    // RegistryBatch the key is saved at once; a save replaces the whole file atomically.
    void setText(std::u16string_view name, std::u16string_view text);

private:
    RegistryKey(std::shared_ptr<RegistryStore> store, std::u16string group);

    static std::optional<RegistryKey> openStore(std::u16string_view keyPath, bool createMissing);

    std::shared_ptr<RegistryStore> store_;
    std::u16string group_;
};

// While a batch lives, each key is read once, when it is first opened (for reading only or not),
// and every read and write goes to that reading; what was written is saved once, when the
// outermost batch ends, by one atomic replacement per file. Without a batch, every open reads the
// key anew and every write is saved at once. A batch holds for the thread that made it; keys
// opened on another thread meanwhile are outside it.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
};

}  // namespace velmora
