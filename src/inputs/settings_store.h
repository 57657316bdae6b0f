#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/registry.h"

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
// Whether the payoff chart page draws the expiry curve beside the date curve: "1" or "0".
inline constexpr std::u16string_view kSettingShowExpiry = u"CALC_SHOWEXPIRY";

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

}  // namespace velmora
