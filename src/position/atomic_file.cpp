/*
 * Replaces a file as a whole and reads one whole up to a limit. A replacement writes a new file in
 * the target's own folder, flushes it and renames it over the target, so a reader finds either the
 * old content or the new. FileReplacement holds the open descriptor and the temporary name between
 * start and finish; whatever ends without a successful finish goes through abandon, which removes
 * the new file. Failures come back as false with a message made from errno, so errno is carried
 * across the clean-up calls.
 */
#include "position/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr SourceText kWriteFailed = VELMORA_TR("Position", "не удалось записать файл: ");
constexpr SourceText kReadFailed = VELMORA_TR("Position", "файл: не удалось прочитать: ");
// No writer keeps its new file longer: one older is what a killed write left.
constexpr std::time_t kLeftoverSeconds = 60;

// Reads errno, so it must still be that of the failed call; callers that clean up first put it
// back before coming here.
bool failed(std::u16string& message, std::u16string_view what) {
    message = std::u16string(what) + reasonOf(errno);
    return false;
}

bool refused(std::u16string& message, std::u16string_view what, std::u16string_view why) {
    message = std::u16string(what) + std::u16string(why);
    return false;
}

// The file that `path` names: the target of a link, else the path itself.
bool resolveTarget(const std::string& path, std::string& target, std::u16string& message) {
    struct stat st {};
    // lstat looks at the link itself. Renaming onto a link would replace the link and leave its
    // target unchanged, hence the resolving. A path that does not exist yet is taken as it is.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        // A link whose target is missing ends here too, since realpath resolves only existing
        // files.
        if (resolved == nullptr) {
            return failed(message, say(kWriteFailed));
        }
        target = resolved;
        std::free(resolved);
        return true;
    }
    target = path;
    return true;
}

// The folder as open and opendir need it: "a" gives ".", "/a" gives "/", and "/x/a" gives "/x".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// `entry` is "<name>.tmp-<pid>-<n>", the name of a new file that replaces `name`.
bool isTemporaryOf(std::string_view entry, std::string_view name) {
    const std::string_view marker = ".tmp-";
    // The size must exceed name and marker together, so the substr calls below stay in range.
    if (entry.size() <= name.size() + marker.size() || !entry.starts_with(name) ||
        entry.substr(name.size(), marker.size()) != marker) {
        return false;
    }
    // For "plan.tmp-4211-0" beside "plan", the rest is "4211-0": digits on both sides of the first
    // dash. "4211-0-1" fails, because its second part holds another dash.
    const std::string_view rest = entry.substr(name.size() + marker.size());
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) &&
           allDigits(rest.substr(dash + 1));
}

// Removes the new files that killed writes of `target` left beside it: regular files of this
// user, named as this writer names them, older than a minute.
void removeLeftoversOf(const std::string& target) {
    // Clean-up is a best effort: a folder that cannot be listed, or an entry that cannot be
    // removed, does not stop the write.
    DIR* folder = opendir(folderOf(target).c_str());
    if (folder == nullptr) {
        return;
    }
    const std::string name = nameOf(target);
    const std::time_t before = std::time(nullptr) - kLeftoverSeconds;
    while (const dirent* entry = readdir(folder)) {
        struct stat st {};
        // The name is tested first, so only matching entries cost a stat. Links are not followed
        // and so fail the regular file test. The age test spares the file that another writer may
        // be filling right now.
        if (isTemporaryOf(entry->d_name, name) &&
            fstatat(dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_mtime < before) {
            unlinkat(dirfd(folder), entry->d_name, 0);
        }
    }
    closedir(folder);
}

// A new file beside `target` that no other writer has and that no link leads to.
int openTemporary(const std::string& target, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id separates processes, the shared counter separates threads and successive
        // writes in one process.
        name = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name already taken is worth another number; any other error would come back, so
        // it is returned with errno intact. After 100 taken names errno is still EEXIST.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the rest is offered again until none is left.
        const ssize_t written = write(fd, bytes.data(), bytes.size());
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

// Without any write permission, or not writable by this user: the user's word that it stays.
bool isReadOnly(const std::string& target, const struct stat& st) {
    // A rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced. The mode bits are looked at as well because access grants
    // root writing even where no bit allows it.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (access(target.c_str(), W_OK) != 0 && errno == EACCES);
}

// Why a file found at a path cannot be read as one; empty when it is a regular file.
std::u16string kindProblem(const struct stat& st) {
    // The link case below can arise only from an lstat; stat would have described the target.
    if (S_ISREG(st.st_mode)) {
        return {};
    }
    if (S_ISDIR(st.st_mode)) {
        return say(VELMORA_TR("Position", "это папка"));
    }
    return S_ISLNK(st.st_mode) ? say(VELMORA_TR("Position", "ссылка, а не файл"))
                               : say(VELMORA_TR("Position", "не обычный файл"));
}

}  // namespace

std::u16string reasonOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return say(VELMORA_TR("Position", "нет доступа"));
        case ENOENT: return say(VELMORA_TR("Position", "нет такого файла или папки"));
        case ENOTDIR: return say(VELMORA_TR("Position", "часть пути не папка"));
        case EISDIR: return say(VELMORA_TR("Position", "это папка"));
        case ENOSPC:
        case EDQUOT: return say(VELMORA_TR("Position", "нет места на диске"));
        case EROFS: return say(VELMORA_TR("Position", "диск только для чтения"));
        case ENAMETOOLONG: return say(VELMORA_TR("Position", "слишком длинное имя"));
        case ELOOP: return say(VELMORA_TR("Position", "слишком много ссылок"));
        default:
            // An error without words of its own is shown by its number.
            return say(VELMORA_TR("Position", "ошибка ввода-вывода (")) + formatInteger(error) +
                   u")";
    }
}

