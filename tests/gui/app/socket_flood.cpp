// Floods a local socket as a misbehaving process of the same user would, for the single-instance
// tests. Plain POSIX, so that it holds its connections in a process of its own.
//
//   socket_flood PATH idle COUNT SECONDS    keeps COUNT connections open that send nothing: each
//   one
//                                           the server closes is opened again, until SECONDS pass
//   socket_flood PATH bytes MEGABYTES SECONDS   one connection sends MEGABYTES of 'x' without a
//                                           newline, until the server closes it or SECONDS pass
//
// It prints "ready" once the flood is in place (COUNT connections made, or the first megabyte
// written), and at the end one line of counts: "connections N closed M" or "written N closed 0|1".
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A non-blocking connection, or -1 while the server's queue is full or it is not there.
int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the server has closed the connection.
bool closedByServer(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) {
        return false;
    }
    char byte = 0;
    return (p.revents & (POLLHUP | POLLERR)) != 0 || ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

int idle(const std::string& path, int count, Clock::time_point end) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> open;
    long connections = 0;
    long closed = 0;
    bool ready = false;
    while (Clock::now() < end) {
        for (auto it = open.begin(); it != open.end();) {
            if (closedByServer(*it)) {
                ::close(*it);
                it = open.erase(it);
                ++closed;
            } else {
                ++it;
            }
        }
        while (static_cast<int>(open.size()) < count && Clock::now() < end) {
            const int fd = connectTo(path);
            if (fd < 0) {
                break;  // the queue is full: look at the open ones again first
            }
            open.push_back(fd);
            ++connections;
        }
        if (!ready && connections >= count) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const int fd : open) {
        ::close(fd);
    }
    std::printf("connections %ld closed %ld\n", connections, closed);
    return ready ? 0 : 1;
}

int bytes(const std::string& path, long megabytes, Clock::time_point end) {
    int fd = -1;
    while (fd < 0 && Clock::now() < end) {
        fd = connectTo(path);
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (fd < 0) {
        return 1;
    }
    const std::vector<char> block(64 * 1024, 'x');
    const long total = megabytes * 1024 * 1024;
    long written = 0;
    bool closed = false;
    bool ready = false;
    while (written < total && !closed && Clock::now() < end) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 10);
        if ((p.revents & (POLLHUP | POLLERR)) != 0) {
            closed = true;
            break;
        }
        if ((p.revents & POLLOUT) == 0) {
            continue;
        }
        const ssize_t sent = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            closed = errno == EPIPE || errno == ECONNRESET;
            continue;
        }
        written += sent;
        if (!ready && written >= 1024 * 1024) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
    if (!ready) {
        std::printf("ready\n");
    }
    ::close(fd);
    std::printf("written %ld closed %d\n", written, closed ? 1 : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: socket_flood PATH idle COUNT SECONDS | PATH bytes MB SECONDS\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string mode = argv[2];
    const long amount = std::strtol(argv[3], nullptr, 10);
    const auto end = Clock::now() + std::chrono::seconds(std::strtol(argv[4], nullptr, 10));
    if (mode == "idle") {
        return idle(path, static_cast<int>(amount), end);
    }
    if (mode == "bytes") {
        return bytes(path, amount, end);
    }
    return 2;
}
