#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace velmora::test {

// A named pipe that no one writes to: code that opens it for reading without O_NONBLOCK waits for
// a writer for good, and code that reads it waits for data. While the object lives, a watcher
// lets such a reader go after `graceMs` (it opens the pipe for writing and closes it again, so the
// open returns and the read sees the end) and remembers that it had to: a test that asserts
// wasNeeded() is false fails where the code blocks, instead of hanging.
class StuckPipe {
public:
    StuckPipe(std::string path, int graceMs) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        watcher_ = std::thread([this, graceMs] { watch(graceMs); });
    }
    ~StuckPipe() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        woken_.notify_all();
        watcher_.join();
    }
    StuckPipe(const StuckPipe&) = delete;
    StuckPipe& operator=(const StuckPipe&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return path_; }
    bool wasNeeded() const { return needed_; }

private:
    void watch(int graceMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::milliseconds(graceMs),
                            [this] { return stopped_; })) {
            return;
        }
        // Past the grace: whoever waits on the pipe is let go, as often as it comes back.
        while (!woken_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopped_; })) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                needed_ = true;
                ::close(fd);
            }
        }
    }

    std::string path_;
    bool made_ = false;
    std::atomic<bool> needed_{false};
    std::mutex mutex_;
    std::condition_variable woken_;
    bool stopped_ = false;
    std::thread watcher_;
};

}  // namespace velmora::test
