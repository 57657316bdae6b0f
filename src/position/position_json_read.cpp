// The position file's text to a position: the document's fields one by one, each value of the
// kind it must be, then the checks of the position itself.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/text.h"
#include "platform/words.h"
#include "position/checked_json.h"
#include "position/dates.h"
#include "position/position_check.h"
#include "position/position_file.h"
#include "position/position_json.h"
#include "position/smile_check.h"

namespace velmora {
namespace {

// refuseUnknown matches a document's keys against these tables, so a field that a reader below
// asks for must also stand here, or files that hold it are refused. The version 1 table lacks
// "sticky" and "style", which makes either one an unknown field in a version 1 file. Keep the
// array sizes exact: a spare slot would be an empty name, and an empty key would then pass as
// known.
constexpr std::array<std::string_view, 11> kRootFields = {
    "format",     "version", "now",       "rate",     "futuresPrice", "volatility",
    "multiplier", "model",   "curveRule", "expiries", "legs"};
constexpr std::array<std::string_view, 3> kExpiryFields = {"date", "futuresPrice", "volatility"};
// Version 2 adds the option style, the sticky rule, and a smile to an expiry.
constexpr std::array<std::string_view, 13> kRootFieldsV2 = {
    "format", "version",   "now",    "rate",  "futuresPrice", "volatility", "multiplier",
    "model",  "curveRule", "sticky", "style", "expiries",     "legs"};
constexpr std::array<std::string_view, 4> kExpiryFieldsV2 = {"date", "futuresPrice", "volatility",
                                                             "smile"};
// The two smile tables are kept apart so that "fit" decides what may follow: a "k" list beside
// "svi", or a "rho" beside "points", is refused as unknown.
constexpr std::array<std::string_view, 9> kSviFields = {"fit", "years", "a",       "b",       "rho",
                                                        "m",   "s",     "lowestK", "highestK"};
constexpr std::array<std::string_view, 4> kPointsFields = {"fit", "years", "k", "w"};
constexpr std::array<std::string_view, 6> kLegFields = {"kind",     "expiry", "strike",
                                                        "quantity", "entry",  "volatility"};

// Root fields are read with an empty path, so join("", "rate") gives "rate" with no leading dot,
// while join("legs", "x") gives "legs.x".
std::string join(std::string_view path, std::string_view field) {
    std::string out(path);
    if (!out.empty()) {
        out += '.';
    }
    out += field;
    return out;
}

std::string indexed(std::string_view path, std::size_t i) {
    return std::string(path) + "[" + indexText(i) + "]";
}

// The price of one expiry that the file gives, by date.
struct ExpiryQuote {
    SYSTEMTIME date{};
    // None here means that the file gives no price for this expiry; marketAt and marketV2 then put
    // the root's futuresPrice in its place, and do the same for volatility.
    std::optional<double> futuresPrice;
    std::optional<double> volatility;
    // Filled by readExpiriesV2 alone; a version 1 file leaves it empty, and marketAt does not look
    // at it.
    std::optional<Smile> smile;
};

// Reads the document's fields, noting every problem; what could not be read stays empty.
class FieldReader {
public:
    // Grows only, in the order of reading. readSmile and readLeg compare its size before and after
    // their work to learn whether they noted something themselves, and readPositionJson accepts a
    // document only while it is empty, so no entry may be dropped along the way.
    std::vector<std::u16string> problems;

    void problem(std::string_view path, std::u16string_view why) {
        std::u16string text = messageText(path);
        text += u": ";
        text += why;
        problems.push_back(std::move(text));
    }

    // The fields of `object` that `known` does not name are refused one by one.
    template <std::size_t N>
    void refuseUnknown(const Json& object, std::string_view path,
                       const std::array<std::string_view, N>& known) {
        // Callers test is_object() first, because a JSON iterator has a key only when it walks an
        // object.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                problem(join(path, it.key()), say(VELMORA_TR("Position", "неизвестное поле")));
            }
        }
    }

