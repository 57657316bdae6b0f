/*
 * Lets a test make one folder run out of space by standing between the program and the C library.
 * The open calls record the descriptors of files under the folder, the writes look theirs up in
 * that record, and close takes it out again. The record is shared by the whole process behind one
 * mutex, and FullDisk only fills it in and switches it on or off. A second object would therefore
 * reset the first one's room and count, and files opened before the object exists are not limited.
 */
#include "support/full_disk.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <mutex>
#include <set>
#include <string_view>

namespace velmora::test {
namespace {

struct Disk {
    std::mutex mutex;
    bool full = false;
    std::string folder;
    std::size_t room = 0;
    std::set<int> files;  // the descriptors of files under the folder
    int refused = 0;
};

Disk& disk() {
    static Disk shared;
    return shared;
}

// RTLD_NEXT looks past the program's own definition, so forwarding `open` reaches the library's
// function instead of calling itself.
template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void opened(int fd, const char* path) {
    if (fd < 0 || path == nullptr) {
        return;
    }
    Disk& d = disk();
    const std::lock_guard<std::mutex> lock(d.mutex);
    if (d.full && std::string_view(path).starts_with(d.folder)) {
        d.files.insert(fd);
    }
}

// The mode is read only when the flags call for one, since other callers may pass no third
// argument. O_TMPFILE is compared whole because it contains the O_DIRECTORY bit, which a plain
// open of a folder may also set.
mode_t modeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
               ? static_cast<mode_t>(va_arg(arguments, int))
               : 0;
}

}  // namespace

FullDisk::FullDisk(std::string folder, std::size_t room) {
    Disk& d = disk();
    const std::lock_guard<std::mutex> lock(d.mutex);
    d.full = true;
    d.folder = std::move(folder);
    d.room = room;
    d.files.clear();
    d.refused = 0;
}

FullDisk::~FullDisk() {
    Disk& d = disk();
    const std::lock_guard<std::mutex> lock(d.mutex);
    d.full = false;
    d.files.clear();
}

int FullDisk::refusedWrites() const {
    Disk& d = disk();
    const std::lock_guard<std::mutex> lock(d.mutex);
    return d.refused;
}

}  // namespace velmora::test

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = velmora::test::modeOf(flags, arguments);
    va_end(arguments);
    const int fd = velmora::test::real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
    velmora::test::opened(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = velmora::test::modeOf(flags, arguments);
    va_end(arguments);
    const int fd = velmora::test::real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
    velmora::test::opened(fd, path);
    return fd;
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto realWrite =
        velmora::test::real<ssize_t (*)(int, const void*, size_t)>("write");
    velmora::test::Disk& d = velmora::test::disk();
    {
        const std::lock_guard<std::mutex> lock(d.mutex);
        if (d.full && d.files.count(fd) != 0 && count > 0) {
            // With 10 bytes of room, a write of 8 passes and leaves 2, a write of 5 is cut to 2,
            // and the next one returns -1 and counts as refused.
            if (d.room == 0) {
                ++d.refused;
                errno = ENOSPC;
                return -1;
            }
            count = std::min(count, d.room);
            d.room -= count;
        }
    }
    return realWrite(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    static const auto realWrite =
        velmora::test::real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    velmora::test::Disk& d = velmora::test::disk();
    {
        const std::lock_guard<std::mutex> lock(d.mutex);
        if (d.full && d.files.count(fd) != 0 && count > 0 && d.room < count) {
            ++d.refused;
            errno = ENOSPC;
            return -1;
        }
    }
    return realWrite(fd, bytes, count, offset);
}

int close(int fd) {
    {
        velmora::test::Disk& d = velmora::test::disk();
        const std::lock_guard<std::mutex> lock(d.mutex);
        // Forgotten before the real close: once closed, the number may go at once to a file
        // another thread opens, and a later erase would drop that new entry.
        d.files.erase(fd);
    }
    return velmora::test::real<int (*)(int)>("close")(fd);
}

}  // extern "C"
