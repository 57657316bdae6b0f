/*
 * Replaces a file in one step and reads a file up to a size limit, turning errno into a message
 * for the user. A replacement resolves links, checks what is there, fills and flushes a temporary
 * file in the same folder, and only then renames it over the target. Each step depends on the one
 * before, and an error after the temporary file is created leads to one place that removes it. The
 * helpers report failure through errno, so its value has to survive the cleanup calls until the
 * message is built.
 */
#include "position/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/text.h"

namespace velmora {
namespace {

// The reason of a failed call, in the user's words.
std::u16string reasonOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return u"нет доступа";
        case ENOENT: return u"нет такого файла или папки";
        case ENOTDIR: return u"часть пути не папка";
        case EISDIR: return u"это папка";
        case ENOSPC:
        case EDQUOT: return u"нет места на диске";
        case EROFS: return u"диск только для чтения";
        case ENAMETOOLONG: return u"слишком длинное имя";
        case ELOOP: return u"слишком много ссылок";
        default: return u"ошибка ввода-вывода (" + formatInteger(error) + u")";
    }
}

// Reads errno, so no call that could change it may come between the failure and this one. The
// constant false lets a caller return the result directly.
bool failed(std::u16string& message, std::u16string_view what) {
    message = std::u16string(what) + reasonOf(errno);
    return false;
}

// The file that `path` names: the target of a link, else the path itself.
bool resolveTarget(const std::string& path, std::string& target, std::u16string& message) {
    struct stat st {};
    // lstat examines the link itself, where stat would follow it. When lstat fails, as for a file
    // that does not exist yet, the path is used as given.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Follows the whole chain of links and allocates the result, which is freed below. A link
        // whose target is missing fails here, so no file is created through it.
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            return failed(message, u"не удалось записать файл: ");
        }
        target = resolved;
        std::free(resolved);
        return true;
    }
    target = path;
    return true;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `target` that no other writer has, opened for writing.
int openTemporary(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id separates processes and the atomic counter separates threads. Staying in
        // the target's folder matters because rename cannot cross file systems.
        name = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken, perhaps by a file left from an earlier run, is worth another
        // try. After 100 such names errno is still EEXIST for the caller.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// write may accept fewer bytes than offered, so the rest is offered again; an interrupted call is
// repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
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

// The new file's contents and permissions, on the disk; false with errno set.
bool fillTemporary(int fd, std::string_view bytes, const struct stat* old) {
    // The mask drops the file type bits of st_mode. Unlike the mode given to open, this one is not
    // reduced by the umask.
    if (old != nullptr && fchmod(fd, old->st_mode & 07777) != 0) {
        return false;
    }
    // The flush has to precede the rename, or a crash could leave the new name on incomplete
    // contents.
    return writeAll(fd, bytes) && fsync(fd) == 0;
}

}  // namespace

std::u16string tooLarge(std::size_t limit) {
    return u"файл: больше " + formatInteger(static_cast<std::int64_t>(limit >> 20)) + u" МиБ";
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::u16string& message) {
    std::string target;
    if (!resolveTarget(path, target, message)) {
        return false;
    }
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // stat succeeded, so errno holds no reason and is set by hand for the message.
        errno = S_ISDIR(old.st_mode) ? EISDIR : EACCES;
        return failed(message, u"не удалось записать файл: ");
    }
    std::string temporary;
    const int fd = openTemporary(target, temporary);
    if (fd < 0) {
        return failed(message, u"не удалось записать файл: ");
    }
    int error = fillTemporary(fd, bytes, exists ? &old : nullptr) ? 0 : errno;
    // close can report a delayed write error, so it counts too, but an earlier error takes
    // precedence.
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        errno = error;
        return failed(message, u"не удалось записать файл: ");
    }
    // The rename itself reaches the disk with the folder.
    const int folder = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::u16string& message) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return failed(message, u"файл: не удалось прочитать: ");
    }
    struct stat st {};
    // Refuses a large regular file without reading it. Pipes and devices have no such size and a
    // file may grow, so the loop below checks again.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) > limit) {
        close(fd);
        message = tooLarge(limit);
        return false;
    }
    std::string out;
    char buffer[65536];
    // A file of exactly `limit` bytes needs one more pass, in which read returns 0 and ends the
    // loop.
    while (out.size() <= limit) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return failed(message, u"файл: не удалось прочитать: ");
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
    // The caller's text is assigned only here, so a failure leaves it as it was.
    bytes = std::move(out);
    return true;
}

}  // namespace velmora
