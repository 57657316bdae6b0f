/*
 * Decides which field of a chain file's header holds which column. readColumnMapping turns the
 * user's key=header pairs into a ColumnMapping, and layoutColumns applies that mapping to the
 * header first, then fills the unmapped columns through recognisedColumn. Both sides of a
 * comparison are folded, while messages quote the names as the file writes them. One table,
 * kColumns, supplies the keys, the recognised names and the lists shown in messages, so a change
 * there reaches all three.
 */
#include "market/chain_columns.h"

#include <algorithm>

#include "market/utf8_text.h"
#include "platform/words.h"

namespace velmora {
namespace {

// One row of the table. Eight names is the limit, and the expiry row already uses all of them, so
// a ninth needs a larger array. Rows with fewer leave empty views, which the loops over names must
// skip.
struct ColumnNames {
    ChainColumn column;
    std::string_view key;
    std::array<std::u16string_view, 8> names;  // folded; empty ones unused
};

// The names of each column, folded (small letters, "е" for "ё"), in English and Russian.
constexpr std::array<ColumnNames, kChainColumnCount> kColumns{{
    {ChainColumn::expiry,
     "expiry",
     {u"expiry", u"expiration", u"date", u"expiry date", u"expiration date", u"экспирация",
      u"дата исполнения", u"дата экспирации"}},
    {ChainColumn::type,
     "type",
     {u"type", u"c/p", u"call/put", u"option type", u"колл/пут", u"тип"}},
    {ChainColumn::strike, "strike", {u"strike", u"strike price", u"страйк"}},
    {ChainColumn::settlement,
     "settlement",
     {u"settlement", u"settle", u"price", u"last", u"расчетная цена"}},
    {ChainColumn::bid, "bid", {u"bid", u"покупка"}},
    {ChainColumn::ask, "ask", {u"ask", u"offer", u"продажа"}},
    {ChainColumn::volatility,
     "iv",
     {u"implied volatility", u"iv", u"volatility", u"implied vol", u"волатильность"}},
    {ChainColumn::futures,
     "futures",
     {u"underlying", u"futures", u"futures price", u"underlying price", u"фьючерс"}},
    {ChainColumn::volume, "volume", {u"volume", u"объем"}},
    {ChainColumn::openInterest, "oi", {u"open interest", u"oi", u"открытый интерес"}},
}};

// The enum's value serves as index into kColumns, into the mapping's headers and into the layout's
// fields. The rows of kColumns must therefore stand in the order of ChainColumn, or columnKey and
// namesOf would answer for another column.
std::size_t indexOf(ChainColumn c) {
    return static_cast<std::size_t>(c);
}

std::u16string quotedName(std::u16string_view name) {
    return u"«" + std::u16string(name) + u"»";
}

// A message about the file as a whole, said by `build`.
template <typename Build>
void fileProblem(std::vector<ChainMessage>& messages, ChainIssue issue,
                 std::optional<ChainColumn> column, Build&& build) {
    messages.push_back(chainMessage(0, column, issue, build));
}

std::u16string headerList(const std::vector<std::u16string>& names) {
    std::u16string list;
    for (const std::u16string& name : names) {
        list += (list.empty() ? u"" : u", ") + quotedName(name);
    }
    return list;
}

// The names by which a column is recognised, for a message.
std::u16string namesOf(ChainColumn c) {
    std::u16string list;
    for (const std::u16string_view name : kColumns[indexOf(c)].names) {
        if (!name.empty()) {
            list += (list.empty() ? u"" : u", ") + std::u16string(name);
        }
    }
    return list;
}

std::u16string keyText(ChainColumn c) {
    return utf16FromUtf8(columnKey(c));
}

}  // namespace

std::string_view columnKey(ChainColumn column) {
    return kColumns[indexOf(column)].key;
}

MappingRead readColumnMapping(std::string_view text) {
    ColumnMapping mapping;
    std::size_t start = 0;
    // The bound is <= so that an empty piece is still examined: "strike=K," has size 9, start
    // becomes 9 after the first pair, and the empty pair left there is refused. An empty text is
    // refused the same way. Without a trailing comma, start ends at size + 1 and the loop stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        // Only the first '=' splits the pair, so a header may itself contain '='. It can't contain
        // a comma, which has already ended the pair.
        const std::size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, std::min(equals, pair.size()));
        const ColumnNames* found = nullptr;
        for (const ColumnNames& c : kColumns) {
            found = c.key == key ? &c : found;
        }
        // Refuses a pair without '=', with an unknown key, or with nothing after the '='. The
        // order matters: equals + 1 is compared only once equals is known to be a position.
        if (equals == std::string_view::npos || found == nullptr || equals + 1 == pair.size()) {
            return {std::nullopt,
                    u"--columns: «" + quotedField(pair) +
                        say(VELMORA_TR("Chain",
                                       "»: нужно ключ=заголовок, ключ один из expiry, type, "
                                       "strike, settlement, bid, ask, iv, futures, volume, oi"))};
        }
        std::optional<std::string>& header = mapping.headers[indexOf(found->column)];
        if (header) {
            return {std::nullopt, say(VELMORA_TR("Chain", "--columns: ключ ")) +
                                      utf16FromUtf8(key) +
                                      say(VELMORA_TR("Chain", " указан дважды"))};
        }
        header = std::string(pair.substr(equals + 1));
        start = comma + 1;
    }
    return {mapping, {}};
}