    // The field's value, or null with a problem when it must be there and is not.
    const Json* field(const Json& object, std::string_view path, std::string_view name,
                      bool required) {
        // A field given as null is present: it gets past this lookup and then fails the caller's
        // test of its kind. An optional field must therefore be left out, not set to null.
        const auto it = object.find(std::string(name));
        if (it == object.end()) {
            if (required) {
                problem(join(path, name), say(VELMORA_TR("Position", "нет поля")));
            }
            return nullptr;
        }
        // The pointer leads into the caller's document, so it holds only as long as that document
        // lives unchanged.
        return &*it;
    }

    // An empty result has two meanings: an optional field that is absent, with no problem noted,
    // or a field that is missing or of the wrong kind, with one noted. Callers that must tell them
    // apart look at `problems`.
    std::optional<double> number(const Json& object, std::string_view path, std::string_view name,
                                 bool required) {
        const Json* value = field(object, path, name, required);
        if (value == nullptr) {
            return std::nullopt;
        }
        // Integers count as numbers too, so 100 and 100.0 read alike; an integer beyond 2^53 may
        // be rounded on its way to double.
        if (!value->is_number()) {
            problem(join(path, name), say(VELMORA_TR("Position", "нужно число")));
            return std::nullopt;
        }
        return value->get<double>();
    }

    // A list of 1 to `most` numbers.
    std::optional<std::vector<double>> numbers(const Json& object, std::string_view path,
                                               std::string_view name, std::size_t most) {
        const Json* value = field(object, path, name, true);
        if (value == nullptr) {
            return std::nullopt;
        }
        // is_array() has to come first, since a single number also has a size, of 1. Testing the
        // length before the reserve below keeps the memory taken within `most` numbers.
        if (!value->is_array() || value->empty() || value->size() > most) {
            problem(join(path, name), say(VELMORA_TR("Position", "нужен список от 1 до ")) +
                                          formatInteger(static_cast<std::int64_t>(most)) +
                                          say(VELMORA_TR("Position", " чисел")));
            return std::nullopt;
        }
        std::vector<double> out;
        out.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (!(*value)[i].is_number()) {
                problem(indexed(join(path, name), i), say(VELMORA_TR("Position", "нужно число")));
                // The first wrong element ends the reading, so a list of wrong values yields one
                // problem and not one for each element.
                return std::nullopt;
            }
            out.push_back((*value)[i].get<double>());
        }
        return out;
    }

    std::optional<std::int64_t> integer(const Json& object, std::string_view path,
                                        std::string_view name) {
        const Json* value = field(object, path, name, true);
        if (value == nullptr) {
            return std::nullopt;
        }
        // The parser keeps a non-negative literal as unsigned and a negative one as signed: 42
        // comes through here, -3 goes on below. This branch must stay first, because
        // is_number_integer() is true for unsigned values as well, and reading
        // 18446744073709551615 straight as int64 would turn it into -1. Values too large for int64
        // become its maximum instead, for the caller's range check to refuse.
        if (value->is_number_unsigned()) {
            const auto u = value->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(u);
            }
            return std::numeric_limits<std::int64_t>::max();  // out of every range asked for
        }
        // A literal with a fraction or an exponent is stored as a floating-point number, so 3.0 is
        // refused although its value is whole. So is an integer too long for 64 bits, which the
        // parser also keeps as floating-point.
        if (!value->is_number_integer()) {
            problem(join(path, name), say(VELMORA_TR("Position", "нужно целое число")));
            return std::nullopt;
        }
        return value->get<std::int64_t>();
    }

    std::optional<std::string> text(const Json& object, std::string_view path,
                                    std::string_view name, bool required) {
        const Json* value = field(object, path, name, required);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_string()) {
            problem(join(path, name), say(VELMORA_TR("Position", "нужен текст")));
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    // A text that must be one of `names`, as the index of the one it is.
    template <std::size_t N>
    std::optional<std::size_t> choice(const Json& object, std::string_view path,
                                      std::string_view name, bool required,
                                      const std::array<std::string_view, N>& names,
                                      std::u16string_view why) {
        const std::optional<std::string> value = text(object, path, name, required);
        if (!value) {
            return std::nullopt;
        }
        // The match is exact, case included: "Call" is not "call".
        const auto it = std::find(names.begin(), names.end(), *value);
        if (it == names.end()) {
            problem(join(path, name), why);
            return std::nullopt;
        }
        // Callers cast this index straight to an enum, so the order of `names` is part of the file
        // format's meaning: reordering a table would silently change what a file says.
        return static_cast<std::size_t>(it - names.begin());
    }

    std::optional<SYSTEMTIME> date(const Json& object, std::string_view path,
                                   std::string_view name) {
        const std::optional<std::string> value = text(object, path, name, true);
        if (!value) {
            return std::nullopt;
        }
        // A value that is missing or not a text was already noted by text(), so a bad date gets
        // one problem, never two.
        const std::optional<SYSTEMTIME> date = readIsoDate(*value);
        if (!date) {
            problem(join(path, name), say(VELMORA_TR("Position", "нужна дата ГГГГ-ММ-ДД")));
        }
        return date;
    }

    // A checked value: the problem that `check` finds is the field's.
    template <class T, class Check>
    void checked(std::string_view path, const std::optional<T>& value, Check check) {
        // An empty value is passed over: it was either optional and absent, or noted when it was
        // read.
        if (value) {
            if (const std::optional<std::u16string> why = check(*value)) {
                problem(path, *why);
            }
        }
    }
};