std::u16string tooLarge(std::size_t limit) {
    // The shift turns bytes into whole MiB, rounded down: 16777216 gives 16.
    return say(VELMORA_TR("Position", "файл: больше ")) +
           formatInteger(static_cast<std::int64_t>(limit >> 20)) +
           say(VELMORA_TR("Position", " МиБ"));
}

FileReplacement::~FileReplacement() {
    abandon();
}

bool FileReplacement::start(const std::string& path, Replacing kind, std::u16string& message) {
    // An object may be started again; an unfinished earlier replacement is dropped first.
    abandon();
    const bool users = kind == Replacing::usersFile;
    std::string target = path;
    if (users && !resolveTarget(path, target, message)) {
        return false;
    }
    struct stat old {};
    // For the other kind a link is looked at, not followed: the rename will replace the link
    // itself.
    const bool exists = (users ? stat(target.c_str(), &old) : lstat(target.c_str(), &old)) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return refused(message, say(kWriteFailed), say(VELMORA_TR("Position", "это папка")));
    }
    if (exists && users && !S_ISREG(old.st_mode)) {
        return refused(message, say(kWriteFailed), say(VELMORA_TR("Position", "не обычный файл")));
    }
    if (exists && users && isReadOnly(target, old)) {
        return refused(message, say(kWriteFailed),
                       say(VELMORA_TR("Position", "файл только для чтения")));
    }
    if (users) {
        removeLeftoversOf(target);
    }
    std::string temporary;
    // The umask narrows 0666 for a new user's file; the other kind is open to its owner alone from
    // the moment it is created.
    const int fd = openTemporary(target, users ? 0666 : 0600, temporary);
    if (fd < 0) {
        return failed(message, say(kWriteFailed));
    }
    // The mode given to open passes through the umask, so the old file's exact permission bits are
    // set afterwards. If that fails, the new file is removed and the old one stays as it was.
    if (users && exists && fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        errno = error;
        return failed(message, say(kWriteFailed));
    }
    // The members change only once everything has succeeded, so a failed start leaves nothing for
    // finish or abandon to act on.
    target_ = std::move(target);
    temporary_ = std::move(temporary);
    fd_ = fd;
    return true;
}

bool FileReplacement::finish(std::u16string& message) {
    // Not started, or already finished or abandoned.
    if (fd_ < 0) {
        errno = EBADF;
        return failed(message, say(kWriteFailed));
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing content.
    int error = fsync(fd_) == 0 ? 0 : errno;
    // close can report a write error too, but the first error found is the one that is kept.
    if (close(fd_) != 0 && error == 0) {
        error = errno;
    }
    // Cleared even when close failed, so that abandon does not close the same number again, which
    // may by then belong to another file.
    fd_ = -1;
    if (error == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        abandon();
        errno = error;
        return failed(message, say(kWriteFailed));
    }
    // The temporary name is gone after the rename; forgetting it keeps abandon and the destructor
    // from unlinking anything.
    temporary_.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported, as the new content already stands under the target's name.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

// Clears what it releases, so a second call, or the destructor after it, does nothing.
void FileReplacement::abandon() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::u16string& message,
                           Replacing kind) {
    FileReplacement replacement;
    if (!replacement.start(path, kind, message)) {
        return false;
    }
    if (!writeAll(replacement.descriptor(), bytes)) {
        // Saved because the close and unlink in abandon may overwrite errno.
        const int error = errno;
        replacement.abandon();
        errno = error;
        return failed(message, say(kWriteFailed));
    }
    return replacement.finish(message);
}

bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::u16string& message, LinkRead links) {
    const bool follow = links == LinkRead::followed;
    // Looked at first, so that nothing but a regular file is ever opened (opening a device can
    // act on it)...
    struct stat st {};
    if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
        return failed(message, say(kReadFailed));
    }
    if (const std::u16string problem = kindProblem(st); !problem.empty()) {
        return refused(message, say(kReadFailed), problem);
    }
    // ...and again on the descriptor, opened without waiting: a pipe swapped in between neither
    // blocks the open nor is read.
    const int fd = open(path.c_str(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // With O_NOFOLLOW a link as the last part of the path fails with ELOOP, so a link put
        // there after the first look gets the same words as one seen by it.
        return errno == ELOOP && !follow ? refused(message, say(kReadFailed),
                                                   say(VELMORA_TR("Position", "ссылка, а не файл")))
                                         : failed(message, say(kReadFailed));
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return refused(message, say(kReadFailed),
                       S_ISDIR(st.st_mode) ? say(VELMORA_TR("Position", "это папка"))
                                           : say(VELMORA_TR("Position", "не обычный файл")));
    }
    // Refuses a file known to be too large before reading any of it.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        close(fd);
        message = tooLarge(limit);
        return false;
    }
    std::string out;
    char buffer[65536];
    // The size can grow during the read, so the limit is checked on the bytes received too. The
    // loop runs on at exactly `limit` bytes to tell a file that ends there from a longer one, and
    // overshoots by at most one buffer.
    while (out.size() <= limit) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return failed(message, say(kReadFailed));
        }
        if (got == 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    if (out.size() > limit) {
        message = tooLarge(limit);
        return false;
    }
    // The caller's `bytes` is set only here; on every failure it keeps what it held.
    bytes = std::move(out);
    return true;
}

}  // namespace velmora