// Compares exactly, so the caller must fold the name first; an unfolded "Strike" would not be
// found. The empty check keeps a blank header from matching the unused places of the table.
std::optional<ChainColumn> recognisedColumn(std::u16string_view folded) {
    for (const ColumnNames& c : kColumns) {
        for (const std::u16string_view name : c.names) {
            if (!name.empty() && name == folded) {
                return c.column;
            }
        }
    }
    return std::nullopt;
}

std::optional<ColumnLayout> layoutColumns(const std::vector<std::string>& header,
                                          const ColumnMapping& mapping,
                                          std::vector<ChainMessage>& messages) {
    ColumnLayout layout;
    // Runs parallel to layout.names: index i is the same header field in both, one form for
    // comparing and the other for messages.
    std::vector<std::u16string> folded;
    for (const std::string& name : header) {
        layout.names.push_back(utf16FromUtf8(name));
        folded.push_back(foldedName(name));
    }
    bool complete = true;
    for (const ColumnNames& c : kColumns) {
        const std::optional<std::string>& mapped = mapping.headers[indexOf(c.column)];
        if (!mapped) {
            continue;
        }
        const std::u16string wanted = foldedName(*mapped);
        // The loop ends at the first match, so when two fields carry the mapped name the leftmost
        // is taken, without a note.
        for (std::size_t i = 0; i < folded.size() && !layout.field[indexOf(c.column)]; ++i) {
            if (folded[i] == wanted) {
                layout.field[indexOf(c.column)] = i;
            }
        }
        if (!layout.field[indexOf(c.column)]) {
            fileProblem(messages, ChainIssue::mappedColumnAbsent, c.column, [&] {
                return say(VELMORA_TR("Chain", "нет столбца ")) +
                       quotedName(utf16FromUtf8(*mapped)) + u" (" + keyText(c.column) +
                       say(VELMORA_TR("Chain", " в соответствии столбцов); заголовки: ")) +
                       headerList(layout.names);
            });
            // The loop goes on after a failure, so that one run reports every mapped header that
            // is absent.
            complete = false;
        }
    }
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const std::optional<ChainColumn> c = recognisedColumn(folded[i]);
        // A mapped column is not looked for by its usual names, even when its mapped header was
        // absent. The test is by column, not by field: with settlement=bid, the field "bid" serves
        // settlement and is also recognised as bid.
        if (!c || mapping.headers[indexOf(*c)]) {
            continue;
        }
        std::optional<std::size_t>& field = layout.field[indexOf(*c)];
        // Only a note: complete stays true, so messages may be filled although a layout is
        // returned. With the headers Last and Price, in that order, settlement is read from Last
        // and Price is reported.
        if (field) {
            fileProblem(messages, ChainIssue::sameColumnTwice, c, [&] {
                return say(VELMORA_TR("Chain", "столбцы ")) + quotedName(layout.names[*field]) +
                       say(VELMORA_TR("Chain", " и ")) + quotedName(layout.names[i]) +
                       say(VELMORA_TR("Chain", " оба читаются как ")) + keyText(*c) +
                       say(VELMORA_TR("Chain", ": взят первый"));
            });
            continue;
        }
        field = i;
    }
    // Stops before the checks below, which would otherwise report a mapped but absent strike a
    // second time as a missing column.
    if (!complete) {
        return std::nullopt;
    }
    for (const ChainColumn c : {ChainColumn::expiry, ChainColumn::type, ChainColumn::strike}) {
        if (!layout.has(c)) {
            fileProblem(messages, ChainIssue::missingColumn, c, [&] {
                return say(VELMORA_TR("Chain", "нет столбца ")) + keyText(c) + u" (" + namesOf(c) +
                       say(VELMORA_TR("Chain", "); заголовки: ")) + headerList(layout.names);
            });
            complete = false;
        }
    }
    // Any one of the four is enough, since a volatility can stand in for a price. A futures column
    // is not demanded here.
    if (!layout.has(ChainColumn::settlement) && !layout.has(ChainColumn::bid) &&
        !layout.has(ChainColumn::ask) && !layout.has(ChainColumn::volatility)) {
        fileProblem(messages, ChainIssue::noPriceColumn, std::nullopt, [&] {
            return say(VELMORA_TR(
                       "Chain",
                       "нет ни одного столбца цены (settlement, bid, ask или iv); заголовки: ")) +
                   headerList(layout.names);
        });
        complete = false;
    }
    if (!complete) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace velmora