// The file's version, 1 or 2; none with the problem when it is another or not a position file.
std::optional<std::int64_t> fileVersion(const Json& root, FieldReader& reader) {
    const std::optional<std::string> format = reader.text(root, "", "format", true);
    if (!format) {
        return std::nullopt;
    }
    // The format is tested before the version, so a JSON file of some other kind is told that it
    // is not a position file, not that its version is wrong.
    if (*format != kPositionFileFormat) {
        reader.problem(
            "format", say(VELMORA_TR("Position", "нужно «velmora-position»: это не файл позиции")));
        return std::nullopt;
    }
    const std::optional<std::int64_t> version = reader.integer(root, "", "version");
    if (!version) {
        return std::nullopt;
    }
    if (*version != kPositionFileVersion && *version != kPositionFileVersion2) {
        reader.problem(
            "version",
            say(VELMORA_TR("Position", "версия ")) + formatInteger(*version) +
                say(VELMORA_TR("Position",
                               " не поддерживается (эта программа читает версии 1 и 2)")));
        return std::nullopt;
    }
    return version;
}

// The fields an expiry's object has in either version: its date (none when it has no usable
// one), its futures price and its volatility, each checked; its other fields are `known`.
template <std::size_t N>
std::optional<SYSTEMTIME> readQuote(const Json& item, const std::string& path,
                                    const std::array<std::string_view, N>& known,
                                    ExpiryQuote& quote, FieldReader& reader) {
    reader.refuseUnknown(item, path, known);
    const std::optional<SYSTEMTIME> date = reader.date(item, path, "date");
    quote.futuresPrice = reader.number(item, path, "futuresPrice", false);
    quote.volatility = reader.number(item, path, "volatility", false);
    // The checks run whether or not the date was read, so an expiry that its caller will drop for
    // its date still has its bad price or volatility reported.
    reader.checked(join(path, "futuresPrice"), quote.futuresPrice, positiveProblem);
    reader.checked(join(path, "volatility"), quote.volatility, volatilityProblem);
    // Without a date the quote keeps its zero one, so callers must go by the returned value and
    // not by quote.date.
    if (date) {
        quote.date = *date;
    }
    return date;
}

