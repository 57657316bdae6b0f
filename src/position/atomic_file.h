#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// Replaces the file at `path` with `bytes` so that a reader sees the old file or the new one,
// never a part: the bytes go to a new file beside it, are flushed to the disk, and that file is
// renamed over the old one; then the folder is flushed too. A link is followed (the link stays,
// its target is replaced); the permissions of a file that is there are kept, a new file gets the
// usual ones (0666 less the umask). False with the reason in `message` when any step fails; the
// old file is then untouched and the temporary one removed. POSIX calls only.
bool replaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::u16string& message);

// "файл: больше 4 МиБ" for a limit of 4 MiB.
std::u16string tooLarge(std::size_t limit);

// The whole file at `path` when it holds at most `limit` bytes; false with the reason otherwise
// (a larger file is refused before more than `limit` + 1 bytes are read).
bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::u16string& message);

}  // namespace velmora
