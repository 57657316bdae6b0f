#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_time.h"
#include "position/position.h"

namespace velmora {

// The position file: one JSON object in UTF-8 (docs/position-file.md names every field).
inline constexpr std::string_view kPositionFileFormat = "velmora-position";
inline constexpr std::int64_t kPositionFileVersion = 1;
// Version 2 holds what version 1 cannot: expiries on any dates and of any number, smiles, the
// option style, the sticky rule of moneyness. A position is written as version 1 whenever it fits
// it (fitsVersion1).
inline constexpr std::int64_t kPositionFileVersion2 = 2;
// Larger files are refused before they are parsed.
inline constexpr std::size_t kMaxPositionFileBytes = std::size_t{4} << 20;

// The position in a file's text. `now`, when given, replaces the file's "now" (the calendar then
// is that moment's, each expiry the file prices keeping its price by date). True with the
// position in `out`; false with every problem found in `messages` ("legs[2].strike: нужно
// положительное число"), `out` untouched. Unknown fields, repeated keys and values of the wrong
// kind are refused, nothing is guessed.
bool readPositionText(std::string_view text, Position& out, std::vector<std::u16string>& messages,
                      const std::optional<SYSTEMTIME>& now = std::nullopt);

// The same for a file, read up to kMaxPositionFileBytes.
bool readPositionFile(const std::string& path, Position& out, std::vector<std::u16string>& messages,
                      const std::optional<SYSTEMTIME>& now = std::nullopt);

// Whether version 1 holds the position: its market on the quarterly calendar of its "now", no
// smile, premiums paid at the trade, each strike keeping its volatility (sticky strike).
bool fitsVersion1(const Position& position);

// The position as the file's text: every field written, doubles so that they read back to the
// same bits; version 1 when it fits, else version 2. The position should pass checkPosition;
// writePositionFile makes sure of it.
std::string positionText(const Position& position);

// Writes the position to the file, replacing it atomically: the text goes to a temporary file
// beside it, flushed to the disk, then renamed over it (a link is followed, the permissions of a
// file that is there are kept). False with the messages when the position does not pass
// checkPosition or the file cannot be written; the old file is then as it was.
bool writePositionFile(const std::string& path, const Position& position,
                       std::vector<std::u16string>& messages);

}  // namespace velmora
