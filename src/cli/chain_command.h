#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output_format.h"
#include "market/chain.h"
#include "market/smile.h"
#include "market/valuation_terms.h"
#include "pricing/pricing_model.h"

namespace velmora::cli {

// The chain command after its options are parsed; the texts as typed (UTF-16), each read and
// checked by runChain.
struct ChainRequest {
    std::string path;  // the chain file, as given
    PricingModel model = PricingModel::black;
    OptionStyle style = OptionStyle::premium;
    FitKind fit = FitKind::svi;
    std::optional<std::u16string> columns;  // a column mapping "strike=Strike,type=Right"
    std::optional<std::u16string> rate;     // none: the page's stored rate, else its default
    std::optional<std::u16string> today;    // none: the clock
    Format format = Format::table;
};

// Reads the chain file against the run's now, rate, model and style (under the mapping when one
// is given), solves each quote's implied volatility, fits each expiry's smile, checks them for
// arbitrage and writes it all. The reader's messages (rows skipped, notes on how it read the
// file) go to `err`, the first ten and a count of the rest. Returns the exit code: kBadInput,
// with those messages and nothing on `out`, for a file with no usable row or a value of an
// option that cannot be used.
int runChain(const ChainRequest& request, std::ostream& out, std::ostream& err);

// The reader's messages on `err`, each after "velmora: PATH: ": the first ten of the rows' and
// the notes, a count of the rest, then every reason why nothing of the file was read.
void writeChainMessages(std::ostream& err, const std::string& path,
                        const std::vector<ChainMessage>& messages);

// None when solving the chain's quotes under the terms' model fits the work of one request
// (position/work_bound.h: some 47 s of one core), else what is asked and what the model allows.
std::optional<std::string> chainWorkProblem(const Chain& chain, const ValuationTerms& terms);

}  // namespace velmora::cli
