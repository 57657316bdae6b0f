#include "inputs/settings_store.h"

#include <algorithm>
#include <atomic>

namespace velmora {
namespace {

// The store a test or a fuzz target has put in place of the user's settings; null for the user's.
// Atomic: a test may route the settings while another thread reads them.
std::atomic<SettingsBackend*> testingBackend{nullptr};

// How many ReadOnlySettings live. The mode is the process's (the command line's whole run), so
// every thread sees it: an atomic count.
std::atomic<int>& readOnlyScopes() {
    static std::atomic<int> scopes{0};
    return scopes;
}

// The units a reader's buffer of `bufferBytes` holds besides its terminator: a text fits the
// buffer with its terminator, (units + 1) x 2 bytes.
std::size_t capacityOf(std::size_t bufferBytes) {
    // 64 bytes hold 32 units, which leaves 31 besides the terminator. Sizes 0 and 1 give 0, where
    // a bare subtraction would wrap round to a huge unsigned value.
    return bufferBytes / 2 > 0 ? bufferBytes / 2 - 1 : 0;
}

// The stored text when there is one and it fits the buffer; otherwise the default, cut to fit.
std::u16string storedOrDefault(const std::optional<std::u16string>& stored, std::size_t capacity,
                               std::u16string_view defaultText) {
    // A stored text that is too long is passed over whole rather than cut, since part of a number
    // would read as a different number.
    if (stored && stored->size() <= capacity) {
        return *stored;
    }
    return std::u16string(defaultText.substr(0, std::min(defaultText.size(), capacity)));
}

}  // namespace

ReadOnlySettings::ReadOnlySettings() {
    ++readOnlyScopes();
}

ReadOnlySettings::~ReadOnlySettings() {
    --readOnlyScopes();
}

bool ReadOnlySettings::active() {
    return readOnlyScopes() > 0;
}

void setSettingsBackendForTesting(SettingsBackend* backend) {
    testingBackend.store(backend);
}

RegistryStatus readRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                std::u16string_view name, std::u16string& text,
                                std::size_t bufferBytes, std::u16string_view defaultText) {
    const std::size_t capacity = capacityOf(bufferBytes);
    const std::optional<RegistryKey> key = ReadOnlySettings::active()
                                               ? RegistryKey::openExisting(root, keyPath)
                                               : RegistryKey::open(root, keyPath);
    if (!key) {
        text = storedOrDefault(std::nullopt, capacity, defaultText);
        return RegistryStatus::openFailed;
    }
    text = storedOrDefault(key->queryText(name), capacity, defaultText);
    return RegistryStatus::success;
}

RegistryStatus writeRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                 std::u16string_view name, std::u16string_view text) {
    if (ReadOnlySettings::active()) {
        return RegistryStatus::success;  // nothing stored, as asked
    }
    std::optional<RegistryKey> key = RegistryKey::open(root, keyPath);
    if (!key) {
        return RegistryStatus::openFailed;
    }
    key->setText(name, text);
    return RegistryStatus::success;
}

std::u16string readSetting(std::u16string_view name, std::u16string_view defaultText) {
    if (SettingsBackend* backend = testingBackend.load()) {
        return storedOrDefault(backend->readText(name), capacityOf(kSettingBufferBytes),
                               defaultText);
    }
    std::u16string text;
    readRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text, kSettingBufferBytes,
                     defaultText);
    return text;
}

void writeSetting(std::u16string_view name, std::u16string_view text) {
    if (ReadOnlySettings::active()) {
        return;
    }
    if (SettingsBackend* backend = testingBackend.load()) {
        backend->writeText(name, text);
        return;
    }
    writeRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text);
}

}  // namespace velmora
