#include "position/checked_json.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/words.h"
#include "position/atomic_file.h"

namespace velmora {
namespace {

constexpr std::size_t kMessageCharacters = 40;
// No object of a position file has a dozen fields; many more is not one, and the library's
// ordered objects look keys up one by one.
constexpr std::size_t kMaxObjectFields = 64;

// The key or index at which a container of the document is being filled.
struct Frame {
    Json* value;
    std::string key;  // objects: the key whose value is being read
};

// Builds the document from the parser's events; every handler returns false to stop.
class CheckedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit CheckedBuilder(Json& root) : root_(root) {}

    bool null() { return place(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return place(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return place(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return place(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) {
        return place(Json(value)) != nullptr;
    }
    bool string(string_t& value) { return place(Json(std::move(value))) != nullptr; }
    bool binary(binary_t&) {
        return fail(say(VELMORA_TR("Position", "файл: не JSON")));
    }  // text never holds binary values

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& key) {
        Frame& top = frames_.back();
        if (top.value->size() >= kMaxObjectFields) {
            const std::u16string path = pathText({});
            return fail((path.empty() ? say(VELMORA_TR("Position", "файл")) : path) +
                        say(VELMORA_TR("Position", ": больше ")) +
                        formatInteger(static_cast<std::int64_t>(kMaxObjectFields)) +
                        say(VELMORA_TR("Position", " полей")));
        }
        if (top.value->contains(key)) {
            return fail(pathText(key) + say(VELMORA_TR("Position", ": поле повторяется")));
        }
        top.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        return fail(say(VELMORA_TR("Position", "файл: не JSON (ошибка около байта ")) +
                    formatInteger(static_cast<std::int64_t>(position)) + u")");
    }

    const std::u16string& message() const { return message_; }

private:
    bool fail(std::u16string message) {
        if (message_.empty()) {
            message_ = std::move(message);
        }
        return false;
    }

    // Puts a value where the document is being filled; null when there is no such place.
    Json* place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = frames_.back();
        if (top.value->is_object()) {
            Json& slot = (*top.value)[top.key];
            slot = std::move(value);
            return &slot;
        }
        top.value->push_back(std::move(value));
        return &top.value->back();
    }

    bool open(Json container) {
        if (frames_.size() >= kMaxJsonDepth) {
            return fail(say(VELMORA_TR("Position", "файл: вложенность глубже ")) +
                        formatInteger(static_cast<std::int64_t>(kMaxJsonDepth)) +
                        say(VELMORA_TR("Position", " уровней")));
        }
        Json* value = place(std::move(container));
        frames_.push_back({value, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    // The path of a key in the innermost open object ("legs[2].strike"), or of that object
    // itself for an empty key.
    std::u16string pathText(std::string_view key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.value->is_object()) {
                path += (path.empty() ? "" : ".") + f.key;
            } else {
                char digits[24];
                char* end = std::to_chars(digits, digits + sizeof digits, f.value->size() - 1).ptr;
                path += "[" + std::string(digits, end) + "]";
            }
        }
        if (!key.empty()) {
            path += path.empty() ? "" : ".";
            path += key;
        }
        return messageText(path);
    }

    Json& root_;
    std::vector<Frame> frames_;
    std::u16string message_;
};

}  // namespace

bool parseCheckedJson(std::string_view text, Json& out, std::u16string& message) {
    // The library's scanner ends the text at a NUL byte, and would take what follows with it. No
    // JSON text holds one (a string spells it \u0000).
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        message = say(VELMORA_TR("Position", "файл: не JSON (ошибка около байта ")) +
                  formatInteger(static_cast<std::int64_t>(nul + 1)) + u")";
        return false;
    }
    Json document;
    CheckedBuilder builder(document);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                    true, false);
    if (!ok) {
        message = builder.message().empty() ? say(VELMORA_TR("Position", "файл: не JSON"))
                                            : builder.message();
        return false;
    }
    out = std::move(document);
    return true;
}

bool readJsonObject(std::string_view text, std::size_t limit, Json& out,
                    std::vector<std::u16string>& messages) {
    if (text.size() > limit) {
        messages = {tooLarge(limit)};
        return false;
    }
    Json root;
    std::u16string syntax;
    if (!parseCheckedJson(text, root, syntax)) {
        messages = {syntax};
        return false;
    }
    if (!root.is_object()) {
        messages = {say(VELMORA_TR("Position", "файл: нужен объект JSON"))};
        return false;
    }
    out = std::move(root);
    return true;
}

std::u16string messageText(std::string_view utf8) {
    std::u16string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (characters++ == kMessageCharacters) {
            out += u"…";
            break;
        }
        // The parser lets no byte of no character through; were one met, U+FFFD stands for it.
        std::optional<char32_t> c = readUtf8CodePoint(utf8, i);
        if (!c) {
            c = 0xFFFD;
            ++i;
        }
        appendUtf16(out, *c);
    }
    return out;
}

}  // namespace velmora
