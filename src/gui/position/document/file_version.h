#pragma once

#include <optional>
#include <string_view>

#include <QString>

#include "position/recovery_file.h"

namespace velmora {

// The version of a position file's bytes: their size and SHA-256.
FileVersion fileVersionOf(std::string_view bytes);

// How the file at `path` stands against the version the window knows of it (none: it never read
// it, as for a copy from an earlier program that did not keep the version).
enum class FileChange {
    none,     // it holds those very bytes
    missing,  // there is no file: a save loses nothing
    changed,  // other bytes, a file it cannot read, or a version it does not know
};
// The sizes are compared first, the hashes where they agree: the file's time says nothing of its
// bytes (a program may keep it, a copy may set it, a second host's clock may differ).
FileChange fileChangeSince(const QString& path, const std::optional<FileVersion>& known);

}  // namespace velmora
