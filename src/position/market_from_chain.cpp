/*
 * Turns an option chain into a market that a given position can be valued on. Volatilities are
 * implied from the quotes and smiles fitted to them, then each expiry gets a report saying whether
 * it is used and why not. The reports are trimmed to the market's size limit, the legs are matched
 * against them, and the resulting market is checked together with the position. A market is handed
 * back only when no problem was found; the reports and volatilities are filled in either way.
 */
#include "position/market_from_chain.h"

#include <utility>

#include "market/valuation_terms.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/position_check.h"
#include "position/smile_check.h"

namespace velmora {
namespace {

std::u16string dateText(const SYSTEMTIME& date) {
    return fromAscii(isoDate(date));
}

// Counts changes between neighbours, so equal strikes must stand together: 90, 90, 100 gives 2,
// but 90, 100, 90 would give 3.
std::size_t distinctStrikes(const std::vector<ChainQuote>& quotes) {
    std::size_t count = 0;
    for (std::size_t q = 0; q < quotes.size(); ++q) {
        if (q == 0 || quotes[q].strike != quotes[q - 1].strike) {
            ++count;
        }
    }
    return count;
}

// The report's note, said by `build`, in both wordings.
template <typename Build>
void noteThat(ChainExpiryReport& report, Build&& build) {
    // The text comes as a callable, not a finished string, so that sayBoth can produce both
    // wordings from it.
    SaidText said = sayBoth(build);
    report.note = std::move(said.shown);
    report.russianNote = std::move(said.russian);
}

// Compares the expiry's midnight with now, so an expiry dated today is already too late, even at
// 00:00 exactly. A date that is not a real one is treated the same way.
bool onOrBefore(const SYSTEMTIME& date, const SYSTEMTIME& now) {
    const SYSTEMTIME midnight{date.year, date.month, 0, date.day, 0, 0, 0, 0};
    return !isRealMoment(midnight) || compareMoments(midnight, now) <= 0;
}

bool hasLeg(const Position& position, const SYSTEMTIME& date) {
    for (const PositionLeg& leg : position.legs) {
        if (sameDate(leg.expiry, date)) {
            return true;
        }
    }
    return false;
}

// What the chain's expiry is, and whether the market can take it: ahead of "now", with a
// volatility at the money; its smile held when it is a fitted one the market can hold.
ChainExpiryReport reportExpiry(const ChainExpiry& expiry, const ExpiryVolatilities& volatilities,
                               std::optional<Smile> smile, const Position& position) {
    // These facts are filled in before the first return, so a rejected expiry still reports its
    // counts and whether a leg needs it. An expiry that passes the tests keeps the report's
    // initial use.
    ChainExpiryReport r;
    r.date = expiry.date;
    r.futuresPrice = expiry.futuresPrice;
    r.futuresSource = expiry.futuresSource;
    r.parityStrikes = expiry.parityStrikes;
    r.quotes = expiry.quotes.size();
    r.strikes = distinctStrikes(expiry.quotes);
    r.points = volatilities.points.size();
    r.legs = hasLeg(position, expiry.date);
    if (onOrBefore(expiry.date, position.market.now)) {
        r.use = ChainExpiryUse::notAhead;
        noteThat(r, [&] {
            return fill(say(VELMORA_TR("Position", "не позже now (%1)")),
                        {fromAscii(isoDateTime(position.market.now))});
        });
        return r;
    }
    r.smile = std::move(smile);
    // Strike equal to the futures price is the smile's at-the-money point, ln(K / F) = 0.
    if (r.smile) {
        r.atTheMoneyVolatility = r.smile->volatilityAt(expiry.futuresPrice, expiry.futuresPrice);
    }
    // The volatility is taken from the smile alone, so getting past this test also means r.smile
    // can be dereferenced below.
    if (!r.atTheMoneyVolatility || volatilityProblem(*r.atTheMoneyVolatility)) {
        r.use = ChainExpiryUse::noVolatility;
        noteThat(r, [] {
            return say(
                VELMORA_TR("Position", "ни у одной котировки нет подразумеваемой волатильности"));
        });
        return r;
    }
    // A flat smile adds nothing to the single volatility. The expiry stays usable, heldSmile stays
    // unset, and the smile's own note is passed on.
    if (r.smile->kind() == SmileKind::flat) {
        r.note = r.smile->note;
        r.russianNote = r.smile->russianNote;
    } else if (smileProblem(*r.smile)) {
        // The expiry is still taken here, at its at-the-money volatility; just the smile is
        // dropped. The problem is looked up inside the callable so that its reason belongs to the
        // wording being built.
        noteThat(r, [&] {
            const SmileProblem problem = *smileProblem(*r.smile);
            const std::u16string field =
                problem.field.empty() ? u"" : fromAscii(problem.field) + u": ";
            return fill(
                say(VELMORA_TR("Position", "улыбка не взята (%1%2), волатильность на деньгах")),
                {field, problem.reason});
        });
    } else {
        r.heldSmile = true;
    }
    return r;
}

// Of more than kMaxMarketExpiries usable expiries, those of the legs and then the nearest others
// up to the bound; the rest are marked left out.
void keepWithinBound(std::vector<ChainExpiryReport>& expiries) {
    // Leg expiries are counted before the others are handed places, so a late one is not crowded
    // out by earlier expiries without legs. With a bound of 10 and 3 leg expiries, the first 7
    // others stay. Leg expiries are not dropped here even if they alone exceed the bound.
    std::size_t kept = 0;
    for (const ChainExpiryReport& e : expiries) {
        kept += e.use == ChainExpiryUse::taken && e.legs ? 1u : 0u;
    }
    for (ChainExpiryReport& e : expiries) {
        if (e.use != ChainExpiryUse::taken || e.legs) {
            continue;
        }
        // Nearest means first in the list, which relies on the chain's expiries being in date
        // order.
        if (kept < kMaxMarketExpiries) {
            ++kept;
            continue;
        }
        e.use = ChainExpiryUse::beyondLimit;
        noteThat(e, [] {
            return fill(say(VELMORA_TR("Position",
                                       "сверх %1 экспираций рынка (взяты "
                                       "экспирации ног и ближайшие)")),
                        {formatInteger(static_cast<std::int64_t>(kMaxMarketExpiries))});
        });
    }
}

// The leg's expiry among the chain's: a message naming the leg and the date when the market
// does not take it.
std::optional<std::u16string> legProblem(const std::vector<ChainExpiryReport>& expiries,
                                         const PositionLeg& leg, std::size_t i) {
    // The first report with the leg's date decides. Its note goes into the message, so this must
    // run after keepWithinBound, which can still change both use and note.
    for (const ChainExpiryReport& e : expiries) {
        if (sameDate(e.date, leg.expiry)) {
            if (e.use == ChainExpiryUse::taken) {
                return std::nullopt;
            }
            return fieldMessage(
                legPath(i, "expiry"),
                fill(say(VELMORA_TR("Position", "экспирация %1 цепочки не взята: %2")),
                     {dateText(leg.expiry), e.note}));
        }
    }
    return fieldMessage(
        legPath(i, "expiry"),
        fill(say(VELMORA_TR("Position", "в цепочке нет экспирации %1")), {dateText(leg.expiry)}));
}

// For taken expiries: reportExpiry has then made sure that the at-the-money volatility
// dereferenced here is present.
ExpiryMarket expiryMarket(const ChainExpiryReport& e) {
    ExpiryMarket expiry;
    expiry.date = e.date;
    expiry.futuresPrice = e.futuresPrice;
    expiry.volatility = *e.atTheMoneyVolatility;
    if (e.heldSmile) {
        expiry.smile = *e.smile;
    }
    return expiry;
}

}  // namespace

std::size_t MarketFromChain::expiriesTaken() const {
    std::size_t count = 0;
    for (const ChainExpiryReport& e : expiries) {
        count += e.use == ChainExpiryUse::taken ? 1u : 0u;
    }
    return count;
}

std::size_t MarketFromChain::strikesTaken() const {
    std::size_t count = 0;
    for (const ChainExpiryReport& e : expiries) {
        count += e.use == ChainExpiryUse::taken ? e.strikes : 0u;
    }
    return count;
}

MarketFromChain marketFromChain(const Chain& chain, const Position& position,
                                const MarketFromChainOptions& options) {
    MarketFromChain out;
    out.volatilities = impliedVolatilities(chain, valuationTerms(position), options.side);
    const std::vector<ExpiryVolatilities>& volatilities = out.volatilities;
    std::vector<std::optional<Smile>> smiles = fitSmiles(volatilities, options.fit);
    out.expiries.reserve(chain.expiries.size());
    // Volatilities and smiles are matched to the chain's expiries by index, so the three lists
    // must keep the same order and length.
    for (std::size_t e = 0; e < chain.expiries.size(); ++e) {
        out.expiries.push_back(
            reportExpiry(chain.expiries[e], volatilities[e], std::move(smiles[e]), position));
    }
    keepWithinBound(out.expiries);

    // The loop goes on after a failure, so the caller gets one message for each leg whose expiry
    // is unusable.
    for (std::size_t i = 0; i < position.legs.size(); ++i) {
        if (std::optional<std::u16string> problem = legProblem(out.expiries, position.legs[i], i)) {
            out.problems.push_back(std::move(*problem));
        }
    }
    // With nothing taken, every leg has already produced a message above, so this one appears for
    // a position without legs.
    if (out.expiriesTaken() == 0 && out.problems.empty()) {
        out.problems.push_back(fill(
            say(VELMORA_TR("Position", "в цепочке нет экспирации с волатильностью после now (%1)")),
            {fromAscii(isoDateTime(position.market.now))}));
    }
    if (!out.problems.empty()) {
        return out;
    }
    // Starting from the position's market keeps its other settings, such as now; the expiries are
    // replaced as a whole, not merged.
    Market market = position.market;
    market.expiries.clear();
    for (const ChainExpiryReport& e : out.expiries) {
        if (e.use == ChainExpiryUse::taken) {
            market.expiries.push_back(expiryMarket(e));
        }
    }
    // The check needs the legs and the new expiries together, so it runs on a copy of the
    // position. The market is passed by copy too, because it is moved into the result afterwards.
    out.problems = checkPosition(withMarket(position, market));
    if (out.problems.empty()) {
        out.market = std::move(market);
    }
    return out;
}

MarketFromChain marketFromChain(const ChainReadResult& read, const Position& position,
                                const MarketFromChainOptions& options) {
    MarketFromChain out;
    if (read.chain) {
        out = marketFromChain(*read.chain, position, options);
    } else {
        // Only reasons concerning the file as a whole become problems; the full list still reaches
        // the caller through readMessages. The fallback text below guarantees at least one problem
        // when there is no chain.
        for (const ChainMessage& m : read.messages) {
            if (isFileReason(m.issue)) {
                out.problems.push_back(m.text);
            }
        }
        if (out.problems.empty()) {
            out.problems.push_back(
                say(VELMORA_TR("Position", "в файле цепочки нет ни одной пригодной строки")));
        }
    }
    // Set after the branches, since the assignment from the other overload replaces the whole of
    // out.
    out.readMessages = read.messages;
    out.rowsRead = read.rowsRead;
    out.rowsSkipped = read.rowsSkipped;
    return out;
}

ChainReadOptions chainReadOptionsFor(const Position& position,
                                     const MarketFromChainOptions& options) {
    ChainReadOptions read;
    read.columns = options.columns;
    // The same terms that marketFromChain implies volatilities with, so reading and valuing the
    // quotes agree.
    read.terms = valuationTerms(position);
    return read;
}

MarketFromChain marketFromChainText(std::string_view bytes, const Position& position,
                                    const MarketFromChainOptions& options) {
    return marketFromChain(readChain(bytes, chainReadOptionsFor(position, options)), position,
                           options);
}

Position withMarket(const Position& position, Market market) {
    Position out = position;
    out.market = std::move(market);
    return out;
}

}  // namespace velmora
