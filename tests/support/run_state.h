#pragma once

namespace velmora::test {

// Puts every object of the run back to its start-up state: the calculation parameters, the expiry
// calendar, the combination, both charts, the results tables' state, the wizard's state and its
// caption; the clock reads the real time again and the settings are the user's (sandboxed) again.
void resetRunState();

}  // namespace velmora::test