std::vector<ExpiryQuote> readExpiries(const Json& root, FieldReader& reader) {
    std::vector<ExpiryQuote> quotes;
    const Json* list = reader.field(root, "", "expiries", false);
    if (list == nullptr) {
        return quotes;
    }
    if (!list->is_array()) {
        reader.problem("expiries", say(VELMORA_TR("Position", "нужен список")));
        return quotes;
    }
    // 12 June 2030 becomes 2030 * 10000 + 6 * 100 + 12 = 20300612. insert() reports in `second`
    // whether the key was new, so one call both looks the date up and records it.
    std::set<std::int32_t> days;  // the dates given so far, as yyyymmdd: each looked up once
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = indexed("expiries", i);
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            reader.problem(path, say(VELMORA_TR("Position", "нужен объект")));
            continue;
        }
        ExpiryQuote quote;
        const std::optional<SYSTEMTIME> date = readQuote(item, path, kExpiryFields, quote, reader);
        if (!date) {
            continue;
        }
        // A date off the quarterly calendar is not entered in `days`; given twice, it is reported
        // twice as not quarterly rather than once as a repeat.
        if (!isQuarterlyExpiryDate(*date)) {
            reader.problem(
                join(path, "date"),
                say(VELMORA_TR(
                    "Position",
                    "не дата квартальной экспирации (12 марта, июня, сентября или декабря)")));
        } else if (!days.insert(date->year * 10000 + date->month * 100 + date->day).second) {
            reader.problem(join(path, "date"),
                           say(VELMORA_TR("Position", "эта экспирация уже указана")));
        }
        // A quote with a refused date is still added. That has no effect on a market, because the
        // problem just noted makes readPositionJson return before marketAt sees the list.
        quotes.push_back(quote);
    }
    return quotes;
}

// An expiry's smile (version 2), its total variance over the years from `quoted` (the file's own
// "now") to the expiry unless it gives its years; none with the problems noted.
std::optional<Smile> readSmile(const Json& item, const std::string& path, const SYSTEMTIME& date,
                               const std::optional<SYSTEMTIME>& quoted, FieldReader& reader) {
    // The order matters: index 0 is read as SVI below, anything else as points.
    static constexpr std::array<std::string_view, 2> kFits = {"svi", "points"};
    if (!item.is_object()) {
        reader.problem(path, say(VELMORA_TR("Position", "нужен объект")));
        return std::nullopt;
    }
    // Problems noted earlier, in other fields or other expiries, must not cost this smile its
    // result, so only those added from here on count.
    const std::size_t before = reader.problems.size();
    const auto fit = reader.choice(item, path, "fit", true, kFits,
                                   say(VELMORA_TR("Position", "нужно «svi» или «points»")));
    if (!fit) {
        return std::nullopt;
    }
    const bool svi = *fit == 0;
    if (svi) {
        reader.refuseUnknown(item, path, kSviFields);
    } else {
        reader.refuseUnknown(item, path, kPointsFields);
    }
    const std::optional<double> years = reader.number(item, path, "years", false);
    // The years given win over those counted from `quoted`. The 0.0 is a filler for when neither
    // exists: both branches below return none without `quoted`, so no Smile is made with it.
    const double T = years ? *years : quoted ? yearsTo(ValuationTerms{*quoted}, date) : 0.0;
    if (!svi) {
        auto k = reader.numbers(item, path, "k", kMaxSmilePoints);
        auto w = reader.numbers(item, path, "w", kMaxSmilePoints);
        // The lengths are compared only when both lists were read; otherwise the missing one
        // already has its problem and a second would mislead.
        if (k && w && k->size() != w->size()) {
            reader.problem(join(path, "w"),
                           say(VELMORA_TR("Position", "нужно столько же чисел, сколько в k")));
        }
        // numbers() notes a problem whenever it returns none, so past this test both k and w hold
        // values and can be dereferenced. A missing `quoted` adds no problem here, because
        // readPositionJson reports the root's "now" itself.
        if (reader.problems.size() != before || !quoted) {
            return std::nullopt;
        }
        return Smile::ofPoints(std::move(*k), std::move(*w), T);
    }
    std::array<std::optional<double>, 5> p;
    // The same order as the members SviParams is filled with below, p[0] being a and p[4] being s;
    // change both together.
    const std::array<std::string_view, 5> names = {"a", "b", "rho", "m", "s"};
    // The five are read through to the end even after a failure, so that one pass names each
    // parameter that is missing or not a number.
    for (std::size_t i = 0; i < names.size(); ++i) {
        p[i] = reader.number(item, path, names[i], true);
    }
    // The range of the smile's checks, both ends or neither.
    const std::optional<double> lowest = reader.number(item, path, "lowestK", false);
    // Once lowestK is read, highestK becomes required; the test below covers the opposite case,
    // highestK given alone.
    const std::optional<double> highest = reader.number(item, path, "highestK", lowest.has_value());
    if (highest && !lowest) {
        reader.problem(join(path, "lowestK"), say(VELMORA_TR("Position", "нет поля")));
    }
    if (reader.problems.size() != before || !quoted) {
        return std::nullopt;  // without the file's "now", refused on its own, no years
    }
    Smile smile = Smile::ofSvi(SviParams{*p[0], *p[1], *p[2], *p[3], *p[4]}, T);
    // Zero at both ends stands for no range, and smileDocument in the writer leaves both fields
    // out for that pair, so a smile without a range comes back without one.
    smile.lowestK = lowest.value_or(0.0);
    smile.highestK = highest.value_or(0.0);
    return smile;
}

