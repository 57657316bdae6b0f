/*
 * Gathers a stream's characters in a fixed buffer and passes them to the descriptor when the
 * buffer cannot take more, on a flush and at destruction. All output goes through writeOut, which
 * keeps the first errno and refuses everything after it. Text still in the buffer has not been
 * tried yet, so error() speaks for the whole output only after a flush.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace velmora::cli {

DescriptorOutput::DescriptorOutput(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() {
    drain();
}

bool DescriptorOutput::writeOut(const char* text, std::size_t count) {
    while (count > 0 && error_ == 0) {
        const ssize_t written = ::write(descriptor_, text, count);
        if (written < 0) {
            // A call interrupted by a signal wrote nothing and is repeated with the same text; any
            // other errno ends the loop through its condition.
            if (errno != EINTR) {
                error_ = errno;
            }
            continue;
        }
        text += written;
        count -= static_cast<std::size_t>(written);
    }
    return error_ == 0;
}

bool DescriptorOutput::drain() {
    // Counted before setp, which moves pptr back to the start; the bytes themselves stay in place
    // for writeOut.
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return writeOut(buffer_.data(), pending);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    // Called with eof there is no character to store, and the call only drains.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(count));
        return count;
    }
    // A piece larger than the room left goes straight out after what is buffered.
    if (!drain() || !writeOut(text, size)) {
        return 0;
    }
    return count;
}

int DescriptorOutput::sync() {
    return drain() ? 0 : -1;
}

}  // namespace velmora::cli
