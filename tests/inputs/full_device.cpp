// The settings writer's write(), in front of the C library's (the program's symbols come first
// for Qt's calls too): with VELMORA_TEST_FULL_DEVICE_OF=<path> in the environment, a write to a
// file on the file system that holds <path> fails as on a full disk, with ENOSPC; every other
// write goes through. So a test plays a full /dev/shm while the temporary folder has room.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The device of the full file system, looked up once; 0 for none.
dev_t fullDevice() {
    static const dev_t device = [] {
        const char* path = std::getenv("VELMORA_TEST_FULL_DEVICE_OF");
        struct stat info {};
        return path != nullptr && ::stat(path, &info) == 0 ? info.st_dev : dev_t{0};
    }();
    return device;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    struct stat info {};
    if (fullDevice() != 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_dev == fullDevice()) {
        errno = ENOSPC;
        return -1;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    return real(fd, data, size);
}