// The expiries of a version 2 file: the market's, 1 to kMaxMarketExpiries by increasing date,
// any dates; each price, volatility and smile checked against its own place in the list.
std::vector<ExpiryQuote> readExpiriesV2(const Json& list, const std::optional<SYSTEMTIME>& quoted,
                                        FieldReader& reader) {
    std::vector<ExpiryQuote> quotes;
    if (!list.is_array()) {
        reader.problem("expiries", say(VELMORA_TR("Position", "нужен список")));
        return quotes;
    }
    // The count is tested before an element is read, so an overlong list costs one problem and not
    // the work of going through it.
    if (const auto why = expiryCountProblem(list.size())) {
        reader.problem("expiries", *why);
        return quotes;
    }
    std::optional<SYSTEMTIME> previous;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = indexed("expiries", i);
        const Json& item = list[i];
        if (!item.is_object()) {
            reader.problem(path, say(VELMORA_TR("Position", "нужен объект")));
            continue;
        }
        ExpiryQuote quote;
        const std::optional<SYSTEMTIME> date =
            readQuote(item, path, kExpiryFieldsV2, quote, reader);
        if (!date) {
            continue;
        }
        // Comparing with the neighbour is enough to find repeats: in March, June, March the second
        // March is not equal to June but earlier, so it is refused as out of order.
        if (previous && compareMoments(*date, *previous) == 0) {
            reader.problem(join(path, "date"),
                           say(VELMORA_TR("Position", "эта экспирация уже указана")));
        } else if (previous && compareMoments(*date, *previous) < 0) {
            reader.problem(
                join(path, "date"),
                say(VELMORA_TR("Position",
                               "экспирации идут по возрастанию дат: эта раньше предыдущей")));
        }
        // Moves on even when this date was refused. For June, March, April only March is reported,
        // since April is then compared with March; keeping June would blame April too.
        previous = *date;
        if (const Json* smile = reader.field(item, path, "smile", false)) {
            const std::string smilePathText = join(path, "smile");
            quote.smile = readSmile(*smile, smilePathText, *date, quoted, reader);
            if (quote.smile) {
                // Reading and judging are separate steps: readSmile covers the kinds and lengths
                // of the fields, and smileProblem judges the finished smile, naming the field at
                // fault so that the message can point to it.
                if (const auto problem = smileProblem(*quote.smile)) {
                    reader.problem(smilePath(path, problem->field), problem->reason);
                }
            }
        }
        quotes.push_back(quote);
    }
    return quotes;
}

