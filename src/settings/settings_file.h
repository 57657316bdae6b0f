#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class QLockFile;

namespace velmora {

// The settings file on disk (Unix). It is opened only when it is a regular file, a symbolic link
// that leads to one, or missing; anything else (a device, a pipe, a socket, a folder, a link that
// leads nowhere or to one of those) is never opened, written nor replaced. Nothing blocks.

// Velmora writes a few short texts: a larger file was not written by it. A file larger than this
// is not read, and a file is never written larger.
inline constexpr std::int64_t kSettingsFileLimit = 1 << 20;

struct SettingsFileRead {
    enum class State {
        missing,      // nothing there (and nothing created)
        regular,      // read: `bytes`
        tooLarge,     // a regular file over kSettingsFileLimit: not read
        unusable,     // not one to read or write: `problem`
        uncreatable,  // missing, and could not be created: `problem`
    };
    State state = State::missing;
    std::string target;   // the file that a save replaces: the path, or where its link leads
    std::string bytes;    // regular: the content
    std::string problem;  // unusable, uncreatable: why, in a few words for the user
};

// Looks at `path` and reads it when it is a regular file of at most kSettingsFileLimit bytes.
// With `create`, a missing file is created empty in its folder (which must exist); a file that
// another process creates meanwhile is read as it is, not taken for a failure.
SettingsFileRead readSettingsFile(const std::string& path, bool create);

// What a save replaces for the file at `path`: where its link leads, or the path itself (missing,
// a link that leads nowhere, or anything else that is there).
std::string settingsFileTarget(const std::string& path);

// Whether `target` may be replaced: a regular file (or missing) that this process may write and
// that is not read-only. False with `problem` set when not.
bool mayReplaceSettingsFile(const std::string& target, std::string& problem);

// Puts a file of `bytes` in the place of `target` with QSaveFile: the bytes reach the disk before
// one atomic rename, so that the place always holds the whole old file or the whole new one, and
// the new file keeps the old one's permissions. Nothing is replaced when `target` is not a regular
// file (or missing) at that moment, or is read-only. False with `problem` set when nothing was
// written.
bool replaceSettingsFile(const std::string& target, std::string_view bytes, std::string& problem);

// While it lives, this process alone saves the settings file `target`: a save reads the file
// anew, merges its own changes in and replaces it, and another save waits meanwhile. Threads of
// the process take turns; processes take a QLockFile beside the file (`target`.lock, the name
// that QSettings locks a file by), which names its process and host, so that a lock left by a
// process that has ended (killed) is taken over at once. A save waits at most kSettingsLockWaitMs
// for another one.
inline constexpr int kSettingsLockWaitMs = 3000;

class SettingsFileLock {
public:
    explicit SettingsFileLock(const std::string& target);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    // False with problem() saying why when the lock was not taken.
    bool locked() const { return locked_; }
    const std::string& problem() const { return problem_; }

private:
    std::unique_lock<std::mutex> thread_;
    std::unique_ptr<QLockFile> file_;
    bool locked_ = false;
    std::string problem_;
};

// Renames what is at `path` (the file, or the link in its place) to the first free name of
// path.bak, path.1.bak, ..., path.9.bak in the same folder; an existing file is never replaced.
// False with `problem` set when it is not renamed.
bool keepSettingsFileCopy(const std::string& path, std::string& kept, std::string& problem);

// How many times this process has read a settings file and put one in place, on any thread (for
// tests and measurements).
std::uint64_t settingsFileReads();
std::uint64_t settingsFileReplacements();

}  // namespace velmora
