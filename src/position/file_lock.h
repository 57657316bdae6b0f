#pragma once

#include <string>

namespace velmora {

// A lock that one process holds for as long as it lives and that another one can test without
// waiting: an exclusive flock on a lock file of its own. The kernel lets it go with the process
// that held it (a crash, a kill), so a lock that can be taken has nobody behind it. Across hosts it
// holds where the file system passes flock on (NFS does). POSIX calls only.
class FileLock {
public:
    enum class Taken {
        yes,            // held by this object now
        heldElsewhere,  // another process (or another lock of this one) holds it
        noLockFile,     // not asked to create it, and there is none: nobody holds it
        failed,         // the lock file cannot be opened or made (errno says why)
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of the lock file `path` without waiting, after letting go of any it held;
    // `create` makes the file (0600) when there is none. A link in the file's place is never
    // followed.
    Taken take(const std::string& path, bool create);
    bool holds() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // Lets the lock go; the lock file stays.
    void release();
    // Removes the lock file while still holding it, then lets the lock go.
    void removeFile();

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace velmora