std::optional<PositionLeg> readLeg(const Json& item, const std::string& path, FieldReader& reader) {
    // The index found is cast to LegKind below, so this order must follow that enum's.
    static constexpr std::array<std::string_view, 3> kKinds = {"call", "put", "future"};
    if (!item.is_object()) {
        reader.problem(path, say(VELMORA_TR("Position", "нужен объект")));
        return std::nullopt;
    }
    const std::size_t before = reader.problems.size();
    reader.refuseUnknown(item, path, kLegFields);
    PositionLeg leg;
    const auto kind =
        reader.choice(item, path, "kind", true, kKinds,
                      say(VELMORA_TR("Position", "нужно «call», «put» или «future»")));
    const std::optional<SYSTEMTIME> expiry = reader.date(item, path, "expiry");
    const std::optional<std::int64_t> quantity = reader.integer(item, path, "quantity");
    const std::optional<double> entry = reader.number(item, path, "entry", false);
    const std::optional<double> volatility = reader.number(item, path, "volatility", false);
    // Whether a strike is demanded or refused depends on the kind, so with an unreadable kind the
    // strike's value is not looked at and no misleading problem is added.
    if (kind) {
        leg.kind = static_cast<LegKind>(*kind);
        if (leg.kind == LegKind::future) {
            // Presence alone is refused here, whatever the value: a future with "strike": null is
            // turned down as well.
            if (item.contains(std::string("strike"))) {
                reader.problem(join(path, "strike"),
                               say(VELMORA_TR("Position", "у фьючерса нет страйка")));
            }
        } else if (const auto strike = reader.number(item, path, "strike", true)) {
            leg.strike = *strike;
        }
    }
    if (quantity && quantityProblem(*quantity)) {
        reader.problem(join(path, "quantity"), *quantityProblem(*quantity));
    }
    // A leg is all or nothing. choice, date and integer note a problem whenever a required field
    // yields none, so beyond this point expiry and quantity hold values.
    if (reader.problems.size() != before) {
        return std::nullopt;
    }
    leg.expiry = *expiry;
    // Narrows from 64 to 32 bits after quantityProblem has passed the value; the limits in that
    // function must stay within int32, or the quantity would change here.
    leg.quantity = static_cast<std::int32_t>(*quantity);
    // Only the kind of entry and volatility was tested here, not their range; the finished
    // position still goes through checkPosition.
    leg.entry = entry;
    leg.volatility = volatility;
    return leg;
}

std::vector<PositionLeg> readLegs(const Json& root, FieldReader& reader) {
    std::vector<PositionLeg> legs;
    const Json* list = reader.field(root, "", "legs", true);
    if (list == nullptr) {
        return legs;
    }
    if (!list->is_array()) {
        reader.problem("legs", say(VELMORA_TR("Position", "нужен список")));
        return legs;
    }
    if (const auto why = legCountProblem(list->size())) {
        reader.problem("legs", *why);
        return legs;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A refused leg is left out, so the list may be shorter than the file's and its indices
        // shifted. readLeg has then noted a problem, and the caller gives the whole list up.
        if (const auto leg = readLeg((*list)[i], legPath(i), reader)) {
            legs.push_back(*leg);
        }
    }
    return legs;
}

// The market at the moment in force, each expiry priced as the file says for its date.
Market marketAt(const SYSTEMTIME& now, double rate, double futuresPrice, double volatility,
                double multiplier, const std::vector<ExpiryQuote>& quotes) {
    // makeMarket decides which expiries exist, and the file's quotes only reprice them. A quote
    // whose date is not among them, such as an expiry that has passed by `now`, is left unused
    // without a problem.
    Market market = makeMarket(now, rate, futuresPrice, volatility);
    market.multiplier = multiplier;
    for (ExpiryMarket& expiry : market.expiries) {
        for (const ExpiryQuote& quote : quotes) {
            // At most one quote can match, as readExpiries refuses repeated dates. With a root
            // price of 100, a quote that gives only volatility 0.25 leaves the expiry at 100 and
            // 0.25.
            if (sameDate(quote.date, expiry.date)) {
                expiry.futuresPrice = quote.futuresPrice.value_or(futuresPrice);
                expiry.volatility = quote.volatility.value_or(volatility);
            }
        }
    }
    return market;
}

