// Writes the six settings over and over, one calculation's batch at a time, alternating between
// two sets of texts, until it is killed; with the argument "once", writes the first set once and
// exits. The settings folder comes from XDG_CONFIG_HOME.
#include <array>
#include <cstring>
#include <string_view>

#include "inputs/settings_store.h"
#include "support/kill_test_values.h"

int main(int argc, char** argv) {
    using namespace velmora;
    const bool once = argc > 1 && std::strcmp(argv[1], "once") == 0;
    for (unsigned round = 0;; ++round) {
        {
            const SettingsBatch calculation;
            const auto& values = test::kKillTestSets[round % 2];
            for (std::size_t i = 0; i < values.size(); ++i) {
                writeSetting(test::kKillTestNames[i], values[i]);
            }
        }
        if (once) {
            return 0;
        }
    }
}
