#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

// The program's texts are written in Russian, once, where they are used; their English is a
// translation kept in the catalogue (src/language/velmora_en.ts, which Qt's lupdate fills from
// these markers and lrelease builds into the program). A Russian run shows the source itself.
//
// A text of the Qt-free core: its catalogue context and its Russian source, both as UTF-8 (the
// catalogue's key) and as UTF-16 (what the core writes). VELMORA_TR writes the literal once;
// the compiler makes both forms of it.
struct SourceText {
    const char* context;
    const char* key;
    std::u16string_view russian;
};

#define VELMORA_TR(context, text) (::velmora::SourceText{context, text, u"" text})
// Marks a text of a table (a dialog template, the strategy catalogue) for the catalogue where the
// table's reader knows its context: the literal as UTF-16, translated by sayMarked.
#define VELMORA_MARK(context, text) (u"" text)

// The text in the language of the run: its translation when the catalogue has one, else the
// Russian source.
std::u16string say(const SourceText& text);
// The same for a marked text, looked up under `context`.
std::u16string sayMarked(const char* context, std::u16string_view russian);

// A UTF-8 text of the command line under `context`, in the run's language, as UTF-8.
std::string sayUtf8(const char* context, const char* russian);

// A text said from its parts in both wordings: `shown` in the run's language, for people, and
// `russian`, its source, for where it is data (a JSON value is the same bytes in every run).
struct SaidText {
    std::u16string shown;
    std::u16string russian;
};

// While one lives, say(), sayMarked() and sayUtf8() on its thread give the Russian sources.
class RussianSources {
public:
    RussianSources();
    ~RussianSources();
    RussianSources(const RussianSources&) = delete;
    RussianSources& operator=(const RussianSources&) = delete;
};

// Whether say() on this thread gives translations: an English run, outside RussianSources.
bool translating();

// `build()`, a text said from its parts, in both wordings; built a second time only when the
// run translates.
template <typename Build>
SaidText sayBoth(Build&& build) {
    std::u16string shown = build();
    if (!translating()) {
        std::u16string russian = shown;
        return {std::move(shown), std::move(russian)};
    }
    const RussianSources sources;
    return {std::move(shown), build()};
}

// `pattern` with %1 .. %9 replaced by `values` in order: a translation may place them anywhere.
std::u16string fill(std::u16string_view pattern, std::initializer_list<std::u16string_view> values);
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The catalogue's lookup: the translation of UTF-8 `key` under `context`, or nothing. The Qt
// layer installs one for an English run (language/); without one every text is its source.
using Translator = std::optional<std::u16string> (*)(const char* context, const char* key);
void setTranslator(Translator translator);

}  // namespace velmora
