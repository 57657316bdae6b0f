#include "platform/words.h"

#include <atomic>
#include <utility>

#include "platform/utf8.h"

namespace velmora {
namespace {

std::atomic<Translator> installed{nullptr};

}  // namespace

void setTranslator(Translator translator) {
    installed.store(translator, std::memory_order_release);
}

std::u16string say(const SourceText& text) {
    if (const Translator translator = installed.load(std::memory_order_acquire)) {
        if (std::optional<std::u16string> found = translator(text.context, text.key)) {
            return *std::move(found);
        }
    }
    return std::u16string(text.russian);
}

std::u16string sayMarked(const char* context, std::u16string_view russian) {
    if (const Translator translator = installed.load(std::memory_order_acquire)) {
        if (std::optional<std::u16string> found = translator(context, utf8(russian).c_str())) {
            return *std::move(found);
        }
    }
    return std::u16string(russian);
}

std::string sayUtf8(const char* context, const char* russian) {
    if (const Translator translator = installed.load(std::memory_order_acquire)) {
        if (std::optional<std::u16string> found = translator(context, russian)) {
            return utf8(*found);
        }
    }
    return russian;
}

std::u16string fill(std::u16string_view pattern,
                    std::initializer_list<std::u16string_view> values) {
    std::u16string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        const auto index = static_cast<std::size_t>(next - u'1');
        if (pattern[i] == u'%' && next >= u'1' && next <= u'9' && index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace velmora
