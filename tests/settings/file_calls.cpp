/*
 * Defines C-linkage versions of six file functions that note or disturb a call and then hand it to
 * the next definition of the same name. Tests arm the shared state through the functions in
 * velmora::test, and the wrappers consult it when the code under test reaches them. Syncs are
 * noted before the real call whatever its outcome, names only after the real call succeeds. The
 * armed disturbances each fire once and are then cleared.
 */
#include "file_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <mutex>
#include <utility>

namespace velmora::test {
namespace {

// One mutex guards all the fields. It is not recursive, so nothing that comes back into these
// wrappers may run while it is held.
struct State {
    std::mutex mutex;
    bool recording = false;
    std::vector<FileCall> calls;
    std::string createPath;
    std::string createBytes;
    int renameError = 0;
    std::string actionPath;
    std::function<void()> action;
};

// Built on first use, so a call to open() during static initialisation elsewhere still finds a
// constructed state.
State& state() {
    static State running;
    return running;
}

// RTLD_NEXT searches the objects after this one; calling the function by its plain name would
// enter the wrapper again without end.
template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void record(FileCall::Kind kind, const struct stat& info) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.recording) {
        // Device and inode identify the file whatever its path, so a sync under a temporary name
        // can be matched with the later rename.
        s.calls.push_back({kind, info.st_dev, info.st_ino});
    }
}

void recordSync(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        record(FileCall::Kind::sync, info);
    }
}

// The file about to be named, looked at before the call: a rename's source, a link's target
// (the descriptor itself for an empty path).
struct stat fileAt(int dirfd, const char* path, int flags) {
    struct stat info {};
    ::fstatat(dirfd, path, &info, flags);
    return info;
}

// The error the next rename is to fail with, taken; 0 when it is to run.
int takeRenameError() {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // Reading and zeroing under one lock lets a single rename take the error, even with several
    // threads.
    return std::exchange(s.renameError, 0);
}

}  // namespace

void startRecordingFileCalls() {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.recording = true;
    s.calls.clear();
}

std::vector<FileCall> recordedFileCalls() {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // The copy is made before the lock is released, and recording goes on afterwards.
    return s.calls;
}

void createBeforeNextOpen(const std::string& path, const std::string& bytes) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.createPath = path;
    s.createBytes = bytes;
}

void runBeforeNextOpen(const std::string& path, std::function<void()> action) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.actionPath = path;
    s.action = std::move(action);
}

void failNextRename(int error) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // An errno value such as EIO; 0 disarms a failure not yet taken.
    s.renameError = error;
}

}  // namespace velmora::test

using velmora::test::FileCall;

extern "C" {

int fsync(int fd) {
    velmora::test::recordSync(fd);
    return velmora::test::real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    velmora::test::recordSync(fd);
    return velmora::test::real<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
    if (const int error = velmora::test::takeRenameError(); error != 0) {
        errno = error;
        return -1;
    }
    // Looked up before the move, since afterwards `from` no longer names the file. A symbolic link
    // is not followed because rename moves the link itself.
    const struct stat file = velmora::test::fileAt(AT_FDCWD, from, AT_SYMLINK_NOFOLLOW);
    const int result = velmora::test::real<int (*)(const char*, const char*)>("rename")(from, to);
    if (result == 0) {
        velmora::test::record(FileCall::Kind::named, file);
    }
    return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (const int error = velmora::test::takeRenameError(); error != 0) {
        errno = error;
        return -1;
    }
    const struct stat file = velmora::test::fileAt(fromDir, from, AT_SYMLINK_NOFOLLOW);
    const int result = velmora::test::real<int (*)(int, const char*, int, const char*)>("renameat")(
        fromDir, from, toDir, to);
    if (result == 0) {
        velmora::test::record(FileCall::Kind::named, file);
    }
    return result;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    // linkat follows a symbolic link only when asked, fstatat unless told not to, so the flag is
    // inverted: 0 becomes AT_SYMLINK_NOFOLLOW, and AT_SYMLINK_FOLLOW becomes 0.
    const struct stat file = velmora::test::fileAt(
        fromDir, from,
        ((flags & AT_SYMLINK_FOLLOW) != 0 ? 0 : AT_SYMLINK_NOFOLLOW) | (flags & AT_EMPTY_PATH));
    const int result = velmora::test::real<int (*)(int, const char*, int, const char*, int)>(
        "linkat")(fromDir, from, toDir, to, flags);
    if (result == 0) {
        velmora::test::record(FileCall::Kind::named, file);
    }
    return result;
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The third argument may be read only when the caller passed one. O_TMPFILE shares a bit with
    // O_DIRECTORY, so the whole mask is compared; otherwise opening a directory would read an
    // absent argument.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    const auto realOpen = velmora::test::real<int (*)(const char*, int, ...)>("open");
    velmora::test::State& shared = velmora::test::state();
    std::function<void()> action;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.action && shared.actionPath == path) {
            // Taken out under the lock but run after it: the action may open files itself, which
            // locks the same mutex, and being cleared already it cannot start itself again.
            action = std::exchange(shared.action, nullptr);
        }
    }
    if (action) {
        action();
    }
    if ((flags & O_CREAT) != 0) {
        velmora::test::State& s = velmora::test::state();
        std::string bytes;
        bool create = false;
        {
            const std::lock_guard<std::mutex> lock(s.mutex);
            // The path must match as spelled, and an empty one means nothing is armed. An open
            // without O_CREAT leaves the request waiting.
            create = !s.createPath.empty() && s.createPath == path;
            if (create) {
                bytes = s.createBytes;
                s.createPath.clear();
            }
        }
        if (create) {
            // O_EXCL leaves a file that already exists untouched. The caller's open below then
            // meets the new file, and fails with EEXIST if it asked for O_EXCL too.
            const int other = realOpen(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (other >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(other, bytes.data(), bytes.size());
                ::close(other);
            }
        }
    }
    return realOpen(path, flags, mode);
}

}  // extern "C"
