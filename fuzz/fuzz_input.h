#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velmora::fuzz {

// Reads a fuzzer's bytes front to back; past the end every byte reads as zero.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return position_ >= size_; }

    std::uint8_t byte() { return atEnd() ? 0 : data_[position_++]; }

    // The next sizeof(T) bytes as the bits of a T (a double may so be any NaN or infinity).
    template <class T>
    T raw() {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) {
            b = byte();
        }
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    // A text of `units` units: one byte each (Latin-1) or, when `wide`, two (UTF-16,
    // little-endian), so that lone surrogates, byte-order marks and U+0000 all occur.
    std::u16string text(std::size_t units, bool wide) {
        std::u16string out;
        for (std::size_t i = 0; i < units && !atEnd(); ++i) {
            out.push_back(unit(wide));
        }
        return out;
    }

    // What is left, as one text.
    std::u16string rest(bool wide) {
        std::u16string out;
        while (!atEnd()) {
            out.push_back(unit(wide));
        }
        return out;
    }

private:
    char16_t unit(bool wide) {
        const std::uint8_t low = byte();
        if (!wide) {
            return low;
        }
        return static_cast<char16_t>(low | (byte() << 8));
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Ends the run with a message: libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

// The bits of two doubles compare equal (so -0 differs from +0, and a NaN equals itself).
inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace velmora::fuzz
