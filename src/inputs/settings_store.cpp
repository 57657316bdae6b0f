/*
 * Reads and writes named setting texts, by default under the current user's key. readSetting and
 * writeSetting go to the test backend when one is set, and otherwise to readRegistryText and
 * writeRegistryText, which open the key on each call. Both read paths end in storedOrDefault, so
 * the length limit and the default apply alike.
 */
#include "inputs/settings_store.h"

#include <algorithm>

namespace velmora {
namespace {

SettingsBackend* testingBackend = nullptr;

// The units a reader's buffer of `bufferBytes` holds besides its terminator.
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

void setSettingsBackendForTesting(SettingsBackend* backend) {
    testingBackend = backend;
}

RegistryStatus readRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                std::u16string_view name, std::u16string& text,
                                std::size_t bufferBytes, std::u16string_view defaultText) {
    // A text fits the buffer with its terminator: (units + 1) x 2 bytes.
    const std::size_t capacity = capacityOf(bufferBytes);
    const std::optional<RegistryKey> key = RegistryKey::open(root, keyPath);
    if (!key) {
        // The text is filled on failure too, which is why readSetting can ignore the status.
        text = storedOrDefault(std::nullopt, capacity, defaultText);
        return RegistryStatus::openFailed;
    }
    text = storedOrDefault(key->queryText(name), capacity, defaultText);
    // Success says only that the key opened; a missing value also ends here, with the default in
    // the text.
    return RegistryStatus::success;
}

RegistryStatus writeRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                 std::u16string_view name, std::u16string_view text) {
    std::optional<RegistryKey> key = RegistryKey::open(root, keyPath);
    if (!key) {
        return RegistryStatus::openFailed;
    }
    key->setText(name, text);
    return RegistryStatus::success;
}

std::u16string readSetting(std::u16string_view name, std::u16string_view defaultText) {
    if (testingBackend != nullptr) {
        return storedOrDefault(testingBackend->readText(name), capacityOf(kSettingBufferBytes),
                               defaultText);
    }
    std::u16string text;
    readRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text, kSettingBufferBytes,
                     defaultText);
    return text;
}

void writeSetting(std::u16string_view name, std::u16string_view text) {
    if (testingBackend != nullptr) {
        testingBackend->writeText(name, text);
        return;
    }
    writeRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text);
}

}  // namespace velmora
