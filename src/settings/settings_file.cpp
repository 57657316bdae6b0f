#include "settings/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace velmora {
namespace {

std::uint64_t replacements = 0;

std::string systemError(int error) {
    return std::strerror(error);
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// At most `limit` + 1 bytes of `fd`: one more than the limit tells that the file is too large.
bool readUpTo(int fd, std::int64_t limit, std::string& bytes) {
    char buffer[16384];
    while (static_cast<std::int64_t>(bytes.size()) <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

SettingsFileRead unusable(std::string problem) {
    SettingsFileRead read;
    read.state = SettingsFileRead::State::unusable;
    read.problem = std::move(problem);
    return read;
}

// A file that replaces `target`: unnamed until it is complete where the system allows it, so
// that a process killed while writing leaves nothing behind.
class NewFile {
public:
    explicit NewFile(const std::string& target) : target_(target) {
#ifdef O_TMPFILE
        fd_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        unnamed_ = fd_ >= 0;
#endif
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            name_ = tempName(attempt);
            fd_ = ::open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd_ < 0) {
            name_.clear();
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }

    int fd() const {
        return fd_;
    }

    // Gives the complete file a name beside the target.
    bool name() {
        if (!unnamed_) {
            return true;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = tempName(attempt);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                name_ = candidate;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    bool renameOverTarget() {
        if (::rename(name_.c_str(), target_.c_str()) != 0) {
            return false;
        }
        name_.clear();
        return true;
    }

private:
    std::string tempName(int attempt) const {
        return target_ + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    }

    std::string target_;
    std::string name_;
    int fd_ = -1;
    bool unnamed_ = false;
};

}  // namespace

SettingsFileRead readSettingsFile(const std::string& path) {
    SettingsFileRead read;
    read.target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return read;  // missing
        }
        return unusable(systemError(errno));
    }
    if (S_ISLNK(info.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> resolved(
            ::realpath(path.c_str(), nullptr), &std::free);
        if (!resolved) {
            return unusable(errno == ENOENT ? "ссылка на несуществующий файл" : systemError(errno));
        }
        read.target = resolved.get();
        if (::lstat(read.target.c_str(), &info) != 0) {
            return unusable(systemError(errno));
        }
    }
    if (!S_ISREG(info.st_mode)) {
        return unusable("не обычный файл");
    }
    // Never blocks, and never follows a link put in its place since it was looked at.
    const Descriptor fd(
        ::open(read.target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return unusable(systemError(errno));
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return unusable("не обычный файл");
    }
    if (info.st_size > kSettingsFileLimit) {
        read.state = SettingsFileRead::State::tooLarge;
        return read;
    }
    if (!readUpTo(fd.get(), kSettingsFileLimit, read.bytes)) {
        return unusable(systemError(errno));
    }
    if (static_cast<std::int64_t>(read.bytes.size()) > kSettingsFileLimit) {
        read.bytes.clear();
        read.state = SettingsFileRead::State::tooLarge;
        return read;
    }
    read.state = SettingsFileRead::State::regular;
    return read;
}

bool createSettingsFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool replaceSettingsFile(const std::string& target, std::string_view bytes, std::string& problem) {
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        problem = "не обычный файл";
        return false;
    }
    // A file that nobody may write, or this process may not: it is kept as it is.
    if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(target.c_str(), W_OK) != 0)) {
        problem = "файл только для чтения";
        return false;
    }
    NewFile file(target);
    if (file.fd() < 0) {
        problem = systemError(errno);
        return false;
    }
    if (exists) {
        ::fchmod(file.fd(), old.st_mode & 07777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Only a privileged process can give the file back to its owner; a user's own file
            // stays theirs anyway.
            [[maybe_unused]] const int ignored = ::fchown(file.fd(), old.st_uid, old.st_gid);
        }
    }
    if (!writeAll(file.fd(), bytes) || ::fdatasync(file.fd()) != 0 || !file.name()) {
        problem = systemError(errno);
        return false;
    }
    // The place is looked at once more just before the rename: what was put there meanwhile is
    // not replaced either.
    struct stat now {};
    if (::lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        problem = "не обычный файл";
        return false;
    }
    if (!file.renameOverTarget()) {
        problem = systemError(errno);
        return false;
    }
    ++replacements;
    return true;
}

bool keepSettingsFileCopy(const std::string& target, std::string& problem) {
    if (::rename(target.c_str(), (target + ".bak").c_str()) != 0) {
        problem = "копия " + target + ".bak не сохранена: " + systemError(errno);
        return false;
    }
    return true;
}

std::uint64_t settingsFileReplacements() {
    return replacements;
}

}  // namespace velmora
