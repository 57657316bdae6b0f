#include "inputs/settings_store.h"

namespace velmora {
namespace {

int& readOnlyScopes() {
    static int scopes = 0;
    return scopes;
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

RegistryStatus readRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                std::u16string_view name, std::u16string& text,
                                std::size_t bufferBytes, std::u16string_view defaultText) {
    // A text fits the buffer with its terminator: (units + 1) x 2 bytes.
    const std::size_t capacity = bufferBytes / 2 > 0 ? bufferBytes / 2 - 1 : 0;
    text.assign(
        defaultText.substr(0, defaultText.size() < capacity ? defaultText.size() : capacity));
    const std::optional<RegistryKey> key = ReadOnlySettings::active()
                                               ? RegistryKey::openExisting(root, keyPath)
                                               : RegistryKey::open(root, keyPath);
    if (!key) {
        return RegistryStatus::openFailed;
    }
    const std::optional<std::u16string> stored = key->queryText(name);
    if (stored && stored->size() <= capacity) {
        text = *stored;
    }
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
    std::u16string text;
    readRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text, kSettingBufferBytes,
                     defaultText);
    return text;
}

void writeSetting(std::u16string_view name, std::u16string_view text) {
    writeRegistryText(RegistryRoot::currentUser, kSettingsKeyPath, name, text);
}

}  // namespace velmora
