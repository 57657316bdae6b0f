#pragma once

#include <array>
#include <streambuf>

namespace velmora::cli {

// Standard output for a command: a buffer of its own over the file descriptor, so that a write
// that fails (a full disk, a closed pipe, a file open for reading only) is known with its errno.
// After the first failure nothing more is written and the stream that uses it fails, which makes
// the record writer stop asking for rows.
class DescriptorOutput final : public std::streambuf {
public:
    explicit DescriptorOutput(int descriptor);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first write that failed; 0 while all went well.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool writeOut(const char* text, std::size_t count);
    bool drain();

    int descriptor_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace velmora::cli
