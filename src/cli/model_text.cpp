/*
 * Maps the pricing models to their option names and report titles and back. parseModel compares
 * against modelName, so a name is spelled in one place only; a new model also has to join the list
 * in its loop.
 */
#include "cli/model_text.h"

#include <algorithm>

#include "platform/words.h"

namespace velmora::cli {

std::optional<PricingModel> parseModel(std::u16string_view text) {
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        const std::string_view name = modelName(model);
        // The sizes are compared first because std::equal reads name.size() units of the text,
        // past the end of a shorter one. The match is exact: "Black" gives nullopt.
        if (text.size() == name.size() && std::equal(name.begin(), name.end(), text.begin())) {
            return model;
        }
    }
    return std::nullopt;
}

std::string_view modelName(PricingModel model) {
    switch (model) {
        case PricingModel::black: return "black";
        case PricingModel::whaley: return "whaley";
        case PricingModel::binomial: return "binomial";
    }
    return "black";
}

std::string modelTitle(PricingModel model) {
    switch (model) {
        case PricingModel::black: return "Black";
        case PricingModel::whaley: return sayUtf8("Cli", "Whaley (американские)");
        case PricingModel::binomial: return sayUtf8("Cli", "биномиальное дерево (американские)");
    }
    return "Black";
}

}  // namespace velmora::cli
