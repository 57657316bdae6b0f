// A position as the file's text. nlohmann-json writes a double as the shortest text that reads
// back to the same bits (Grisu2, with no part for the locale), so a file written reads back
// exactly.
#include <string_view>

#include "position/checked_json.h"
#include "position/position_json.h"
#include "position/dates.h"
#include "position/position_file.h"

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

// Also supplies the "position" object of the recovery file, so a change of keys here changes both
// formats. Nothing is checked: nlohmann-json dumps a NaN or an infinity as null, so the numbers
// have to be finite beforehand.
Json positionJson(const Position& position) {
    const Market& m = position.market;
    Json root = Json::object();
    root["format"] = kPositionFileFormat;
    root["version"] = kPositionFileVersion;
    root["now"] = isoDateTime(m.now);
    root["rate"] = m.rate;
    root["futuresPrice"] = m.futuresPrice;
    root["volatility"] = m.volatility;
    root["multiplier"] = m.multiplier;
    root["model"] = modelName(position.model);
    root["curveRule"] = ruleName(position.curveRule);
    Json expiries = Json::array();
    for (const ExpiryMarket& expiry : m.expiries) {
        expiries.push_back(Json{{"date", isoDate(expiry.date)},
                                {"futuresPrice", expiry.futuresPrice},
                                {"volatility", expiry.volatility}});
    }
    // Because the list starts as Json::array(), a position with no expiries gives [] here; a
    // default-constructed Json would give null.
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
