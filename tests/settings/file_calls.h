#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora::test {

// The test program's own fsync, fdatasync, rename, renameat, linkat and open, in front of the C
// library's (the program's symbols come first for Qt's calls too): they record what reaches the
// disk and what gets a name, and can play another process that creates a file at the last moment,
// or a rename that fails.

struct FileCall {
    enum class Kind { sync, named };  // data written to the disk; a file given a name
    Kind kind;
    dev_t device;  // of the file synced or named
    ino_t inode;
};

// Starts recording anew; the calls since then.
void startRecordingFileCalls();
std::vector<FileCall> recordedFileCalls();

// Right before the next open() that would create `path`, puts a file of `bytes` there, as a
// second start of the program at the same moment would.
void createBeforeNextOpen(const std::string& path, const std::string& bytes);

// Right before the next open() of `path`, whatever its flags, runs `action`: another process
// changing what the path names at the last moment.
void runBeforeNextOpen(const std::string& path, std::function<void()> action);

// The next rename() or renameat() fails with `error` and renames nothing, as on a disk that fails.
void failNextRename(int error);

}  // namespace velmora::test
