#pragma once

// A position file's text that the reader must refuse, and the messages it gives, for the tests of
// both versions of the file.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "position/position_file.h"
#include "support/position_builders.h"

namespace velmora::test {

inline std::string joined(const std::vector<std::u16string>& messages) {
    std::string out;
    for (const std::u16string& m : messages) {
        out += utf8(m) + "\n";
    }
    return out;
}

// The text is refused, its first message is `message`, and the position given stays untouched.
inline void expectRefused(const std::string& text, const std::u16string& message) {
    Position out = emptyPosition();
    std::vector<std::u16string> messages;
    EXPECT_FALSE(readPositionText(text, out, messages)) << utf8(message);
    ASSERT_FALSE(messages.empty()) << utf8(message);
    EXPECT_EQ(messages[0], message) << joined(messages);
    EXPECT_TRUE(out.legs.empty());  // untouched
}

}  // namespace velmora::test
