#include "settings/settings_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QString>

#include "platform/words.h"

namespace velmora {
namespace {

// How often this process has read a settings file and put one in place, whichever thread did:
// counted atomically.
std::atomic<std::uint64_t> reads{0};
std::atomic<std::uint64_t> replacements{0};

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

SettingsFileRead failed(SettingsFileRead::State state, std::string problem) {
    SettingsFileRead read;
    read.state = state;
    read.problem = std::move(problem);
    return read;
}

SettingsFileRead unusable(std::string problem) {
    return failed(SettingsFileRead::State::unusable, std::move(problem));
}

// The regular file at `read.target`, opened so that nothing blocks and no link put in its place
// since it was looked at is followed. `vanished` when it was removed since.
SettingsFileRead readRegularFile(SettingsFileRead read, bool& vanished) {
    const Descriptor fd(
        ::open(read.target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        vanished = errno == ENOENT;
        return unusable(errno == ELOOP ? sayUtf8("Settings", "не обычный файл")
                                       : systemError(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return unusable(sayUtf8("Settings", "не обычный файл"));
    }
    if (info.st_size > kSettingsFileLimit) {
        read.state = SettingsFileRead::State::tooLarge;
        return read;
    }
    ++reads;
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

}  // namespace

SettingsFileRead readSettingsFile(const std::string& path, bool create) {
    // A file created or removed by another process between the look and the open is looked at
    // anew, a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SettingsFileRead read;
        read.target = path;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return unusable(systemError(errno));
            }
            if (!create) {
                return read;  // missing
            }
            const int fd =
                ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                read.state = SettingsFileRead::State::regular;  // empty, and ours
                return read;
            }
            if (errno == EEXIST) {
                continue;  // another start made it meanwhile: it is read as it is
            }
            return failed(SettingsFileRead::State::uncreatable, systemError(errno));
        }
        if (S_ISLNK(info.st_mode)) {
            const std::unique_ptr<char, decltype(&std::free)> resolved(
                ::realpath(path.c_str(), nullptr), &std::free);
            if (!resolved) {
                return unusable(errno == ENOENT
                                    ? sayUtf8("Settings", "ссылка на несуществующий файл")
                                    : systemError(errno));
            }
            read.target = resolved.get();
            if (::lstat(read.target.c_str(), &info) != 0) {
                return unusable(systemError(errno));
            }
        }
        if (!S_ISREG(info.st_mode)) {
            return unusable(sayUtf8("Settings", "не обычный файл"));
        }
        bool vanished = false;
        SettingsFileRead done = readRegularFile(std::move(read), vanished);
        if (!vanished) {
            return done;
        }
    }
    return unusable(sayUtf8("Settings", "файл меняется во время чтения"));
}

std::string settingsFileTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

bool mayReplaceSettingsFile(const std::string& target, std::string& problem) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) {
        return true;  // missing: it is made
    }
    if (!S_ISREG(old.st_mode)) {
        problem = sayUtf8("Settings", "не обычный файл");
        return false;
    }
    // A file that nobody may write, or this process may not: it is kept as it is.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0) {
        problem = sayUtf8("Settings", "файл только для чтения");
        return false;
    }
    return true;
}

bool replaceSettingsFile(const std::string& target, std::string_view bytes, std::string& problem) {
    if (!mayReplaceSettingsFile(target, problem)) {
        return false;
    }
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(target)));
    if (!file.open(QIODevice::WriteOnly)) {
        problem = file.errorString().toStdString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        problem = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    // The place is looked at once more just before the rename: what was put there meanwhile is
    // not replaced either.
    struct stat now {};
    if (::lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        problem = sayUtf8("Settings", "не обычный файл");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        problem = file.errorString().toStdString();
        return false;
    }
    ++replacements;
    return true;
}

namespace {

std::mutex& saveTurns() {
    static std::mutex turns;
    return turns;
}

}  // namespace

SettingsFileLock::SettingsFileLock(const std::string& target)
    : thread_(saveTurns()),
      file_(std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(target)) +
                                        QStringLiteral(".lock"))) {
    // QLockFile's own wait sleeps 100 ms and more between its tries; a save holds the lock for
    // a millisecond or two, so it is tried again every two.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettingsLockWaitMs);
    while (!(locked_ = file_->tryLock(0)) && file_->error() == QLockFile::LockFailedError &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!locked_) {
        switch (file_->error()) {
            case QLockFile::LockFailedError:
                problem_ =
                    fill(sayUtf8("Settings", "его сохраняет другая программа дольше %1 с (%2)"),
                         {std::to_string(kSettingsLockWaitMs / 1000), target + ".lock"});
                break;
            case QLockFile::PermissionError:
                problem_ = fill(sayUtf8("Settings", "блокировка %1 не создаётся: нет прав"),
                                {target + ".lock"});
                break;
            default:
                problem_ =
                    fill(sayUtf8("Settings", "блокировка %1 не создаётся"), {target + ".lock"});
                break;
        }
    }
}

SettingsFileLock::~SettingsFileLock() = default;

bool keepSettingsFileCopy(const std::string& path, std::string& kept, std::string& problem) {
    for (int number = 0; number < 10; ++number) {
        const std::string name =
            path + (number == 0 ? std::string() : "." + std::to_string(number)) + ".bak";
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            kept = name;
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            problem = sayUtf8("Settings", "копия ") + name +
                      sayUtf8("Settings", " не сохранена: ") + systemError(errno);
            return false;
        }
#endif
        // Without a rename that refuses to replace: a second name made with link(), which
        // refuses too, and the first removed (a link in the file's place is linked itself).
        if (::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
            kept = name;
            return true;
        }
        if (errno != EEXIST) {
            problem = sayUtf8("Settings", "копия ") + name +
                      sayUtf8("Settings", " не сохранена: ") + systemError(errno);
            return false;
        }
    }
    problem = sayUtf8("Settings", "копии ") + path + ".bak … " + path +
              sayUtf8("Settings", ".9.bak уже есть");
    return false;
}

std::uint64_t settingsFileReads() {
    return reads.load();
}

std::uint64_t settingsFileReplacements() {
    return replacements.load();
}

}  // namespace velmora
