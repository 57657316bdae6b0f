// The chain file's reader on any bytes, under a column mapping and terms the input chooses: it
// never crashes, hangs or grows without bound; what it refuses says why; what it reads is a
// chain of expiries after "now", in date order, each with a futures price above 0 and its quotes
// by strike (the call first), no option twice; every row message names a line of the file. The
// chain's volatilities and smiles follow: each volatility above 0, each smile's volatilities
// numbers, an SVI smile free of butterfly arbitrage on its grid.
//
// Input: one byte of options (bit 0: a mapping follows up to the first newline; bit 1: margined;
// bit 2: the curve through the points), then the file's bytes.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "market/chain_reader.h"
#include "market/implied_points.h"
#include "market/smile.h"
#include "market/smile_arbitrage.h"

namespace velmora::fuzz {
namespace {

std::uint64_t countOf(const SYSTEMTIME& date) {
    std::uint64_t count = 0;
    check(systemTimeToFileTime(date, count), "an expiry is a real date");
    return count;
}

void checkChain(const Chain& chain, const ValuationTerms& terms, std::size_t lines) {
    std::uint64_t before = 0;
    const SYSTEMTIME nowDate{terms.now.year, terms.now.month, 0, terms.now.day};
    const std::uint64_t now = countOf(nowDate);
    for (const ChainExpiry& e : chain.expiries) {
        const std::uint64_t day = countOf(e.date);
        check(day > before && day > now, "expiries after now, in date order, each once");
        before = day;
        check(e.futuresPrice > 0.0 && std::isfinite(e.futuresPrice), "a futures price above 0");
        check(!e.quotes.empty(), "an expiry has quotes");
        for (std::size_t i = 0; i < e.quotes.size(); ++i) {
            const ChainQuote& q = e.quotes[i];
            check(q.strike > 0.0 && std::isfinite(q.strike), "a strike above 0");
            check(q.line >= 2 && q.line <= lines, "a quote's line is a row of the file");
            if (i > 0) {
                const ChainQuote& p = e.quotes[i - 1];
                check(p.strike < q.strike || (p.strike == q.strike && p.isCall && !q.isCall),
                      "quotes by strike, the call first, no option twice");
            }
        }
    }
}

void checkSmiles(const Chain& chain, const ValuationTerms& terms, FitKind kind) {
    const std::vector<ExpiryVolatilities> volatilities = impliedVolatilities(chain, terms);
    for (const ExpiryVolatilities& e : volatilities) {
        for (const SmilePoint& p : e.points) {
            check(p.volatility > 0.0 && std::isfinite(p.volatility), "a volatility above 0");
        }
        const std::optional<Smile> smile = fitSmile(e.points, e.years, kind);
        check(smile.has_value() == !e.points.empty(), "a smile wherever there is a point");
        if (!smile) {
            continue;
        }
        check(std::isfinite(smile->rmsError) && smile->rmsError <= smile->maxError * (1 + 1e-12),
              "the fit's errors are numbers, the RMS not above the largest");
        if (smile->kind() == SmileKind::svi) {
            check(smile->butterflyFree && butterflySpans(*smile, e.futuresPrice).empty(),
                  "an SVI smile is free of butterfly arbitrage");
        }
    }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ChainReadOptions options;
    options.terms.now = SYSTEMTIME{2026, 3, 0, 2, 10, 0, 0, 0};
    options.terms.rate = 0.05;
    options.terms.style = (flags & 2) != 0 ? OptionStyle::margined : OptionStyle::premium;
    if ((flags & 1) != 0) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const MappingRead mapping = readColumnMapping(text.substr(0, end));
        check(mapping.mapping.has_value() != !mapping.error.empty(), "a mapping or its error");
        if (!mapping.mapping) {
            return 0;
        }
        options.columns = *mapping.mapping;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    std::size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' || c == '\r' ? 1 : 0;
    }
    const ChainReadResult result = readChain(text, options);
    for (const ChainMessage& m : result.messages) {
        check(!m.text.empty() && m.line <= lines, "a message says why, at a line of the file");
    }
    check(result.rowsSkipped <= result.rowsRead, "no more rows skipped than read");
    if (!result.chain) {
        check(!result.messages.empty(), "a refused file says why");
        return 0;
    }
    checkChain(*result.chain, options.terms, lines);
    checkSmiles(*result.chain, options.terms, (flags & 4) != 0 ? FitKind::points : FitKind::svi);
    return 0;
}
