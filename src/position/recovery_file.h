#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_time.h"
#include "position/position.h"
#include "position/position_file.h"

namespace velmora {

// What a position's file held when the window read it or last saved it: its size in bytes and
// the SHA-256 of its bytes (64 lowercase hexadecimal digits), so that a save can tell that
// another program has replaced the file since.
struct FileVersion {
    std::uint64_t size = 0;
    std::string sha256;
    bool operator==(const FileVersion&) const = default;
};

// A copy of a position with unsaved changes, kept while it is edited so that a program that is
// killed loses none of them: the position as its file holds it, the file it belongs to (UTF-8;
// empty for a position that no file holds yet), the local moment the copy was made, and what
// the file held when the changes began (none when unknown).
struct RecoveryCopy {
    Position position;
    std::string file;
    SYSTEMTIME copied{};
    std::optional<FileVersion> fileVersion = std::nullopt;
};

// The recovery file: one JSON object in UTF-8,
//   {"format": "velmora-recovery", "version": 1, "copied": "2025-01-20T10:15:30",
//    "file": "/home/trader/calendar.json" or null,
//    "fileVersion": {"size": 812, "sha256": "9f86…"} (only when known),
//    "position": {the position file's object}}.
inline constexpr std::string_view kRecoveryFileFormat = "velmora-recovery";
inline constexpr std::int64_t kRecoveryFileVersion = 1;
// A position file at its largest, and room for a path.
inline constexpr std::size_t kMaxRecoveryFileBytes =
    kMaxPositionFileBytes + (std::size_t{64} << 10);

// The copy's text; the position should pass checkPosition.
std::string recoveryText(const RecoveryCopy& copy);

// The copy in a recovery file's text: true with it in `out`; false with what is wrong in
// `messages` ("copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс", "файл: не JSON (ошибка около
// байта 812)" for a file cut short), `out` untouched. A position inside that readPositionText
// would refuse is refused with its messages.
bool readRecoveryText(std::string_view text, RecoveryCopy& out,
                      std::vector<std::u16string>& messages);

// The same for a file, read up to kMaxRecoveryFileBytes; only a regular file in the path's place is
// read (never through a link, never a pipe: "файл: не удалось прочитать: ссылка, а не файл").
bool readRecoveryFile(const std::string& path, RecoveryCopy& out,
                      std::vector<std::u16string>& messages);

}  // namespace velmora