// The market of a version 2 file at the moment in force: its expiries after that moment, each
// priced as the file says; the five quarterly expiries of that moment when it names none.
std::optional<Market> marketV2(const SYSTEMTIME& now, double rate, double futuresPrice,
                               double volatility, double multiplier,
                               const std::optional<std::vector<ExpiryQuote>>& quotes,
                               FieldReader& reader) {
    Market market = makeMarket(now, rate, futuresPrice, volatility);
    market.multiplier = multiplier;
    // None means that the file has no "expiries" field at all, which keeps the expiries makeMarket
    // made.
    if (!quotes) {
        return market;
    }
    market.expiries.clear();
    for (const ExpiryQuote& quote : *quotes) {
        const SYSTEMTIME midnight{quote.date.year, quote.date.month, 0, quote.date.day, 0, 0, 0, 0};
        // The comparison is strict and made at the start of the expiry's day. An expiry dated
        // today is dropped even when `now` is exactly 00:00:00, while at 23:59:59 of the day
        // before it is still kept.
        if (compareMoments(midnight, now) > 0) {
            market.expiries.push_back({quote.date, quote.futuresPrice.value_or(futuresPrice),
                                       quote.volatility.value_or(volatility), quote.smile});
        }
    }
    // Possible for a file that was good when written: its expiries may all lie behind a later
    // moment passed in by the caller.
    if (market.expiries.empty()) {
        reader.problem("expiries", say(VELMORA_TR("Position", "все экспирации уже прошли (now: ")) +
                                       fromAscii(isoDateTime(now)) + u")");
        return std::nullopt;
    }
    return market;
}

}  // namespace

bool readPositionText(std::string_view text, Position& out, std::vector<std::u16string>& messages,
                      const std::optional<SYSTEMTIME>& now) {
    // The document lives only for this call. The && keeps readPositionJson from running on a text
    // that failed to parse, in which case `messages` is left as readJsonObject set it and `out` is
    // not touched.
    Json root;
    return readJsonObject(text, kMaxPositionFileBytes, root, messages) &&
           readPositionJson(root, out, messages, now);
}

