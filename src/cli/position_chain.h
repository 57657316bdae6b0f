#pragma once

#include <ostream>
#include <string>

#include "cli/position_chain_output.h"
#include "cli/position_command.h"
#include "position/position.h"

namespace velmora::cli {

// The position's market replaced by the chain's of --chain (read against the position's terms,
// under --columns, its smiles fitted by --fit). The reader's messages go to `err` (the first ten
// and a count of the rest) whatever comes of it. kDone with the position on that market and
// `use` filled; kBadInput, the position untouched, for a mapping, a file or a chain that gives
// no market for its legs, with the messages that say why.
int takeChainMarket(const PositionRequest& request, Position& position, ChainUse& use,
                    std::ostream& err);

}  // namespace velmora::cli
