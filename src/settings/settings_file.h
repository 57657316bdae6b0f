#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The settings file on disk (Unix). Reads and writes go only to a regular file, to a symbolic link
// that leads to one, or to a file that does not exist yet; anything else (a device, a pipe, a
// socket, a folder, a link that leads nowhere) is never opened for writing nor replaced.

// Velmora writes six short texts: a larger file was not written by it.
inline constexpr std::int64_t kSettingsFileLimit = 1 << 20;

struct SettingsFileRead {
    enum class State { missing, regular, tooLarge, unusable };
    State state = State::missing;
    std::string target;   // the file that writes replace: the path, or where its link leads
    std::string bytes;    // regular: the content
    std::string problem;  // unusable: why, in a few words for the user
};

// Looks at `path` and reads it when it is a regular file of at most kSettingsFileLimit bytes.
// A pipe or a device is never opened; nothing blocks.
SettingsFileRead readSettingsFile(const std::string& path);

// Creates the empty file `path` in its folder; false when it cannot, or when something is there.
bool createSettingsFile(const std::string& path);

// Puts a file of `bytes` in the place of `target` with one atomic rename, so that the place
// always holds the whole old file or the whole new one; the new file keeps the old one's
// permissions. Nothing is replaced when `target` is not a regular file (or missing) at that
// moment, or is read-only. False with `problem` set when nothing was written.
bool replaceSettingsFile(const std::string& target, std::string_view bytes, std::string& problem);

// Renames `target` to `target` + ".bak", replacing an older copy; false with `problem` set.
bool keepSettingsFileCopy(const std::string& target, std::string& problem);

// How many times this process has put a settings file in place (for tests and measurements).
std::uint64_t settingsFileReplacements();

}  // namespace velmora
