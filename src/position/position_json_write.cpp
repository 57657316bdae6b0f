// A position as the file's text, version 1 whenever it fits it. nlohmann-json writes a double as
// the shortest text that reads back to the same bits (Grisu2, with no part for the locale), so a
// file written reads back exactly.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "position/checked_json.h"
#include "position/dates.h"
#include "position/position_file.h"
#include "position/position_json.h"

namespace velmora {
namespace {

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// without a case. Until it gets one, such a kind is written as "call".
std::string_view kindName(LegKind kind) {
    switch (kind) {
        case LegKind::put: return "put";
        case LegKind::future: return "future";
        case LegKind::call: break;
    }
    return "call";
}

// Built like kindName: a model without a case of its own falls out of the switch and is written as
// "black".
std::string_view modelName(PricingModel model) {
    switch (model) {
        case PricingModel::whaley: return "whaley";
        case PricingModel::binomial: return "binomial";
        case PricingModel::black: break;
    }
    return "black";
}

std::string_view ruleName(CurveRule rule) {
    return rule == CurveRule::ratio ? "ratio" : "spread";
}

// A smile as version 2 holds it: its years only where they are not those from the market's "now"
// to the expiry, the range of an SVI smile's checks only where it has one.
Json smileDocument(const Smile& smile, const SYSTEMTIME& now, const SYSTEMTIME& date) {
    Json out = Json::object();
    out["fit"] = smile.kind() == SmileKind::svi ? "svi" : "points";
    if (smile.years() != yearsTo(ValuationTerms{now}, date)) {
        out["years"] = smile.years();
    }
    if (smile.kind() == SmileKind::svi) {
        const SviParams& p = smile.svi();
        out["a"] = p.a;
        out["b"] = p.b;
        out["rho"] = p.rho;
        out["m"] = p.m;
        out["s"] = p.s;
        // Any bit of either end, -0 too, so that the range reads back as it is.
        if (std::signbit(smile.lowestK) || std::signbit(smile.highestK) || smile.lowestK != 0.0 ||
            smile.highestK != 0.0) {
            out["lowestK"] = smile.lowestK;
            out["highestK"] = smile.highestK;
        }
        return out;
    }
    out["k"] = smile.curve().logMoneyness();
    out["w"] = smile.curve().totalVariances();
    return out;
}

Json legDocument(const PositionLeg& leg) {
    Json out = Json::object();
    out["kind"] = kindName(leg.kind);
    out["expiry"] = isoDate(leg.expiry);
    // A future's strike is left out whatever the field holds, so a stale number there does not
    // reach the file.
    if (leg.kind != LegKind::future) {
        out["strike"] = leg.strike;
    }
    out["quantity"] = leg.quantity;
    // An unset optional leaves its key out, which keeps "not given" distinct from an entry of 0.
    if (leg.entry) {
        out["entry"] = *leg.entry;
    }
    if (leg.volatility) {
        out["volatility"] = *leg.volatility;
    }
    return out;
}

}  // namespace

bool fitsVersion1(const Position& position) {
    const Market& m = position.market;
    return m.style == OptionStyle::premium && position.sticky == StickyRule::strike &&
           onQuarterlyCalendar(m) &&
           std::none_of(m.expiries.begin(), m.expiries.end(),
                        [](const ExpiryMarket& expiry) { return expiry.smile.has_value(); });
}

Json positionJson(const Position& position) {
    const Market& m = position.market;
    const bool first = fitsVersion1(position);
    Json root = Json::object();
    root["format"] = kPositionFileFormat;
    root["version"] = first ? kPositionFileVersion : kPositionFileVersion2;
    root["now"] = isoDateTime(m.now);
    root["rate"] = m.rate;
    root["futuresPrice"] = m.futuresPrice;
    root["volatility"] = m.volatility;
    root["multiplier"] = m.multiplier;
    root["model"] = modelName(position.model);
    root["curveRule"] = ruleName(position.curveRule);
    if (!first) {
        root["sticky"] = position.sticky == StickyRule::moneyness ? "moneyness" : "strike";
        root["style"] = m.style == OptionStyle::margined ? "margined" : "premium";
    }
    Json expiries = Json::array();
    for (const ExpiryMarket& expiry : m.expiries) {
        Json item{{"date", isoDate(expiry.date)},
                  {"futuresPrice", expiry.futuresPrice},
                  {"volatility", expiry.volatility}};
        if (expiry.smile) {
            item["smile"] = smileDocument(*expiry.smile, m.now, expiry.date);
        }
        expiries.push_back(std::move(item));
    }
    root["expiries"] = std::move(expiries);
    Json legs = Json::array();
    for (const PositionLeg& leg : position.legs) {
        legs.push_back(legDocument(leg));
    }
    root["legs"] = std::move(legs);
    return root;
}

std::string positionText(const Position& position) {
    return positionJson(position).dump(2) + "\n";
}

}  // namespace velmora
