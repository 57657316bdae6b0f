/*
 * Replaces a position's market with one derived from a chain file, in steps that each end the run
 * with kBadInput when they fail: the column mapping, the file's bytes, the parsed chain, the check
 * of the work it would take and the market itself. The position and `use` are written only after
 * the last check.
 */
#include "cli/position_chain.h"

#include <utility>
#include <vector>

#include "cli/chain_command.h"
#include "cli/exit_codes.h"
#include "cli/output_text.h"
#include "market/chain_columns.h"
#include "market/chain_reader.h"
#include "platform/utf8.h"
#include "position/atomic_file.h"

namespace velmora::cli {
namespace {

void writeLine(std::ostream& err, const std::string& path, std::u16string_view message) {
    err << "velmora: " << printableText(path) << ": " << printableText(utf8(message)) << '\n';
}

}  // namespace

int takeChainMarket(const PositionRequest& request, Position& position, ChainUse& use,
                    std::ostream& err) {
    // Dereferenced without a test: the caller must have --chain set.
    const std::string& path = *request.chain;
    MarketFromChainOptions options;
    options.fit = request.fit;
    if (request.columns) {
        MappingRead mapping = readColumnMapping(utf8(*request.columns));
        if (!mapping.mapping) {
            err << "velmora: " << printableText(utf8(mapping.error)) << '\n';  // names --columns
            return kBadInput;
        }
        // Has to come before chainReadOptionsFor, which takes these options.
        options.columns = std::move(*mapping.mapping);
    }
    const ChainReadOptions readOptions = chainReadOptionsFor(position, options);
    std::string bytes;
    std::u16string message;
    if (!readWholeFile(path, readOptions.maxBytes, bytes, message)) {
        writeLine(err, path, message);
        return kBadInput;
    }
    const ChainReadResult read = readChain(bytes, readOptions);
    // Written before the chain is tested, so messages also appear when the read succeeds.
    writeChainMessages(err, path, read.messages);
    if (!read.chain) {
        return kBadInput;
    }
    if (const std::optional<std::string> problem =
            chainWorkProblem(*read.chain, valuationTerms(position))) {
        err << "velmora: " << *problem << '\n';
        return kBadInput;
    }
    MarketFromChain market = marketFromChain(read, position, options);
    if (!market.market) {
        for (const std::u16string& problem : market.problems) {
            // These problems are reported under the position's path, not the chain's.
            writeLine(err, request.path, problem);
        }
        return kBadInput;
    }
    // Copied before the move below, which hands the whole result to `use`.
    position.market = *market.market;
    use = ChainUse{path, request.fit, std::move(market)};
    return kDone;
}

}  // namespace velmora::cli
