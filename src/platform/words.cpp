/*
 * Gives a text in the run's language: it asks the installed translator and falls back to the
 * Russian source when there is none, when it finds nothing, or while a RussianSources lives on the
 * thread. The translator is shared by all threads, the scope counter belongs to one. Placeholders
 * are filled in a separate step, after the wording is chosen.
 */
#include "platform/words.h"

#include <atomic>
#include <utility>

#include "platform/utf8.h"

namespace velmora {
namespace {

// The release store pairs with the acquire load, so a thread that sees the translator also sees
// what was written before it was installed.
std::atomic<Translator> installed{nullptr};

// How many RussianSources live on this thread.
thread_local int russianScopes = 0;

// The catalogue's lookup for a text said on this thread, or none.
Translator activeLookup() {
    return russianScopes > 0 ? nullptr : installed.load(std::memory_order_acquire);
}

}  // namespace

RussianSources::RussianSources() {
    // A count, not a flag: when an inner scope ends, the outer one still holds.
    ++russianScopes;
}

RussianSources::~RussianSources() {
    --russianScopes;
}

bool translating() {
    return activeLookup() != nullptr;
}

void setTranslator(Translator translator) {
    installed.store(translator, std::memory_order_release);
}

std::u16string say(const SourceText& text) {
    if (const Translator lookup = activeLookup()) {
        if (std::optional<std::u16string> found = lookup(text.context, text.key)) {
            return *std::move(found);
        }
    }
    return std::u16string(text.russian);
}

std::u16string sayMarked(const char* context, std::u16string_view russian) {
    if (const Translator lookup = activeLookup()) {
        if (std::optional<std::u16string> found = lookup(context, utf8(russian).c_str())) {
            return *std::move(found);
        }
    }
    return std::u16string(russian);
}

std::string sayUtf8(const char* context, const char* russian) {
    if (const Translator lookup = activeLookup()) {
        if (std::optional<std::u16string> found = lookup(context, russian)) {
            return utf8(*found);
        }
    }
    return russian;
}

namespace {

// One pass over the pattern, so a "%1" inside an inserted value stays as it is. With values a and
// b, "%2: %1, %3" gives "b: a, %3": a placeholder without a value is kept. "%10" reads as %1
// followed by 0.
template <typename Char>
std::basic_string<Char> filled(std::basic_string_view<Char> pattern,
                               std::initializer_list<std::basic_string_view<Char>> values) {
    std::basic_string<Char> out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const Char next = i + 1 < pattern.size() ? pattern[i + 1] : Char('\0');
        const auto index = static_cast<std::size_t>(next - Char('1'));
        if (pattern[i] == Char('%') && next >= Char('1') && next <= Char('9') &&
            index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::u16string fill(std::u16string_view pattern,
                    std::initializer_list<std::u16string_view> values) {
    return filled(pattern, values);
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return filled(pattern, values);
}

}  // namespace velmora
