#pragma once

#include <cstddef>
#include <string>

namespace velmora::test {

// The test program's own open, open64, write, pwrite and close, in front of the C library's (the
// program's symbols come first for Qt's calls too): while a disk is made full, the files opened
// under its folder share `room` bytes, and a write past them writes what fits and then fails with
// ENOSPC, as on a disk that has run out of space. Writes to every other file go through as usual.
// Link the program with this file and ${CMAKE_DL_LIBS}.
class FullDisk {
public:
    FullDisk(std::string folder, std::size_t room);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // The writes that failed for want of room.
    int refusedWrites() const;
};

}  // namespace velmora::test
