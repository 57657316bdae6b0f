#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/streamed_value.h"

namespace velmora {

// A value in the data stream form that is left out of a reading, and why.
struct UnreadValue {
    std::size_t line;  // of the file, 1 for the first
    StreamedValue reason;
};

// `bytes`, a file in the native INI form, without the lines of the values that QSettings would
// decode from their data stream ("@Variant(…)", "@DateTime(…)", alone or in a list) and that
// checkStreamedValue does not find decodable; those values in `unread`, in the file's order.
// Every other byte stays, so that QSettings reads the rest of the file as it would have.
std::string withoutUndecodableValues(std::string_view bytes, std::vector<UnreadValue>& unread);

// The line that says which values were left out and why, for the user: "значение … в строке 3 не
// прочитано (…)".
std::string describeUnreadValues(const std::vector<UnreadValue>& unread);

}  // namespace velmora
