#include "position/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velmora {

FileLock::~FileLock() {
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

FileLock::Taken FileLock::take(const std::string& path, bool create) {
    release();
    // A holder removes the file before it lets go: a lock taken on a file that the path no longer
    // names was let go by a holder that removed it, and is taken again on the path's file.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd =
            open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
        if (fd < 0) {
            return errno == ENOENT && !create ? Taken::noLockFile : Taken::failed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return error == EWOULDBLOCK ? Taken::heldElsewhere : Taken::failed;
        }
        struct stat held {};
        struct stat named {};
        if (fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = path;
            return Taken::yes;
        }
        close(fd);
    }
    errno = EAGAIN;
    return Taken::failed;
}

void FileLock::release() {
    if (fd_ >= 0) {
        close(fd_);  // the lock goes with the last descriptor of its open file
        fd_ = -1;
    }
    path_.clear();
}

void FileLock::removeFile() {
    if (fd_ >= 0) {
        unlink(path_.c_str());
    }
    release();
}

}  // namespace velmora
