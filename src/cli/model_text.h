#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pricing/pricing_model.h"

namespace velmora::cli {

// --model and the position file's "model": black, whaley or binomial.
std::optional<PricingModel> parseModel(std::u16string_view text);

// The model as --model names it: "black", "whaley", "binomial".
std::string_view modelName(PricingModel model);

// The model in the report's words: "Black", "Whaley (американские)", "биномиальное дерево
// (американские)".
std::string modelTitle(PricingModel model);

}  // namespace velmora::cli
