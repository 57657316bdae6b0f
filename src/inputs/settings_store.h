#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "settings/registry.h"

namespace velmora {

inline constexpr std::u16string_view kSettingsKeyPath = u"Software\\Bravel\\Quadrel";

inline constexpr std::u16string_view kSettingPrice = u"CALC_PRICEBASE";
inline constexpr std::u16string_view kSettingRate = u"CALC_RF";
inline constexpr std::u16string_view kSettingVolatility = u"CALC_VOLAT";
inline constexpr std::u16string_view kSettingStrikeStep = u"CALC_STRIKESTEP";
inline constexpr std::u16string_view kSettingStrikeCount = u"CALC_STRIKEQTY";
inline constexpr std::u16string_view kSettingExpiry = u"CALC_EXPIRE";
// The window's zoom, "1" to "4", as the last start that asked for one gave it.
inline constexpr std::u16string_view kSettingZoom = u"UI_ZOOM";
// The window's language as Вид → Язык chose it, "ru" or "en"; anything else (or nothing) leaves
// it to the locale.
inline constexpr std::u16string_view kSettingLanguage = u"UI_LANGUAGE";
// Whether the payoff chart page draws the expiry curve beside the date curve: "1" or "0".
inline constexpr std::u16string_view kSettingShowExpiry = u"CALC_SHOWEXPIRY";

// The texts the parameters page shows for a value that is not stored (the expiry's is empty).
inline constexpr std::u16string_view kDefaultPrice = u"14300";
inline constexpr std::u16string_view kDefaultRate = u"0.07";
inline constexpr std::u16string_view kDefaultVolatility = u"0.3";
inline constexpr std::u16string_view kDefaultStrikeStep = u"1000";
inline constexpr std::u16string_view kDefaultStrikeCount = u"10";

// The readers' buffer: 32 UTF-16 units with the terminator.
inline constexpr std::size_t kSettingBufferBytes = 64;

// Leaves in `text` the stored text of `name`, or `defaultText` when the key cannot be opened, the
// value is missing or not a text, or it does not fit `bufferBytes` with its terminator. The
// default itself is cut to fit. Returns the status of opening the key.
RegistryStatus readRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                std::u16string_view name, std::u16string& text,
                                std::size_t bufferBytes, std::u16string_view defaultText);

// Stores `text` exactly as given; nothing when the key cannot be opened.
RegistryStatus writeRegistryText(RegistryRoot root, std::u16string_view keyPath,
                                 std::u16string_view name, std::u16string_view text);

// The application's pair: the current user's key kSettingsKeyPath, a 64-byte reader buffer.
std::u16string readSetting(std::u16string_view name, std::u16string_view defaultText);
void writeSetting(std::u16string_view name, std::u16string_view text);

// While an object of this class lives the store only reads: a write stores nothing, and a read
// creates no key (a missing key reads as the default). The command line reads the remembered
// inputs through the same rules as the window and leaves them exactly as they were. Scopes nest.
class ReadOnlySettings {
public:
    ReadOnlySettings();
    ~ReadOnlySettings();
    ReadOnlySettings(const ReadOnlySettings&) = delete;
    ReadOnlySettings& operator=(const ReadOnlySettings&) = delete;

    static bool active();
};

// The reads and writes of one calculation, or of the page's start, as one: the settings file is
// read once and replaced at most once, when the outermost batch ends (see RegistryBatch).
using SettingsBatch = RegistryBatch;

// The reads of one run of the command line as one: while a snapshot lives, the settings file is
// read once, when a value is first asked for, and every read answers from that reading, so that
// a run never mixes two saves of the window (see RegistryBatch; read-only, it saves nothing).
using SettingsSnapshot = RegistryBatch;

// A store of named texts that readSetting and writeSetting use in place of the current user's key,
// so that a test or a fuzz target can keep the application's settings in memory. The reader's
// 31-unit rule and the defaults stay in readSetting.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // The stored text of `name`, or nothing when there is none.
    virtual std::optional<std::u16string> readText(std::u16string_view name) = 0;
    virtual void writeText(std::u16string_view name, std::u16string_view text) = 0;
};

// Routes readSetting and writeSetting to `backend`; null routes them back to the current user's
// key. Safe while other threads read and write settings; the backend must outlive its use, and
// is called on whichever thread reads or writes.
void setSettingsBackendForTesting(SettingsBackend* backend);

}  // namespace velmora
