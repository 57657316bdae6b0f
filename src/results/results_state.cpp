/*
 * Holds the one results state, built at the first call.
 */
#include "results/results_state.h"

namespace velmora {

ResultsState& resultsState() {
    static ResultsState state;
    return state;
}

}  // namespace velmora