// Works in stages: the version, then the fields with their problems gathered, then the market at
// the moment in force, then checkPosition on the whole. A failure at one stage ends the read with
// that stage's problems in `messages`. `out` is assigned only at the very end, so a failed read
// leaves the caller's position as it was; on success `messages` is not touched.
bool readPositionJson(const Json& root, Position& out, std::vector<std::u16string>& messages,
                      const std::optional<SYSTEMTIME>& now) {
    FieldReader reader;
    if (!root.is_object()) {
        messages = {say(VELMORA_TR("Position", "файл: нужен объект JSON"))};
        return false;
    }
    // Comes before the other fields because the version decides which names are known and how the
    // expiries are read; without it, further problems would be guesswork.
    const std::optional<std::int64_t> version = fileVersion(root, reader);
    if (!version) {
        messages = reader.problems;
        return false;
    }
    const bool second = *version == kPositionFileVersion2;
    // Each index found in these four tables is cast to its enum further down, so their order must
    // follow the enumerators'. The first name is also what an absent field means: "black",
    // "ratio", "premium" and "strike".
    static constexpr std::array<std::string_view, 3> kModels = {"black", "whaley", "binomial"};
    static constexpr std::array<std::string_view, 2> kRules = {"ratio", "spread"};
    static constexpr std::array<std::string_view, 2> kStyles = {"premium", "margined"};
    static constexpr std::array<std::string_view, 2> kSticky = {"strike", "moneyness"};
    if (second) {
        reader.refuseUnknown(root, "", kRootFieldsV2);
    } else {
        reader.refuseUnknown(root, "", kRootFields);
    }
    const std::optional<std::string> nowText = reader.text(root, "", "now", true);
    // The file's own moment is required even when the caller passes `now`, because smiles without
    // "years" are measured from it.
    std::optional<SYSTEMTIME> fileNow = nowText ? readIsoDateTime(*nowText) : std::nullopt;
    if (nowText && !fileNow) {
        reader.problem("now",
                       say(VELMORA_TR("Position", "нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс")));
    }
    const auto rate = reader.number(root, "", "rate", true);
    const auto futuresPrice = reader.number(root, "", "futuresPrice", true);
    const auto volatility = reader.number(root, "", "volatility", true);
    const auto multiplier = reader.number(root, "", "multiplier", false);
    const auto model =
        reader.choice(root, "", "model", false, kModels,
                      say(VELMORA_TR("Position", "нужно «black», «whaley» или «binomial»")));
    const auto rule = reader.choice(root, "", "curveRule", false, kRules,
                                    say(VELMORA_TR("Position", "нужно «ratio» или «spread»")));
    // In a version 1 file "style" and "sticky" were already refused as unknown, so they are not
    // read again and stay none.
    const auto style =
        second ? reader.choice(root, "", "style", false, kStyles,
                               say(VELMORA_TR("Position", "нужно «premium» или «margined»")))
               : std::nullopt;
    const auto sticky =
        second ? reader.choice(root, "", "sticky", false, kSticky,
                               say(VELMORA_TR("Position", "нужно «strike» или «moneyness»")))
               : std::nullopt;
    // The root's price and volatility are also every expiry's that the file does not price:
    // checked here, so that a bad one is named once, as the file's own field.
    reader.checked("rate", rate, rateProblem);
    reader.checked("futuresPrice", futuresPrice, positiveProblem);
    reader.checked("volatility", volatility, volatilityProblem);
    reader.checked("multiplier", multiplier, positiveProblem);
    std::vector<ExpiryQuote> quotes;
    // Optional on purpose: marketV2 treats an absent field, which brings the quarterly expiries,
    // differently from a list that was given.
    std::optional<std::vector<ExpiryQuote>> listed;
    if (!second) {
        quotes = readExpiries(root, reader);
    } else if (const Json* list = reader.field(root, "", "expiries", false)) {
        listed = readExpiriesV2(*list, fileNow, reader);
    }
    Position position;
    position.legs = readLegs(root, reader);
    // The first exit since the version was accepted: the readers above ran to the end, so the user
    // sees the problems of many fields at once instead of one for each attempt.
    if (!reader.problems.empty() || !fileNow || !rate || !futuresPrice || !volatility) {
        messages = reader.problems;
        return false;
    }
    // The caller's moment replaces the file's for the market and for dropping passed expiries.
    // Smiles already read keep the years counted from the file's "now": they are not recomputed
    // for the later moment.
    const SYSTEMTIME inForce = now.value_or(*fileNow);
    if (second) {
        std::optional<Market> market = marketV2(inForce, *rate, *futuresPrice, *volatility,
                                                multiplier.value_or(1.0), listed, reader);
        // marketV2 can still add a problem after the exit above, when no expiry is left, so
        // `messages` has to be filled again here.
        if (!market) {
            messages = reader.problems;
            return false;
        }
        position.market = std::move(*market);
        position.market.style = static_cast<OptionStyle>(style.value_or(0));
    } else {
        position.market =
            marketAt(inForce, *rate, *futuresPrice, *volatility, multiplier.value_or(1.0), quotes);
    }
    position.model = static_cast<PricingModel>(model.value_or(0));
    position.curveRule = static_cast<CurveRule>(rule.value_or(0));
    position.sticky = static_cast<StickyRule>(sticky.value_or(0));
    // Judges what single fields cannot show, with legs and market together. It works on the
    // position at the moment in force, so the same file may pass with one `now` and fail with
    // another.
    std::vector<std::u16string> problems = checkPosition(position);
    if (!problems.empty()) {
        messages = std::move(problems);
        return false;
    }
    out = std::move(position);
    return true;
}

}  // namespace velmora
